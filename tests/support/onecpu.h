#pragma once

#include <QList>

#include <sched.h>
#include <sys/types.h>

// Keeps this process and the given server processes, every thread, on the CPU this thread runs
// on while it lives, and gives them their CPUs back after. On this kind of virtual machine a
// round trip between processes on two CPUs waits for the other CPU to wake, which at times
// adds tens of microseconds to each: two servers compared side by side would then differ by
// where the scheduler happened to put their threads. Threads started later (a server's thread
// for a new connection) inherit the CPU from the thread that starts them, and get their
// process's CPUs at the end.
class OneCpu {
public:
    explicit OneCpu(const QList<pid_t> &servers);
    ~OneCpu();
    OneCpu(const OneCpu &) = delete;
    OneCpu &operator=(const OneCpu &) = delete;

    // The CPU, or -1 when a process could not be moved (the figures then carry the noise).
    int cpu() const { return cpu_; }

private:
    struct Saved {
        pid_t process;
        cpu_set_t cpus; // of its main thread
    };
    QList<Saved> saved_;
    int cpu_ = -1;
};
