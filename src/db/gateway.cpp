#include "db/gateway.h"

#include "core/busy.h"
#include "db/failover.h"
#include "db/sql.h"
#include "db/storedtext.h"
#include "db/tls.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QStringList>
#include <QThread>

#include <optional>

namespace db {
namespace {

const QString kLogin = QStringLiteral("login");
const QString kSession = QStringLiteral("session");

struct Parameters {
    QString address;
    QString portText;
    QString profile; // the code of the profile they came from, empty when set by hand
    QString databaseName;
};

// Read by the session watch's thread too (it opens its own connection with them).
QMutex &paramsLock() {
    static QMutex m;
    return m;
}

Parameters &params() {
    static Parameters p;
    return p;
}

Parameters currentParams() {
    const QMutexLocker lock(&paramsLock());
    return params();
}

const QStringList &profileCodes() {
    static const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5")};
    return codes;
}

void dropConnection(const QString &name) {
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase old = QSqlDatabase::database(name, false);
        old.close();
    }
    QSqlDatabase::removeDatabase(name);
    resetTransactionState(name);
}

// What every session of the program sets on the server: a row lock waits less than the
// driver's read timeout, so that a wait ends with the server's answer.
bool applySessionSettings(const QSqlDatabase &conn) {
    try {
        exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = ") +
                 QString::number(kLockWaitSeconds),
             {}, conn);
        return true;
    } catch (const Error &e) {
        qWarning("connection %s: session settings failed: %s", qPrintable(conn.connectionName()),
                 qPrintable(e.text()));
        return false;
    }
}

// Opens conn with the settings it holds. The client library was told to demand TLS where the
// host text says so; a connection that nevertheless came up without a cipher is closed again.
bool openChecked(QSqlDatabase &conn) {
    if (!conn.open())
        return false;
    if (demandsTls(conn.hostName()) && connectionCipher(conn).isEmpty()) {
        qWarning("connection %s: the server did not encrypt the link; closed",
                 qPrintable(conn.connectionName()));
        conn.close();
        return false;
    }
    return true;
}

bool openConnectionTo(const QString &name, const QString &address, const QString &portText,
                      int connectTimeout, int readTimeout) {
    // The cursor belongs to the window thread; the session watch opens its own off it.
    std::optional<core::BusyCursor> busy;
    if (QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        busy.emplace();
    const StoredTexts &texts = storedTexts();
    const QString user = DecodeStoredText(texts.user);
    const QString password = DecodeStoredText(texts.password);
    {
        const QMutexLocker lock(&paramsLock());
        params().databaseName = user;
    }

    dropConnection(name);
    QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    bool ok = false;
    const int port = portText.trimmed().toInt(&ok);
    if (!ok) {
        qWarning("connection %s: port \"%s\" is not a number", qPrintable(name),
                 qPrintable(portText));
        return false;
    }
    const std::optional<QString> host = driverHost(address, texts.tls);
    if (!host) {
        qWarning("connection %s: address \"%s\" cannot be reached safely", qPrintable(name),
                 qPrintable(address));
        return false;
    }
    conn.setHostName(*host);
    conn.setPort(port);
    conn.setUserName(user);
    conn.setPassword(password);
    conn.setDatabaseName(user);
    // A dead profile or a hung server must not freeze the window for long: a user action gives
    // up within 15 s. The longest report reads in about a second.
    conn.setConnectOptions(
        QStringLiteral(
            "MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
            .arg(connectTimeout)
            .arg(readTimeout));
    if (!openChecked(conn)) {
        // The user sees the short message; the log keeps the driver's reason.
        qWarning("connection %s to %s:%d failed: %s", qPrintable(name), qPrintable(address), port,
                 qPrintable(conn.lastError().text()));
        return false;
    }
    if (!applySessionSettings(conn)) {
        conn.close();
        return false;
    }
    return true;
}

bool openConnection(const QString &name) {
    const Parameters p = currentParams();
    return openConnectionTo(name, p.address, p.portText, kConnectTimeoutSeconds,
                            kReadTimeoutSeconds);
}

int state(const QString &name) {
    if (!QSqlDatabase::contains(name))
        return StateNotConnected;
    return QSqlDatabase::database(name, false).isOpen() ? StateOpen : StateNotConnected;
}

} // namespace

void setServer(const QString &address, const QString &portText) {
    const QMutexLocker lock(&paramsLock());
    params().address = address;
    params().portText = portText;
    params().profile.clear();
}

QString serverAddress() {
    return currentParams().address;
}
QString serverPortText() {
    return currentParams().portText;
}
QString serverProfile() {
    return currentParams().profile;
}

std::optional<ProfileServer> profileServer(const QString &code) {
    const StoredTexts &t = storedTexts();
    const auto index = profileCodes().indexOf(code);
    if (index < 0)
        return std::nullopt;
    // Profiles 3, 4 and 5 share one stored port text.
    const QString &port = index == 0 ? t.portP1 : index == 1 ? t.portP2 : t.portP3;
    return ProfileServer{DecodeStoredText(t.host[index]), DecodeStoredText(port)};
}

QString profileLabel(const QString &code) {
    static const QStringList names = {QStringLiteral("Lokal"), QStringLiteral("Primary"),
                                      QStringLiteral("Backup-1"), QStringLiteral("Backup-2"),
                                      QStringLiteral("Backup-3")};
    const auto index = profileCodes().indexOf(code);
    return index < 0 ? QString() : code + QStringLiteral(" : ") + names.at(index);
}

bool useProfile(const QString &code) {
    const std::optional<ProfileServer> server = profileServer(code);
    if (!server)
        return false;
    const QMutexLocker lock(&paramsLock());
    params().address = server->address;
    params().portText = server->portText;
    params().profile = code;
    return true;
}

bool OpenLoginConnection() {
    return openConnection(kLogin);
}
bool OpenSessionConnection() {
    if (!openConnection(kSession)) {
        endSession();
        return false;
    }
    beginSession();
    return true;
}

int loginState() {
    return state(kLogin);
}
int sessionState() {
    return state(kSession);
}

QSqlDatabase loginConnection() {
    return QSqlDatabase::database(kLogin, false);
}
QSqlDatabase sessionConnection() {
    return QSqlDatabase::database(kSession, false);
}
bool isSessionConnection(const QSqlDatabase &conn) {
    return conn.connectionName() == kSession;
}

void closeLoginConnection() {
    if (QSqlDatabase::contains(kLogin))
        QSqlDatabase::database(kLogin, false).close();
}

void closeSessionConnection() {
    endSession();
    if (QSqlDatabase::contains(kSession))
        QSqlDatabase::database(kSession, false).close();
}

QString databaseName() {
    return currentParams().databaseName;
}

int openNamedConnection(const QString &name) {
    return openConnection(name) ? StateOpen : StateNotConnected;
}

bool openProbeConnection(const QString &name, const ProfileServer &server) {
    return openConnectionTo(name, server.address, server.portText, kProbeTimeoutSeconds,
                            kProbeTimeoutSeconds);
}

bool moveConnection(QSqlDatabase conn, const QString &code) {
    const std::optional<ProfileServer> server = profileServer(code);
    bool ok = false;
    const int port = server ? server->portText.trimmed().toInt(&ok) : 0;
    if (!ok || !conn.isValid())
        return false;
    const std::optional<QString> host = driverHost(server->address, demandsTls(conn.hostName()));
    if (!host)
        return false;
    conn.close();
    resetTransactionState(conn.connectionName());
    conn.setHostName(*host);
    conn.setPort(port);
    if (!openChecked(conn))
        return false;
    if (!applySessionSettings(conn)) {
        conn.close();
        return false;
    }
    // Connections opened from now on (the session watch's) follow the session, once it is there.
    const QMutexLocker lock(&paramsLock());
    params().address = server->address;
    params().portText = server->portText;
    params().profile = code;
    return true;
}

bool reopen(QSqlDatabase conn) {
    if (!conn.isValid())
        return false;
    conn.close();
    resetTransactionState(conn.connectionName());
    if (!openChecked(conn))
        return false;
    if (!applySessionSettings(conn)) {
        conn.close();
        return false;
    }
    return true;
}

} // namespace db
