#pragma once

#include "common/nextkey.h"
#include "db/gateway.h"
#include "db/write.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// User accounts and the password change, apart from their windows.
namespace admin {

// The user fields as the editor holds them.
struct UserForm {
    QString id; // lblKode; empty for a new user
    QString user;
    QString nama;
    QString level;  // txtKdLevel
    QString jenis;  // txtKdUser
    QString status; // txtKdStatus
    QString keterangan;
    QString password;
    QString password2;
};

enum class UserField { User, Nama, Level, Jenis, Status, Password, Password2 };
struct UserCheckFailure {
    QString message;
    UserField field;
};
// The save checks in their order; the password checks only for a new user.
std::optional<UserCheckFailure> checkUser(const UserForm &form, bool isNew);

// User numbers "001".."999", one above the highest stored.
common::KeyRule userKeyRule();

// The key a second user with the same login name hits.
inline const QString kUserAliasKey = QStringLiteral("uq_user_alias");

struct UserStamp {
    QString ip;
    QString alias;
};

// The stored values and stamps of a user, as the editor shows them.
struct UserRow {
    QString nama;
    QString group;
    QString jenis;
    QString status;
    QString keterangan;
    QString regDate, regIp, regAlias;
    QString updDate, updIp, updAlias;
    QString expDate;

    bool operator==(const UserRow &) const = default;
};
// The row of a user; nullopt when there is none. lock: the row stays locked until the
// transaction ends. Throws db::Error.
std::optional<UserRow>
loadUser(const QString &id, const QSqlDatabase &conn = db::sessionConnection(), bool lock = false);

// How a save of a user ended.
struct [[nodiscard]] UserSave {
    db::WriteOutcome outcome;
    QString id;             // the user's number (for a new user: the one tried last)
    bool exhausted = false; // refused: no number left
    bool changed = false;   // refused: the row no longer holds what the edit loaded

    // The login name is taken by another user.
    bool nameTaken() const;
};

// Creates the user in one write (the key columns, then the rest, expiry three months after the
// server's date). unresolved: the number of an earlier save whose outcome stayed unknown,
// looked up first.
UserSave createUser(const UserForm &form, const UserStamp &stamp, const QString &unresolved = {});

// Updates name, group, kind, status and note while the row holds what was loaded. Login name,
// password, creation stamps and expiry stay.
UserSave updateUser(const UserForm &form, const UserRow &loaded, const UserStamp &stamp,
                    bool resolveFirst = false);

// After a lost reply: the user with this number holds the login name, the password and the
// values of the form (as created, or as edited when edited is set). Throws db::Error.
bool userStored(const UserForm &form, bool edited,
                const QSqlDatabase &conn = db::sessionConnection());

// The default password a reset sets.
inline const QString kDefaultPassword = QStringLiteral("739164");

struct [[nodiscard]] ResetSave {
    db::WriteOutcome outcome;
    bool notFound = false; // refused: no user has this login name
};
// Resets the password of the user with this login name to the default.
ResetSave resetPassword(const QString &loginName, bool resolveFirst = false);

// The password change.
struct PasswordForm {
    QString lama;
    QString baru;
    QString konfirmasi;
};
enum class PasswordField { Lama, Baru, Konfirmasi };
struct PasswordCheckFailure {
    QString message;
    PasswordField field;
};
std::optional<PasswordCheckFailure> checkPassword(const PasswordForm &form);

// True when the user's stored password is this one. Throws db::Error.
bool passwordIs(const QString &alias, const QString &password,
                const QSqlDatabase &conn = db::sessionConnection());

// The password log rows of a user.  Throws db::Error.
int passwordLogCount(const QString &alias, const QSqlDatabase &conn = db::sessionConnection());

struct [[nodiscard]] PasswordSave {
    db::WriteOutcome outcome;
    bool wrongOld = false; // refused: the stored password is not the old one
    // The user's log rows before the change: the change is stored when the password is the new
    // one and there are more rows than this.
    int logsBefore = -1;
};
// Checks the old password and sets the new one with its log row, in one write. logsBefore: the
// count of an earlier change whose outcome stayed unknown, looked up first.
PasswordSave changePassword(const QString &alias, const PasswordForm &form, const QString &version,
                            int logsBefore = -1);

// The statements, for tests.
const QString &insertUserKeySql();
const QString &completeUserSql();
const QString &updateUserSql();
const QString &resetPasswordSql();
const QString &changePasswordSql();
const QString &passwordLogInsertSql();
// The row loadUser reads (a save locks it by adding FOR UPDATE), and the count of a user's
// rows holding a password (the old-password check of a change, locked the same way).
const QString &userRowSql();
const QString &passwordMatchSql();

} // namespace admin
