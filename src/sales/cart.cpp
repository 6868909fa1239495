/*
 * Keeps the sale entry's cart lines and its total, and parses what the cashier types into the
 * quantity box and the item selector. put() checks the line amount and the whole new total with
 * the money helpers before it changes anything, so a refused put leaves the cart as it was.
 * remove() and clear() adjust the stored total directly. splitSelectorItem() and
 * matchSelectorItems() split the selector's "code : name : price" texts into fields and find the
 * items a typed text names.
 */
#include "sales/cart.h"

#include "common/amount.h"

namespace sales {

std::optional<long long> parseQuantity(const QString &text) {
    const QString t = text.trimmed();
    // At most ten digits keeps the running value far inside long long, so the loop cannot overflow
    // before the kMaxQuantity check.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (const QChar c : t) {
        // Only ASCII digits pass, so "-1", "1.5" and "+3" all give nullopt. Leading zeros are
        // accepted: "007" gives 7.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > kMaxQuantity)
        return std::nullopt;
    return value;
}

const QList<common::Column> &cartColumns() {
    static const QList<common::Column> columns{{QStringLiteral("0"), 0, common::Left},
                                               {QStringLiteral("Kode"), 800, common::Centre},
                                               {QStringLiteral("Nama"), 5000, common::Left},
                                               {QStringLiteral("Harga"), 1200, common::Right},
                                               {QStringLiteral("Qty"), 600, common::Centre},
                                               {QStringLiteral("Jumlah"), 1200, common::Right}};
    return columns;
}

bool Cart::put(const common::MenuItemRow &item, long long qty) {
    const std::optional<db::Money> jumlah = common::moneyTimes(item.harga, qty);
    if (!jumlah)
        return false;
    qsizetype at = 0;
    // When the item is new, at ends equal to lines_.size(), which the branch below reads as
    // "append a line".
    while (at < lines_.size() && lines_[at].kode != item.kode)
        ++at;
    // The total as it would be, every step checked against the money columns.
    std::optional<db::Money> total = jumlah;
    // The total is rebuilt from the other lines, not from the old total. For example, with lines
    // of 5000 and 3000, replacing the 3000 line with 6000 skips index at and sums 6000 + 5000 =
    // 11000. The loop stops at the first sum that overflows.
    for (qsizetype i = 0; i < lines_.size() && total; ++i) {
        if (i != at)
            total = common::moneySum(*total, lines_[i].jumlah);
    }
    if (!total)
        return false;
    if (at < lines_.size()) {
        lines_[at].qty = qty;
        lines_[at].jumlah = *jumlah;
    } else {
        lines_.append({item.kode, item.nama, item.harga, qty, *jumlah});
    }
    total_ = *total;
    return true;
}

void Cart::remove(int line) {
    if (line < 0 || line >= lines_.size())
        return;
    // Subtracting cannot overflow, because this line's amount is already part of a total that fit.
    total_ -= lines_[line].jumlah;
    lines_.removeAt(line);
}

void Cart::clear() {
    lines_.clear();
    total_ = 0;
}

long long Cart::qty() const {
    long long sum = 0; // each below 2^31: no overflow for any cart a window can hold
    for (const CartLine &l : lines_)
        sum += l.qty;
    return sum;
}

QList<QStringList> Cart::rows() const {
    QList<QStringList> rows;
    rows.reserve(lines_.size());
    for (const CartLine &l : lines_)
        rows.append({l.kode, l.nama, common::formatAmount(l.harga), QString::number(l.qty),
                     common::formatAmount(l.jumlah)});
    return rows;
}

SelectorItem splitSelectorItem(const QString &text) {
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
    if (first < 0)
        return {text.trimmed(), {}, {}};
    if (first == last)
        return {text.left(first).trimmed(), text.mid(first + 1).trimmed(), {}};
    return {text.left(first).trimmed(), text.mid(first + 1, last - first - 1).trimmed(),
            text.mid(last + 1).trimmed()};
}

QList<int> matchSelectorItems(const QStringList &items, const QString &typed) {
    const QString t = typed.trimmed();
    QList<int> found;
    if (t.isEmpty())
        return found;
    for (int i = 0; i < items.size(); ++i) {
        // An exact whole-item match returns only that item, even when the text would also match
        // other items by code or name.
        if (items.at(i).trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return {i};
    }
    for (int i = 0; i < items.size(); ++i) {
        const SelectorItem item = splitSelectorItem(items.at(i));
        if (item.kode.startsWith(t, Qt::CaseInsensitive) ||
            item.nama.contains(t, Qt::CaseInsensitive))
            found.append(i);
    }
    return found;
}

} // namespace sales
