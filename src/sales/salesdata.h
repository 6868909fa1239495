#pragma once

#include "common/columns.h"
#include "db/reader.h"

#include <QDate>
#include <QList>
#include <QString>

// Statements and lists of the sale entry's history, the order lines viewer and the order list:
// each list's columns, its sub-item positions and the function that builds its rows.
namespace sales {

// The orders of a day, newest code first, as the sale entry's history lists them.
const QString &historySql();
struct HistoryColumn {
    enum : int { TransID = 1, Tanggal, Nama, Kirim, Jumlah, RegDate, RegUser };
};
const QList<common::Column> &historyColumns();
struct [[nodiscard]] HistoryFill : db::Fill {
    db::Money total = 0; // order_harga summed
};
// Rows in HistoryColumn order; Tanggal as dd-MM-yyyy.
HistoryFill historyRows(const QDate &day);

// An order's lines of any status, in the order they were written.
const QString &orderLinesSql();
struct [[nodiscard]] OrderLinesFill : db::Fill {
    long long qty = 0;
    db::Money total = 0; // list_jumlah summed
};

// The order lines viewer's list.
struct LineColumn {
    enum : int { Kode = 1, Nama, Harga, Qty, Jumlah };
};
const QList<common::Column> &lineColumns();
// Rows in LineColumn order.
OrderLinesFill orderLines(const QString &orderCode);

// The order list window's list: the code on every row, the quantity grouped.
struct OrderListColumn {
    enum : int { ID = 1, Barang, Qty, Harga };
};
const QList<common::Column> &orderListColumns();
// Rows in OrderListColumn order; Harga is the line amount.
OrderLinesFill orderListRows(const QString &orderCode);

} // namespace sales
