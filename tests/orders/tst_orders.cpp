/*
 * Exercises the cafe order register, the sales report, the per-order postings window and the
 * order-list window against a test database that init() reseeds before every test. Each test
 * either calls the orders:: row builders and statements directly or drives a window through its
 * named child controls. It then checks list cells, recorded message boxes, stored statuses,
 * recorded receipt jobs or text read back from a printed PDF. The helpers in the anonymous
 * namespace seed data, read statuses back, sum per-item rows and read control geometry and focus.
 * The fixture holds a recording raw printer, an optional lossy relay that cleanup() tears down
 * before reconnecting, and a temporary directory for PDFs.
 */
#include "common/amount.h"
#include "common/reportlist.h"
#include "common/reportprint.h"
#include "common/saleschart.h"
#include "core/session.h"
#include "db/sql.h"
#include "orders/frmCafeOrder.h"
#include "orders/frmCafeOrderTransAdm.h"
#include "orders/frmCafeTransLaporan.h"
#include "orders/orderdata.h"
#include "sales/frmCafeOrderList.h"
#include "salesfixture.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLayout>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <QMap>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>

using common::ReportList;

namespace {

// The day almost every seeded order falls on; ODR5 is the only seeded order of the day after it.
const QDate kDay(2024, 3, 1);
// The exact confirmation text expected when ODR2 is cancelled: buyer name, the day as dd-MM-yyyy
// and the amount 25000 grouped with a dot under the Indonesian locale set in initTestCase().
const QString kAskOdr2 =
    QStringLiteral("Apakah yakin akan hapus transaksi ini => ODR2 (Siti, 01-03-2024, 25.000)");

// Two slots; a walk-in order, a student order with a cancelled line of an item that has no
// cost price, a cancelled student order, an order of an unknown status, and one of the next
// day. The student order has a canteen transaction row and two card postings.
void seedOrders() {
    // Base sales data first; the truncations then empty the slot table, the canteen transaction
    // rows and the three card tables so the inserts below meet known contents.
    salesfx::seed();
    testdb::truncate({QStringLiteral("set_waktu"), QStringLiteral("data_transaksi"),
                      QStringLiteral("`cashless-adm`.data_tabungan_trans"),
                      QStringLiteral("`cashless-adm`.data_tabungan"),
                      QStringLiteral("`cashless-adm`.data_nasabah")});
    // Statuses used: 1 active, 9 cancelled, and 5, which the register lists with an empty status
    // cell. The postings are inserted P2 first, but P1 is registered five minutes earlier and has
    // the lower id, so a window that lists P1 first does not follow insertion order.
    testdb::rootScript(QStringLiteral(
        "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'Pagi'), (2, 'Siang');\n"
        "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
        "order_kelas, order_harga, order_waktu, order_kampus, order_status, order_reg_date) "
        "VALUES ('ODR1', '2024-03-01', 'umum', 'Budi', '', 15000, 1, 'Putra', 1, "
        "'2024-03-01 07:00:00'), "
        "('ODR2', '2024-03-01', 'R001', 'Siti', '7A', 25000, 2, 'Putri', 1, "
        "'2024-03-01 11:00:00'), "
        "('ODR3', '2024-03-01', 'R002', 'Ali', '8B', 15000, 1, 'Putra', 9, "
        "'2024-03-01 07:30:00'), "
        "('ODR4', '2024-03-01', 'umum', 'Tamu', '', 5000, 1, 'Putra', 5, "
        "'2024-03-01 08:00:00'), "
        "('ODR5', '2024-03-02', 'umum', 'Esok', '', 5000, 1, 'Putra', 1, "
        "'2024-03-02 08:00:00');\n"
        "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
        "list_harga, list_qty, list_jumlah, list_status) VALUES "
        "('ODR1', 'B02', 'Es Teh', 5000, 3, 15000, 1), "
        "('ODR2', 'B01', 'Nasi Goreng', 15000, 1, 15000, 1), "
        "('ODR2', 'B02', 'Es Teh', 5000, 2, 10000, 1), "
        "('ODR2', 'X99', 'Menu Lama', 3000, 1, 3000, 9), "
        "('ODR3', 'B01', 'Nasi Goreng', 15000, 1, 15000, 9), "
        "('ODR4', 'B02', 'Es Teh', 5000, 1, 5000, 1), "
        "('ODR5', 'B02', 'Es Teh', 5000, 1, 5000, 1);\n"
        "INSERT INTO data_transaksi (trans_id, trans_tanggal, trans_order, trans_rekening, "
        "trans_jumlah, trans_status) VALUES ('T1', '2024-03-01', 'ODR2', 'R001', 25000, 1);\n"
        "INSERT INTO `cashless-adm`.data_nasabah (nasabah_id, nasabah_nama, nasabah_kelas) "
        "VALUES ('N1', 'Siti Aminah', '7A');\n"
        "INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah) "
        "VALUES ('R001', 'N1');\n"
        "INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, trans_kode, "
        "trans_rekening, trans_jumlah_masuk, trans_jumlah_keluar, trans_kuitansi, trans_uraian, "
        "trans_status, trans_reg_time, trans_reg_alias) VALUES "
        "('P2', '2024-03-01', '02', 'R001', 0, 3000, 'ODR2', 'Koreksi', 1, "
        "'2024-03-01 11:05:00', 'sys'), "
        "('P1', '2024-03-01', '01', 'R001', 0, 25000, 'ODR2', 'Bayar kantin', 1, "
        "'2024-03-01 11:00:00', 'sys')"));
}

// Takes the rows by value so the caller's list keeps its order; the comparison is plain string
// order on column key, enough for the single-digit order codes and item names compared here.
QList<QStringList> sortedRows(QList<QStringList> rows, int key) {
    std::sort(rows.begin(), rows.end(),
              [key](const QStringList &a, const QStringList &b) { return a[key] < b[key]; });
    return rows;
}

// Status of the order in its four places: order, lines, canteen rows, postings.
QString statuses(const QString &code) {
    // Four scalar subqueries, one per place, each a comma-joined list (lines and postings in id
    // order); value(0) takes the single result row and its cells are joined with '|'. A place with
    // no rows gives an empty cell, so ODR1 after cancelling reads "9|9||", while the seeded ODR2
    // reads "1|1,1,9|1|1,1".
    return testdb::rows(
               QStringLiteral(
                   "SELECT (SELECT GROUP_CONCAT(order_status) FROM data_barang_order WHERE "
                   "order_kode = ?), (SELECT GROUP_CONCAT(list_status ORDER BY list_id) FROM "
                   "data_barang_order_list WHERE list_order = ?), (SELECT "
                   "GROUP_CONCAT(trans_status) FROM data_transaksi WHERE trans_order = ?), "
                   "(SELECT GROUP_CONCAT(trans_status ORDER BY trans_id) FROM "
                   "`cashless-adm`.data_tabungan_trans WHERE trans_kuitansi = ?)"),
               {code, code, code, code})
        .value(0)
        .join(QLatin1Char('|'));
}

// Sets both ends of the date range; the ends are not checked against each other here, which lets
// tests pass a reversed range on purpose.
void setRange(QWidget *w, const QDate &from, const QDate &to) {
    child<QDateEdit>(w, "dtAwal")->setDate(from);
    child<QDateEdit>(w, "dtAkhir")->setDate(to);
}

// Selects an entry by its visible text; a text not in the combo makes findText return -1, which
// clears the selection instead of failing.
void choose(QWidget *w, const char *combo, const QString &text) {
    auto *c = child<QComboBox>(w, combo);
    c->setCurrentIndex(c->findText(text));
}

// The order list shown with kDay's orders as "Rekap"; its list.
ReportList *showRekapOfDay(QWidget &w) {
    // Fills the list with the Rekap form of kDay and returns it; with the seed that is ODR1 to
    // ODR4, since ODR5 falls on the next day.
    w.show();
    setRange(&w, kDay, kDay);
    choose(&w, "cboJenis", QStringLiteral("Rekap"));
    click(&w, "cmdPreview");
    return child<ReportList>(&w, "ListView1");
}

// Scans in the list's current, possibly sorted, order and matches list column 1, the order code;
// returns -1 when no row matches.
int rowOf(const ReportList *list, const QString &code) {
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->subItem(row, 1) == code)
            return row;
    return -1;
}

// Orders of the first day that the report treats apart: a student order whose only active
// line has no cost price (its cancelled line has one), an order without an account, and a
// walk-in order of which one line has a cost price and one has none.
void addReportOrders() {
    // Adds three kDay orders: ODR6 (3000, its only active line the uncosted X99), ODR7 with a NULL
    // account, and ODR8 (18000: costed Nasi Goreng plus uncosted X99). With these the active kDay
    // orders that have an account are ODR1, ODR2, ODR6 and ODR8.
    testdb::rootScript(QStringLiteral(
        "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
        "order_kelas, order_harga, order_waktu, order_kampus, order_status, order_reg_date) "
        "VALUES ('ODR6', '2024-03-01', 'R003', 'Rina', '9C', 3000, 2, 'Putri', 1, "
        "'2024-03-01 12:00:00'), "
        "('ODR7', '2024-03-01', NULL, 'Tanpa Rekening', '', 15000, 1, 'Putra', 1, "
        "'2024-03-01 09:00:00'), "
        "('ODR8', '2024-03-01', 'umum', 'Tamu Dua', '', 18000, 1, 'Putra', 1, "
        "'2024-03-01 09:30:00');\n"
        "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
        "list_harga, list_qty, list_jumlah, list_status) VALUES "
        "('ODR6', 'X99', 'Menu Lama', 3000, 1, 3000, 1), "
        "('ODR6', 'B01', 'Nasi Goreng', 15000, 1, 15000, 9), "
        "('ODR7', 'B01', 'Nasi Goreng', 15000, 1, 15000, 1), "
        "('ODR8', 'B01', 'Nasi Goreng', 15000, 1, 15000, 1), "
        "('ODR8', 'X99', 'Menu Lama', 3000, 1, 3000, 1)"));
}

// Text that does not parse counts as 0, so an empty cost cell adds nothing to a sum.
db::Money amount(const QString &text) {
    return common::parseMoney(text).value_or(0);
}

// Two cells of the same item and column added up; an empty cell (no cost price) adds nothing.
QString addCells(const QString &a, const QString &b) {
    // When either side is empty the other is returned unchanged, so empty plus empty stays empty,
    // the first cell added to a fresh sum is copied as is, and a missing cost never turns into a
    // zero. Example: "4.000" and "" give "4.000"; "4.000" and "6.000" give their formatted sum.
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return common::formatAmount(amount(a) + amount(b));
}

// Per item: Qty, Harga, Pokok and Margin of a per-item report.
QMap<QString, QStringList> perItem(const QList<QStringList> &rows) {
    using namespace orders::rinci;
    // Keyed by item name, so lines of one item from different orders merge into one entry.
    QMap<QString, QStringList> items;
    for (const QStringList &row : rows) {
        // The orders::rinci constants are list column numbers, and list column n holds cell n-1 of
        // a row (code is list column 1 but row cell 0), hence the minus one.
        QStringList &sum = items[row[Barang - 1]];
        // A new entry starts as four empty cells; an existing one keeps its size.
        sum.resize(4);
        int i = 0;
        // The four summed cells, in this order: Qty, Harga, Pokok, Margin.
        for (const int sub : {Qty, Harga, Pokok, Margin}) {
            sum[i] = addCells(sum[i], row[sub - 1]);
            ++i;
        }
    }
    return items;
}

// The report as printed, read back from a PDF with pdftotext; pages as the layout counted them.
struct PrintedText {
    // Everything pdftotext wrote to standard output; empty when rendering failed.
    QString text;
    // Taken from the report layout, not counted in the PDF; 0 when rendering failed.
    int pages = 0;
};

PrintedText printToPdf(const common::PrintReport &report, const QString &path) {
    // High resolution plus the shared report setup gives the same layout as a real print; the
    // output then goes to a PDF file instead of a device.
    QPrinter printer(QPrinter::HighResolution);
    common::setupReportPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Lays the report out for this printer before rendering; the page count and the "Halaman n
    // dari N" footers the tests look for come from this layout.
    const common::ReportPages pages(report, printer);
    // A failed render returns empty text and 0 pages without running pdftotext, which makes the
    // callers' checks fail.
    if (!pages.render(printer))
        return {};
    QProcess p;
    // "-" makes pdftotext write the text to standard output.
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Waits up to 60 seconds; a timeout or a non-zero exit only logs a warning, and whatever
    // output exists is still returned, so the text checks report the failure.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("pdftotext failed: %s", p.readAllStandardError().constData());
    return {QString::fromUtf8(p.readAllStandardOutput()), pages.pageCount()};
}

// The named control that has the focus (a date picker's own text box stands for the picker).
QString focusedName(QWidget *window) {
    // Climbs from the focused widget up to the window and returns the first named widget, skipping
    // Qt's internal children whose names start with "qt_"; a date picker's inner text box thus
    // reports the picker's name. Returns empty when nothing named lies below the window.
    for (QWidget *w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

// The controls as the eye reads them: row by row from the top, left to right in a row.
QStringList visualOrder(QWidget *window, QStringList names) {
    // Centre of a named control in the window's coordinates, so controls inside different parent
    // widgets compare on one scale.
    const auto centre = [window](const QString &name) {
        QWidget *c = child<QWidget>(window, qPrintable(name));
        return QRect(c->mapTo(window, QPoint(0, 0)), c->size()).center();
    };
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const QPoint p = centre(a), q = centre(b);
        // Centres within 4 pixels vertically count as one row and are ordered by x; otherwise the
        // higher one comes first. Example: centres at y 20 and y 23 compare by x, at y 20 and y 30
        // by y. stable_sort keeps the given order for controls that compare equal.
        return qAbs(p.y() - q.y()) > 4 ? p.y() < q.y() : p.x() < q.x();
    });
    return names;
}

// Builds a window by class name for data-driven tests. The postings window is pointed at ODR2, and
// any name not matched before gets the order-list window loaded with ODR2's fields, so every
// window opens with content.
std::unique_ptr<QDialog> makeWindow(const QString &name) {
    if (name == QLatin1String("frmCafeOrder"))
        return std::make_unique<frmCafeOrder>();
    if (name == QLatin1String("frmCafeTransLaporan"))
        return std::make_unique<frmCafeTransLaporan>();
    if (name == QLatin1String("frmCafeOrderTransAdm")) {
        auto w = std::make_unique<frmCafeOrderTransAdm>();
        w->setOrderId(QStringLiteral("ODR2"));
        return w;
    }
    auto w = std::make_unique<frmCafeOrderList>();
    w->setOrder(QStringLiteral("ODR2"), QStringLiteral("Siang"), QStringLiteral("Putri"),
                QStringLiteral("R001"), QStringLiteral("Siti"), QStringLiteral("7A"));
    return w;
}

} // namespace

// Qt Test fixture: initTestCase and cleanupTestCase wrap the whole run, init and cleanup wrap each
// test, and every slot ending in _data feeds rows to the slot of the same name without that
// suffix.
class TestOrders : public QObject {
    Q_OBJECT

    RecordingPrinter printer_;
    // Set only by cancellationLostReply; while set, the session runs through it, and cleanup()
    // destroys it and reopens the direct session.
    std::unique_ptr<LossyRelay> relay_;
    // Holds the PDFs written by the printing tests and is removed with the fixture.
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        // Every test needs the directory and an open session; a failure here stops the run.
        QVERIFY(dir_.isValid());
        QVERIFY(testdb::openSession());
        // Indonesian grouping makes amounts read as "25.000", the form all expected texts use.
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        // The alias the register print shows as "Dicetak oleh: admin".
        core::CurrentUser().alias = QStringLiteral("admin");
        // Receipts go to the recording printer, whose jobs orderListReceipts reads back.
        sales::setRawPrinter(&printer_);
    }

    // Detaches the recording printer before the fixture that owns it is destroyed.
    void cleanupTestCase() { sales::setRawPrinter(nullptr); }

    void init() {
        // Every test starts from the same seed, so cancellations and extra orders of one test do
        // not reach the next; receipt jobs of earlier tests are dropped too.
        seedOrders();
        printer_.jobs.clear();
    }

    void cleanup() {
        // Dropping the relay closes the session's route, so the session is reopened against the
        // test server for the tests that follow.
        if (relay_) {
            relay_.reset();
            QVERIFY(testdb::openSession());
        }
    }

    void registerLists() {
        // No campus and no slot: every order of kDay.
        const orders::RegisterFilter day{kDay, kDay, {}, {}};
        const auto rekap = orders::registerRekapRows(day);
        QVERIFY(!rekap.failed());
        // Sorted by code: ODR1, ODR2, ODR3, ODR4; ODR5 falls outside the day.
        QList<QStringList> rows = sortedRows(rekap.rows, 0);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[1], (QStringList{"ODR2", "2024-03-01", "R001", "Siti", "7A", "25.000",
                                       "Siang", "Putri", "2024-03-01 11:00:00", "AKTIF"}));
        // ODR3 (status 9) shows DELETE and ODR4 (status 5) an empty status, yet both stay in the
        // list.
        QCOMPARE(rows[2][9], QStringLiteral("DELETE"));
        QCOMPARE(rows[3][9], QString()); // status 5
        // The total counts every listed order whatever its status: 15000 + 25000 + 15000 + 5000 =
        // 60000.
        QCOMPARE(rekap.total, 60000);

        // Per item: cancelled orders, cancelled lines and other statuses are left out; the
        // price column is the money taken (Es Teh: 3 x 5.000 + 2 x 5.000).
        const auto rinci = orders::registerRinciRows(day);
        // Sorted by item name, cell 2.
        rows = sortedRows(rinci.rows, 2);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].mid(2, 3), (QStringList{"Es Teh", "5", "25.000"}));
        QCOMPARE(rows[1].mid(2, 3), (QStringList{"Nasi Goreng", "1", "15.000"}));
        // 25000 + 15000; ODR2's cancelled X99 line, ODR3 and ODR4 add nothing.
        QCOMPARE(rinci.total, 40000);

        // Filters by campus and slot; a range whose first day is after its last is empty.
        QCOMPARE(orders::registerRekapRows({kDay, kDay, QStringLiteral("Putri"), {}}).rows.size(),
                 1);
        // Putri keeps only ODR2; slot 1 keeps ODR1, ODR3 and ODR4.
        QCOMPARE(orders::registerRekapRows({kDay, kDay, {}, QStringLiteral("1")}).rows.size(), 3);
        // A reversed range is not an error: failed() stays false, with no rows and a zero total.
        const auto reversed = orders::registerRekapRows({kDay.addDays(1), kDay, {}, {}});
        QVERIFY(!reversed.failed());
        QCOMPARE(reversed.rows.size(), 0);
        QCOMPARE(reversed.total, 0);
    }

    void reportLists() {
        const orders::ReportFilter santri{kDay, kDay, {}, orders::Buyer::Santri};
        const orders::ReportFilter umum{kDay, kDay, {}, orders::Buyer::Umum};
        // Student and walk-in orders together are every active order of the range.
        QStringList codes;
        // ODR3 (cancelled) and ODR4 (status 5) belong to neither group, and ODR5 lies outside the
        // range.
        for (const auto &f : {santri, umum})
            for (const QStringList &row : orders::reportRekapRows(f).rows)
                codes << row[0];
        codes.sort();
        QCOMPARE(codes, (QStringList{"ODR1", "ODR2"}));

        // Every line of an active order counts; an item without a cost price gets empty cost
        // and margin cells that add nothing.
        const auto rinci = orders::reportRinciRows(santri);
        // Sorted by item name; cells 2 to 4 are item, quantity and price, and the cells from 8 on
        // are cost and margin.
        const QList<QStringList> rows = sortedRows(rinci.rows, 2);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].mid(2, 3) + rows[0].mid(8),
                 (QStringList{"Es Teh", "2", "10.000", "4.000", "6.000"}));
        QCOMPARE(rows[1].mid(2, 3) + rows[1].mid(8),
                 (QStringList{"Menu Lama", "1", "3.000", "", ""}));
        QCOMPARE(rows[2].mid(2, 3) + rows[2].mid(8),
                 (QStringList{"Nasi Goreng", "1", "15.000", "10.000", "5.000"}));
        // Sold 10000 + 3000 + 15000 = 28000, cost 4000 + 10000 = 14000, margin 6000 + 5000 =
        // 11000; Menu Lama has no margin, so the margin is not sold minus cost when an item lacks
        // a cost price.
        QCOMPARE(rinci.jual, 28000);
        QCOMPARE(rinci.pokok, 14000);
        QCOMPARE(rinci.margin, 11000);

        // Quantity 3 at 5.000 is 15.000 sold at a cost of 3 x 2.000: a positive margin.
        const auto walkIn = orders::reportRinciRows(umum);
        QCOMPARE(walkIn.rows.size(), 1);
        // ODR1 alone: three Es Teh at a unit cost of 2000.
        QCOMPARE(walkIn.rows[0].mid(3, 2) + walkIn.rows[0].mid(8),
                 (QStringList{"3", "15.000", "6.000", "9.000"}));
    }

    void registerWindow() {
        MessageRecorder messages;
        frmCafeOrder w;
        w.show();
        setRange(&w, kDay, kDay);
        click(&w, "cmdPreview");
        // A preview without a list type is refused with one message, and the focus moves to the
        // type combo.
        QCOMPARE(messages.texts(), QStringList{"Jenis List harus dipilih!"});
        QCOMPARE(w.focusWidget(), child<QComboBox>(&w, "cboJenis"));
        messages.clear();

        choose(&w, "cboJenis", QStringLiteral("Rekap"));
        choose(&w, "cboWaktu", QStringLiteral("2 : Siang"));
        // Choosing a slot writes its code into the code box; the fill reads the box, here keeping
        // only ODR2.
        QCOMPARE(box(&w, "txtKdWaktu")->text(), QStringLiteral("2"));
        click(&w, "cmdPreview");
        QCOMPARE(box(&w, "txtJumlahData")->text(), QStringLiteral("1"));
        // The code box rules: emptied by hand, the slot filter is gone.
        box(&w, "txtKdWaktu")->clear();
        click(&w, "cmdPreview");
        auto *list = child<ReportList>(&w, "ListView1");
        // With the code box empty all four kDay orders return, totalling 60.000, and the first row
        // is selected.
        QCOMPARE(box(&w, "txtJumlahData")->text(), QStringLiteral("4"));
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("60.000"));
        QCOMPARE(list->selectedRow(), 0);

        // A header click sorts by the text; a refill keeps that sort.
        list->sortByColumn(1, Qt::DescendingOrder);
        click(&w, "cmdPreview");
        QCOMPARE(list->subItem(0, 1), QStringLiteral("ODR4"));

        choose(&w, "cboJenis", QStringLiteral("Rinci"));
        click(&w, "cmdPreview");
        // Rinci: the two item rows and 40.000, as in registerLists.
        QCOMPARE(box(&w, "txtJumlahData")->text(), QStringLiteral("2"));
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("40.000"));
        // Cancelling from a Rinci list is refused with a single message and asks nothing.
        click(&w, "cmdBatal");
        QCOMPARE(messages.texts(), QStringList{"Jenis harus rekap!"});
        QVERIFY(messages.entries.size() == 1);
    }

    void cancellation() {
        MessageRecorder messages;
        frmCafeOrder w;
        auto *list = showRekapOfDay(w);

        // The question names the buyer, the day and the amount; "Tidak" is its default.
        // Answered No: nothing is written.
        messages.answers = {msg::Answer::No};
        // The row is found by code because the row order of the list is not the seed order.
        list->selectRow(rowOf(list, QStringLiteral("ODR2")));
        click(&w, "cmdBatal");
        QCOMPARE(messages.texts(), QStringList{kAskOdr2});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Question);
        QCOMPARE(messages.entries[0].buttons, msg::Buttons::YesNoDefaultNo);
        QCOMPARE(statuses(QStringLiteral("ODR2")), QStringLiteral("1|1,1,9|1|1,1"));

        // Twice, and an order with no canteen rows or postings: each time all places read 9.
        const QHash<QString, QString> asks{
            {"ODR2", kAskOdr2},
            {"ODR1", "Apakah yakin akan hapus transaksi ini => ODR1 (Budi, 01-03-2024, 15.000)"}};
        // ODR2 is cancelled twice: the second time it asks and reports done again. The row is
        // looked up anew by code after each cancellation, and its status cell must then read
        // DELETE.
        for (const QString code : {"ODR2", "ODR2", "ODR1"}) {
            messages.clear();
            list->selectRow(rowOf(list, code));
            click(&w, "cmdBatal");
            QCOMPARE(messages.texts(), (QStringList{asks[code], "Data telah dihapus!"}));
            QCOMPARE(messages.entries[1].icon, msg::Icon::Exclamation);
            // List column 10 is the status, cell 9 of a row.
            QCOMPARE(list->subItem(rowOf(list, code), 10), QStringLiteral("DELETE"));
        }
        QCOMPARE(statuses(QStringLiteral("ODR2")), QStringLiteral("9|9,9,9|9|9,9"));
        // ODR1 has no canteen rows or postings, so those two places stay empty.
        QCOMPARE(statuses(QStringLiteral("ODR1")), QStringLiteral("9|9||"));
    }

    // One row per table that gets the refusing trigger.
    void cancellationRefused_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("canteen transaction rows") << "data_transaksi";
        QTest::newRow("card postings") << "`cashless-adm`.data_tabungan_trans";
    }

    void cancellationRefused() {
        QFETCH(QString, table);
        // A trigger lives in its table's schema, so for the card postings table the name carries
        // that schema; the DROP below uses the same qualified name.
        const QString trigger = table.startsWith(QLatin1Char('`'))
                                    ? QStringLiteral("`cashless-adm`.tst_refuse")
                                    : QStringLiteral("tst_refuse");
        // Every UPDATE on the chosen table fails with the server's own message text.
        testdb::rootExec(QStringLiteral("CREATE TRIGGER ") + trigger +
                         QStringLiteral(" BEFORE UPDATE ON ") + table +
                         QStringLiteral(" FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                                        "MESSAGE_TEXT = 'pembatalan ditolak server'"));
        // Drops the trigger when the test returns, also after a failed check returns early, so
        // later tests can update that table.
        const auto drop = qScopeGuard(
            [&] { testdb::rootExec(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger); });

        MessageRecorder messages;
        frmCafeOrder w;
        auto *list = showRekapOfDay(w);
        list->selectRow(rowOf(list, QStringLiteral("ODR2")));
        click(&w, "cmdBatal");
        // The question, then one error.
        QCOMPARE(messages.entries.size(), 2);
        QCOMPARE(messages.entries[1].icon, msg::Icon::Critical);
        QVERIFY(messages.entries[1].text.startsWith(QStringLiteral("Data gagal dihapus!")));
        QVERIFY(messages.entries[1].text.contains(QStringLiteral("pembatalan ditolak server")));
        // Though only one table refused, no place changed: the order, its lines and the other
        // table keep their statuses, and the list still reads AKTIF.
        QCOMPARE(statuses(QStringLiteral("ODR2")), QStringLiteral("1|1,1,9|1|1,1"));
        QCOMPARE(list->subItem(rowOf(list, QStringLiteral("ODR2")), 10), QStringLiteral("AKTIF"));
    }

    // The COMMIT of a cancellation is cut on its way: the program asks a fresh connection
    // whether every place reads 9 before it reports.
    void cancellationLostReply_data() {
        // Whether the COMMIT is passed on to the server before the connection is cut.
        QTest::addColumn<bool>("forward");
        // Whether the relay turns away the fresh connection used to ask afterwards.
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // The text expected whenever the cancellation cannot be confirmed as stored.
        const QString failed = QStringLiteral("Data gagal dihapus!\n") + db::kConnectionMessage;
        // The COMMIT arrives, so the check finds all 9 and reports success.
        QTest::newRow("stored, reply lost") << true << false << "Data telah dihapus!"
                                            << "9|9,9,9|9|9,9";
        // The COMMIT never arrives; the check finds the old statuses and reports failure.
        QTest::newRow("never reached the server") << false << false << failed << "1|1,1,9|1|1,1";
        // The COMMIT arrives but the check cannot connect, so failure is reported although the
        // server holds all 9.
        QTest::newRow("server cannot be asked") << true << true << failed << "9|9,9,9|9|9,9";
    }

    void cancellationLostReply() {
        QFETCH(bool, forward);
        QFETCH(bool, refuse);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // The relay forwards to the test server and cuts at the statement LossyRelay::isCommit
        // matches, passing that statement on first only when forward is true.
        relay_ = std::make_unique<LossyRelay>(testdb::port(), &LossyRelay::isCommit, forward);
        if (refuse)
            relay_->refuseAfterCut();
        // The session is opened through the relay's local port; cleanup() restores the direct
        // session.
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        QVERIFY(db::OpenSessionConnection());

        MessageRecorder messages;
        frmCafeOrder w;
        auto *list = showRekapOfDay(w);
        list->selectRow(rowOf(list, QStringLiteral("ODR2")));
        click(&w, "cmdBatal");

        // The cut must really have happened, or the message checks would not cover a lost reply.
        QVERIFY(relay_->cutDone());
        QCOMPARE(messages.texts(), (QStringList{kAskOdr2, message}));
        const bool done = message == QLatin1String("Data telah dihapus!");
        QCOMPARE(messages.entries[1].icon, done ? msg::Icon::Exclamation : msg::Icon::Critical);
        // Read through the test database helper, not through the window's connection.
        QCOMPARE(statuses(QStringLiteral("ODR2")), stored);
        // Reported done, the list is read again through the new connection.
        if (done)
            QCOMPARE(list->subItem(rowOf(list, QStringLiteral("ODR2")), 10),
                     QStringLiteral("DELETE"));
    }

    void orderListReceipts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("buyerLine");
        QTest::addColumn<QString>("campusLine");
        // Expected receipt lines: name ## class, then campus ## slot name.
        QTest::newRow("student") << "ODR2"
                                 << "Siti ## 7A"
                                 << "Putri ## Siang";
        // Without a class the buyer line ends right after the separator, followed by CR LF.
        QTest::newRow("walk-in") << "ODR1"
                                 << "Budi ## \r\n"
                                 << "Putra ## Pagi";
    }

    // Opened by a double-click on a register row, the window shows the order's lines of
    // every status and prints at once with its own buyer and campus lines.
    void orderListReceipts() {
        QFETCH(QString, code);
        QFETCH(QString, buyerLine);
        QFETCH(QString, campusLine);
        MessageRecorder messages;
        frmCafeOrder w;
        auto *list = showRekapOfDay(w);
        list->selectRow(rowOf(list, code));
        QStringList seen;
        // Runs on the next modal dialog, which the double-click below opens; it collects the box
        // texts and the line count, then prints.
        onNextModal([&](QDialog *d) {
            for (const char *name : {"txtID", "txtWaktu", "txtKampus", "txtRekening", "txtNama",
                                     "txtKelas", "txtQty", "txtTotal"})
                seen << box(d, name)->text();
            seen << QString::number(child<ReportList>(d, "ListView1")->rowCount());
            QVERIFY(child<QPushButton>(d, "cmdCetak")->isEnabled());
            click(d, "cmdCetak");
        });
        emit list->listDoubleClicked();
        // ODR2: quantity 4 and total 28.000 include the cancelled X99 line (1 + 2 + 1 and 15000 +
        // 10000 + 3000), and all three lines are listed.
        if (code == QLatin1String("ODR2"))
            QCOMPARE(seen, (QStringList{"ODR2", "Siang", "Putri", "R001", "Siti", "7A", "4",
                                        "28.000", "3"}));
        else
            QCOMPARE(seen, (QStringList{"ODR1", "Pagi", "Putra", "umum", "Budi", "", "3", "15.000",
                                        "1"}));
        // Printing raised no message and sent exactly one job named Struk; its bytes, read as
        // Latin-1, must hold both expected lines.
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(printer_.jobs.size(), 1);
        QCOMPARE(printer_.jobs[0].name, QStringLiteral("Struk"));
        const QString text = QString::fromLatin1(printer_.jobs[0].bytes);
        QVERIFY2(text.contains(buyerLine), qPrintable(text));
        QVERIFY2(text.contains(campusLine), qPrintable(text));
    }

    // A per-item report row opens its order's own details, and the report cannot print.
    void reportOpensOrderOfItemRow() {
        MessageRecorder messages;
        frmCafeTransLaporan w;
        w.show();
        setRange(&w, kDay, kDay);
        choose(&w, "cboJenis", QStringLiteral("Rinci"));
        click(&w, "cmdPreview");
        // The report needs a buyer group before a Rinci fill.
        QCOMPARE(messages.texts(), QStringList{"Jenis Pembeli belum dipilih!"});
        choose(&w, "cboPembeli", QStringLiteral("Santri"));
        click(&w, "cmdPreview");
        // The same totals as reportLists: 28.000 sold, 14.000 cost, 11.000 margin.
        QCOMPARE(box(&w, "txtTotalJual")->text(), QStringLiteral("28.000"));
        QCOMPARE(box(&w, "txtTotalPokok")->text(), QStringLiteral("14.000"));
        QCOMPARE(box(&w, "txtMargin")->text(), QStringLiteral("11.000"));
        QStringList seen;
        onNextModal([&](QDialog *d) {
            for (const char *name :
                 {"txtID", "txtWaktu", "txtKampus", "txtRekening", "txtNama", "txtKelas"})
                seen << box(d, name)->text();
            // Opened from the report, the details window cannot print.
            QVERIFY(!child<QPushButton>(d, "cmdCetak")->isEnabled());
        });
        // ODR2 is the only Santri order of kDay, so every item row leads to it.
        emit child<ReportList>(&w, "ListView1")->listDoubleClicked();
        QCOMPARE(seen, (QStringList{"ODR2", "Siang", "Putri", "R001", "Siti", "7A"}));

        // Per order, the cost of the order's active lines: Nasi Goreng and two Es Teh.
        choose(&w, "cboJenis", QStringLiteral("Rekap"));
        click(&w, "cmdPreview");
        // One order, ODR2: cost 10000 + 2 x 2000 = 14000, margin 25000 - 14000 = 11000.
        QCOMPARE(box(&w, "txtJumlahData")->text(), QStringLiteral("1"));
        QCOMPARE(box(&w, "txtTotalPokok")->text(), QStringLiteral("14.000"));
        QCOMPARE(box(&w, "txtMargin")->text(), QStringLiteral("11.000"));
    }

    void postingsAfterCancellation() {
        // Cancels through orders::cancelOrder directly, so the postings already read BATAL when
        // the window loads them.
        QVERIFY(orders::cancelOrder(QStringLiteral("ODR2")).stored());
        frmCafeOrderTransAdm w;
        w.setOrderId(QStringLiteral("ODR2"));
        w.show();
        auto *list = child<ReportList>(&w, "ListView1");
        // The count includes the spacer column along with the data columns.
        QCOMPARE(list->columnCountWithSpacer(), 15);
        // Both postings of ODR2 are listed; P1, registered at 11:00, precedes P2 at 11:05 though
        // it was inserted second.
        QCOMPARE(box(&w, "txtJumlah")->text(), QStringLiteral("2"));
        QCOMPARE(list->subItem(0, 1), QStringLiteral("P1")); // recorded first
        // Dates are shown day-month-year.
        QCOMPARE(list->subItem(0, 2), QStringLiteral("01-03-2024"));
        // Column 7 holds the amount taken out, 25000 for P1.
        QCOMPARE(list->subItem(0, 7), QStringLiteral("25.000"));
        QCOMPARE(list->subItem(0, 9), QStringLiteral("BATAL"));
        QCOMPARE(list->subItem(1, 9), QStringLiteral("BATAL"));
        QCOMPARE(list->subItem(0, 13), QStringLiteral("7A"));
        // Class and name come from the card holder behind account R001 ("Siti Aminah"), not from
        // the order's own name "Siti".
        QCOMPARE(list->subItem(0, 14), QStringLiteral("Siti Aminah"));

        frmCafeOrderTransAdm none;
        none.setOrderId(QStringLiteral("ODR1"));
        none.show();
        // An order without postings shows a count of 0.
        QCOMPARE(box(&none, "txtJumlah")->text(), QStringLiteral("0"));
    }

    // "Semua" is "Santri" plus "Umum": per order row for row, per item summed, and in every
    // total; an order without an account belongs to none of the three.
    void reportAllBuyers() {
        addReportOrders();
        // The same checks run for a Rekap fill (false) and a Rinci fill (true).
        for (const bool items : {false, true}) {
            const auto fill = [items](orders::Buyer buyer) {
                const orders::ReportFilter f{kDay, kDay, {}, buyer};
                return items ? orders::reportRinciRows(f) : orders::reportRekapRows(f);
            };
            const orders::ReportFill santri = fill(orders::Buyer::Santri);
            const orders::ReportFill umum = fill(orders::Buyer::Umum);
            const orders::ReportFill semua = fill(orders::Buyer::Semua);
            QVERIFY(!semua.failed());
            // Sold, cost and margin totals add up exactly for both fill types.
            QCOMPARE(semua.jual, santri.jual + umum.jual);
            QCOMPARE(semua.pokok, santri.pokok + umum.pokok);
            QCOMPARE(semua.margin, santri.margin + umum.margin);
            if (!items) {
                // Per order, Semua's rows are exactly the two groups' rows together, compared
                // after sorting by code.
                QCOMPARE(sortedRows(semua.rows, 0), sortedRows(santri.rows + umum.rows, 0));
                QCOMPARE(semua.rows.size(), 4); // ODR1, ODR2, ODR6, ODR8; not ODR7
                continue;
            }
            // Both groups may list the same item, so each side is summed per item and the walk-in
            // sums are added onto the other's with addCells; an item on one side only is copied as
            // is, because addCells passes a side through when the other is empty.
            QMap<QString, QStringList> both = perItem(santri.rows);
            const QMap<QString, QStringList> walkIn = perItem(umum.rows);
            for (const auto &[item, cells] : walkIn.asKeyValueRange()) {
                QStringList &sum = both[item];
                // An item only the walk-in side has starts as four empty cells.
                sum.resize(4);
                for (int i = 0; i < 4; ++i)
                    sum[i] = addCells(sum[i], cells[i]);
            }
            QCOMPARE(perItem(semua.rows), both);
        }
    }

    // Per order, Pokok and Margin against the lines read one by one: GetBarangHargaPokok x
    // list_qty over the order's active lines, empty when none of them has a cost price.
    void reportOrderCost() {
        addReportOrders();
        // Per order the cost sum, left empty when no active line of the order has a cost price.
        QHash<QString, std::optional<db::Money>> cost;
        // GetBarangHargaPokok is evaluated by the server for each line and gives an empty cell for
        // an item without a cost price.
        for (const QStringList &line : testdb::rows(QStringLiteral(
                 "SELECT list_order, GetBarangHargaPokok(list_barang), list_qty, list_status "
                 "FROM data_barang_order_list"))) {
            // operator[] creates an empty entry for every order seen, including those whose lines
            // add nothing.
            std::optional<db::Money> &sum = cost[line[0]];
            // Only active lines (status 1) with a cost price count, as cost x quantity; for ODR8
            // that is 10000 x 1 from Nasi Goreng, with X99 adding nothing.
            if (line[3] == QLatin1String("1") && !line[1].isEmpty())
                sum = sum.value_or(0) + db::moneyFromText(line[1]) * line[2].toLongLong();
        }
        QVERIFY(!cost.value(QStringLiteral("ODR6"))); // its costed line is cancelled
        const auto fill = orders::reportRekapRows({kDay, kDay, {}, orders::Buyer::Semua});
        QVERIFY(!fill.failed());
        QHash<QString, db::Money> harga;
        // Expected orders: active, on kDay and with an account, which with the seed and
        // addReportOrders are ODR1, ODR2, ODR6 and ODR8.
        for (const QStringList &order :
             testdb::rows(QStringLiteral("SELECT order_kode, order_harga FROM data_barang_order "
                                         "WHERE order_tanggal = ? "
                                         "AND order_status = 1 AND order_rekening IS NOT NULL"),
                          {kDay.toString(Qt::ISODate)}))
            harga.insert(order[0], db::moneyFromText(order[1]));
        // The report holds exactly those orders.
        QCOMPARE(fill.rows.size(), harga.size());
        db::Money pokok = 0, margin = 0;
        for (const QStringList &row : fill.rows) {
            using namespace orders::rekap;
            const QString code = row[ID - 1];
            QVERIFY2(harga.contains(code), qPrintable(code));
            const std::optional<db::Money> c = cost.value(code);
            // The expected cell for an order without cost; QString compares a null string equal to
            // an empty one.
            const QString noCost;
            QCOMPARE(row[Pokok - 1], c ? common::formatAmount(*c) : noCost);
            QCOMPARE(row[Margin - 1], c ? common::formatAmount(harga[code] - *c) : noCost);
            // Uncosted orders add 0 to both sums: pokok 6000 + 14000 + 10000 = 30000 and margin
            // 9000 + 11000 + 8000 = 28000, with ODR6 adding nothing.
            pokok += c.value_or(0);
            margin += c ? harga[code] - *c : 0;
        }
        QCOMPARE(fill.pokok, pokok);
        QCOMPARE(fill.margin, margin);
        // The new columns come last: the positions other windows read hold what they held.
        const common::Columns &report = orders::rekap::reportColumns();
        // Columns 0 through RegDate of the report must carry the register's titles one by one.
        for (int c = 0; c <= orders::rekap::RegDate; ++c)
            QCOMPARE(report[c].title, orders::rekap::registerColumns()[c].title);
    }

    // CETAK of the register: the list as filled, read back from the PDF. Edits of the pickers
    // after the fill do not change the period or filters printed.
    void registerPrint() {
        // Adds 120 walk-in orders ODRM001 to ODRM120 in slot 1, order n priced 1000 x n, taken
        // from the server's seq_1_to_120 sequence table, so the printed register runs over several
        // pages.
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, "
            "order_nama, order_harga, order_waktu, order_kampus, order_status, order_reg_date) "
            "SELECT CONCAT('ODRM', LPAD(seq, 3, '0')), '2024-03-01', 'umum', "
            "CONCAT('Pembeli ', seq), 1000 * seq, 1, 'Putra', 1, '2024-03-01 10:00:00' "
            "FROM seq_1_to_120"));
        MessageRecorder messages;
        frmCafeOrder w;
        w.show();
        setRange(&w, kDay, kDay);
        choose(&w, "cboJenis", QStringLiteral("Rekap"));
        choose(&w, "cboWaktu", QStringLiteral("1 : Pagi"));
        click(&w, "cmdPreview");
        auto *list = child<ReportList>(&w, "ListView1");
        // Slot 1 of kDay: ODR1, ODR3, ODR4 and the 120 new orders; their total is 35000 + 1000 x
        // 7260 = 7295000.
        QCOMPARE(list->rowCount(), 123);
        // Changed after the fill; the print must still show the filled range, the Rekap form and
        // slot 1.
        setRange(&w, kDay, kDay.addDays(5));
        choose(&w, "cboJenis", QStringLiteral("Rinci"));

        const PrintedText pdf = printToPdf(w.printReport(), dir_.filePath("register.pdf"));
        // At least three pages are expected for 123 rows.
        QVERIFY2(pdf.pages >= 3, qPrintable(QString::number(pdf.pages)));
        for (const QString &fixed :
             {QStringLiteral("DAFTAR PESANAN (ORDER LIST)"),
              QStringLiteral("Periode: 01/03/2024 s/d 01/03/2024"), QStringLiteral("Kampus: Semua"),
              QStringLiteral("Waktu: 1 : Pagi"), QStringLiteral("Jenis List: Rekap"),
              QStringLiteral("Dicetak oleh: admin"), QStringLiteral("Jumlah Data :"),
              QStringLiteral("Total Rp :"), QStringLiteral("123"), box(&w, "txtTotal")->text()})
            QVERIFY2(pdf.text.contains(fixed), qPrintable(fixed));
        // Every listed code appears somewhere in the printed text.
        for (int row = 0; row < list->rowCount(); ++row)
            QVERIFY2(pdf.text.contains(list->subItem(row, orders::rekap::ID)),
                     qPrintable(list->subItem(row, orders::rekap::ID)));
        // One footer per page, page n reading "Halaman n dari" the page count.
        QCOMPARE(pdf.text.count(QStringLiteral("Halaman ")), pdf.pages);
        for (int n = 1; n <= pdf.pages; ++n)
            QVERIFY(pdf.text.contains(QStringLiteral("Halaman %1 dari %2").arg(n).arg(pdf.pages)));
        QVERIFY(messages.entries.isEmpty());
    }

    // The report's chart follows every fill (per day, per item) and sums to the totals; CETAK
    // prints it on the first page above the list, with the report's filters and totals.
    void reportChartAndPrint() {
        addReportOrders();
        MessageRecorder messages;
        frmCafeTransLaporan w;
        w.show();
        // A two-day range, so the chart gets one label per day.
        setRange(&w, kDay, kDay.addDays(1));
        choose(&w, "cboPembeli", QStringLiteral("Semua"));
        choose(&w, "cboJenis", QStringLiteral("Rekap"));
        click(&w, "cmdPreview");
        auto *list = child<ReportList>(&w, "ListView1");
        auto *chart = child<common::SalesChart>(&w, "chtPenjualan");
        // Sums chart values starting from a db::Money zero, so the sum keeps that type.
        const auto sum = [](const QList<db::Money> &values) {
            return std::accumulate(values.begin(), values.end(), db::Money(0));
        };
        // The chart labels must match and its sales and margins must add up to the totals boxes.
        const auto checkChart = [&](const QStringList &labels) {
            QCOMPARE(chart->data().labels, labels);
            QCOMPARE(sum(chart->data().sales), amount(box(&w, "txtTotalJual")->text()));
            QCOMPARE(sum(chart->data().margins), amount(box(&w, "txtMargin")->text()));
        };
        checkChart({"01/03", "02/03"});
        // 66000 = ODR1 15000 + ODR2 25000 + ODR6 3000 + ODR8 18000, plus ODR5 5000 on the second
        // day; ODR7 has no account.
        QCOMPARE(box(&w, "txtTotalJual")->text(), QStringLiteral("66.000"));

        const PrintedText pdf = printToPdf(w.printReport(), dir_.filePath("report.pdf"));
        // All rows fit on one page together with the chart.
        QCOMPARE(pdf.pages, 1);
        for (const QString &fixed :
             {QStringLiteral("LAPORAN TRANSAKSI CAFE"),
              QStringLiteral("Periode: 01/03/2024 s/d 02/03/2024"), QStringLiteral("Kampus: Semua"),
              QStringLiteral("Pembeli: Semua"), QStringLiteral("Jenis List: Rekap"),
              QStringLiteral("Penjualan"), QStringLiteral("Total Jual :"),
              QStringLiteral("Total Pokok :"), QStringLiteral("Margin :"),
              box(&w, "txtTotalJual")->text(), box(&w, "txtTotalPokok")->text(),
              box(&w, "txtMargin")->text(), QStringLiteral("Halaman 1 dari 1")})
            QVERIFY2(pdf.text.contains(fixed), qPrintable(fixed));
        for (int row = 0; row < list->rowCount(); ++row)
            QVERIFY(pdf.text.contains(list->subItem(row, orders::rekap::ID)));
        // The chart comes before the list.
        QVERIFY(pdf.text.indexOf(QStringLiteral("Penjualan")) <
                pdf.text.indexOf(list->subItem(0, orders::rekap::ID)));

        choose(&w, "cboJenis", QStringLiteral("Rinci"));
        click(&w, "cmdPreview");
        QStringList items;
        // In Rinci the chart has one label per item row, in the list's order.
        for (int row = 0; row < list->rowCount(); ++row)
            items << list->subItem(row, orders::rinci::Barang);
        checkChart(items);
        QVERIFY(messages.entries.isEmpty());
    }

    // CETAK with nothing listed says so and opens nothing: before the first fill and after a
    // fill that found nothing. With rows it opens the print preview.
    void printNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("register") << "frmCafeOrder";
        QTest::newRow("report") << "frmCafeTransLaporan";
    }

    void printNothing() {
        QFETCH(QString, window);
        MessageRecorder messages;
        // Both windows use the same control names, so the same steps drive either.
        const std::unique_ptr<QDialog> w = makeWindow(window);
        w->show();
        // Gives the class name of the modal dialog the print click opened, empty when none opened.
        const auto cetak = [&] { return modalOpenedBy([&] { click(w.get(), "cmdCetak"); }); };
        // Before any fill there is nothing to print.
        QCOMPARE(cetak(), QString());
        QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});

        // A reversed range fills an empty list; the report also needs a buyer group before it
        // fills.
        setRange(w.get(), kDay.addDays(1), kDay);
        choose(w.get(), "cboJenis", QStringLiteral("Rekap"));
        if (window == QLatin1String("frmCafeTransLaporan"))
            choose(w.get(), "cboPembeli", QStringLiteral("Semua"));
        click(w.get(), "cmdPreview");
        QCOMPARE(child<ReportList>(w.get(), "ListView1")->rowCount(), 0);
        messages.clear();
        QCOMPARE(cetak(), QString());
        QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});

        // A one-day fill has rows, and the click now opens the print preview without any message.
        setRange(w.get(), kDay, kDay);
        click(w.get(), "cmdPreview");
        messages.clear();
        QCOMPARE(cetak(), QStringLiteral("QPrintPreviewDialog"));
        QVERIFY(messages.entries.isEmpty());
    }

    // Enter on BATAL cancels the selected order, which stays selected after the refill: a
    // second Enter asks about the same order, never about the row now first.
    void cancelKeepsSelection() {
        MessageRecorder messages;
        frmCafeOrder w;
        auto *list = showRekapOfDay(w);
        // Descending by code gives ODR4, ODR3, ODR2, ODR1, so ODR2 is not the first row and a
        // selection lost in the refill would show.
        list->sortByColumn(orders::rekap::ID, Qt::DescendingOrder);
        list->selectRow(rowOf(list, QStringLiteral("ODR2")));
        QVERIFY(list->selectedRow() > 0);
        auto *batal = child<QPushButton>(&w, "cmdBatal");
        batal->setFocus();
        // Return on the focused BATAL button starts the cancellation, with no answer preset for
        // the question.
        QTest::keyClick(batal, Qt::Key_Return);
        QCOMPARE(messages.texts(), (QStringList{kAskOdr2, "Data telah dihapus!"}));
        // After the refill the selection still points at ODR2, now DELETE.
        QCOMPARE(list->selectedSubItem(orders::rekap::ID), QStringLiteral("ODR2"));
        QCOMPARE(list->selectedSubItem(orders::rekap::Status), QStringLiteral("DELETE"));

        messages.clear();
        messages.answers = {msg::Answer::No};
        // Answered No this time; the question names ODR2 again.
        QTest::keyClick(batal, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{kAskOdr2});
        // The neighbouring orders were never cancelled by either Enter.
        for (const char *untouched : {"ODR1", "ODR4"})
            QVERIFY(!statuses(QString::fromLatin1(untouched)).startsWith(QLatin1Char('9')));
    }

    // The export's bar appears in a place of its own: the buttons and boxes of its row stay
    // where they are. It is hidden when the window opens.
    void exportBarMovesNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("register") << "frmCafeOrder";
        QTest::newRow("report") << "frmCafeTransLaporan";
    }

    void exportBarMovesNothing() {
        QFETCH(QString, window);
        const std::unique_ptr<QDialog> w = makeWindow(window);
        w->show();
        // Lets the show settle before any geometry is read.
        QApplication::processEvents();
        auto *bar = child<QProgressBar>(w.get(), "pb1");
        QVERIFY(bar->isHidden());
        // Geometry of every visible direct child except the bar, keyed by object name.
        const auto places = [&] {
            QMap<QString, QRect> at;
            for (QWidget *c : w->findChildren<QWidget *>())
                if (c != bar && c->parentWidget() == w.get() && c->isVisible())
                    at.insert(c->objectName(), c->geometry());
            return at;
        };
        const QMap<QString, QRect> before = places();
        QVERIFY(before.contains(QStringLiteral("txtJumlahData")));
        bar->show();
        // Makes the layout place the now visible bar before the comparison.
        w->layout()->activate();
        QApplication::processEvents();
        QVERIFY(bar->isVisible());
        // No other control moved or changed size.
        QCOMPARE(places(), before);
    }

    // Tab walks each window's controls in the order they are seen, once round and back to
    // the first; Esc closes the window, even from its list.
    void keyboard_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("register") << "frmCafeOrder"
                                  << QStringList{
                                         "dtAwal",     "dtAkhir",       "cboKampus",  "cboWaktu",
                                         "txtKdWaktu", "cboJenis",      "cmdPreview", "ListView1",
                                         "cmdBatal",   "cmdCek",        "cmdStok",    "cmdExport",
                                         "cmdCetak",   "txtJumlahData", "txtTotal",   "cmdKeluar"};
        QTest::newRow("report") << "frmCafeTransLaporan"
                                << QStringList{"dtAwal",        "dtAkhir",       "cboKampus",
                                               "cboPembeli",    "cboJenis",      "cmdPreview",
                                               "ListView1",     "cmdStok",       "cmdExport",
                                               "cmdCetak",      "txtJumlahData", "txtTotalJual",
                                               "txtTotalPokok", "txtMargin",     "cmdKeluar"};
        QTest::newRow("postings") << "frmCafeOrderTransAdm"
                                  << QStringList{"txtOrderId", "ListView1", "txtJumlah",
                                                 "cmdKeluar"};
        QTest::newRow("order list")
            << "frmCafeOrderList"
            << QStringList{"txtID",     "txtWaktu", "txtKampus", "txtRekening",
                           "txtNama",   "txtKelas", "ListView1", "cmdCetak",
                           "cmdKeluar", "txtQty",   "txtTotal"};
    }

    void keyboard() {
        QFETCH(QString, window);
        QFETCH(QStringList, chain);
        MessageRecorder messages;
        const std::unique_ptr<QDialog> w = makeWindow(window);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The expected chain must itself be the reading order, so a chain listed in the wrong
        // order cannot pass.
        QCOMPARE(visualOrder(w.get(), chain), chain);

        child<QWidget>(w.get(), qPrintable(chain[0]))->setFocus(Qt::TabFocusReason);
        // A date picker takes one Tab per section (day, month, year) before it lets go.
        QStringList walked{focusedName(w.get())};
        // At most four Tabs per control; stops once the walk has come back round, one name more
        // than the chain.
        for (int step = 0; step < 4 * chain.size() && walked.size() <= chain.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Several Tabs inside one control give the same name, recorded once.
            if (focusedName(w.get()) != walked.last())
                walked << focusedName(w.get());
        }
        // The whole chain, then the first control again.
        QCOMPARE(walked, chain + QStringList{chain[0]});

        // Esc from the list must close the window rather than stop at the list.
        child<QWidget>(w.get(), "ListView1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(messages.entries.isEmpty());
    }

    // The one-day range reads by the date index, and the lines by their order.
    void indexesServeTheRange() {
        // 20000 orders spread over the 365 days of 2023, one line each, then ANALYZE so the
        // optimizer's statistics count the new rows; kDay keeps only the seeded orders.
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, "
            "order_harga, order_waktu, order_status) SELECT CONCAT('G', seq), "
            "'2023-01-01' + INTERVAL (seq MOD 365) DAY, 'umum', 1000, 1, 1 FROM seq_1_to_20000;\n"
            "INSERT INTO data_barang_order_list (list_order, list_barang, list_harga, list_qty, "
            "list_jumlah) SELECT CONCAT('G', seq), 'B01', 1000, 1, 1000 FROM seq_1_to_20000;\n"
            "ANALYZE TABLE data_barang_order, data_barang_order_list"));
        const orders::RegisterFilter f{kDay, kDay, {}, {}};
        const orders::ReportFilter r{kDay, kDay, {}, orders::Buyer::Umum};
        // The four statements the orders functions build, each with its bound values.
        for (const orders::Statement &s : {orders::registerRekap(f), orders::registerRinci(f),
                                           orders::reportRekap(r), orders::reportRinci(r)}) {
            // EXPLAIN's columns: id, select_type, table, type, possible_keys, key, ...
            QStringList plan;
            for (const QStringList &row :
                 testdb::rows(QStringLiteral("EXPLAIN ") + s.sql, s.values))
                plan << row.value(2) + QLatin1Char(':') + row.value(5);
            QVERIFY2(plan.contains(QStringLiteral("data_barang_order:idx_order_tanggal")),
                     qPrintable(plan.join(' ')));
            // Only statements that read the lines table must use its order index.
            if (s.sql.contains(QStringLiteral("data_barang_order_list")))
                QVERIFY2(plan.contains(QStringLiteral("data_barang_order_list:idx_list_order")),
                         qPrintable(plan.join(' ')));
        }
    }
};

// Runs the fixture under a QApplication, which the windows need.
QTEST_MAIN(TestOrders)
#include "tst_orders.moc"
