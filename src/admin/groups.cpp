/*
 * Data side of user groups: it reads the menu catalogue and shapes it into a tree of up to three
 * levels, reads a group's granted rights, checks the group form and writes a group together with
 * its rights. createGroup and updateGroup each build a db::Write. Its body inserts or updates the
 * data_pengguna_group row and rewrites all of the group's kode_menu rows. Its stored check,
 * groupStored, compares the tables with what was meant to be written. updateGroup locks the group
 * row and refuses when it no longer equals the row the dialog loaded.
 */
#include "admin/groups.h"

#include "common/itemfield.h"
#include "db/sql.h"

namespace admin {

// The third character decides the cut: '0' drops three characters and '1' drops two. A code
// shorter than three characters, or with any other third character, gives nothing. For example
// "ab0123" gives "123" and "ab1123" gives "1123", each kept to at most 20 characters.
std::optional<QString> shortenedCode(const QString &menuKode) {
    if (menuKode.size() < 3)
        return std::nullopt;
    const QChar third = menuKode.at(2);
    if (third == QLatin1Char('0'))
        return menuKode.mid(3, 20);
    if (third == QLatin1Char('1'))
        return menuKode.mid(2, 20);
    return std::nullopt;
}

// Rows must come in code order so each node follows its parent. A shortened code of 1 or 2
// characters starts a top node, 3 or 4 a child of the latest top node, and 5 or 6 a child of the
// latest second-level node. Rows with no earlier parent, a longer code or no shortened code are
// skipped, so every parent index points backwards.
QList<TreeNode> buildRightsTree(const QList<CatalogueRow> &rows) {
    QList<TreeNode> nodes;
    int lastTop = -1;
    int lastSecond = -1;
    for (const CatalogueRow &row : rows) {
        const auto code = shortenedCode(row.code);
        if (!code)
            continue;
        const qsizetype len = code->size();
        TreeNode node;
        node.text = row.label;
        // Bold depends on the label's field having two characters, not on the depth found from the
        // code.
        node.bold = common::GetItemField(row.label, QStringLiteral("."), 1).size() == 2;
        if (len == 1 || len == 2) {
            node.parent = -1;
            nodes.append(node);
            lastTop = int(nodes.size()) - 1;
            // A new top node resets lastSecond, so a third-level row cannot hang under a
            // second-level node of an earlier branch.
            lastSecond = -1;
        } else if (len == 3 || len == 4) {
            if (lastTop < 0)
                continue;
            node.parent = lastTop;
            nodes.append(node);
            lastSecond = int(nodes.size()) - 1;
        } else if (len == 5 || len == 6) {
            if (lastSecond < 0)
                continue;
            node.parent = lastSecond;
            nodes.append(node);
        }
    }
    return nodes;
}

const QString &catalogueSql() {
    static const QString sql = QStringLiteral("SELECT menu_kode, menu_label "
                                              "FROM data_menu_master WHERE menu_status = 1 "
                                              "ORDER BY menu_kode ASC");
    return sql;
}

CatalogueFill catalogueRows() {
    db::Reader r(catalogueSql());
    const int code = r.column(QStringLiteral("menu_kode"));
    const int label = r.column(QStringLiteral("menu_label"));
    CatalogueFill fill;
    while (r.next())
        fill.rows.append({r.text(code), r.text(label)});
    fill.failure = r.failure();
    return fill;
}

// If the label's field at index 1 is "0102", rightCode gives "mn0102" and rightParent gives its
// first four characters, "mn01".
QString rightCode(const QString &label) {
    return QStringLiteral("mn") + common::GetItemField(label, QStringLiteral("."), 1);
}

QString rightParent(const QString &label) {
    return rightCode(label).left(4);
}

// The order must match the Menu, Kode and Nama positions that rows fills.
const QList<common::Column> &RightsList::columns() {
    static const QList<common::Column> columns = {{QStringLiteral("0"), 1, common::Left},
                                                  {QStringLiteral("Menu"), 1, common::Left},
                                                  {QStringLiteral("Kode"), 900, common::Left},
                                                  {QStringLiteral("Nama"), 3700, common::Left}};
    return columns;
}

const QString &RightsList::sql() {
    static const QString sql = QStringLiteral("SELECT * FROM kode_menu "
                                              "WHERE menu_group = ? AND menu_set = '1' "
                                              "ORDER BY menu_id ASC");
    return sql;
}

db::Fill RightsList::rows(const QString &group) {
    db::Reader r(sql(), {group});
    const int kode = r.column(QStringLiteral("menu_kode"));
    const int label = r.column(QStringLiteral("menu_label"));
    db::Fill fill;
    while (r.next()) {
        const QString l = r.text(label);
        // The row holds Nama empty strings, and each column goes at its position minus one, so
        // Nama must be the highest position.
        QStringList row(Nama);
        row[Menu - 1] = r.text(kode);
        row[Kode - 1] = common::GetItemField(l, QStringLiteral("."), 1);
        row[Nama - 1] = common::GetItemField(l, QStringLiteral("."), 2);
        // Six-character codes are indented by six spaces to set the deepest entries apart.
        if (row[Kode - 1].size() == 6)
            row[Nama - 1].prepend(QStringLiteral("      "));
        fill.rows.append(std::move(row));
    }
    fill.failure = r.failure();
    return fill;
}

std::optional<GroupCheckFailure> checkGroup(const GroupForm &form) {
    if (form.nama.trimmed().isEmpty())
        return GroupCheckFailure{QStringLiteral("Nama group belum diisi!"), GroupField::Nama};
    if (form.jenis.trimmed().isEmpty())
        return GroupCheckFailure{QStringLiteral("Jenis Akses belum diisi!"), GroupField::Jenis};
    if (form.ket.trimmed().isEmpty())
        return GroupCheckFailure{QStringLiteral("Keterangan belum diisi!"), GroupField::Ket};
    return std::nullopt;
}

const QString &groupRowSql() {
    static const QString sql = QStringLiteral("SELECT group_nama, group_akses, group_keterangan, "
                                              "group_upd_date FROM data_pengguna_group "
                                              "WHERE group_kode = ?");
    return sql;
}

// When no row is found, a failed read throws through throwIfFailed and a plain miss gives nullopt.
// With lock the row is read FOR UPDATE, so it stays locked while the transaction on conn lasts. A
// NULL update date is kept as empty text, so comparing rows does not depend on how NULL reads as
// text.
std::optional<GroupRow> loadGroup(const QString &kode, const QSqlDatabase &conn, bool lock) {
    db::Reader r(groupRowSql() + (lock ? QStringLiteral(" FOR UPDATE") : QString()), {kode}, conn);
    const int nama = r.column(QStringLiteral("group_nama"));
    const int akses = r.column(QStringLiteral("group_akses"));
    const int ket = r.column(QStringLiteral("group_keterangan"));
    const int upd = r.column(QStringLiteral("group_upd_date"));
    if (!r.next()) {
        r.throwIfFailed();
        return std::nullopt;
    }
    GroupRow row{r.text(nama), r.text(akses), r.text(ket), r.text(upd)};
    if (r.isNull(upd))
        row.updDate.clear();
    return row;
}

common::KeyRule groupKeyRule() {
    common::KeyRule rule;
    rule.table = QStringLiteral("data_pengguna_group");
    rule.column = QStringLiteral("group_kode");
    rule.width = 0;
    return rule;
}

// The update stamps of a new group are NULL: they are dates, and nothing updated it yet.
const QString &insertGroupSql() {
    static const QString sql =
        QStringLiteral("INSERT INTO data_pengguna_group VALUES ( ?, ?, ?, '', ?, now(), ?, ?, "
                       "NULL, NULL, NULL)");
    return sql;
}

// The body has compared the row, locked, with what the edit loaded.
const QString &updateGroupSql() {
    static const QString sql = QStringLiteral(
        "UPDATE data_pengguna_group SET  group_nama = ?, group_akses = ?, "
        "group_keterangan = ?, group_upd_date = now(), group_upd_ip = ?, group_upd_alias = ? "
        "WHERE group_kode = ?");
    return sql;
}

const QString &deleteRightsSql() {
    static const QString sql = QStringLiteral("DELETE FROM kode_menu WHERE menu_group = ?");
    return sql;
}

// menu_id is numbered by the server (NULL asks for the next number).
const QString &insertRightSql() {
    static const QString sql =
        QStringLiteral("INSERT INTO kode_menu VALUES ( NULL, ?, ?, ?, ?, ?, now(), ?, ?)");
    return sql;
}

namespace {

// Only the first character of the trimmed kind is stored, and groupStored compares after the same
// reduction.
QString accessCode(const QString &jenis) {
    return jenis.trimmed().left(1);
}

// Deletes all the group's rights, then inserts one row per tree node, granted or not, in list
// order. groupStored relies on menu_id order giving that order back.
void writeRights(const QString &kode, const QList<Right> &rights, const Stamp &stamp,
                 const QSqlDatabase &conn) {
    db::exec(deleteRightsSql(), {kode}, conn);
    db::Prepared insert(insertRightSql(), conn);
    for (const Right &right : rights)
        insert.exec({kode, rightCode(right.label), rightParent(right.label), right.label,
                     right.granted ? QStringLiteral("1") : QStringLiteral("0"), stamp.ip,
                     stamp.alias});
}

} // namespace

// Decides whether a write took effect. Name, access code and note must equal the form, and the
// stored rights must match the list entry by entry in menu_id order. A missing row or any
// difference gives false, and a read error throws.
bool groupStored(const GroupForm &form, const QList<Right> &rights, const QSqlDatabase &conn) {
    const auto row = loadGroup(form.kode, conn);
    if (!row || row->nama != form.nama || row->akses != accessCode(form.jenis) ||
        row->ket != form.ket)
        return false;
    db::Reader r(QStringLiteral("SELECT menu_label, menu_set FROM kode_menu "
                                "WHERE menu_group = ? ORDER BY menu_id"),
                 {form.kode}, conn);
    const int label = r.column(QStringLiteral("menu_label"));
    const int set = r.column(QStringLiteral("menu_set"));
    QList<Right> stored;
    while (r.next())
        stored.append({r.text(label), r.text(set) == QLatin1String("1")});
    r.throwIfFailed();
    if (stored.size() != rights.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i)
        if (stored[i].label != rights[i].label || stored[i].granted != rights[i].granted)
            return false;
    return true;
}

GroupSave createGroup(const GroupForm &form, const QList<Right> &rights, const Stamp &stamp,
                      const QString &unresolved) {
    GroupSave save;
    save.kode = unresolved;
    db::Write write;
    // A code left from an earlier unknown outcome does two things: it seeds save.kode for the
    // stored check and it sets resolveFirst.
    write.resolveFirst = !unresolved.isEmpty();
    write.body = [&](const QSqlDatabase &conn) {
        // Reset on every run of the body, so an exhaustion from an earlier run is not kept.
        save.exhausted = false;
        // Another workstation may take the same code in between: the key refuses the second
        // row and the code is computed again.
        const auto kode = common::insertWithNextKey(
            groupKeyRule(), QStringLiteral("PRIMARY"),
            [&](const QString &key) {
                // save.kode follows each key tried, so the stored check looks for the last key
                // attempted.
                save.kode = key;
                db::exec(insertGroupSql(),
                         {key, form.nama, accessCode(form.jenis), form.ket, stamp.ip, stamp.alias},
                         conn);
            },
            conn);
        // No key was left: the body returns false and marks exhausted, and the dialog reports
        // that.
        if (!kode) {
            save.exhausted = true;
            return false;
        }
        writeRights(*kode, rights, stamp, conn);
        return true;
    };
    write.stored = [&](const QSqlDatabase &conn) {
        GroupForm written = form;
        written.kode = save.kode;
        // If no code was ever tried, there is nothing to look for, and the write counts as not
        // stored.
        return !save.kode.isEmpty() && groupStored(written, rights, conn);
    };
    save.outcome = db::runWrite(write);
    return save;
}

GroupSave updateGroup(const GroupForm &form, const GroupRow &loaded, const QList<Right> &rights,
                      const Stamp &stamp, bool resolveFirst) {
    GroupSave save;
    save.kode = form.kode;
    db::Write write;
    write.resolveFirst = resolveFirst;
    write.body = [&](const QSqlDatabase &conn) {
        // The row as it stands now, locked until the commit: written only while it holds
        // what the edit loaded.
        save.changed = loadGroup(form.kode, conn, true) != std::optional<GroupRow>(loaded);
        if (save.changed)
            return false;
        db::exec(updateGroupSql(),
                 {form.nama, accessCode(form.jenis), form.ket, stamp.ip, stamp.alias, form.kode},
                 conn);
        writeRights(form.kode, rights, stamp, conn);
        return true;
    };
    // For an edit the form already holds the group's code, so the stored check needs nothing from
    // the body.
    write.stored = [&](const QSqlDatabase &conn) { return groupStored(form, rights, conn); };
    save.outcome = db::runWrite(write);
    return save;
}

} // namespace admin
