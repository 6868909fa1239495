// Failover time: from the death (SIGKILL) of the session's node to the next statement answered
// on another node. Once for a workstation that acts right away (its next statements find the
// node gone and move the session), once for one that stands idle until its session watch
// notices on its six-second tick, killed at a random moment of the tick.
#include "app/frmMain.h"
#include "app/sessiontrack.h"
#include "core/messages.h"
#include "core/session.h"
#include "db/failover.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "db/sql.h"
#include "db/write.h"
#include "support/testcluster.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kTargetMs = 10000;
constexpr qint64 kTickMs = 6000; // the session watch's interval

// The node the session's statements run on, or empty when the statement got no answer.
QString sessionNode() {
    db::Reader r(QStringLiteral("SELECT @@wsrep_node_name"));
    return r.next() ? r.text(0) : QString();
}

bool writeMark(const QString &mark) {
    db::Write w;
    w.body = [mark](const QSqlDatabase &c) {
        db::exec(QStringLiteral("INSERT INTO log_login SET log_alias = 'bench', "
                                "log_tanggal = NOW(), log_session = ?"),
                 {mark}, c);
        return true;
    };
    w.stored = [mark](const QSqlDatabase &c) {
        db::Reader r(QStringLiteral("SELECT 1 FROM log_login WHERE log_session = ?"), {mark}, c);
        const bool found = r.next();
        r.throwIfFailed();
        return found;
    };
    return db::runWrite(w).stored();
}

QString profileOf(int node) {
    return QString::number(node + 1);
}

void report(const char *how, int node, const QString &movedTo, qint64 readMs, qint64 writeMs) {
    std::printf("bench_cluster_failover: %s: node %d killed; session moved to profile %s; next "
                "statement answered after %lld ms, next write committed after %lld ms (target "
                "<= %lld ms: %s)\n",
                how, node, qPrintable(db::profileLabel(movedTo)), static_cast<long long>(readMs),
                static_cast<long long>(writeMs), static_cast<long long>(kTargetMs),
                readMs <= kTargetMs ? "met" : "NOT met");
}

// The workstation acts at once: a statement, again and again, until one is answered; then a
// write until one is committed.
bool acting(int node) {
    if (!testcluster::openSession(profileOf(node)))
        return false;
    frmMain m;
    if (sessionNode() != QStringLiteral("node%1").arg(node))
        return false;
    QElapsedTimer clock;
    if (!testcluster::killNodeNow(node))
        return false;
    clock.start();
    QString answeredBy;
    while ((answeredBy = sessionNode()).isEmpty() && clock.elapsed() < 60000)
        QThread::msleep(20);
    const qint64 read = clock.elapsed();
    int n = 0;
    while (!writeMark(QStringLiteral("FO%1-%2").arg(node).arg(++n)) && clock.elapsed() < 60000)
        QThread::msleep(20);
    const qint64 write = clock.elapsed();
    if (answeredBy.isEmpty() || answeredBy == QStringLiteral("node%1").arg(node))
        return false;
    report("acting at once", node, db::sessionProfile(), read, write);
    return true;
}

// The workstation stands idle: the session watch notices and moves the session; then the next
// statement and write.
bool idle(int node) {
    if (!testcluster::openSession(profileOf(node)))
        return false;
    frmMain m;
    if (!app::LogLogin(QStringLiteral("bench")).stored())
        return false;
    app::SessionWatch *watch = m.sessionWatch();
    watch->start(core::CurrentUser().aliasText(), core::CurrentUser().sessionCode,
                 static_cast<int>(kTickMs));
    bool moved = false;
    QObject::connect(watch, &app::SessionWatch::checked, [&moved](app::SessionWatch::Result r) {
        moved = moved || r == app::SessionWatch::Result::Moved;
    });
    // Somewhere within one tick.
    QElapsedTimer clock;
    clock.start();
    const qint64 phase = QRandomGenerator::global()->bounded(kTickMs);
    while (clock.elapsed() < phase)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (!testcluster::killNodeNow(node))
        return false;
    clock.restart();
    while (!moved && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const QString answeredBy = sessionNode();
    const qint64 read = clock.elapsed();
    int n = 0;
    while (!writeMark(QStringLiteral("FI%1-%2").arg(node).arg(++n)) && clock.elapsed() < 60000)
        QThread::msleep(20);
    const qint64 write = clock.elapsed();
    if (!moved || answeredBy.isEmpty())
        return false;
    // The wait for the tick is the phase's; the rest is the program's own: noticing, probing,
    // moving. The worst case is a death right after a tick.
    const qint64 own = read - std::max<qint64>(0, kTickMs - phase);
    std::printf("bench_cluster_failover: killed %lld ms into the watch's %lld ms tick; the "
                "program's own part %lld ms, so at worst %lld ms to the next statement\n",
                static_cast<long long>(phase), static_cast<long long>(kTickMs),
                static_cast<long long>(own), static_cast<long long>(kTickMs + own));
    report("idle, noticed by the session watch", node, db::sessionProfile(), read, write);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QStringList told;
    msg::setHandler([&told](msg::Icon, const QString &, const QString &text, msg::Buttons) {
        told << text;
        return msg::Answer::Ok;
    });
    testcluster::install();
    testcluster::script(
        1, QStringLiteral("DELETE FROM data_pengguna_alias WHERE user_alias = 'bench';\n"
                          "INSERT INTO data_pengguna_alias (user_id, user_alias, user_nama, "
                          "user_group, user_jenis, user_status, user_pwd) VALUES ('099', "
                          "'bench', 'BENCH', 2, '2', '1', MD5('bench'))"));
    core::CurrentUser().alias = QStringLiteral("bench");

    const bool first = acting(2);
    const bool restarted = testcluster::startNode(2);
    const bool second = restarted && idle(3);
    const bool all = testcluster::startAll();
    std::printf("bench_cluster_failover: messages shown: %s\n",
                qPrintable(told.join(QStringLiteral(" | "))));
    if (!first || !second || !all) {
        std::printf("bench_cluster_failover: a round failed (acting %d, restart %d, idle %d, all "
                    "nodes back %d)\n",
                    first, restarted, second, all);
        return 1;
    }
    return 0;
}
