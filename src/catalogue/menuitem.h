#pragma once

#include "common/columns.h"
#include "common/nextkey.h"
#include "db/reader.h"
#include "db/write.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Rules and statements of the menu catalogue, apart from its window.
namespace catalogue {

// What the catalogue keeps of a typed text on save: apostrophes dropped, blanks trimmed.
QString cleanText(const QString &text);

// The entry fields as the window shows them.
struct MenuItemForm {
    QString id;
    QString nama;
    QString hargaPokok;
    QString hargaJual;
    QString stokHarian;
    QString kdWaktu;
    QString kdStatus;
    // The codes of the time slots there are (the slot drop-down's items).
    QStringList waktuCodes;
};

enum class MenuField { Nama, HargaPokok, HargaJual, StokHarian, Waktu, Status };

struct MenuCheckFailure {
    QString message;
    MenuField field;
};

// The save checks in their fixed order: the first that fails, or nullopt.
std::optional<MenuCheckFailure> checkMenuItem(const MenuItemForm &form);

// The values stored for a form that passed the checks.
struct MenuItemValues {
    QString nama;
    db::Money hargaPokok = 0;
    db::Money hargaJual = 0;
    qlonglong stokHarian = 0;
    QString waktu;
    QString status;
};
MenuItemValues menuItemValues(const MenuItemForm &form);

// Item codes "001", "002", ... one above the highest stored, refused past 999.
common::KeyRule itemKeyRule();

// What an edit loaded from the list: the values the written columns held, prices in whole
// rupiah as the list shows them, an empty slot for none.
struct MenuItemLoaded {
    QString nama;
    db::Money hargaPokok = 0;
    db::Money hargaJual = 0;
    QString stokHarian;
    QString waktu;
    QString status;
};

// The statements of the two writes. A new item always starts with status 1; a change is
// written only while the row still holds what the window loaded.
const QString &insertMenuItemSql();
const QString &updateMenuItemSql();
// A row under the code holding exactly the given values.
const QString &menuItemHoldsSql();

// Saving a new item: numbered inside the write, so that a retry numbers on fresh values.
struct [[nodiscard]] NewItemSave {
    db::WriteOutcome outcome;
    // The stored item's code; while the outcome is unknown, the code tried (for the next save).
    QString code;
    // Refused: every code is taken (common::keysExhaustedMessage tells the user).
    bool codesUsedUp = false;
};
// unknownCode: the code of an earlier save of this window whose outcome stayed unknown; it is
// looked up first, and a new item is numbered only when it is not stored. A lost reply is looked
// up by the code tried: another workstation may hold that code, so the row counts as this
// save's only when it holds the name, prices, stock and slot sent and the registering alias.
NewItemSave saveNewMenuItem(const MenuItemValues &values, const QString &alias,
                            const QString &unknownCode = {},
                            const QSqlDatabase &conn = db::sessionConnection());

// Saving a change to the item under code. Refused when another workstation changed or removed
// the row since the window loaded it; saving what the row already holds is no conflict. A lost
// reply is looked up by the row holding the written values; resolveFirst looks it up before
// writing (an earlier save of the same change ended unknown).
db::WriteOutcome saveMenuItemChange(const QString &code, const MenuItemValues &values,
                                    const QString &alias, const MenuItemLoaded &loaded,
                                    bool resolveFirst = false,
                                    const QSqlDatabase &conn = db::sessionConnection());

// After a save: the row holds every written value. Throws db::Error.
bool menuItemHolds(const QString &code, const MenuItemValues &values,
                   const QSqlDatabase &conn = db::sessionConnection());
// An item under code is stored. Throws db::Error.
bool menuItemExists(const QString &code, const QSqlDatabase &conn = db::sessionConnection());
// The row under code is the new item sent: it holds the values and the registering alias
// (a null alias is not compared). Throws db::Error.
bool newMenuItemStored(const QString &code, const MenuItemValues &values, const QString &alias,
                       const QSqlDatabase &conn = db::sessionConnection());

// The key that a new item's code may find taken by another workstation.
inline const QString kItemCodeKey = QStringLiteral("PRIMARY");

// The slot code of a "Waktu" column text: the text before its first blank.
QString slotCodeOfWaktu(const QString &waktu);

// The catalogue list: sub-item positions, the column table (spacer "0" first), the statement
// and its rows in column order. The slot's name and the remaining stock come from joins, one
// grouped read of today's sold quantities for all items, and show exactly what GetWaktu and
// GetBarangSisa give per item.
struct MenuCol {
    enum : int {
        Id = 1,
        Nama,
        Pokok,
        Jual,
        Stok,
        Waktu,
        Status,
        RegDate,
        RegAlias,
        UpdDate,
        UpdAlias,
        Sisa,
    };
    static constexpr int Count = Sisa;
};
const QList<common::Column> &menuColumns();
const QString &menuListSql();
db::Fill menuRows();

} // namespace catalogue
