#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The two connections of the program: the login connection (login window only) and the
// session connection (everything after the login).
namespace db {

constexpr int StateOpen = 0;
constexpr int StateNotConnected = 1;

inline const QString kConnectionMessage = QStringLiteral(
    "Ada kesalahan dengan koneksi ke server, periksa apakah jaringan/server sudah berjalan "
    "dengan baik!");

// Driver timeouts, whole seconds. A user action against a hung server gives up within 15 s;
// the read timeout stays above the longest wait the server itself is asked for (a row lock,
// kLockWaitSeconds), so such a wait ends with the server's answer, not a cut connection.
constexpr int kConnectTimeoutSeconds = 4;
constexpr int kReadTimeoutSeconds = 13;
constexpr int kLockWaitSeconds = 10;
static_assert(kLockWaitSeconds < kReadTimeoutSeconds);

// Server address and port text the next open uses.
void setServer(const QString &address, const QString &portText);
QString serverAddress();
QString serverPortText();
// The profile code they came from ("1" to "5"); empty when set by hand.
QString serverProfile();
// For profile codes "1" to "5" decodes that profile's address and port into the connection
// parameters and returns true; any other code leaves them unchanged.
bool useProfile(const QString &code);

struct ProfileServer {
    QString address;
    QString portText;
};
// A profile's decoded server; nullopt for a code outside "1" to "5".
std::optional<ProfileServer> profileServer(const QString &code);
// "3 : Backup-1", as the login lists the profile.
QString profileLabel(const QString &code);

// Open a new connection object (replacing the previous one). Never throw and never show
// anything: true when it is open; a failure leaves the state at StateNotConnected, and the
// window that asked shows kConnectionMessage.
bool OpenLoginConnection();
bool OpenSessionConnection();

int loginState();
int sessionState();

QSqlDatabase loginConnection();
QSqlDatabase sessionConnection();
// conn is the session connection (by name: safe on any thread).
bool isSessionConnection(const QSqlDatabase &conn);

void closeLoginConnection();
void closeSessionConnection();

// The decoded database name of the last open (status bar panel 1).
QString databaseName();

// Opens a further connection under the given name with the current parameters, without
// any message; StateOpen when it worked. Used for a second, independent session.
int openNamedConnection(const QString &name);

// Opens an existing connection anew, quietly, with the parameters it was opened with: after a
// broken link the driver never recovers the old one. True when it is open again.
bool reopen(QSqlDatabase conn);

// A short-lived connection of the calling thread to a profile's server, for asking it about
// itself: it gives up sooner than a user's connection.
constexpr int kProbeTimeoutSeconds = 2;
bool openProbeConnection(const QString &name, const ProfileServer &server);
// Opens conn anew on a profile's server, which the connections opened later follow too.
bool moveConnection(QSqlDatabase conn, const QString &code);

} // namespace db
