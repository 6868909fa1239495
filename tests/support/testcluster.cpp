/*
 * Gives tests access to a three-node cluster managed by scripts/dbcluster. It reads the cluster's
 * layout file once, rewrites the stored connection texts so the program's profiles reach the nodes
 * and a silent spare host, opens program-like and root connections, and starts, stops or kills
 * nodes. Root connections are named per node and kept by QSqlDatabase. Every node start, stop or
 * kill first closes that node's root connection, and root() reopens it on next use. Liveness is
 * judged from the pid file and /proc, so a killed process counts as down before it is reaped.
 */
#include "support/testcluster.h"

#include "db/gateway.h"
#include "db/sql.h"
#include "db/tls.h"
#include "support/testdb.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>

#include <csignal>
#include <unistd.h>

namespace testcluster {
namespace {

// A compile-time definition; runScript passes the same directory to the script as
// CAFE_CLUSTER_DIR.
const QString kDir = QStringLiteral(CAFE_TESTCLUSTER_DIR);

// nodes keeps the file's line order, and node(n) takes index n-1, so the node lines must come as
// 1, 2, 3.
struct Layout {
    QList<Node> nodes;
    QString silentHost;
};

// The file scripts/dbcluster writes when it creates the cluster:
// "spare <address>" and "node <n> <address> <client port> <galera ports...>".
const Layout &layout() {
    // Parsed on first use and kept for the process. A missing or malformed file stops the test run
    // with qFatal.
    static const Layout l = [] {
        QFile f(kDir + QStringLiteral("/layout"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("test cluster layout %s missing: is the cluster fixture running?",
                   qPrintable(f.fileName()));
        Layout out;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // SkipEmptyParts tolerates repeated spaces and blank lines. Lines with any other first
            // word are ignored.
            const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.size() >= 2 && w[0] == QLatin1String("spare"))
                out.silentHost = w[1];
            if (w.size() >= 4 && w[0] == QLatin1String("node")) {
                const int n = w[1].toInt();
                // Only the number, address and client port are read from the line. The socket path
                // is derived from the number, so node 2 gives run/node2.sock under kDir.
                out.nodes << Node{n, w[2], w[3].toInt(),
                                  kDir + QStringLiteral("/run/node%1.sock").arg(n)};
            }
        }
        // Exactly three nodes and a spare address are required.
        if (out.nodes.size() != 3 || out.silentHost.isEmpty())
            qFatal("test cluster layout %s unreadable", qPrintable(f.fileName()));
        // profiles 3 to 5 share one port text
        if (out.nodes[1].port != out.nodes[2].port)
            qFatal("nodes 2 and 3 of the test cluster do not share a port");
        return out;
    }();
    return l;
}

QString rootName(int n) {
    return QStringLiteral("testcluster-root-%1").arg(n);
}

bool runScript(const QStringList &args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CAFE_CLUSTER_DIR"), kDir);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(testdb::sourceDir() + QStringLiteral("/scripts/dbcluster"), args);
    // Success needs the script to finish within 300 s, exit normally and return 0. A timeout
    // counts as failure, and the merged output goes into the warning.
    const bool ok =
        p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        qWarning("scripts/dbcluster %s failed: %s", qPrintable(args.join(QLatin1Char(' '))),
                 qPrintable(QString::fromUtf8(p.readAll())));
    return ok;
}

// The node's root connection is useless once the node went away; the next root() opens anew.
void forgetRoot(int n) {
    // database(name, false) fetches the connection without opening it. Closing keeps the name
    // registered, so rootConnection reopens it with its stored settings.
    if (QSqlDatabase::contains(rootName(n)))
        QSqlDatabase::database(rootName(n), false).close();
}

} // namespace

Node node(int n) {
    // n is 1-based. Q_ASSERT checks this only in debug builds.
    Q_ASSERT(n >= 1 && n <= 3);
    return layout().nodes.at(n - 1);
}

QString silentHost() {
    return layout().silentHost;
}

int silentPort() {
    // The silent host is reached on node 2's port, which layout() checked equals node 3's.
    return node(2).port;
}

db::StoredTexts storedTexts(const db::StoredTexts &base) {
    // Fills host slots 1 to 4 and two port texts from the layout. Every other field comes from
    // base unchanged.
    db::StoredTexts t = base;
    t.host[1] = testdb::encode(node(1).host);
    t.host[2] = testdb::encode(node(2).host);
    t.host[3] = testdb::encode(node(3).host);
    t.host[4] = testdb::encode(silentHost());
    t.portP2 = testdb::encode(QString::number(node(1).port));
    t.portP3 = testdb::encode(QString::number(node(2).port));
    return t;
}

db::StoredTexts storedTexts() {
    // Starts from the compiled texts, points slot 0 and portP1 at the silent host, then overlays
    // the node entries.
    db::StoredTexts t = db::compiledStoredTexts();
    t.host[0] = testdb::encode(silentHost());
    t.portP1 = testdb::encode(QString::number(silentPort()));
    return storedTexts(t);
}

void install(const QString &profile) {
    db::setStoredTexts(storedTexts());
    db::useProfile(profile);
}

bool openSession(const QString &profile) {
    install(profile);
    db::OpenSessionConnection();
    // True only when the session ended up open.
    return db::sessionState() == db::StateOpen;
}

QSqlDatabase account(const QString &profile, const QString &name) {
    const std::optional<db::ProfileServer> server = db::profileServer(profile);
    Q_ASSERT(server);
    const db::StoredTexts &t = db::storedTexts();
    // Reuses a connection of that name, closing it first so the new settings take effect when it
    // opens.
    QSqlDatabase conn = QSqlDatabase::contains(name)
                            ? QSqlDatabase::database(name, false)
                            : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    conn.close();
    // Encrypted and verified, as the program connects.
    conn.setHostName(db::driverHost(server->address, t.tls).value_or(server->address));
    conn.setPort(server->portText.toInt());
    conn.setUserName(db::DecodeStoredText(t.user));
    conn.setPassword(db::DecodeStoredText(t.password));
    conn.setDatabaseName(db::DecodeStoredText(t.user));
    conn.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2")
                               .arg(db::kConnectTimeoutSeconds)
                               .arg(db::kReadTimeoutSeconds));
    // The lock wait timeout is set only on success. A failed open returns the closed connection so
    // the caller can read its error.
    if (conn.open())
        db::exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = ") +
                     QString::number(db::kLockWaitSeconds),
                 {}, conn);
    return conn;
}

QSqlDatabase rootConnection(int n, const QString &name) {
    // An open connection is returned as is. A closed one, such as after forgetRoot, is reopened
    // and given wsrep_sync_wait again, because session settings end with the old session.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        if (existing.isOpen())
            return existing;
        if (!existing.open())
            qFatal("cannot reopen the root connection to node %d: %s", n,
                   qPrintable(existing.lastError().text()));
        db::exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"), {}, existing);
        return existing;
    }
    QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    conn.setUserName(QStringLiteral("root"));
    conn.setDatabaseName(testdb::cafeDb());
    // Root goes over the node's Unix socket, with no host or password set.
    conn.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + node(n).socket);
    if (!conn.open())
        qFatal("cannot open the root connection to node %d: %s", n,
               qPrintable(conn.lastError().text()));
    // A check reads after every commit of the cluster, wherever it was made.
    db::exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"), {}, conn);
    return conn;
}

QSqlDatabase root(int n) {
    return rootConnection(n, rootName(n));
}

QList<QStringList> rows(int n, const QString &sql, const QVariantList &values) {
    return testdb::rows(sql, values, root(n));
}

QString value(int n, const QString &sql, const QVariantList &values) {
    return testdb::value(sql, values, root(n));
}

QString status(int n, const QString &variable) {
    // UPPER(?) lets callers pass variable names in any case.
    return value(n,
                 QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                "WHERE VARIABLE_NAME = UPPER(?)"),
                 {variable});
}

void script(int n, const QString &sql) {
    // Splits only on ';' followed by a newline, so a ';' within a line stays in its statement.
    // Blank pieces are skipped.
    for (const QString &statement : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        if (!statement.trimmed().isEmpty())
            db::exec(statement, {}, root(n));
    }
}

bool startNode(int n) {
    forgetRoot(n);
    return runScript({QStringLiteral("start-node"), QString::number(n)});
}

bool stopNode(int n) {
    forgetRoot(n);
    return runScript({QStringLiteral("stop-node"), QString::number(n)});
}

bool killNode(int n) {
    forgetRoot(n);
    return runScript({QStringLiteral("kill-node"), QString::number(n)});
}

pid_t nodePid(int n) {
    // Returns 0 when the pid file is missing. Text that is not a number also gives 0.
    QFile f(kDir + QStringLiteral("/run/node%1.pid").arg(n));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<pid_t>(f.readAll().trimmed().toLongLong());
}

namespace {

// Ended processes count as gone even before they are reaped (the container's first process
// reaps late).
bool alive(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    // The state field follows the command name in parentheses, as in "123 (name) Z". Taking the
    // last ')' copes with names that contain one, and Z marks an ended process.
    const qsizetype end = fields.lastIndexOf(')');
    return end >= 0 && fields.mid(end + 2, 1) != "Z";
}

} // namespace

bool isUp(int n) {
    return alive(nodePid(n));
}

bool killNodeNow(int n) {
    const pid_t pid = nodePid(n);
    // False when the node is already down or the signal cannot be sent.
    if (!alive(pid) || ::kill(pid, SIGKILL) != 0)
        return false;
    // Polls every 5 ms, up to 2000 times, which is about 10 s.
    for (int i = 0; i < 2000 && alive(pid); ++i)
        ::usleep(5000);
    return !alive(pid);
}

bool startAll() {
    // Every node's root connection is closed first, since all nodes restart.
    for (int n = 1; n <= 3; ++n)
        forgetRoot(n);
    return runScript({QStringLiteral("start")});
}

} // namespace testcluster
