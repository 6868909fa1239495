#include "catalogue/menuitem.h"

#include "common/amount.h"
#include "common/columns.h"
#include "db/reader.h"
#include "db/sql.h"

#include <climits>

namespace catalogue {
namespace {

// A price as typed: whole rupiah above 0 with the locale's grouping, within what the
// DECIMAL(15,2) columns hold. A decimal comma is refused rather than read past or rounded away.
std::optional<db::Money> validPrice(const QString &text) {
    const std::optional<db::Money> value = common::parseMoney(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

std::optional<long long> validStock(const QString &text) {
    const auto value = common::parseWholeNumber(text);
    if (!value || *value <= 0 || *value > INT_MAX) // barang_stok_harian is an INT
        return std::nullopt;
    return value;
}

} // namespace

QString cleanText(const QString &text) {
    QString t = text;
    t.remove(QLatin1Char('\''));
    return t.trimmed();
}

std::optional<MenuCheckFailure> checkMenuItem(const MenuItemForm &form) {
    // The name is judged as it will be stored, so blanks or apostrophes alone do not pass.
    if (cleanText(form.nama).isEmpty())
        return MenuCheckFailure{QStringLiteral("Nama menu harus diisi!"), MenuField::Nama};
    if (!validPrice(form.hargaPokok))
        return MenuCheckFailure{QStringLiteral("Harga pokok tidak valid!"), MenuField::HargaPokok};
    if (!validPrice(form.hargaJual))
        return MenuCheckFailure{QStringLiteral("Harga jual tidak valid!"), MenuField::HargaJual};
    if (!validStock(form.stokHarian))
        return MenuCheckFailure{QStringLiteral("Stok tidak valid!"), MenuField::StokHarian};
    // Codes of blanks only are empty ones; a code that names no slot would store a dangling slot.
    if (form.kdWaktu.trimmed().isEmpty())
        return MenuCheckFailure{QStringLiteral("Waktu harus diisi!"), MenuField::Waktu};
    if (!form.waktuCodes.contains(form.kdWaktu.trimmed()))
        return MenuCheckFailure{QStringLiteral("Waktu tidak valid!"), MenuField::Waktu};
    if (form.kdStatus.trimmed().isEmpty())
        return MenuCheckFailure{QStringLiteral("Status harus diisi!"), MenuField::Status};
    return std::nullopt;
}

MenuItemValues menuItemValues(const MenuItemForm &form) {
    MenuItemValues v;
    v.nama = form.nama;
    v.hargaPokok = validPrice(form.hargaPokok).value_or(0);
    v.hargaJual = validPrice(form.hargaJual).value_or(0);
    v.stokHarian = validStock(form.stokHarian).value_or(0);
    v.waktu = form.kdWaktu;
    v.status = form.kdStatus;
    return v;
}

common::KeyRule itemKeyRule() {
    common::KeyRule rule;
    rule.table = QStringLiteral("data_barang");
    rule.column = QStringLiteral("barang_kode");
    rule.width = 3;
    return rule;
}

const QString &insertMenuItemSql() {
    static const QString sql =
        QStringLiteral("INSERT INTO data_barang SET barang_kode = ?, barang_nama = ?, "
                       "barang_harga_jual = ?, barang_harga_pokok = ?, "
                       "barang_stok_harian = ?, barang_waktu = ?, barang_status=1, "
                       "barang_reg_date = NOW(), barang_reg_alias=?");
    return sql;
}

const QString &updateMenuItemSql() {
    static const QString sql =
        QStringLiteral("UPDATE data_barang SET  barang_nama = ?, barang_harga_jual = ?, "
                       "barang_harga_pokok = ?, barang_stok_harian = ?, barang_waktu = ?, "
                       "barang_status=?,  barang_upd_date = NOW(), barang_upd_alias=? "
                       "WHERE barang_kode = ? "
                       // the row as the window loaded it
                       "AND BINARY barang_nama = ? AND ROUND(barang_harga_jual) = ? "
                       "AND ROUND(barang_harga_pokok) = ? AND barang_stok_harian = ? "
                       // an empty slot (none, or one since removed) is not compared
                       "AND (? IS NULL OR barang_waktu = ?) AND BINARY barang_status = ?");
    return sql;
}

const QString &menuItemHoldsSql() {
    static const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM data_barang WHERE barang_kode = ? AND BINARY barang_nama = ? "
        "AND barang_harga_pokok = ? AND barang_harga_jual = ? AND barang_stok_harian = ? "
        "AND barang_waktu <=> ? "
        // a NULL status or alias is not compared
        "AND (? IS NULL OR BINARY barang_status = ?) AND (? IS NULL OR barang_reg_alias = ?)");
    return sql;
}

namespace {

const QVariant kNotCompared = QVariant(QMetaType(QMetaType::QString));

QVariant slotValue(const QString &waktu) {
    return waktu.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(waktu);
}

// The first cell of a one-row count, read where the write runs. Throws db::Error.
qint64 count(const QString &sql, const QVariantList &values, const QSqlDatabase &conn) {
    db::Reader r(sql, values, conn);
    const bool found = r.next();
    r.throwIfFailed();
    return found ? r.whole(0) : 0;
}

bool holds(const QString &code, const MenuItemValues &v, const QVariant &status,
           const QVariant &alias, const QSqlDatabase &conn) {
    return count(menuItemHoldsSql(),
                 {code, v.nama, v.hargaPokok, v.hargaJual, v.stokHarian, slotValue(v.waktu), status,
                  status, alias, alias},
                 conn) > 0;
}

void insertMenuItem(const QString &code, const MenuItemValues &v, const QString &alias,
                    const QSqlDatabase &conn) {
    db::exec(insertMenuItemSql(),
             {code, v.nama, v.hargaJual, v.hargaPokok, v.stokHarian, v.waktu, alias}, conn);
}

// The change, on the row as it is now: written when it still holds what was loaded, or taken
// as done when it already holds the new values. False when another workstation changed it.
bool updateMenuItem(const QString &code, const MenuItemValues &v, const QString &alias,
                    const MenuItemLoaded &loaded, const QSqlDatabase &conn) {
    const QVariant loadedWaktu = slotValue(loaded.waktu);
    const int changed =
        db::exec(updateMenuItemSql(),
                 {v.nama, v.hargaJual, v.hargaPokok, v.stokHarian, v.waktu, v.status, alias, code,
                  loaded.nama, loaded.hargaJual, loaded.hargaPokok, loaded.stokHarian, loadedWaktu,
                  loadedWaktu, loaded.status},
                 conn);
    // The server counts changed rows: none also when the row already held every value.
    return changed > 0 || menuItemHolds(code, v, conn);
}

} // namespace

NewItemSave saveNewMenuItem(const MenuItemValues &values, const QString &alias,
                            const QString &unknownCode, const QSqlDatabase &conn) {
    // The code tried last: the unknown one until the body numbers a new one.
    QString tried = unknownCode;
    bool usedUp = false;
    db::Write write;
    write.resolveFirst = !unknownCode.isEmpty();
    write.body = [&](const QSqlDatabase &c) {
        tried.clear();
        const std::optional<QString> code = common::insertWithNextKey(
            itemKeyRule(), kItemCodeKey,
            [&](const QString &key) {
                tried = key;
                insertMenuItem(key, values, alias, c);
            },
            c);
        usedUp = !code;
        return code.has_value();
    };
    write.stored = [&](const QSqlDatabase &c) {
        return !tried.isEmpty() && newMenuItemStored(tried, values, alias, c);
    };
    NewItemSave save{db::runWrite(write, conn), {}, false};
    if (save.outcome.stored() || save.outcome.unknown())
        save.code = tried;
    save.codesUsedUp = save.outcome.refused() && usedUp;
    return save;
}

db::WriteOutcome saveMenuItemChange(const QString &code, const MenuItemValues &values,
                                    const QString &alias, const MenuItemLoaded &loaded,
                                    bool resolveFirst, const QSqlDatabase &conn) {
    db::Write write;
    write.resolveFirst = resolveFirst;
    write.body = [&](const QSqlDatabase &c) {
        return updateMenuItem(code, values, alias, loaded, c);
    };
    write.stored = [&](const QSqlDatabase &c) { return menuItemHolds(code, values, c); };
    return db::runWrite(write, conn);
}

bool menuItemHolds(const QString &code, const MenuItemValues &v, const QSqlDatabase &conn) {
    return holds(code, v, v.status, kNotCompared, conn);
}

bool menuItemExists(const QString &code, const QSqlDatabase &conn) {
    return count(QStringLiteral("SELECT COUNT(*) FROM data_barang WHERE barang_kode = ?"), {code},
                 conn) > 0;
}

bool newMenuItemStored(const QString &code, const MenuItemValues &v, const QString &alias,
                       const QSqlDatabase &conn) {
    return holds(code, v, kNotCompared, alias.isNull() ? kNotCompared : QVariant(alias), conn);
}

QString slotCodeOfWaktu(const QString &waktu) {
    const QString t = waktu.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? t : t.left(blank);
}

const QList<common::Column> &menuColumns() {
    static const QList<common::Column> columns{{QStringLiteral("0"), 0, common::Left},
                                               {QStringLiteral("ID"), 700, common::Centre},
                                               {QStringLiteral("Nama"), 2000, common::Left},
                                               {QStringLiteral("Pokok"), 1000, common::Right},
                                               {QStringLiteral("Jual"), 1000, common::Right},
                                               {QStringLiteral("Stok"), 700, common::Centre},
                                               {QStringLiteral("Waktu"), 1500, common::Left},
                                               {QStringLiteral("Status"), 800, common::Centre},
                                               {QStringLiteral("RegDate"), 2000, common::Left},
                                               {QStringLiteral("RegAlias"), 1000, common::Left},
                                               {QStringLiteral("UpdDate"), 2000, common::Left},
                                               {QStringLiteral("UpdAlias"), 1000, common::Left},
                                               {QStringLiteral("Sisa Stok"), 1300, common::Centre}};
    Q_ASSERT(columns.size() == MenuCol::Count + 1);
    return columns;
}

const QString &menuListSql() {
    // GetBarangSisa and GetWaktu per row cost a function call each, and a read of today's
    // orders, for every one of up to 999 items. The same values come from joins: the slot's
    // name, and today's active lines grouped by item once. Ordered by code, as the items' table
    // reads them.
    static const QString sql =
        QStringLiteral("SELECT b.*, CONCAT(b.barang_waktu, ' ', w.waktu_nama) as Waktu, "
                       "b.barang_stok_harian - IFNULL(s.terjual, 0) as Sisa "
                       "FROM data_barang b "
                       "LEFT JOIN set_waktu w ON w.waktu_id = b.barang_waktu "
                       "LEFT JOIN (SELECT l.list_barang, SUM(l.list_qty) as terjual "
                       "FROM data_barang_order o "
                       "STRAIGHT_JOIN data_barang_order_list l ON l.list_order = o.order_kode "
                       "AND l.list_status = 1 "
                       "WHERE o.order_tanggal = CURDATE() AND o.order_status = 1 "
                       "GROUP BY l.list_barang) s ON s.list_barang = b.barang_kode "
                       "ORDER BY b.barang_kode");
    return sql;
}

db::Fill menuRows() {
    db::Reader r(menuListSql());
    // The result's column of each list position.
    QList<int> source(MenuCol::Count + 1, -1);
    source[MenuCol::Id] = r.column(QStringLiteral("barang_kode"));
    source[MenuCol::Nama] = r.column(QStringLiteral("barang_nama"));
    source[MenuCol::Pokok] = r.column(QStringLiteral("barang_harga_pokok"));
    source[MenuCol::Jual] = r.column(QStringLiteral("barang_harga_jual"));
    source[MenuCol::Stok] = r.column(QStringLiteral("barang_stok_harian"));
    source[MenuCol::Waktu] = r.column(QStringLiteral("Waktu"));
    source[MenuCol::Status] = r.column(QStringLiteral("barang_status"));
    source[MenuCol::RegDate] = r.column(QStringLiteral("barang_reg_date"));
    source[MenuCol::RegAlias] = r.column(QStringLiteral("barang_reg_alias"));
    source[MenuCol::UpdDate] = r.column(QStringLiteral("barang_upd_date"));
    source[MenuCol::UpdAlias] = r.column(QStringLiteral("barang_upd_alias"));
    source[MenuCol::Sisa] = r.column(QStringLiteral("Sisa"));
    db::Fill fill;
    while (r.next()) {
        QStringList row;
        row.reserve(MenuCol::Count);
        for (int sub = 1; sub <= MenuCol::Count; ++sub) {
            const bool amount = sub == MenuCol::Pokok || sub == MenuCol::Jual;
            row.append(amount ? common::formatAmount(r.money(source[sub])) : r.text(source[sub]));
        }
        fill.rows.append(std::move(row));
    }
    fill.failure = r.failure();
    return fill;
}

} // namespace catalogue
