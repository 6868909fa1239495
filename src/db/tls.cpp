#include "db/tls.h"

#include "tls_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QVariant>

#include <mysql.h>

namespace db {
namespace {

// Connection strings in the host text came with libmariadb 3.3.0; an older library would take
// the whole text for a host name and demand nothing.
constexpr unsigned long kFirstClientReadingOptions = 30300;

// What a connection string may hold without quoting: IPv4 and IPv6 addresses, host names.
bool plainAddress(const QString &address) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9.:-]+$"));
    return allowed.match(address).hasMatch();
}

// Written by driverHost after the host; demandsTls looks for it.
const QString kDemandTls = QStringLiteral(";ssl-enforce=1;ssl-verify-server-cert=1;ssl-ca=");

} // namespace

bool compiledTls() {
    return CAFE_DB_TLS_ON != 0;
}

QString authorityFile() {
    if (!QCoreApplication::instance())
        return QStringLiteral(CAFE_DB_CA_BUILD);
    const QString program = QCoreApplication::applicationDirPath();
    const QString build = QFileInfo(QStringLiteral(CAFE_BUILD_DIR)).canonicalFilePath();
    if (!build.isEmpty() && (program == build || program.startsWith(build + QLatin1Char('/'))))
        return QStringLiteral(CAFE_DB_CA_BUILD);
    return QDir::cleanPath(QDir(program).absoluteFilePath(QStringLiteral(CAFE_DB_CA_FROM_BIN)));
}

std::optional<QString> driverHost(const QString &address, bool tls) {
    if (mysql_get_client_version() < kFirstClientReadingOptions || !plainAddress(address))
        return std::nullopt;
    // The account's password is checked by mysql_native_password, which sends only a scramble;
    // a server (or an impostor) asking for mysql_clear_password or dialog gets nothing.
    QString host = QStringLiteral("host=") + address +
                   QStringLiteral(";restricted-auth=mysql_native_password");
    if (tls) {
        const QString ca = authorityFile();
        if (ca.contains(QLatin1Char('{')) || ca.contains(QLatin1Char('}')))
            return std::nullopt;
        host += kDemandTls + QLatin1Char('{') + ca + QLatin1Char('}');
    }
    return host;
}

bool demandsTls(const QString &host) {
    return host.contains(kDemandTls);
}

QString connectionCipher(const QSqlDatabase &conn) {
    if (!conn.isOpen() || !conn.driver())
        return {};
    const QVariant handle = conn.driver()->handle();
    const char *type = handle.typeName();
    if (!handle.isValid() || !type ||
        (qstrcmp(type, "MYSQL*") != 0 && qstrcmp(type, "st_mysql*") != 0))
        return {};
    MYSQL *mysql = *static_cast<MYSQL *const *>(handle.constData());
    const char *cipher = mysql ? mysql_get_ssl_cipher(mysql) : nullptr;
    return cipher ? QString::fromLatin1(cipher) : QString();
}

} // namespace db
