/*
 * Pins this process and each given server process, thread by thread, to the CPU the calling thread
 * runs on. For each pid it first saves the main thread's mask, then sets every thread listed under
 * /proc/<pid>/task to that one CPU. Any failure leaves cpu_ at -1. The destructor applies each
 * saved mask to the threads present then.
 */
#include "support/onecpu.h"

#include <QDir>

#include <cerrno>
#include <unistd.h>

namespace {

QList<pid_t> threadsOf(pid_t pid) {
    QList<pid_t> out;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &t : tasks)
        out << static_cast<pid_t>(t.toInt());
    return out;
}

} // namespace

OneCpu::OneCpu(const QList<pid_t> &servers) {
    // When sched_getcpu fails, nothing is saved and cpu_ stays -1.
    const int cpu = sched_getcpu();
    if (cpu < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    bool all = true;
    for (const pid_t pid : QList<pid_t>{getpid()} + servers) {
        Saved s{pid, {}};
        if (pid <= 0 || sched_getaffinity(pid, sizeof s.cpus, &s.cpus) != 0) {
            all = false;
            continue;
        }
        saved_ << s;
        for (const pid_t thread : threadsOf(pid))
            // a thread that ended meanwhile needs no CPU
            all = (sched_setaffinity(thread, sizeof one, &one) == 0 || errno == ESRCH) && all;
    }
    cpu_ = all ? cpu : -1;
}

OneCpu::~OneCpu() {
    for (const Saved &s : saved_)
        for (const pid_t thread : threadsOf(s.process))
            sched_setaffinity(thread, sizeof s.cpus, &s.cpus);
}
