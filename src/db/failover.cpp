/*
 * Keeps one process-wide record of where the session connection runs (profile, cluster state UUID,
 * broken flag, moved handler, probe runner) behind a single mutex, and uses it to recover the
 * session. beginSession reads the server's wsrep status to fill the UUID, and a failed statement
 * sets the broken flag. recoverSession then either reopens a standalone server, or probes the
 * cluster profiles in failoverOrder and moves the session connection to the first node serving the
 * same UUID. Callbacks are copied out under the lock and called only after it is released.
 */
#include "db/failover.h"

#include "db/reader.h"
#include "db/sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <thread>

namespace db {
namespace {

// The session's shared state; every access goes through placeLock. An empty clusterUuid means
// standalone, which sessionOnCluster and findServingProfile both rely on.
struct SessionPlace {
    QString profile;
    QString clusterUuid;
    bool broken = false;
    std::function<void(const QString &)> moved;
    std::function<std::optional<QString>(const ProbeRunner &)> runner;
};

// Function-local statics are built on first call, so the lock and the state exist whatever order
// static initialization takes.
QMutex &placeLock() {
    static QMutex m;
    return m;
}

SessionPlace &place() {
    static SessionPlace p;
    return p;
}

void setBroken(bool broken) {
    const QMutexLocker lock(&placeLock());
    place().broken = broken;
}

// The runner is copied out under the lock and called without it: findServingProfile takes
// placeLock itself, so holding the non-recursive mutex across the probe would deadlock, whether
// the probe runs here or on another thread.
std::optional<QString> runProbe() {
    std::function<std::optional<QString>(const ProbeRunner &)> runner;
    {
        const QMutexLocker lock(&placeLock());
        runner = place().runner;
    }
    if (runner)
        return runner(&findServingProfile);
    std::optional<QString> found;
    // Without a runner the probe runs on a new thread that is joined at once, so its connections
    // never belong to the calling thread; the caller still blocks for the whole probe.
    std::thread probe([&found] { found = findServingProfile(); });
    probe.join();
    return found;
}

} // namespace

const QString &nodeStateSql() {
    static const QString sql =
        QStringLiteral("SELECT VARIABLE_NAME, VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                       "WHERE VARIABLE_NAME IN ('wsrep_cluster_state_uuid', 'wsrep_cluster_size', "
                       "'wsrep_local_state_comment', 'wsrep_cluster_status', 'wsrep_ready')");
    return sql;
}

// Names are lowercased before comparing, and a variable that is not returned keeps its default. A
// server without wsrep variables therefore yields an empty UUID, size 0 and all flags false, which
// onCluster treats as standalone.
NodeState readNodeState(const QSqlDatabase &conn) {
    Reader r(nodeStateSql(), {}, conn);
    NodeState s;
    while (r.next()) {
        const QString name = r.text(0).toLower();
        const QString value = r.text(1);
        if (name == QLatin1String("wsrep_cluster_state_uuid"))
            s.clusterUuid = value;
        else if (name == QLatin1String("wsrep_cluster_size"))
            s.clusterSize = value.toInt();
        else if (name == QLatin1String("wsrep_local_state_comment"))
            s.synced = value == QLatin1String("Synced");
        else if (name == QLatin1String("wsrep_cluster_status"))
            s.primary = value == QLatin1String("Primary");
        else if (name == QLatin1String("wsrep_ready"))
            s.ready = value == QLatin1String("ON");
    }
    // next() returns false on a failed fetch as well as at the end, so the stored error is thrown
    // only after the loop.
    r.throwIfFailed();
    return s;
}

const QString &nodeAnswersSql() {
    static const QString sql = QStringLiteral("SELECT kunci_nama FROM data_kunci LIMIT 1");
    return sql;
}

const QStringList &clusterProfiles() {
    static const QStringList codes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("5")};
    return codes;
}

// From "3": at is 1 and i runs 1 to 4, giving indices 2, 3, 0, 1, so the order is 4, 5, 2, 3, with
// the current profile last. A code outside the list, such as "1" or an empty one, gets all
// profiles in their own order.
QStringList failoverOrder(const QString &from) {
    const QStringList &all = clusterProfiles();
    const qsizetype at = all.indexOf(from);
    if (at < 0)
        return all;
    QStringList order;
    for (qsizetype i = 1; i <= all.size(); ++i)
        order << all.at((at + i) % all.size());
    return order;
}

// The state is read before placeLock is taken, because the read goes through Reader, which takes
// that lock itself. A read error, or a cluster of one (onCluster needs a size above 1), leaves
// uuid empty.
void beginSession() {
    QString uuid;
    try {
        const NodeState s = readNodeState(sessionConnection());
        if (s.onCluster())
            uuid = s.clusterUuid;
    } catch (const Error &e) {
        qWarning("session: the server's cluster state could not be read: %s", qPrintable(e.text()));
    }
    const QMutexLocker lock(&placeLock());
    place().profile = serverProfile();
    place().clusterUuid = uuid;
    place().broken = false;
}

void endSession() {
    const QMutexLocker lock(&placeLock());
    place().profile.clear();
    place().clusterUuid.clear();
    place().broken = false;
}

bool sessionOnCluster() {
    const QMutexLocker lock(&placeLock());
    return !place().clusterUuid.isEmpty();
}

QString sessionProfile() {
    const QMutexLocker lock(&placeLock());
    return place().profile;
}

// Profile and UUID are copied under the lock and the probe runs without it. Returns nullopt off a
// cluster, or when no profile serves.
std::optional<QString> findServingProfile() {
    QString from;
    QString uuid;
    {
        const QMutexLocker lock(&placeLock());
        from = place().profile;
        uuid = place().clusterUuid;
    }
    if (uuid.isEmpty())
        return std::nullopt;
    // The connection name carries the thread id, so probes on different threads use different
    // connection names.
    const QString name =
        QStringLiteral("probe-%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    std::optional<QString> found;
    for (const QString &code : failoverOrder(from)) {
        const std::optional<ProfileServer> server = profileServer(code);
        // openProbeConnection replaces any earlier connection of the same name, so one name serves
        // the whole loop. A profile without a server, or one that does not open within the probe
        // timeout, is skipped.
        if (!server || !openProbeConnection(name, *server))
            continue;
        try {
            const QSqlDatabase conn = QSqlDatabase::database(name, false);
            if (readNodeState(conn).serves(uuid)) {
                Reader answers(nodeAnswersSql(), {}, conn);
                answers.next();
                answers.throwIfFailed();
                found = code;
            }
        } catch (const Error &) {
            // Not answering: the next one.
        }
        if (found)
            break;
    }
    // The probe connection is removed whatever the result, so none outlives the call.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    return found;
}

void setProbeRunner(std::function<std::optional<QString>(const ProbeRunner &probe)> runner) {
    const QMutexLocker lock(&placeLock());
    place().runner = std::move(runner);
}

void markSessionBroken() {
    setBroken(true);
}

bool sessionBroken() {
    const QMutexLocker lock(&placeLock());
    return place().broken;
}

// An invalid session connection returns false without touching the broken flag.
bool recoverSession() {
    QSqlDatabase conn = sessionConnection();
    if (!conn.isValid())
        return false;
    if (!sessionOnCluster()) {
        const bool open = reopen(conn);
        setBroken(!open);
        return open;
    }
    // The probe may pick the current profile again, since it comes last in the order;
    // moveSessionTo then reopens on the same server and does not call the moved handler.
    const std::optional<QString> target = runProbe();
    if (!target) {
        setBroken(true);
        return false;
    }
    return moveSessionTo(*target);
}

// Shared by all threads: the timer restarts before the attempt, so a failed attempt also holds off
// the next one. A call 3000 ms after the last one returns false and leaves the broken flag as it
// was.
bool recoverSessionForRead() {
    static QMutex lock;
    static QElapsedTimer last;
    {
        const QMutexLocker guard(&lock);
        if (last.isValid() && last.elapsed() < 5000)
            return false;
        last.start();
    }
    return recoverSession();
}

// The previous profile is read first, so the handler fires only on a real change. On failure the
// profile stays as it was and the session is marked broken.
bool moveSessionTo(const QString &code) {
    QString before;
    {
        const QMutexLocker lock(&placeLock());
        before = place().profile;
    }
    if (!moveConnection(sessionConnection(), code)) {
        setBroken(true);
        return false;
    }
    std::function<void(const QString &)> moved;
    {
        const QMutexLocker lock(&placeLock());
        place().profile = code;
        place().broken = false;
        moved = place().moved;
    }
    // Called outside the lock, so the handler may call back into these functions.
    if (code != before && moved)
        moved(code);
    return true;
}

void setSessionMovedHandler(std::function<void(const QString &code)> handler) {
    const QMutexLocker lock(&placeLock());
    place().moved = std::move(handler);
}

QString causalBegin() {
    return sessionOnCluster()
               ? QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR START TRANSACTION")
               : QString();
}

// Off a cluster nothing is sent, matching the empty statement from causalBegin.
void setCausalReads(const QSqlDatabase &conn, bool on) {
    if (!sessionOnCluster())
        return;
    exec(on ? QStringLiteral("SET SESSION wsrep_sync_wait = 1")
            : QStringLiteral("SET SESSION wsrep_sync_wait = 0"),
         {}, conn);
}

} // namespace db
