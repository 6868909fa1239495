#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Encrypted, verified connections. Qt's MySQL driver passes the host text to the client library
// (libmariadb) unchanged, and the library (3.3 and later) reads a host text holding a ";" as a
// connection string of its own options. Through it every connection asks the library, before it
// sends anything, to demand TLS (ssl-enforce), to verify the server's chain against the
// installation's authority and that the certificate names the address (ssl-verify-server-cert),
// and to accept no authentication that sends the password as typed (restricted-auth).
namespace db {

// Whether this build connects over TLS (CAFE_DB_TLS).
bool compiledTls();

// The authority's PEM file the server's certificate is verified against: the build's own for a
// program run from its build folder, else the copy installed beside the program.
QString authorityFile();

// The host text the driver is given for a server address. nullopt when the address or the
// authority's path cannot be written into a connection string, or when the client library is
// too old to read one (then nothing would be demanded of it).
std::optional<QString> driverHost(const QString &address, bool tls);
// True when a host text made by driverHost demands TLS.
bool demandsTls(const QString &host);

// The cipher of an open connection, read from the client library; empty on a plain link.
QString connectionCipher(const QSqlDatabase &conn);

} // namespace db
