/*
 * Fills the program's drop-downs with "code : text" items, ties a code box to its drop-down, and
 * formats amount boxes as they are typed. Each Fill procedure reads its rows, then hands the texts
 * to setItems, which replaces the items with signals blocked. FillMenuItems also stores each
 * catalogue row under item-data roles, which menuItemRow reads back by index.
 */
#include "common/selectors.h"

#include "common/amount.h"
#include "common/itemfield.h"
#include "common/texts.h"
#include "core/messages.h"
#include "db/reader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace common {
namespace {

// One item per row of a fill query, built from the named columns' texts joined by " : ".
db::Fill queryItems(const QString &sql, const QStringList &columns,
                    const QVariantList &values = {}) {
    db::Reader r(sql, values);
    QList<int> cols;
    // Column positions are looked up once, before the loop, and the item text keeps their order,
    // so ("group_kode", "group_nama") gives "kode : nama".
    for (const QString &name : columns)
        cols << r.column(name);
    db::Fill fill;
    while (r.next()) {
        QStringList parts;
        for (int c : cols)
            parts << r.text(c);
        fill.rows.append({parts.join(QStringLiteral(" : "))});
    }
    fill.failure = r.failure();
    return fill;
}

QStringList firstCells(const QList<QStringList> &rows) {
    QStringList items;
    items.reserve(rows.size());
    for (const QStringList &row : rows)
        items << row.value(0);
    return items;
}

// Replaces a drop-down's items. Filling is not a choice, so no paired code box follows it.
void setItems(QComboBox *combo, const QStringList &items, int selected = -1) {
    // The blocker lasts until the function returns, so clear, addItems and setCurrentIndex all
    // stay silent; the default -1 leaves nothing selected, while FillCampuses passes 0 for its
    // blank item.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(selected);
}

// Where FillMenuItems keeps an item's row.
constexpr int kKodeRole = Qt::UserRole;
constexpr int kNamaRole = Qt::UserRole + 1;
constexpr int kHargaRole = Qt::UserRole + 2;

} // namespace

// A function-local static is built once, so the returned reference stays valid; FillComponentList
// binds the list code to the ?.
const QString &componentListSql() {
    static const QString sql = QStringLiteral("SELECT combo_kode, combo_text FROM kode_komponen "
                                              "WHERE combo_komponen = ? ORDER BY combo_kode ASC ");
    return sql;
}

const QString &groupListSql() {
    static const QString sql = QStringLiteral(
        "SELECT group_kode, group_nama FROM data_pengguna_group ORDER BY group_kode ASC ");
    return sql;
}

const QString &timeSlotListSql() {
    static const QString sql = QStringLiteral("SELECT * FROM set_waktu ");
    return sql;
}

const QString &campusListSql() {
    static const QString sql = QStringLiteral("SELECT * FROM set_kampus ");
    return sql;
}

const QString &menuItemListSql() {
    static const QString sql =
        QStringLiteral("SELECT barang_kode, barang_nama, barang_harga_jual FROM data_barang ");
    return sql;
}

void SelectComboByCode(const QString &code, QComboBox *combo, const QString &separator, int n) {
    if (combo->count() == 0)
        return;
    const QString sep = separator.isEmpty() ? QStringLiteral(":") : separator;
    if (n == 0)
        n = 1;
    // When the current item already carries the code, nothing is re-selected and no
    // currentTextChanged goes out; the index check keeps an empty selection from counting as a
    // match.
    if (GetItemField(combo->currentText(), sep, &n) == code && combo->currentIndex() >= 0)
        return;
    // The first matching item wins, so duplicate codes resolve to the earliest one.
    for (int i = 0; i < combo->count(); ++i) {
        if (GetItemField(combo->itemText(i), sep, n) == code) {
            combo->setCurrentIndex(i);
            return;
        }
        combo->setCurrentIndex(-1);
    }
}

void pairCodeBox(QLineEdit *codeBox, QComboBox *combo) {
    // Fires on any change of the selected text, including SelectComboByCode's own selection, and
    // writes field 1 into the box.
    QObject::connect(combo, &QComboBox::currentTextChanged, codeBox, [codeBox, combo] {
        if (combo->currentIndex() < 0)
            return; // cleared by a code that matches nothing: keep the typed code
        codeBox->setText(GetItemField(combo->currentText(), QStringLiteral(":"), 1));
    });
    // activated fires on a user's pick even when the text stays the same, so re-choosing the
    // current item still rewrites a code box edited since.
    QObject::connect(combo, &QComboBox::activated, codeBox, [codeBox, combo] {
        codeBox->setText(GetItemField(combo->currentText(), QStringLiteral(":"), 1));
    });
    // The lambdas' context objects end these connections when either widget is destroyed.
    QObject::connect(codeBox, &QLineEdit::textChanged, combo,
                     [combo](const QString &text) { SelectComboByCode(text, combo); });
}

void FillConnectionProfiles(QComboBox *combo) {
    setItems(combo, {QStringLiteral("1 : Lokal"), QStringLiteral("2 : Primary"),
                     QStringLiteral("3 : Backup-1"), QStringLiteral("4 : Backup-2"),
                     QStringLiteral("5 : Backup-3")});
}

FillFailure FillComponentList(QComboBox *combo, const QString &list) {
    const db::Fill fill = queryItems(
        componentListSql(), {QStringLiteral("combo_kode"), QStringLiteral("combo_text")}, {list});
    setItems(combo, firstCells(fill.rows));
    return fill.failure;
}

FillFailure FillGroups(QComboBox *combo) {
    const db::Fill fill =
        queryItems(groupListSql(), {QStringLiteral("group_kode"), QStringLiteral("group_nama")});
    setItems(combo, firstCells(fill.rows));
    return fill.failure;
}

FillFailure FillTimeSlots(QComboBox *combo) {
    const db::Fill fill =
        queryItems(timeSlotListSql(), {QStringLiteral("waktu_id"), QStringLiteral("waktu_nama")});
    setItems(combo, firstCells(fill.rows));
    return fill.failure;
}

FillFailure FillCampuses(QComboBox *combo) {
    const db::Fill fill = queryItems(campusListSql(), {QStringLiteral("kampus_nama")});
    // A blank first item, so that no campus can be chosen.
    setItems(combo, QStringList{QString()} + firstCells(fill.rows), 0);
    return fill.failure;
}

FillFailure FillMenuItems(QComboBox *combo) {
    db::Reader r(menuItemListSql());
    const int kode = r.column(QStringLiteral("barang_kode"));
    const int nama = r.column(QStringLiteral("barang_nama"));
    const int harga = r.column(QStringLiteral("barang_harga_jual"));
    QStringList items;
    QList<MenuItemRow> rows;
    while (r.next()) {
        rows.append({r.text(kode), r.text(nama), r.money(harga)});
        items << rows.last().kode + QStringLiteral(" : ") + rows.last().nama +
                     QStringLiteral(" : ") + formatAmount(rows.last().harga);
    }
    setItems(combo, items);
    // setItemData changes the model, so signals stay blocked; item i is row i because setItems
    // cleared the drop-down and added items in reading order.
    const QSignalBlocker quiet(combo);
    for (int i = 0; i < rows.size(); ++i) {
        combo->setItemData(i, rows[i].kode, kKodeRole);
        combo->setItemData(i, rows[i].nama, kNamaRole);
        combo->setItemData(i, QVariant::fromValue<qlonglong>(rows[i].harga), kHargaRole);
    }
    return r.failure();
}

std::optional<MenuItemRow> menuItemRow(const QComboBox *combo, int index) {
    if (index < 0 || index >= combo->count())
        return std::nullopt;
    const QVariant harga = combo->itemData(index, kHargaRole);
    // An item without a price role was not filled by FillMenuItems, so no row is made up for it.
    if (!harga.isValid())
        return std::nullopt;
    return MenuItemRow{combo->itemData(index, kKodeRole).toString(),
                       combo->itemData(index, kNamaRole).toString(), harga.toLongLong()};
}

FillFailure firstFailure(std::initializer_list<FillFailure> failures) {
    // Failures are checked in the order given; an empty list gives nullopt.
    for (const FillFailure &f : failures) {
        if (f)
            return f;
    }
    return std::nullopt;
}

void ShowSavedMessage() {
    msg::information(text::Saved);
}

void FormatAmountBox(QLineEdit *box) {
    const QString formatted = reformatAmountText(box->text());
    // setText emits textChanged, which bindAmountBox routes back here; writing only on a
    // difference means the nested call writes nothing once the text is already formatted.
    if (formatted != box->text())
        box->setText(formatted);
    box->setCursorPosition(static_cast<int>(box->text().size()));
}

void bindAmountBox(QLineEdit *box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FormatAmountBox(box); });
}

} // namespace common
