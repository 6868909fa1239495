/*
 * Builds the time-slot list's column table and rows from set_waktu, and writes new and renamed
 * slots through db::runWrite. Each write gives runWrite a body that runs the statement and a
 * stored check that tells whether the change is already in the table. A new slot's code comes from
 * the database, so addSlot reads the server's time just before its insert and later finds the row
 * by name, alias and a registration time at or after that mark. renameSlot finds its result by the
 * slot's current name.
 */
#include "catalogue/timeslot.h"

#include "common/columns.h"
#include "db/reader.h"
#include "db/sql.h"

namespace catalogue {

const QList<common::Column> &slotColumns() {
    static const QList<common::Column> columns{{QStringLiteral("0"), 0, common::Left},
                                               {QStringLiteral("ID"), 600, common::Centre},
                                               {QStringLiteral("Keterangan"), 3000, common::Left}};
    // One entry for the spacer at index 0 plus one per sub-item: three entries for a Count of 2.
    Q_ASSERT(columns.size() == SlotCol::Count + 1);
    return columns;
}

const QString &slotListSql() {
    // The columns are matched by name in slotRows, so their order in the table does not matter.
    static const QString sql = QStringLiteral("SELECT * FROM set_waktu ");
    return sql;
}

db::Fill slotRows() {
    db::Reader r(slotListSql());
    // Indexed by sub-item position; index 0 is the spacer, stays -1 and is never read because the
    // loop below starts at 1.
    QList<int> source(SlotCol::Count + 1, -1);
    source[SlotCol::Id] = r.column(QStringLiteral("waktu_id"));
    source[SlotCol::Keterangan] = r.column(QStringLiteral("waktu_nama"));
    db::Fill fill;
    while (r.next()) {
        QStringList row;
        row.reserve(SlotCol::Count);
        for (int sub = 1; sub <= SlotCol::Count; ++sub)
            row.append(r.text(source[sub]));
        fill.rows.append(std::move(row));
    }
    // The reader's failure, if any, is carried beside the rows read so far.
    fill.failure = r.failure();
    return fill;
}

const QString &slotInsertSql() {
    static const QString sql = QStringLiteral("INSERT INTO set_waktu SET waktu_nama = ?, "
                                              "waktu_reg_alias = ?, waktu_reg_date = NOW()");
    return sql;
}

const QString &slotUpdateSql() {
    static const QString sql =
        QStringLiteral("UPDATE set_waktu SET waktu_nama = ? WHERE waktu_id = ? "
                       "AND BINARY waktu_nama = ?");
    return sql;
}

const QString &newSlotStoredSql() {
    static const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM set_waktu WHERE BINARY waktu_nama = ? "
                       "AND waktu_reg_alias <=> ? AND waktu_reg_date >= ?");
    return sql;
}

const QString &slotNameSql() {
    static const QString sql =
        QStringLiteral("SELECT waktu_nama FROM set_waktu WHERE waktu_id = ?");
    return sql;
}

namespace {

// The alias as both statements bind it: no alias is NULL in the row and in the lookup.
QVariant aliasValue(const QString &alias) {
    // A null QString becomes a typed null variant, which binds as SQL NULL.
    return alias.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(alias);
}

// The server's time now, in its own text form. Throws db::Error.
QString serverNowText(const QSqlDatabase &conn) {
    db::Reader r(db::serverNowSql(), {}, conn);
    const bool found = r.next();
    r.throwIfFailed();
    // An empty mark is refused here because an empty since makes the stored check report nothing
    // stored.
    if (!found || r.text(0).isEmpty())
        throw db::Error(QStringLiteral("Tanggal server tidak terbaca"));
    return r.text(0);
}

bool newSlotStored(const QString &name, const QString &alias, const QString &since,
                   const QSqlDatabase &conn) {
    db::Reader r(newSlotStoredSql(), {name, aliasValue(alias), since}, conn);
    const bool found = r.next();
    r.throwIfFailed();
    return found && r.whole(0) > 0;
}

} // namespace

NewSlotSave addSlot(const QString &name, const QString &alias, const QString &unknownSince,
                    const QSqlDatabase &conn) {
    // Starts as the earlier attempt's mark, so a resolveFirst lookup uses it before any body has
    // run.
    QString since = unknownSince;
    db::Write write;
    write.resolveFirst = !unknownSince.isEmpty();
    write.body = [&](const QSqlDatabase &c) {
        // Read before the insert in the same attempt: the row's NOW() is never earlier.
        since = serverNowText(c);
        db::exec(slotInsertSql(), {name, aliasValue(alias)}, c);
        return true;
    };
    write.stored = [&](const QSqlDatabase &c) {
        // An empty since means no attempt reached the time read, so no row can belong to this
        // save.
        return !since.isEmpty() && newSlotStored(name, alias, since, c);
    };
    NewSlotSave save{db::runWrite(write, conn), {}};
    // The mark is returned only for an unknown outcome; the window passes it back as unknownSince
    // on the next save.
    if (save.outcome.unknown())
        save.since = since;
    return save;
}

db::WriteOutcome renameSlot(const QString &id, const QString &name, const QString &loadedName,
                            bool resolveFirst, const QSqlDatabase &conn) {
    db::Write write;
    write.resolveFirst = resolveFirst;
    write.body = [&](const QSqlDatabase &c) {
        if (db::exec(slotUpdateSql(), {name, id, loadedName}, c) > 0)
            return true;
        // No row changed: the slot may already hold the name.
        return slotName(id, c) == name;
    };
    write.stored = [&](const QSqlDatabase &c) { return slotName(id, c) == name; };
    return db::runWrite(write, conn);
}

std::optional<QString> slotName(const QString &id, const QSqlDatabase &conn) {
    db::Reader r(slotNameSql(), {id}, conn);
    const bool found = r.next();
    r.throwIfFailed();
    if (!found)
        return std::nullopt;
    return r.text(0);
}

} // namespace catalogue
