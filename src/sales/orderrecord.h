#pragma once

#include "common/nextkey.h"
#include "db/reader.h"
#include "db/write.h"
#include "sales/cart.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Recording a walk-in sale: one header in data_barang_order and one row per cart line in
// data_barang_order_list, under a new order code, through the write runner.
namespace sales {

struct Sale {
    QString pembeli;
    QString kampus;
    db::Money total = 0;
    QList<CartLine> lines;
    QString alias;
    QDateTime at; // workstation clock: the date and time part of the code
};

// The order code: "ODR" + at as yyMMddHHmmss + six digits drawn by the server (100000 to
// 999999). Two sales in the same second differ only by the drawn digits.
common::KeyRule orderKeyRule(const QDateTime &at);

// The canteen schema the inserts name: the installation's database name.
QString cafeSchema();

// The inserts of a sale.
QString orderHeaderSql();
QString orderLineSql();

struct [[nodiscard]] SaleOutcome {
    db::WriteOutcome write;
    // The code of the last attempt: the stored order's, or the one whose outcome is unknown.
    QString code;
};

// Records the sale in one write. A code drawn that another order holds is drawn again.
// unknownCode: an earlier attempt of this same sale whose outcome is unknown; it is looked up
// first, and the sale is written again only when that attempt is not stored.
SaleOutcome recordSale(const Sale &sale, const QString &unknownCode = {},
                       const QSqlDatabase &conn = db::sessionConnection());

// The header stored under a code, for telling this cart's order from any other.
const QString &storedOrderSql();
// True when an order with code holds this sale's alias and total. Throws db::Error.
bool saleStored(const QString &code, const Sale &sale,
                const QSqlDatabase &conn = db::sessionConnection());

} // namespace sales
