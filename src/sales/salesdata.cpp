/*
 * Reads one day's order history and one order's lines into list rows with totals. readOrderLines
 * walks the lines once, summing quantity and amount while a caller's function shapes each row.
 * This lets orderLines and orderListRows share one reader but show different columns. Every fill
 * returns the reader's failure instead of throwing, so the window decides how to report it.
 */
#include "sales/salesdata.h"

#include "common/amount.h"

#include <functional>

namespace sales {
namespace {

struct OrderLine {
    QString barang;
    QString nama;
    db::Money harga = 0;
    qint64 qty = 0;
    // Shown as the server returns it, while qty is what gets summed.
    QString qtyText; // as the server returns it
    db::Money jumlah = 0;
};

// The order's lines, each handed to row() for its list's sub-items, with the totals.
OrderLinesFill readOrderLines(const QString &orderCode,
                              const std::function<QStringList(const OrderLine &)> &row) {
    db::Reader r(orderLinesSql(), {orderCode});
    const int barang = r.column(QStringLiteral("list_barang"));
    const int nama = r.column(QStringLiteral("list_barang_nama"));
    const int harga = r.column(QStringLiteral("list_harga"));
    const int qty = r.column(QStringLiteral("list_qty"));
    const int jumlah = r.column(QStringLiteral("list_jumlah"));
    OrderLinesFill fill;
    while (r.next()) {
        // Columns are read by the indexes looked up once before the loop.
        const OrderLine line{r.text(barang), r.text(nama), r.money(harga),
                             r.whole(qty),   r.text(qty),  r.money(jumlah)};
        fill.qty += line.qty;
        fill.total += line.jumlah;
        fill.rows.append(row(line));
    }
    fill.failure = r.failure();
    return fill;
}

} // namespace

const QString &historySql() {
    static const QString sql = QStringLiteral("SELECT * FROM data_barang_order "
                                              "WHERE order_tanggal = ? ORDER BY order_kode DESC ");
    return sql;
}

const QList<common::Column> &historyColumns() {
    static const QList<common::Column> columns{{QStringLiteral("0"), 1, common::Left},
                                               {QStringLiteral("TransID"), 2000, common::Centre},
                                               {QStringLiteral("Tanggal"), 1500, common::Centre},
                                               {QStringLiteral("Nama"), 3500, common::Left},
                                               {QStringLiteral("Kirim"), 2000, common::Left},
                                               {QStringLiteral("Jumlah"), 1200, common::Right},
                                               {QStringLiteral("RegDate"), 2000, common::Left},
                                               {QStringLiteral("RegUser"), 1500, common::Left}};
    return columns;
}

HistoryFill historyRows(const QDate &day) {
    // The date goes to the server as yyyy-MM-dd text.
    db::Reader r(historySql(), {day.toString(QStringLiteral("yyyy-MM-dd"))});
    const int kode = r.column(QStringLiteral("order_kode"));
    const int tanggal = r.column(QStringLiteral("order_tanggal"));
    const int nama = r.column(QStringLiteral("order_nama"));
    const int kampus = r.column(QStringLiteral("order_kampus"));
    const int harga = r.column(QStringLiteral("order_harga"));
    const int regDate = r.column(QStringLiteral("order_reg_date"));
    const int regAlias = r.column(QStringLiteral("order_reg_alias"));
    HistoryFill fill;
    while (r.next()) {
        const db::Money amount = r.money(harga);
        // The day's total adds the raw amounts, before they are formatted for the row.
        fill.total += amount;
        // Only the first ten characters, the date part, are parsed. A value that is not an ISO
        // date gives an invalid QDate, which shows as empty text.
        const QDate date = QDate::fromString(r.text(tanggal).left(10), Qt::ISODate);
        fill.rows.append({r.text(kode), date.toString(QStringLiteral("dd-MM-yyyy")), r.text(nama),
                          r.text(kampus), common::formatAmount(amount), r.text(regDate),
                          r.text(regAlias)});
    }
    fill.failure = r.failure();
    return fill;
}

const QString &orderLinesSql() {
    static const QString sql = QStringLiteral(
        "SELECT * FROM data_barang_order_list WHERE list_order = ? ORDER BY list_id");
    return sql;
}

const QList<common::Column> &lineColumns() {
    static const QList<common::Column> columns{{QStringLiteral("0"), 0, common::Left},
                                               {QStringLiteral("Kode"), 800, common::Centre},
                                               {QStringLiteral("Nama"), 4000, common::Left},
                                               {QStringLiteral("Harga"), 1200, common::Right},
                                               {QStringLiteral("Qty"), 600, common::Centre},
                                               {QStringLiteral("Jumlah"), 1200, common::Right}};
    return columns;
}

OrderLinesFill orderLines(const QString &orderCode) {
    return readOrderLines(orderCode, [](const OrderLine &l) {
        // Five texts per row: item code, name, price, the quantity as the server's text, and
        // amount.
        return QStringList{l.barang, l.nama, common::formatAmount(l.harga), l.qtyText,
                           common::formatAmount(l.jumlah)};
    });
}

const QList<common::Column> &orderListColumns() {
    static const QList<common::Column> columns{{QStringLiteral("0"), 0, common::Left},
                                               {QStringLiteral("ID"), 1800, common::Centre},
                                               {QStringLiteral("Barang"), 3500, common::Left},
                                               {QStringLiteral("Qty"), 700, common::Centre},
                                               {QStringLiteral("Harga"), 1300, common::Right}};
    return columns;
}

OrderLinesFill orderListRows(const QString &orderCode) {
    // orderCode is captured by reference, which holds because the lambda runs only inside
    // readOrderLines during this call.
    return readOrderLines(orderCode, [&orderCode](const OrderLine &l) {
        // Each row repeats the order code in the ID column. The quantity goes through formatAmount
        // like the amount, so it gets the same thousands format.
        return QStringList{orderCode, l.nama, common::formatAmount(l.qty),
                           common::formatAmount(l.jumlah)};
    });
}

} // namespace sales
