/*
 * Builds the SQL for the order register, the sales report and an order's card postings, and reads
 * those results into rows of display text placed by column enum. Each statement starts with the
 * date range and its two values, then appends optional AND conditions and binds each value in the
 * same step, so placeholders and values stay in order. The *Rows functions run a statement through
 * db::Reader, resolve the result columns by name once, sum amounts row by row, and return the rows
 * with any read failure. Cancelling marks the order and its linked rows with status 9 in four
 * tables, and orderCancelled checks that every one of them took it.
 */
#include "orders/orderdata.h"

#include "common/amount.h"
#include "db/gateway.h"
#include "db/sql.h"

#include <QHash>

namespace orders {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

// Holds the WHERE itself, so every builder must put it before any added AND condition and bind its
// two dates first.
QString range() {
    return QStringLiteral("WHERE (order_tanggal BETWEEN ? AND ?) ");
}

// Both ends are bound as yyyy-MM-dd text. BETWEEN includes both ends, so from equal to to selects
// that single day.
QVariantList rangeValues(const QDate &from, const QDate &to) {
    return {from.toString(kDay), to.toString(kDay)};
}

// An empty campus or slot adds no condition. Each condition appends its value at the same time,
// keeping the values in placeholder order.
void addRegisterFilter(Statement &s, const RegisterFilter &f) {
    if (!f.kampus.isEmpty()) {
        s.sql += QStringLiteral(" AND order_kampus = ? ");
        s.values << f.kampus;
    }
    if (!f.waktu.isEmpty()) {
        s.sql += QStringLiteral(" AND order_waktu = ? ");
        s.values << f.waktu;
    }
}

void addReportFilter(Statement &s, const ReportFilter &f) {
    if (!f.kampus.isEmpty()) {
        s.sql += QStringLiteral(" AND order_kampus = ? ");
        s.values << f.kampus;
    }
    switch (f.buyer) {
    case Buyer::Santri:
        // A NULL account fails this comparison as well, since in SQL a comparison with NULL is
        // never true.
        s.sql += QStringLiteral(" AND order_rekening <> 'umum' ");
        break;
    case Buyer::Umum:
        s.sql += QStringLiteral(" AND order_rekening = 'umum' ");
        break;
    case Buyer::Semua:
        // What the two conditions above let through together: NULL passes neither.
        s.sql += QStringLiteral(" AND order_rekening IS NOT NULL ");
        break;
    }
}

// "#,##0" texts of one fill: order amounts repeat (a canteen has few prices), and formatting
// through the locale is the costliest step of reading a year of orders.
class Amounts {
public:
    // On a miss the amount is formatted once and stored. The returned reference points into the
    // hash, which a later insert may move, so callers copy the text at once, as the row
    // assignments do.
    const QString &text(db::Money value) {
        auto it = cache_.constFind(value);
        if (it == cache_.cend())
            it = cache_.insert(value, common::formatAmount(value));
        return *it;
    }

private:
    QHash<db::Money, QString> cache_;
};

// A row of sub-items 1..last, written by position.
class Row {
public:
    // Holds `last` cells for sub-items 1..last at index sub-1. Sub-item 0, the spacer column, has
    // no cell, and any index outside 1..last is out of range.
    explicit Row(int last)
        : cells_(last) {}
    QString &operator[](int sub) { return cells_[sub - 1]; }
    // Moves the cells out, so the Row is empty after the call.
    QStringList take() { return std::move(cells_); }

private:
    QStringList cells_;
};

// Result columns of a one-row-per-order list, resolved once per result.
struct OrderColumns {
    int kode, tanggal, rekening, nama, kelas, harga, waktu, kampus, regDate;
    // Each column index is looked up by name once per result, so the rows read by index only.
    explicit OrderColumns(const db::Reader &r)
        : kode(r.column(QStringLiteral("order_kode")))
        , tanggal(r.column(QStringLiteral("order_tanggal")))
        , rekening(r.column(QStringLiteral("order_rekening")))
        , nama(r.column(QStringLiteral("order_nama")))
        , kelas(r.column(QStringLiteral("order_kelas")))
        , harga(r.column(QStringLiteral("order_harga")))
        , waktu(r.column(QStringLiteral("Waktu")))
        , kampus(r.column(QStringLiteral("order_kampus")))
        , regDate(r.column(QStringLiteral("order_reg_date"))) {}
    // One cache is shared by every row of the result, which is why row() is not const.
    Amounts amounts;

    // The sub-items up to RegDate; last leaves room for the list's further columns.
    Row row(const db::Reader &r, db::Money amount, int last) {
        // last must be at least rekap::RegDate, because every sub-item up to RegDate is written
        // here.
        Row row(last);
        row[rekap::ID] = r.text(kode);
        row[rekap::Tanggal] = r.text(tanggal);
        row[rekap::Rekening] = r.text(rekening);
        row[rekap::Nama] = r.text(nama);
        row[rekap::Kelas] = r.text(kelas);
        row[rekap::Harga] = amounts.text(amount);
        row[rekap::Waktu] = r.text(waktu);
        row[rekap::Kampus] = r.text(kampus);
        row[rekap::RegDate] = r.text(regDate);
        return row;
    }
};

// Result columns of a one-row-per-item list.
struct ItemColumns {
    int kode, tanggal, barang, qty, harga, waktu, kampus, regDate;
    explicit ItemColumns(const db::Reader &r)
        : kode(r.column(QStringLiteral("order_kode")))
        , tanggal(r.column(QStringLiteral("order_tanggal")))
        , barang(r.column(QStringLiteral("list_barang_nama")))
        , qty(r.column(QStringLiteral("qty")))
        , harga(r.column(QStringLiteral("harga")))
        , waktu(r.column(QStringLiteral("Waktu")))
        , kampus(r.column(QStringLiteral("order_kampus")))
        , regDate(r.column(QStringLiteral("order_reg_date"))) {}

    // The sub-items up to RegDate; last leaves room for the list's further columns.
    Row row(const db::Reader &r, db::Money amount, int last) const {
        // last must be at least rinci::RegDate; the amounts are formatted directly here with no
        // cache.
        Row row(last);
        row[rinci::ID] = r.text(kode);
        row[rinci::Tanggal] = r.text(tanggal);
        row[rinci::Barang] = r.text(barang);
        // The quantity is read as a whole number and given the same digit grouping as the amounts.
        row[rinci::Qty] = common::formatAmount(r.whole(qty));
        row[rinci::Harga] = common::formatAmount(amount);
        row[rinci::Waktu] = r.text(waktu);
        row[rinci::Kampus] = r.text(kampus);
        row[rinci::RegDate] = r.text(regDate);
        return row;
    }
};

// A column table must end at its enum's last position.
const QList<common::Column> &checked(const QList<common::Column> &columns, int last) {
    // Checks only in debug builds, and Q_UNUSED keeps release builds quiet. For example, the
    // opening table has 9 entries, so the enum's RegDate must be 8.
    Q_ASSERT(columns.size() == last + 1);
    Q_UNUSED(last);
    return columns;
}

// Sub-item 0 with zero width. Row never writes to it, because its cells start at sub-item 1.
const common::Column kSpacer{QStringLiteral("0"), 0, common::Left};

} // namespace

// The register lists orders of every status, with Status text AKTIF for 1, DELETE for 9 and empty
// otherwise, so cancelled orders still show.
Statement registerRekap(const RegisterFilter &f) {
    Statement s{QStringLiteral("SELECT *, GetWaktu(order_waktu) as Waktu, "
                               "IF(order_status=1, 'AKTIF', IF(order_status=9, 'DELETE', '')) "
                               "as Status FROM data_barang_order ") +
                    range(),
                rangeValues(f.from, f.to)};
    addRegisterFilter(s, f);
    return s;
}

// One row per menu item across the range's active orders. list_status=1 sits in the join
// condition, and GROUP BY is appended only after the filters, because the WHERE conditions must
// come before it.
Statement registerRinci(const RegisterFilter &f) {
    Statement s{QStringLiteral("SELECT *, GetWaktu(order_waktu) as Waktu, "
                               "SUM(list_jumlah) as harga, SUM(list_qty) as qty "
                               "FROM data_barang_order_list "
                               "LEFT JOIN data_barang_order ON order_kode = list_order "
                               "AND list_status=1 ") +
                    range() + QStringLiteral("AND order_status=1 "),
                rangeValues(f.from, f.to)};
    addRegisterFilter(s, f);
    s.sql += QStringLiteral(" GROUP BY list_barang ");
    return s;
}

// One row per active order. A line whose item has no data_barang row gives a NULL product, which
// SUM skips. An order with no active lines gets a NULL Pokok, and reportRekapRows leaves its cost
// and margin blank.
Statement reportRekap(const ReportFilter &f) {
    // The cost of a line is GetBarangHargaPokok(list_barang) x list_qty; the join reads the
    // same cost price as that function, without calling it once per line.
    Statement s{QStringLiteral("SELECT data_barang_order.*, GetWaktu(order_waktu) as Waktu, "
                               "SUM(barang_harga_pokok * list_qty) as Pokok "
                               "FROM data_barang_order "
                               "LEFT JOIN data_barang_order_list ON list_order = order_kode "
                               "AND list_status=1 "
                               "LEFT JOIN data_barang ON barang_kode = list_barang ") +
                    range() + QStringLiteral("AND order_status=1 "),
                rangeValues(f.from, f.to)};
    addReportFilter(s, f);
    s.sql += QStringLiteral(" GROUP BY order_kode ");
    return s;
}

// One row per menu item, with the cost as that item's cost price times its summed quantity.
Statement reportRinci(const ReportFilter &f) {
    Statement s{QStringLiteral("SELECT *, GetWaktu(order_waktu) as Waktu, "
                               "SUM(list_jumlah) as harga, SUM(list_qty) as qty, "
                               "GetBarangHargaPokok(list_barang)*SUM(list_qty) as Pokok "
                               "FROM data_barang_order_list "
                               "LEFT JOIN data_barang_order ON order_kode = list_order ") +
                    range() + QStringLiteral("AND order_status=1 "),
                rangeValues(f.from, f.to)};
    addReportFilter(s, f);
    s.sql += QStringLiteral(" GROUP BY list_barang ");
    return s;
}

namespace opening {
// The layout shown before any fill. It ends at RegDate and has no Rekening column.
const QList<common::Column> &columns() {
    static const QList<common::Column> c =
        checked({kSpacer,
                 {QStringLiteral("ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1000, common::Centre},
                 {QStringLiteral("Nama"), 2500, common::Left},
                 {QStringLiteral("Kelas"), 1000, common::Centre},
                 {QStringLiteral("Harga"), 1200, common::Right},
                 {QStringLiteral("Waktu"), 1500, common::Left},
                 {QStringLiteral("Kampus"), 2500, common::Left},
                 {QStringLiteral("RegDate"), 2000, common::Left}},
                RegDate);
    return c;
}
} // namespace opening

namespace rekap {
// The register's per-order layout: Rekening after Tanggal, and Status as the last column.
const QList<common::Column> &registerColumns() {
    static const QList<common::Column> c =
        checked({kSpacer,
                 {QStringLiteral("ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1000, common::Centre},
                 {QStringLiteral("Rekening"), 1500, common::Centre},
                 {QStringLiteral("Nama"), 2500, common::Left},
                 {QStringLiteral("Kelas"), 1000, common::Centre},
                 {QStringLiteral("Harga"), 1000, common::Right},
                 {QStringLiteral("Waktu"), 1500, common::Left},
                 {QStringLiteral("Kampus"), 1500, common::Left},
                 {QStringLiteral("RegDate"), 1800, common::Left},
                 {QStringLiteral("Status"), 1000, common::Left}},
                Status);
    return c;
}

// The report's per-order layout, with Pokok and Margin after RegDate.
const QList<common::Column> &reportColumns() {
    static const QList<common::Column> c =
        checked({kSpacer,
                 {QStringLiteral("ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1000, common::Centre},
                 {QStringLiteral("Rekening"), 1500, common::Centre},
                 {QStringLiteral("Nama"), 2500, common::Left},
                 {QStringLiteral("Kelas"), 1000, common::Centre},
                 {QStringLiteral("Harga"), 1200, common::Right},
                 {QStringLiteral("Waktu"), 1500, common::Left},
                 {QStringLiteral("Kampus"), 2500, common::Left},
                 {QStringLiteral("RegDate"), 2000, common::Left},
                 {QStringLiteral("Pokok"), 1200, common::Right},
                 {QStringLiteral("Margin"), 1200, common::Right}},
                Margin);
    return c;
}
} // namespace rekap

namespace rinci {
const QList<common::Column> &registerColumns() {
    static const QList<common::Column> c =
        checked({kSpacer,
                 {QStringLiteral("ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1000, common::Centre},
                 {QStringLiteral("Barang"), 2500, common::Left},
                 {QStringLiteral("Qty"), 1000, common::Centre},
                 {QStringLiteral("Harga"), 1200, common::Right},
                 {QStringLiteral("Waktu"), 1500, common::Left},
                 {QStringLiteral("Kampus"), 2500, common::Left},
                 {QStringLiteral("RegDate"), 2000, common::Left}},
                RegDate);
    return c;
}

const QList<common::Column> &reportColumns() {
    static const QList<common::Column> c =
        checked({kSpacer,
                 {QStringLiteral("ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1000, common::Centre},
                 {QStringLiteral("Barang"), 2500, common::Left},
                 {QStringLiteral("Qty"), 1000, common::Centre},
                 {QStringLiteral("Harga"), 1200, common::Right},
                 {QStringLiteral("Waktu"), 1500, common::Left},
                 {QStringLiteral("Kampus"), 2500, common::Left},
                 {QStringLiteral("RegDate"), 2000, common::Left},
                 {QStringLiteral("Pokok"), 1200, common::Right},
                 {QStringLiteral("Margin"), 1200, common::Right}},
                Margin);
    return c;
}
} // namespace rinci

// total sums Harga over every row, cancelled orders included, since the register statement does
// not filter on status.
RegisterFill registerRekapRows(const RegisterFilter &f) {
    const Statement s = registerRekap(f);
    db::Reader r(s.sql, s.values);
    OrderColumns c(r);
    const int status = r.column(QStringLiteral("Status"));
    RegisterFill fill;
    while (r.next()) {
        const db::Money amount = r.money(c.harga);
        fill.total += amount;
        // The row is sized up to Status so the Status cell set next has its place.
        Row row = c.row(r, amount, rekap::Status);
        row[rekap::Status] = r.text(status);
        fill.rows.append(row.take());
    }
    fill.failure = r.failure();
    return fill;
}

RegisterFill registerRinciRows(const RegisterFilter &f) {
    const Statement s = registerRinci(f);
    db::Reader r(s.sql, s.values);
    const ItemColumns c(r);
    RegisterFill fill;
    while (r.next()) {
        const db::Money amount = r.money(c.harga);
        fill.total += amount;
        fill.rows.append(c.row(r, amount, rinci::RegDate).take());
    }
    fill.failure = r.failure();
    return fill;
}

// A NULL Pokok leaves the cost and margin cells empty and keeps that row out of the pokok and
// margin totals, while its sale still counts in jual. For example, amount 10000 with cost 7000
// adds 3000 to margin.
ReportFill reportRekapRows(const ReportFilter &f) {
    const Statement s = reportRekap(f);
    db::Reader r(s.sql, s.values);
    OrderColumns c(r);
    const int pokok = r.column(QStringLiteral("Pokok"));
    ReportFill fill;
    while (r.next()) {
        const db::Money amount = r.money(c.harga);
        fill.jual += amount;
        Row row = c.row(r, amount, rekap::Margin);
        if (!r.isNull(pokok)) {
            const db::Money cost = r.money(pokok);
            fill.pokok += cost;
            fill.margin += amount - cost;
            // The cost and margin texts go through the same cache as the order amounts.
            row[rekap::Pokok] = c.amounts.text(cost);
            row[rekap::Margin] = c.amounts.text(amount - cost);
        }
        fill.rows.append(row.take());
    }
    fill.failure = r.failure();
    return fill;
}

// Same summing as reportRekapRows, but per menu item and formatted without the cache.
ReportFill reportRinciRows(const ReportFilter &f) {
    const Statement s = reportRinci(f);
    db::Reader r(s.sql, s.values);
    const ItemColumns c(r);
    const int pokok = r.column(QStringLiteral("Pokok"));
    ReportFill fill;
    while (r.next()) {
        const db::Money amount = r.money(c.harga);
        fill.jual += amount;
        Row row = c.row(r, amount, rinci::Margin);
        if (!r.isNull(pokok)) {
            const db::Money cost = r.money(pokok);
            fill.pokok += cost;
            fill.margin += amount - cost;
            row[rinci::Pokok] = common::formatAmount(cost);
            row[rinci::Margin] = common::formatAmount(amount - cost);
        }
        fill.rows.append(row.take());
    }
    fill.failure = r.failure();
    return fill;
}

const QString &orderHeaderSql() {
    static const QString sql = QStringLiteral(
        "SELECT GetWaktu(order_waktu) as Waktu, order_kampus, order_rekening, order_nama, "
        "order_kelas FROM data_barang_order WHERE order_kode = ?");
    return sql;
}

std::optional<OrderHeader> orderHeader(const QString &code) {
    // The header of one order: slot name, campus, account, name and class.
    db::Reader r(orderHeaderSql(), {code});
    const bool found = r.next();
    // Checking before the found test means a failed query throws instead of looking like a missing
    // order; nullopt means the query worked and returned no row.
    r.throwIfFailed();
    if (!found)
        return std::nullopt;
    return OrderHeader{r.text(r.column(QStringLiteral("Waktu"))),
                       r.text(r.column(QStringLiteral("order_kampus"))),
                       r.text(r.column(QStringLiteral("order_rekening"))),
                       r.text(r.column(QStringLiteral("order_nama"))),
                       r.text(r.column(QStringLiteral("order_kelas")))};
}

QString cancelQuestion(const QString &code, const QString &nama, const QString &tanggal,
                       const QString &harga) {
    // The first ten characters are parsed as an ISO date. A valid date is shown as dd-MM-yyyy;
    // otherwise tanggal is shown as given.
    const QDate day = QDate::fromString(tanggal.left(10), Qt::ISODate);
    QStringList details;
    for (const QString &part :
         {nama.trimmed(), day.isValid() ? day.toString(QStringLiteral("dd-MM-yyyy")) : tanggal,
          harga})
        if (!part.isEmpty())
            details << part;
    QString text = QStringLiteral("Apakah yakin akan hapus transaksi ini => ") + code;
    if (!details.isEmpty())
        text += QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// Four updates, each bound to the order code: the order, its lines, its transactions, and its card
// postings in the cashless-adm schema.
QStringList cancelSql() {
    return {
        QStringLiteral("UPDATE data_barang_order SET order_status=9 WHERE order_kode = ?"),
        QStringLiteral("UPDATE data_barang_order_list SET list_status=9 WHERE list_order = ?"),
        QStringLiteral("UPDATE data_transaksi SET trans_status=9 WHERE trans_order = ?"),
        QStringLiteral("UPDATE `cashless-adm`.data_tabungan_trans SET trans_status=9 "
                       "WHERE trans_kuitansi = ?"),
    };
}

// cancelled counts the order row at status 9; open_rows counts rows in the four tables that are
// not yet at 9. All five placeholders take the same order code.
const QString &notCancelledSql() {
    static const QString sql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM data_barang_order WHERE order_kode = ? "
        "AND order_status = 9) as cancelled, "
        "(SELECT COUNT(*) FROM data_barang_order WHERE order_kode = ? AND order_status <> 9) "
        "+ (SELECT COUNT(*) FROM data_barang_order_list WHERE list_order = ? "
        "AND list_status <> 9) "
        "+ (SELECT COUNT(*) FROM data_transaksi WHERE trans_order = ? AND trans_status <> 9) "
        "+ (SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans WHERE trans_kuitansi = ? "
        "AND trans_status <> 9) as open_rows");
    return sql;
}

// True only when exactly one order row is cancelled and no row is left open. A missing order gives
// cancelled 0, and so false. The query runs on the connection it is given.
bool orderCancelled(const QString &code, const QSqlDatabase &conn) {
    db::Reader r(notCancelledSql(), {code, code, code, code, code}, conn);
    const bool found = r.next();
    r.throwIfFailed();
    return found && r.whole(r.column(QStringLiteral("cancelled"))) == 1 &&
           r.whole(r.column(QStringLiteral("open_rows"))) == 0;
}

// The body runs every update in cancelSql order and returns true. stored re-checks the result with
// orderCancelled on the connection runWrite passes to it.
db::WriteOutcome cancelOrder(const QString &code, const QSqlDatabase &conn) {
    db::Write write;
    write.body = [code](const QSqlDatabase &c) {
        for (const QString &sql : cancelSql())
            db::exec(sql, {code}, c);
        return true;
    };
    write.stored = [code](const QSqlDatabase &c) { return orderCancelled(code, c); };
    return db::runWrite(write, conn);
}

// Card postings whose receipt number is the order code, oldest first by registration time, with
// class, name and status text taken from cashless-adm functions.
const QString &postingsSql() {
    static const QString sql =
        QStringLiteral("SELECT trans_id, trans_tanggal, trans_kode, trans_kuitansi, "
                       "trans_jumlah_masuk, trans_jumlah_keluar, trans_reg_time, "
                       "trans_reg_alias, trans_reg_date, trans_uraian, trans_rekening, "
                       "`cashless-adm`.GetTabNasabahKelas(trans_rekening) as Kelas, "
                       "`cashless-adm`.GetTabNasabahNama(trans_rekening) as Nama, "
                       "`cashless-adm`.GetStatusTrans(trans_status) as Status "
                       "FROM `cashless-adm`.data_tabungan_trans "
                       "WHERE trans_kuitansi = ? "
                       "ORDER BY trans_reg_time ASC ");
    return sql;
}

namespace postings {
const QList<common::Column> &columns() {
    // The spacer of this list is one twip wide.
    static const QList<common::Column> c =
        checked({{QStringLiteral("0"), 1, common::Left},
                 {QStringLiteral("Trans ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1200, common::Centre},
                 {QStringLiteral("Kode"), 0, common::Centre},
                 {QStringLiteral("Bukti"), 1500, common::Left},
                 {QStringLiteral("Uraian"), 3000, common::Left},
                 {QStringLiteral("Masuk"), 1000, common::Right},
                 {QStringLiteral("Keluar"), 1000, common::Right},
                 {QStringLiteral("Uraian"), 0, common::Left},
                 {QStringLiteral("Status"), 1000, common::Centre},
                 {QStringLiteral("Reg. time"), 1700, common::Left},
                 {QStringLiteral("User"), 1500, common::Left},
                 {QStringLiteral("Norek"), 1500, common::Left},
                 {QStringLiteral("Kelas"), 800, common::Centre},
                 {QStringLiteral("a/n"), 2500, common::Left}},
                AtasNama);
    return c;
}
} // namespace postings

db::Fill postingRows(const QString &code) {
    using namespace postings;
    db::Reader r(postingsSql(), {code});
    const int id = r.column(QStringLiteral("trans_id"));
    const int tanggal = r.column(QStringLiteral("trans_tanggal"));
    const int kode = r.column(QStringLiteral("trans_kode"));
    const int kuitansi = r.column(QStringLiteral("trans_kuitansi"));
    const int uraian = r.column(QStringLiteral("trans_uraian"));
    const int masuk = r.column(QStringLiteral("trans_jumlah_masuk"));
    const int keluar = r.column(QStringLiteral("trans_jumlah_keluar"));
    const int status = r.column(QStringLiteral("Status"));
    const int regTime = r.column(QStringLiteral("trans_reg_time"));
    const int alias = r.column(QStringLiteral("trans_reg_alias"));
    const int rekening = r.column(QStringLiteral("trans_rekening"));
    const int kelas = r.column(QStringLiteral("Kelas"));
    const int nama = r.column(QStringLiteral("Nama"));
    db::Fill fill;
    while (r.next()) {
        // The date is parsed from the first ten characters. An unparsable date gives an invalid
        // QDate, whose text below is empty.
        const QDate day = QDate::fromString(r.text(tanggal).left(10), Qt::ISODate);
        Row row(AtasNama);
        row[TransID] = r.text(id);
        row[Tanggal] = day.toString(QStringLiteral("dd-MM-yyyy"));
        row[Kode] = r.text(kode);
        row[Bukti] = r.text(kuitansi);
        row[Uraian] = r.text(uraian);
        row[Masuk] = common::formatAmount(r.money(masuk));
        row[Keluar] = common::formatAmount(r.money(keluar));
        row[Status] = r.text(status);
        row[RegTime] = r.text(regTime);
        row[User] = r.text(alias);
        row[Norek] = r.text(rekening);
        row[Kelas] = r.text(kelas);
        row[AtasNama] = r.text(nama);
        fill.rows.append(row.take());
    }
    fill.failure = r.failure();
    return fill;
}

} // namespace orders
