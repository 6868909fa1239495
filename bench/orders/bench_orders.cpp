// A year of orders (100,000 orders, 300,000 lines): the register's and the report's fills of
// the whole year (the report per order with each order's cost, for students and for every
// buyer), each against the mariadb client running the same statement, back to back and
// alternating, median of 5; then a header sort of the register's 100,000 rows.
#include "common/reportlist.h"
#include "core/session.h"
#include "orders/frmCafeOrder.h"
#include "orders/frmCafeTransLaporan.h"
#include "orders/orderdata.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// The generated order dates are 2023-01-01 plus seq MOD 365 days, so every order falls inside this
// range.
const QDate kFrom(2023, 1, 1);
const QDate kTo(2023, 12, 31);

// The statement with its values written in, for the command-line client (bench values only:
// dates and fixed words).
QString literal(const orders::Statement &s) {
    // Each ? is replaced, in order, by the next value wrapped in single quotes. A QDate becomes
    // ISO text, so kFrom becomes '2023-01-01'. When there are more ? than values, value() returns
    // an empty QVariant and the text gets ''.
    QString sql;
    int next = 0;
    for (const QChar c : s.sql) {
        if (c == QLatin1Char('?'))
            sql += QLatin1Char('\'') + s.values.value(next++).toString() + QLatin1Char('\'');
        else
            sql += c;
    }
    return sql;
}

// Times the whole client process: start-up, connecting, the query, and discarding the output. The
// figure therefore includes process start-up. waitForFinished(-1) waits with no time limit.
qint64 clientMs(const QString &sql) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--protocol=socket"),
             QStringLiteral("--socket=") + testdb::socketPath(), QStringLiteral("-uroot"),
             QStringLiteral("--batch"), QStringLiteral("--quick"), testdb::cafeDb(),
             QStringLiteral("-e"), sql});
    p.waitForFinished(-1);
    return t.elapsed();
}

// Takes the list by value, so sorting leaves the caller's list untouched. With five samples it
// returns index 2, the third smallest.
qint64 median(QList<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The template keyword is required because findChild is a member template called on the dependent
// type W. If jenis is not found, findText returns -1, and setCurrentIndex(-1) clears the
// selection.
template <typename W> void setUp(W &w, const QString &jenis) {
    w.template findChild<QDateEdit *>(QStringLiteral("dtAwal"))->setDate(kFrom);
    w.template findChild<QDateEdit *>(QStringLiteral("dtAkhir"))->setDate(kTo);
    auto *c = w.template findChild<QComboBox *>(QStringLiteral("cboJenis"));
    c->setCurrentIndex(c->findText(jenis));
}

// The report's buyer kind; the register has none.
void choosePembeli(QWidget *w, const QString &pembeli) {
    // Only the report window has cboPembeli; for the register, findChild returns null and nothing
    // changes.
    if (auto *p = w->findChild<QComboBox *>(QStringLiteral("cboPembeli")))
        p->setCurrentIndex(p->findText(pembeli));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (!testdb::openSession())
        return 1;
    core::CurrentUser().alias = QStringLiteral("bench");

    // Times truncating and generating; the figure is printed only.
    QElapsedTimer gen;
    gen.start();
    testdb::truncate(
        {"data_barang", "set_waktu", "set_kampus", "data_barang_order", "data_barang_order_list"});
    // Odd seq gets account "umum" and an empty class; even seq gets "R" plus seq MOD 900 and class
    // 7A. One order in 50 gets status 9. Lines map to orders through 1 + seq MOD 100000 over seq 0
    // to 299,999, so each order gets exactly three. ANALYZE refreshes the index statistics for the
    // new rows.
    testdb::rootScript(
        "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'Pagi'), (2, 'Siang'), "
        "(3, 'Sore');\n"
        "INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
        "barang_harga_jual, barang_stok_harian, barang_status) SELECT LPAD(seq, 3, '0'), "
        "CONCAT('Menu ', seq), 3000 + seq * 10, 5000 + seq * 10, 100, '1' FROM seq_1_to_60;\n"
        "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
        "order_kelas, order_harga, order_waktu, order_kampus, order_status, order_reg_date, "
        "order_reg_alias) SELECT CONCAT('ODR', LPAD(seq, 12, '0'), '000000'), "
        "'2023-01-01' + INTERVAL (seq MOD 365) DAY, IF(seq MOD 2, 'umum', CONCAT('R', seq MOD "
        "900)), "
        "CONCAT('Pembeli ', seq), IF(seq MOD 2, '', '7A'), 15000 + (seq MOD 7) * 1000, "
        "1 + seq MOD 3, IF(seq MOD 3, 'Putra', 'Putri'), IF(seq MOD 50, 1, 9), "
        "'2023-01-01 07:00:00' + INTERVAL (seq MOD 365) DAY, 'kasir' FROM seq_1_to_100000;\n"
        "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
        "list_harga, list_qty, list_jumlah, list_status, list_reg_date, list_reg_alias) "
        "SELECT CONCAT('ODR', LPAD(1 + seq MOD 100000, 12, '0'), '000000'), "
        "LPAD(1 + seq MOD 60, 3, '0'), CONCAT('Menu ', 1 + seq MOD 60), 5000, 1 + seq MOD 3, "
        "5000 * (1 + seq MOD 3), 1, NOW(), 'kasir' FROM seq_0_to_299999;\n"
        "ANALYZE TABLE data_barang_order, data_barang_order_list");
    QTextStream out(stdout);
    out << "generated a year of orders in " << gen.elapsed() << " ms\n";

    frmCafeOrder reg;
    frmCafeTransLaporan rep;
    reg.resize(1100, 640);
    rep.resize(1200, 640);
    reg.show();
    rep.show();
    // Lets pending show and layout events run here, so they do not land in the first timed fill.
    QApplication::processEvents();

    // The client's statements are built from these filters, while the windows are set through
    // their widgets below. Both cover kFrom to kTo, and the report's buyer matches the pembeli
    // text each case chooses.
    const orders::RegisterFilter rf{kFrom, kTo, {}, {}};
    const orders::ReportFilter pf{kFrom, kTo, {}, orders::Buyer::Santri};
    const orders::ReportFilter all{kFrom, kTo, {}, orders::Buyer::Semua};
    struct Case {
        const char *name;
        QWidget *window;
        QString pembeli;
        std::function<void()> fill;
        QString sql;
    };
    // Each fill lambda captures the windows by reference, so every case acts on the live windows
    // shown above.
    const QList<Case> cases = {
        {"register Rekap", &reg, {}, [&] { reg.DataOrder(); }, literal(orders::registerRekap(rf))},
        {"register Rinci",
         &reg,
         {},
         [&] { reg.DataOrderRinci(); },
         literal(orders::registerRinci(rf))},
        {"report Rekap Santri", &rep, "Santri", [&] { rep.DataOrder(); },
         literal(orders::reportRekap(pf))},
        {"report Rekap Semua", &rep, "Semua", [&] { rep.DataOrder(); },
         literal(orders::reportRekap(all))},
        {"report Rinci Santri", &rep, "Santri", [&] { rep.DataOrderRinci(); },
         literal(orders::reportRinci(pf))},
    };
    // Both windows are set to Rekap once; the Rinci cases call their Rinci fill directly instead
    // of changing cboJenis.
    setUp(reg, QStringLiteral("Rekap"));
    setUp(rep, QStringLiteral("Rekap"));

    bool rowsSeen = true;
    for (const Case &c : cases) {
        choosePembeli(c.window, c.pembeli);
        QList<qint64> fills, clients;
        c.fill(); // warm the server's caches once for both sides
        clientMs(c.sql);
        // Window and client alternate within each run, so a change in machine load falls on both
        // alike.
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            c.fill();
            // Included in the timing, so whatever the fill leaves queued, such as list repaints,
            // counts toward the fill.
            QApplication::processEvents();
            fills << t.elapsed();
            clients << clientMs(c.sql);
        }
        const auto *list = c.window->findChild<common::ReportList *>(QStringLiteral("ListView1"));
        // Only the presence of rows decides the exit code; times and ratios are printed, not
        // checked.
        rowsSeen = rowsSeen && list->rowCount() > 0;
        const qint64 f = median(fills), m = median(clients);
        // Ratio is fill over client: 120 ms against 80 ms prints 1.50. A client median of 0 prints
        // 0.00 instead of dividing.
        out << c.name << ": " << list->rowCount() << " rows; fill " << f << " ms, mariadb " << m
            << " ms, ratio " << QString::number(m > 0 ? double(f) / double(m) : 0.0, 'f', 2)
            << "\n";
    }

    // The register's last fill was Rinci, so this refills it with the Rekap rows before the sort.
    reg.DataOrder();
    auto *list = reg.findChild<common::ReportList *>(QStringLiteral("ListView1"));
    QElapsedTimer sort;
    sort.start();
    // The sort and the events it queues are timed together; column 4 is reported as Nama.
    list->sortByColumn(4, Qt::AscendingOrder);
    QApplication::processEvents();
    out << "sorting " << list->rowCount() << " register rows by Nama: " << sort.elapsed()
        << " ms\n";
    return rowsSeen ? 0 : 1;
}
