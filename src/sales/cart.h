#pragma once

#include "common/columns.h"
#include "common/selectors.h"
#include "db/reader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sale entry's cart: lines of whole rupiah, their totals, and the number rules of what the
// cashier types. The cart list only shows it.
namespace sales {

// Largest quantity an order line can store (INT column).
inline constexpr long long kMaxQuantity = 2147483647;

// A quantity as the cashier types it: digits only, surrounding blanks ignored, zero allowed.
// nullopt for empty text, a sign, a decimal, letters or a value past kMaxQuantity.
std::optional<long long> parseQuantity(const QString &text);

struct CartLine {
    QString kode;
    QString nama;
    db::Money harga = 0; // unit price
    long long qty = 0;
    db::Money jumlah = 0; // harga x qty
};

// Sub-item positions of the cart list (the spacer is 0).
struct CartColumn {
    enum : int { Kode = 1, Nama, Harga, Qty, Jumlah };
};
// Its columns, spacer first.
const QList<common::Column> &cartColumns();

class Cart {
public:
    // The item's line gets qty, replacing the quantity it had (its name and price stay), and its
    // amount becomes the item's price x qty; an item not in the cart gets a new last line.
    // False, with the cart unchanged, when that amount or the cart's total would pass what the
    // money columns hold.
    [[nodiscard]] bool put(const common::MenuItemRow &item, long long qty);
    void remove(int line);
    void clear();

    const QList<CartLine> &lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    long long qty() const;
    db::Money total() const { return total_; }

    // The list's rows, sub-items in CartColumn order.
    QList<QStringList> rows() const;

private:
    QList<CartLine> lines_;
    db::Money total_ = 0; // within kMaxMoney: put() keeps it there
};

// An item of the selector, "code : name : price". Code and price are the first and the last
// field; the name is everything between, so a name holding ":" stays whole.
struct SelectorItem {
    QString kode;
    QString nama;
    QString harga; // as shown, "#,##0"
};
SelectorItem splitSelectorItem(const QString &text);

// The selector's items that a typed text finds, in list order: an item whose code starts with
// the text or whose name holds it (either case). A text equal to a whole item finds that item.
QList<int> matchSelectorItems(const QStringList &items, const QString &typed);

} // namespace sales
