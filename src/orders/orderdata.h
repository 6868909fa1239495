#pragma once

#include "common/columns.h"
#include "db/reader.h"
#include "db/write.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

// Statements and list reads of the order register, the sales report and the card postings of
// an order. Every value is bound; a filter adds its condition only when it is set.
namespace orders {

// A statement with the values its placeholders take, in order.
struct Statement {
    QString sql;
    QVariantList values;
};

struct RegisterFilter {
    QDate from;
    QDate to;
    QString kampus; // empty: every campus
    QString waktu;  // time slot code; empty: every slot
};

// Students' orders (a card account), walk-in buyers' ("umum"), or both: every order with an
// account, so that Semua is Santri plus Umum.
enum class Buyer { Santri, Umum, Semua };

struct ReportFilter {
    QDate from;
    QDate to;
    QString kampus;
    Buyer buyer = Buyer::Santri;
};

// Register, one row per order of any status.
Statement registerRekap(const RegisterFilter &f);
// Register, one row per menu item over the active lines of the active orders; "harga" sums the
// line amounts, so that it is money taken and not a sum of unit prices.
Statement registerRinci(const RegisterFilter &f);
// Report, one row per active order, with the cost of its active lines (Pokok, NULL when no
// line has one): one join, grouped by order.
Statement reportRekap(const ReportFilter &f);
// Report, one row per menu item over every line of the active orders, with the cost.
Statement reportRinci(const ReportFilter &f);

// Each list's column table (spacer "0" first, widths in twips) and its sub-item positions.
// Windows read cells through these positions, never through a bare number.

// The opening layout of the register and the report (TabelOrder), before any fill.
namespace opening {
enum Column : int { ID = 1, Tanggal, Nama, Kelas, Harga, Waktu, Kampus, RegDate };
const QList<common::Column> &columns();
} // namespace opening

// One row per order (DataOrder of the register and of the report). The register's list ends
// with Status, the report's with Pokok and Margin; the columns before them are shared.
namespace rekap {
enum Column : int { ID = 1, Tanggal, Rekening, Nama, Kelas, Harga, Waktu, Kampus, RegDate, Status };
enum ReportColumn : int { Pokok = RegDate + 1, Margin };
const QList<common::Column> &registerColumns();
const QList<common::Column> &reportColumns();
} // namespace rekap

// One row per menu item (DataOrderRinci of the register and of the report). Only the report's
// list has Pokok and Margin.
namespace rinci {
enum Column : int { ID = 1, Tanggal, Barang, Qty, Harga, Waktu, Kampus, RegDate, Pokok, Margin };
const QList<common::Column> &registerColumns();
const QList<common::Column> &reportColumns();
} // namespace rinci

// A row of either kind names its order at the same place.
static_assert(int(rekap::ID) == int(rinci::ID));

struct [[nodiscard]] RegisterFill : db::Fill {
    db::Money total = 0;
};
// Rows of rekap::registerColumns(), Status included.
RegisterFill registerRekapRows(const RegisterFilter &f);
// Rows of rinci::registerColumns().
RegisterFill registerRinciRows(const RegisterFilter &f);

struct [[nodiscard]] ReportFill : db::Fill {
    db::Money jual = 0;
    db::Money pokok = 0;
    db::Money margin = 0;
};
// Rows of rekap::reportColumns(); Pokok and Margin are empty (and count for nothing) when no
// active line of the order has a cost price.
ReportFill reportRekapRows(const ReportFilter &f);
// Rows of rinci::reportColumns(); Pokok and Margin are empty (and count for nothing) when the
// item has no cost price.
ReportFill reportRinciRows(const ReportFilter &f);

// The buyer details of one order, as the order list window shows them.
struct OrderHeader {
    QString waktu; // the time slot's name
    QString kampus;
    QString rekening;
    QString nama;
    QString kelas;
};
const QString &orderHeaderSql();
// Throws db::Error; nullopt when there is no such order.
std::optional<OrderHeader> orderHeader(const QString &code);

// The question before an order is cancelled, naming its buyer, day (dd-MM-yyyy, from the
// server's yyyy-MM-dd) and amount as the list shows them; an empty one is left out.
QString cancelQuestion(const QString &code, const QString &nama, const QString &tanggal,
                       const QString &harga);

// The four places an order lives in, each set to status 9.
QStringList cancelSql();
// Whether the order is cancelled: the order reads 9, and so does every row of it over the
// four places.
const QString &notCancelledSql();
// notCancelledSql's answer; throws db::Error when it cannot be read.
bool orderCancelled(const QString &code, const QSqlDatabase &conn = db::sessionConnection());

// Cancels the order everywhere, through the write runner. Setting 9 again is harmless, so a
// retry after any outcome simply cancels again.
[[nodiscard]] db::WriteOutcome cancelOrder(const QString &code,
                                           const QSqlDatabase &conn = db::sessionConnection());

// Postings in the card system whose receipt reference is the order, oldest recording first.
const QString &postingsSql();
namespace postings {
enum Column : int {
    TransID = 1,
    Tanggal, // dd-MM-yyyy
    Kode,
    Bukti,
    Uraian,
    Masuk,
    Keluar,
    UraianKosong, // a second "Uraian", always empty
    Status,
    RegTime,
    User,
    Norek,
    Kelas,
    AtasNama,
};
const QList<common::Column> &columns();
} // namespace postings
// Rows of postings::columns().
db::Fill postingRows(const QString &code);

} // namespace orders
