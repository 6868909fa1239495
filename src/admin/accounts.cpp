/*
 * Validates the user and password forms, holds the SQL for the user table and the password log,
 * and runs each save as a db::Write. The write's body does the work on a connection, and its
 * stored check decides from the rows whether a save took effect. The save functions fill their
 * result struct from inside both lambdas, which capture it by reference, so a refusal (exhausted,
 * changed, notFound, wrongOld) is a flag the body sets before returning false. Counts are read
 * through countOf. The user update and the password change read their row with FOR UPDATE, so it
 * stays locked until the write's transaction ends.
 */
#include "admin/accounts.h"

#include "db/reader.h"
#include "db/sql.h"

namespace admin {

// Only the first failing check is returned, in field order: a form with both nama and status empty
// reports Nama. For an existing user (isNew false), password and password2 are never looked at.
std::optional<UserCheckFailure> checkUser(const UserForm &f, bool isNew) {
    if (f.user.isEmpty())
        return UserCheckFailure{QStringLiteral("User Login belum diisi!"), UserField::User};
    if (f.nama.isEmpty())
        return UserCheckFailure{QStringLiteral("Nama lengkap belum diisi!"), UserField::Nama};
    if (f.level.isEmpty())
        return UserCheckFailure{QStringLiteral("Level menu belum diisi!"), UserField::Level};
    if (f.jenis.isEmpty())
        return UserCheckFailure{QStringLiteral("Level user belum diisi!"), UserField::Jenis};
    if (f.status.isEmpty())
        return UserCheckFailure{QStringLiteral("Status belum diisi!"), UserField::Status};
    if (isNew && f.password.isEmpty())
        return UserCheckFailure{QStringLiteral("Password Login belum diisi!"), UserField::Password};
    // By this point a new user's password is known to be non-empty, so this rejects only a
    // mismatching confirmation, including an empty one.
    if (isNew && f.password2 != f.password)
        return UserCheckFailure{QStringLiteral("Password konfirmasi tidak sesuai!"),
                                UserField::Password2};
    return std::nullopt;
}

// createUser passes this rule to common::insertWithNextKey, which numbers new rows in user_id
// three characters wide.
common::KeyRule userKeyRule() {
    common::KeyRule rule;
    rule.table = QStringLiteral("data_pengguna_alias");
    rule.column = QStringLiteral("user_id");
    rule.width = 3;
    return rule;
}

// This is the first of two statements creating a user: only the number and the login name. A
// second user with the same login name fails here, before the rest is written.
const QString &insertUserKeySql() {
    static const QString sql =
        QStringLiteral("INSERT INTO data_pengguna_alias (user_id, user_alias) VALUES (?, ?)");
    return sql;
}

// This is the second statement, keyed by the number the first one used. The server hashes the
// password with MD5 and stamps the registration with now(). Expiry is three months after the
// server's date.
const QString &completeUserSql() {
    static const QString sql = QStringLiteral(
        "UPDATE data_pengguna_alias SET user_group = ?, user_jenis = ?, user_pwd = MD5(?), "
        "user_nama = ?, user_keterangan = ?, user_status = ?, user_reg_date = now(), "
        "user_reg_ip = ?, user_reg_alias = ?, "
        "user_exp_date = DATE_ADD(CURDATE(),INTERVAL 3 MONTH) WHERE user_id = ?");
    return sql;
}

// The body has compared the row, locked, with what the edit loaded.
const QString &updateUserSql() {
    static const QString sql = QStringLiteral(
        "UPDATE data_pengguna_alias SET user_group = ?, user_jenis = ?, user_nama = ?, "
        "user_keterangan = ?, user_status = ?, user_upd_date = now(), user_upd_ip = ?, "
        "user_upd_alias = ? WHERE user_id = ?");
    return sql;
}

// The row is keyed by login name. A user whose password already is the default is left as it is,
// so resetPassword decides existence by its own count beforehand.
const QString &resetPasswordSql() {
    static const QString sql =
        QStringLiteral("UPDATE data_pengguna_alias SET user_pwd = MD5(?) WHERE user_alias = ?");
    return sql;
}

// The old password is repeated in the WHERE, so the row changes only while the stored hash still
// matches it.
const QString &changePasswordSql() {
    static const QString sql = QStringLiteral("UPDATE data_pengguna_alias SET user_pwd = MD5(?) "
                                              "WHERE user_alias = ? AND user_pwd = MD5(?)");
    return sql;
}

// The column order differs from UserRow's. loadUser finds the columns by name, so this order does
// not matter.
const QString &userRowSql() {
    static const QString sql =
        QStringLiteral("SELECT user_nama, user_group, user_status, user_keterangan, "
                       "user_reg_date, user_reg_ip, user_reg_alias, user_jenis, "
                       "user_upd_date, user_upd_alias, user_upd_ip, user_exp_date "
                       "FROM data_pengguna_alias WHERE user_id = ?");
    return sql;
}

// passwordIs uses this as it stands; changePassword appends FOR UPDATE to it.
const QString &passwordMatchSql() {
    static const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM data_pengguna_alias WHERE user_alias = ? AND user_pwd = MD5(?)");
    return sql;
}

// Both log_date and log_time take the same NOW().
const QString &passwordLogInsertSql() {
    static const QString sql =
        QStringLiteral("INSERT INTO log_password SET log_date = NOW(), log_time = NOW(), "
                       "log_user = ?, log_version = ?");
    return sql;
}

namespace {

// The number of rows a query finds (its first cell, a COUNT). Throws db::Error.
int countOf(const QString &sql, const QVariantList &values, const QSqlDatabase &conn) {
    db::Reader r(sql, values, conn);
    const bool found = r.next();
    // throwIfFailed runs after next, so a failed query throws instead of reading as a count of 0;
    // no row at all gives 0.
    r.throwIfFailed();
    return found ? static_cast<int>(r.whole(0)) : 0;
}

} // namespace

// This is true only for a duplicate on kUserAliasKey; a duplicate on any other key gives false.
bool UserSave::nameTaken() const {
    return outcome.error && outcome.error->isDuplicate() &&
           outcome.error->duplicateKey() == kUserAliasKey;
}

std::optional<UserRow> loadUser(const QString &id, const QSqlDatabase &conn, bool lock) {
    // The locked read is the same select with FOR UPDATE appended, so locked and unlocked reads
    // give comparable rows.
    db::Reader r(userRowSql() + (lock ? QStringLiteral(" FOR UPDATE") : QString()), {id}, conn);
    QList<int> c;
    // The indexes in c follow UserRow's field order, and t(0)..t(11) below fill the aggregate by
    // position. Reordering either list without the other mismatches the fields.
    for (const char *name : {"user_nama", "user_group", "user_jenis", "user_status",
                             "user_keterangan", "user_reg_date", "user_reg_ip", "user_reg_alias",
                             "user_upd_date", "user_upd_ip", "user_upd_alias", "user_exp_date"})
        c.append(r.column(QString::fromLatin1(name)));
    // With no row, throwIfFailed separates a failed query (it throws) from a missing user
    // (nullopt).
    if (!r.next()) {
        r.throwIfFailed();
        return std::nullopt;
    }
    // A NULL cell becomes a null QString. QString equality treats it like an empty string, so the
    // row comparison in updateUser does not tell NULL from ''.
    auto t = [&](int i) { return r.isNull(c[i]) ? QString() : r.text(c[i]); };
    return UserRow{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11)};
}

bool userStored(const UserForm &f, bool edited, const QSqlDatabase &conn) {
    // The five editable fields must match the row. For a create (edited false), there must also be
    // exactly one row with this number, login name and password hash, since only a create writes
    // those.
    const auto row = loadUser(f.id, conn);
    if (!row || row->group != f.level || row->jenis != f.jenis || row->nama != f.nama ||
        row->keterangan != f.keterangan || row->status != f.status)
        return false;
    if (edited)
        return true;
    return countOf(QStringLiteral("SELECT COUNT(*) FROM data_pengguna_alias WHERE user_id = ? "
                                  "AND user_alias = ? AND user_pwd = MD5(?)"),
                   {f.id, f.user, f.password}, conn) == 1;
}

UserSave createUser(const UserForm &f, const UserStamp &stamp, const QString &unresolved) {
    UserSave save;
    // save.id starts as the unresolved number, so the stored check can look that number up before
    // the body runs.
    save.id = unresolved;
    db::Write write;
    write.resolveFirst = !unresolved.isEmpty();
    write.body = [&](const QSqlDatabase &conn) {
        // The flag is cleared first, so it reflects only this run of the body.
        save.exhausted = false;
        // A taken login name is a duplicate of kUserAliasKey: it ends the write with its error.
        const auto id = common::insertWithNextKey(
            userKeyRule(), QStringLiteral("PRIMARY"),
            [&](const QString &key) {
                // The key is set before the insert, so save.id names the number last tried even
                // when the insert throws.
                save.id = key;
                db::exec(insertUserKeySql(), {key, f.user}, conn);
            },
            conn);
        // No number left: the body returns false and the save is refused as exhausted.
        if (!id) {
            save.exhausted = true;
            return false;
        }
        // *id is the number the first insert succeeded with; the rest of the row is written under
        // it.
        db::exec(completeUserSql(),
                 {f.level, f.jenis, f.password, f.nama, f.keterangan, f.status, stamp.ip,
                  stamp.alias, *id},
                 conn);
        return true;
    };
    write.stored = [&](const QSqlDatabase &conn) {
        UserForm written = f;
        written.id = save.id;
        // An empty save.id means no number has been tried, and that is never counted as stored.
        return !save.id.isEmpty() && userStored(written, false, conn);
    };
    save.outcome = db::runWrite(write);
    return save;
}

UserSave updateUser(const UserForm &f, const UserRow &loaded, const UserStamp &stamp,
                    bool resolveFirst) {
    UserSave save;
    save.id = f.id;
    db::Write write;
    // Unlike createUser, the caller decides resolveFirst here.
    write.resolveFirst = resolveFirst;
    write.body = [&](const QSqlDatabase &conn) {
        // The row as it stands now, locked until the commit: written only while it holds
        // what the edit loaded.
        save.changed = loadUser(f.id, conn, true) != std::optional<UserRow>(loaded);
        // A deleted row reads as nullopt, which differs from loaded, so a deleted user is refused
        // as changed too.
        if (save.changed)
            return false;
        db::exec(updateUserSql(),
                 {f.level, f.jenis, f.nama, f.keterangan, f.status, stamp.ip, stamp.alias, f.id},
                 conn);
        return true;
    };
    // edited is true because an update writes neither the login name nor the password, so those
    // are not compared.
    write.stored = [&](const QSqlDatabase &conn) { return userStored(f, true, conn); };
    save.outcome = db::runWrite(write);
    return save;
}

ResetSave resetPassword(const QString &loginName, bool resolveFirst) {
    ResetSave save;
    db::Write write;
    write.resolveFirst = resolveFirst;
    write.body = [&](const QSqlDatabase &conn) {
        // If no row has this login name, the write is refused before any update runs.
        save.notFound =
            countOf(QStringLiteral("SELECT COUNT(*) FROM data_pengguna_alias WHERE user_alias = ?"),
                    {loginName}, conn) == 0;
        if (save.notFound)
            return false;
        db::exec(resetPasswordSql(), {kDefaultPassword, loginName}, conn);
        return true;
    };
    write.stored = [&](const QSqlDatabase &conn) {
        // This also holds when the password already was the default before the reset.
        return passwordIs(loginName, kDefaultPassword, conn);
    };
    save.outcome = db::runWrite(write);
    return save;
}

// The checks run in order (old, new, confirmation, then equality), and only the first failure is
// returned. Whether lama is the stored password is decided later, in changePassword.
std::optional<PasswordCheckFailure> checkPassword(const PasswordForm &f) {
    if (f.lama.isEmpty())
        return PasswordCheckFailure{QStringLiteral("Password lama belum diisi!"),
                                    PasswordField::Lama};
    if (f.baru.isEmpty())
        return PasswordCheckFailure{QStringLiteral("Password baru belum diisi!"),
                                    PasswordField::Baru};
    if (f.konfirmasi.isEmpty())
        return PasswordCheckFailure{QStringLiteral("Password konfirmasi belum diisi!"),
                                    PasswordField::Konfirmasi};
    if (f.konfirmasi != f.baru)
        return PasswordCheckFailure{
            QStringLiteral("Password konfirmasi tidak sama dengan password baru!"),
            PasswordField::Konfirmasi};
    return std::nullopt;
}

bool passwordIs(const QString &alias, const QString &password, const QSqlDatabase &conn) {
    return countOf(passwordMatchSql(), {alias, password}, conn) > 0;
}

int passwordLogCount(const QString &alias, const QSqlDatabase &conn) {
    return countOf(QStringLiteral("SELECT COUNT(*) FROM log_password WHERE log_user = ?"), {alias},
                   conn);
}

PasswordSave changePassword(const QString &alias, const PasswordForm &f, const QString &version,
                            int logsBefore) {
    PasswordSave save;
    save.logsBefore = logsBefore;
    db::Write write;
    // A non-negative logsBefore is an earlier attempt's count, so the stored check can compare
    // against it first. The default -1 skips that lookup.
    write.resolveFirst = logsBefore >= 0;
    write.body = [&](const QSqlDatabase &conn) {
        // The old password is checked on the row as it stands now, locked until the commit, so
        // a change from another workstation in between is not overwritten.
        save.wrongOld =
            countOf(passwordMatchSql() + QStringLiteral(" FOR UPDATE"), {alias, f.lama}, conn) == 0;
        if (save.wrongOld)
            return false;
        // The count is taken inside the locked write, before the log insert, so stored needs
        // strictly more rows: for example, 4 before and 5 after.
        save.logsBefore = passwordLogCount(alias, conn);
        // A new password equal to the old changes no row and still counts.
        db::exec(changePasswordSql(), {f.baru, alias, f.lama}, conn);
        db::exec(passwordLogInsertSql(), {alias, version}, conn);
        return true;
    };
    write.stored = [&](const QSqlDatabase &conn) {
        // -1 means no count is known (for example, the old password was wrong), and then the
        // change is never reported as stored.
        return save.logsBefore >= 0 && passwordIs(alias, f.baru, conn) &&
               passwordLogCount(alias, conn) > save.logsBefore;
    };
    save.outcome = db::runWrite(write);
    return save;
}

} // namespace admin
