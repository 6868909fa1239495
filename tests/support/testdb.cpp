#include "support/testdb.h"

#include "core/ansi.h"
#include "core/program.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "db/sql.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <sys/types.h>

namespace testdb {
namespace {

// A missing file means the fixture is not running, so the run stops with qFatal instead of testing
// against nothing.
QString readFixtureFile(const QString &name) {
    QFile f(QStringLiteral(CAFE_TESTDB_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("test database fixture file %s missing: is the testdb fixture running?",
               qPrintable(f.fileName()));
    // The file's trailing newline is trimmed so toInt and toLongLong parse the bare number.
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

QString cafeDb() {
    return QStringLiteral(CAFE_TEST_DB_USER);
}
int port() {
    return readFixtureFile(QStringLiteral("port")).toInt();
}
QString socketPath() {
    return readFixtureFile(QStringLiteral("socket"));
}
QString relayAddress() {
    return QStringLiteral(CAFE_TEST_RELAY_HOST);
}
long long serverPid() {
    return readFixtureFile(QStringLiteral("mariadbd.pid")).toLongLong();
}
ServerFreeze::ServerFreeze()
    : pid_(serverPid()) {
    // A pid of 0 or below, or a failed SIGSTOP, is fatal, so a constructed guard always has a
    // stopped server behind it.
    if (pid_ <= 0 || ::kill(static_cast<pid_t>(pid_), SIGSTOP) != 0)
        qFatal("cannot freeze the test server (pid %lld)", pid_);
}

ServerFreeze::~ServerFreeze() {
    thaw();
}

// This may be called early to resume the server; the destructor sends SIGCONT again, which a
// running process ignores.
void ServerFreeze::thaw() {
    if (pid_ > 0)
        ::kill(static_cast<pid_t>(pid_), SIGCONT);
}

QString sourceDir() {
    return QStringLiteral(CAFE_SOURCE_DIR);
}

QString encode(const QString &value) {
    QByteArray bytes = core::toAnsi(value);
    // Each round base64-encodes the previous round's output, so the result is three layers deep
    // over the ANSI bytes.
    for (int i = 0; i < 3; ++i)
        bytes = bytes.toBase64();
    return QString::fromLatin1(bytes);
}

db::StoredTexts storedTexts() {
    db::StoredTexts t = db::compiledStoredTexts();
    // Only the host entries and the three port fields change; everything else stays as compiled.
    for (auto &host : t.host)
        host = encode(QStringLiteral("127.0.0.1"));
    const QString p = encode(QString::number(port()));
    t.portP1 = p;
    t.portP2 = p;
    t.portP3 = p;
    return t;
}

void install() {
    db::setStoredTexts(storedTexts());
    db::useProfile(QStringLiteral("1"));
}

bool openSession() {
    install();
    db::OpenSessionConnection();
    return db::sessionState() == db::StateOpen;
}

QSqlDatabase root() {
    return rootConnection(QStringLiteral("testroot"));
}

QSqlDatabase rootConnection(const QString &name) {
    // An open connection under this name is returned as it is; a closed one is added again under
    // the same name and reopened.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name);
        if (existing.isOpen())
            return existing;
    }
    QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    conn.setUserName(QStringLiteral("root"));
    conn.setDatabaseName(cafeDb());
    conn.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socketPath());
    if (!conn.open())
        qFatal("cannot open the root connection: %s", qPrintable(conn.lastError().text()));
    return conn;
}

QList<QStringList> rows(const QString &sql, const QVariantList &values) {
    return rows(sql, values, root());
}

QList<QStringList> rows(const QString &sql, const QVariantList &values, const QSqlDatabase &conn) {
    db::Reader r(sql, values, conn);
    QList<QStringList> out;
    // The rows are collected before throwIfFailed, so an error during reading throws instead of
    // returning a partial list.
    while (r.next()) {
        QStringList row;
        for (int c = 0; c < r.columnCount(); ++c)
            row << r.text(c);
        out << row;
    }
    r.throwIfFailed();
    return out;
}

QString value(const QString &sql, const QVariantList &values) {
    return value(sql, values, root());
}

QString value(const QString &sql, const QVariantList &values, const QSqlDatabase &conn) {
    const QList<QStringList> all = rows(sql, values, conn);
    // An empty result or a row without columns gives an empty text.
    return all.isEmpty() || all.first().isEmpty() ? QString() : all.first().first();
}

void rootExec(const QString &sql) {
    db::exec(sql, {}, root());
}

void rootScript(const QString &sql) {
    // Only ";\n" separates statements, so a ";" at the very end of the text stays with its
    // statement; blank pieces are skipped.
    const QStringList statements = sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
    for (const QString &s : statements) {
        if (!s.trimmed().isEmpty())
            rootExec(s);
    }
}

void loadFile(const QString &path, const QString &database) {
    QProcess p;
    p.setStandardInputFile(path);
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
             QStringLiteral("--socket=") + socketPath(), QStringLiteral("-uroot"),
             QStringLiteral("--default-character-set=utf8mb4"), database});
    // The client gets two minutes. A timeout or a non-zero exit throws with the client's stderr.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw db::Error(QStringLiteral("loading %1 failed: %2")
                            .arg(path, QString::fromUtf8(p.readAllStandardError())));
}

void truncate(const QStringList &tables) {
    // Foreign key checks are off so that referenced tables can be emptied in any order of the
    // list.
    rootExec(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
    for (const QString &t : tables) {
        const QString qualified =
            t.contains(QLatin1Char('.')) ? t : QStringLiteral("`%1`.%2").arg(cafeDb(), t);
        rootExec(QStringLiteral("TRUNCATE TABLE ") + qualified);
    }
    rootExec(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
}

void loadDemo() {
    loadFile(sourceDir() + QStringLiteral("/database/demo.sql"), cafeDb());
}

} // namespace testdb

MessageRecorder::MessageRecorder() {
    msg::setHandler(
        [this](msg::Icon icon, const QString &title, const QString &text, msg::Buttons buttons) {
            entries.append({icon, title, text, buttons});
            // Queued answers are used first, in order. Once the queue is empty, YesNo boxes get
            // Yes and all others get Ok.
            if (!answers.isEmpty())
                return answers.takeFirst();
            return buttons == msg::Buttons::YesNo || buttons == msg::Buttons::YesNoDefaultNo
                       ? msg::Answer::Yes
                       : msg::Answer::Ok;
        });
}

MessageRecorder::~MessageRecorder() {
    msg::setHandler({});
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const Entry &e : entries)
        out << e.text;
    return out;
}

EndRecorder::EndRecorder() {
    // Each request to end the program only increments calls.
    core::setEndProgram([this] { ++calls; });
}

EndRecorder::~EndRecorder() {
    core::setEndProgram({});
}

ClockPin::ClockPin(const QDateTime &at)
    : at_(at) {
    // The lambda reads at_ on every call, so set() moves the pinned time without reinstalling the
    // clock.
    core::setClock([this] { return at_; });
}

ClockPin::~ClockPin() {
    core::setClock({});
}
