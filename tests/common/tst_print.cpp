// Printing a list and the Qt texts around it, on a workstation whose language is English
// (CTest runs this under LANG=en_US.UTF-8): the report's pages read back from the PDF with
// pdftotext, the chart's pixels, and the Indonesian texts of the toolkit's own dialogs.
#include "app/formats.h"
#include "common/amount.h"
#include "common/listexport.h"
#include "common/reportlist.h"
#include "common/reportprint.h"
#include "common/saleschart.h"
#include "common/uiseams.h"
#include "core/messages.h"
#include "support/testdb.h"
#include "support/testwidgets.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// What pdftotext reads from a PDF: its text, or its words with their boxes (in points).
QString pdfText(const QString &path, const QStringList &options = {}) {
    // Runs pdftotext with "-" as the output file, so the text arrives on standard output and no
    // file is written; the options, such as "-bbox" or a page range, come before the path.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")});
    // A timeout or a non-zero exit is only logged. The caller still gets whatever output was read,
    // often empty, so the failure shows up later in the callers' contains() checks.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("pdftotext failed: %s", p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line. It returns -1 when the line is missing, for
// example when the tool fails, and -1 never equals a real count.
int pdfPages(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One word as pdftotext -bbox reports it: its text, its box from the xMin/yMin corner to the
// xMax/yMax corner, and its page.
struct Word {
    QString text;
    QRectF box;
    // Counted from 1, from the page tags seen before the word.
    int page;
};

// Walks the -bbox output with one pattern that matches either a page tag or a word tag, in
// document order, so each word gets the number of the page tag before it. *pageSize is overwritten
// at each page and ends up holding the last page's size. It must point somewhere whenever the PDF
// has a page.
QList<Word> pdfWords(const QString &path, QSizeF *pageSize) {
    const QString html = pdfText(path, {QStringLiteral("-bbox")});
    QList<Word> words;
    int page = 0;
    // Groups 1 and 2 hold a page tag's width and height; groups 3 to 6 hold a word's corners and
    // group 7 its text. The text stops at '<', so XML entities arrive still escaped.
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Only a page tag fills group 1, so a non-empty group 1 separates pages from words.
        if (!m.captured(1).isEmpty()) {
            ++page;
            *pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        QString text = m.captured(7);
        // Only "&amp;" is turned back into "&"; any other entity is kept as written.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The box is built from its two opposite corners, (xMin, yMin) and (xMax, yMax).
        words.append({text,
                      QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                      page});
    }
    return words;
}

// A register-like report: orders of several days, codes that must not wrap.
common::PrintReport registerReport(int rows) {
    // The empty "Waktu" filter value is deliberate: reportToPdf expects it to be printed as
    // "Waktu: Semua".
    common::PrintReport report;
    report.title = "DAFTAR PESANAN (ORDER LIST)";
    report.period = "01/12/2026 s/d 03/12/2026";
    report.filters = {{"Kampus", "PUSAT"}, {"Waktu", ""}, {"Jenis List", "Rekap"}};
    report.user = "kasir";
    report.printedAt = QDateTime(QDate(2026, 12, 3), QTime(16, 45));
    // Ten columns, one for each cell of the rows built below, each with its own width and
    // alignment.
    report.columns = {{"ID", 1800, common::Centre},       {"Tanggal", 1000, common::Centre},
                      {"Rekening", 1500, common::Centre}, {"Nama", 2500, common::Left},
                      {"Kelas", 1000, common::Centre},    {"Harga", 1000, common::Right},
                      {"Waktu", 1500, common::Left},      {"Kampus", 1500, common::Left},
                      {"RegDate", 1800, common::Left},    {"Status", 1000, common::Left}};
    db::Money total = 0;
    for (int r = 0; r < rows; ++r) {
        // Prices rise by 1,000 per row: row 0 costs 1,250,000 and row 149 costs 1,399,000. For 150
        // rows the total is 150 × 1,250,000 + 1,000 × (149 × 150 / 2) = 198,675,000.
        const db::Money price = 1250000 + r * 1000;
        total += price;
        // The code is "ODR2612", then the day 01–03, then "091500", then the row index padded to
        // six digits. Row 4, for example, gives ODR261202091500000004. The row index makes every
        // code unique, so each row can be found in the PDF by its code alone. The date column uses
        // the same day.
        report.rows.append({QString("ODR2612%1091500%2")
                                .arg(1 + r % 3, 2, 10, QChar('0'))
                                .arg(r, 6, 10, QChar('0')),
                            QString("2026-12-%1").arg(1 + r % 3, 2, 10, QChar('0')), "umum",
                            "BUDI SANTOSO", "7A", common::formatAmount(price), "MAKAN SIANG",
                            "PUSAT", "2026-12-01 09:15:00", "AKTIF"});
    }
    // The row count and the sum of the prices, both as text; "Total Rp" is the second entry, which
    // reportToPdf reads as totals[1].
    report.totals = {{"Jumlah Data", QString::number(rows)},
                     {"Total Rp", common::formatAmount(total)}};
    return report;
}

// The report's printer setup runs first, so the PDF format and the file name set after it are the
// ones in effect. The pointer is returned only for convenience.
QPrinter *pdfPrinter(QPrinter &printer, const QString &path) {
    common::setupReportPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return &printer;
}

// Collects the text, or the tooltip when tips is true, of each toolbar action. Separators and
// actions without text are skipped, so an action that has a tooltip but no text is never
// collected.
QStringList texts(const QList<QAction *> &actions, bool tips) {
    QStringList out;
    for (QAction *a : actions)
        if (!a->isSeparator() && !a->text().isEmpty())
            out << (tips ? a->toolTip() : a->text());
    return out;
}

// Counts the pixels of one colour per image column.
QList<int> columnCounts(const QImage &image, const QColor &colour, int fromY) {
    // Colours are compared exactly, so anti-aliased edge pixels in blended shades are not counted.
    // Rows above fromY are skipped, which keeps the legend's swatches out of the counts.
    QList<int> counts(image.width(), 0);
    for (int y = fromY; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++counts[x];
    return counts;
}

// The tallest run of the colour in each group of touching columns, left to right.
QList<int> barHeights(const QList<int> &counts) {
    // Each run of non-zero columns becomes one bar, measured by its tallest column. For example,
    // counts {0,3,5,0,2} give bars {5,2}.
    QList<int> bars;
    int tallest = 0;
    // The loop goes one step past the end and treats that position as an empty column, so a bar
    // touching the right edge is still recorded.
    for (int x = 0; x <= counts.size(); ++x) {
        const int c = x < counts.size() ? counts[x] : 0;
        if (c > 0) {
            tallest = std::max(tallest, c);
        } else if (tallest > 0) {
            bars << tallest;
            tallest = 0;
        }
    }
    return bars;
}

} // namespace

// QtTest runs initTestCase and then each private slot in the order declared. Every PDF goes into
// the one temporary directory dir.
class tst_print : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The whole run stops if the temporary directory could not be made or the system language
        // is not English, because later checks depend on English number grouping.
        QVERIFY(dir.isValid());
        // The workstation speaks English; the program's words must not.
        QCOMPARE(QLocale::system().language(), QLocale::English);
        // Called once, before any test slot runs.
        common::installUiSeams();
    }

    // Message boxes, dates and amounts under an English workstation: the words Indonesian,
    // the grouping the workstation's.
    void indonesianWordsEnglishNumbers() {
        // The captions of both message boxes are gathered here.
        QStringList captions;
        // Runs from a zero-length timer, so it fires inside the modal box's own event loop. It
        // records every button caption, then clicks No if there is one, otherwise Cancel. If no
        // message box is active it does nothing, and the caption comparison then fails.
        auto readAndClose = [&captions] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                captions << b->text();
            QAbstractButton *no = box->button(QMessageBox::No);
            (no ? no : box->button(QMessageBox::Cancel))->click();
        };
        // The timer must be queued before the blocking call; otherwise nothing would close the
        // box.
        QTimer::singleShot(0, readAndClose);
        // Clicking "Tidak" makes the question return false.
        QVERIFY(!msg::askYesNoDefaultNo("Lanjut?", "CAFE"));
        QTimer::singleShot(0, readAndClose);
        msg::show(msg::Icon::Question, "CAFE", "Lanjut?", msg::Buttons::OkCancel);
        // Sorted so that the order of the buttons on screen does not matter. The expected four are
        // Ya and Tidak from the question, and OK and Batal from the OK/Cancel box.
        captions.sort();
        QCOMPARE(captions, (QStringList{"Batal", "OK", "Tidak", "Ya"}));

        // Day and month names are Indonesian even though the workstation is English.
        QCOMPARE(app::longDateText(QDate(2026, 12, 11)), QStringLiteral("Jumat, 11 Desember 2026"));
        // The grouping comes from the English workstation: 1234567 is shown as 1,234,567, and
        // parseMoney reads "1,500" back as 1500.
        QCOMPARE(common::formatAmount(db::Money(1234567)), QStringLiteral("1,234,567"));
        QCOMPARE(common::parseMoney("1,500"), db::Money(1500));

        // The calendar's own locale supplies Indonesian month and day names, not the system's
        // English ones.
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 8, 17));
        calendar.show();
        QCOMPARE(calendar.findChild<QToolButton *>("qt_calendar_monthbutton")->text(),
                 QStringLiteral("Agustus"));
        QCOMPARE(calendar.locale().standaloneMonthName(12), QStringLiteral("Desember"));
        // QLocale numbers the days from 1 for Monday, so day 5 is Friday, "Jum".
        QCOMPARE(calendar.locale().dayName(5, QLocale::ShortFormat), QStringLiteral("Jum"));
    }

    // The group editor's save dialog is the toolkit's own and reads Indonesian.
    void saveDialogIndonesian() {
        // A zero-width first column named "0" stands in front of the real one, as in the lists the
        // program's windows hand over.
        common::ReportList list;
        list.setColumns({{"0", 0, common::Left}, {"Kode", 700, common::Left}});
        list.setRows({{"G01"}});
        common::setSaveFileDialog({});
        QStringList seen;
        // Checks the next modal dialog. It must be Qt's own widget dialog, since only such a
        // dialog has the labels, buttons and header texts gathered below.
        onNextModal([&seen](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            QVERIFY(dialog);
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog) ||
                    QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
            for (QLabel *l : dialog->findChildren<QLabel *>())
                seen << l->text();
            for (QAbstractButton *b :
                 dialog->findChildren<QDialogButtonBox *>().value(0)->buttons())
                seen << b->text();
            for (QToolButton *b : dialog->findChildren<QToolButton *>())
                seen << b->toolTip();
            // If the file view named "treeView" is missing, the loop adds nothing, and the
            // header-name checks below fail.
            auto *tree = dialog->findChild<QAbstractItemView *>("treeView");
            for (int c = 0; tree && c < tree->model()->columnCount(); ++c)
                seen << tree->model()->headerData(c, Qt::Horizontal).toString();
        });
        MessageRecorder messages;
        common::exportButtonToXls(&list);
        QVERIFY(messages.entries.isEmpty()); // cancelled: nothing written, nothing said
        // The '&' marks a keyboard mnemonic, so each text must match exactly, ampersand included.
        for (const char *indonesian :
             {"Lihat di:", "&Nama file:", "Jenis file:", "&Simpan", "Batal", "Kembali",
              "Folder Induk", "Buat Folder Baru", "Nama", "Ukuran", "Jenis", "Tanggal Diubah"})
            QVERIFY2(seen.contains(indonesian), indonesian);
        // None of the English texts may appear anywhere in the dialog.
        for (const char *english : {"Look in:", "File &name:", "&Save", "Cancel", "Back", "Name"})
            QVERIFY2(!seen.contains(english), english);
    }

    // The print dialog offered from the preview.
    void printDialogIndonesian() {
        // The dialog is shown rather than executed, so no modal loop blocks the test. Its child
        // widgets can be read straight away.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.show();
        QStringList seen{dialog.windowTitle()};
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
            seen << b->text();
        for (QLabel *l : dialog.findChildren<QLabel *>())
            seen << l->text();
        for (QComboBox *c : dialog.findChildren<QComboBox *>())
            for (int i = 0; i < c->count(); ++i)
                seen << c->itemText(i);
        // Both "Cetak" and "&Cetak" are required, since the title and a button each carry the
        // word.
        for (const char *indonesian :
             {"Cetak", "&Cetak", "Batal", "&Nama:", "Cetak ke File (PDF)", "Salinan:"})
            QVERIFY2(seen.contains(indonesian), indonesian);
        for (const char *english : {"Print", "&Print", "Cancel", "Print to File (PDF)"})
            QVERIFY2(!seen.contains(english), english);
    }

    // Title, period, filters, who and when, every row's code, the totals and the page numbers,
    // read back from the PDF; the same page count as the layout told beforehand.
    void reportToPdf() {
        // 150 rows are expected to need at least three pages.
        const common::PrintReport report = registerReport(150);
        QPrinter printer(QPrinter::HighResolution);
        const QString path = dir.filePath("register.pdf");
        pdfPrinter(printer, path);
        // The page count is computed from the layout before rendering. After rendering it is
        // compared with what pdfinfo reads from the file.
        common::ReportPages pages(report, printer);
        const int m = pages.pageCount();
        // On failure the message shows the actual page count.
        QVERIFY2(m >= 3, qPrintable(QString::number(m)));
        QVERIFY(pages.render(printer));
        QCOMPARE(pdfPages(path), m);

        const QString text = pdfText(path);
        for (const char *fixed :
             {"DAFTAR PESANAN (ORDER LIST)", "Periode: 01/12/2026 s/d 03/12/2026", "Kampus: PUSAT",
              "Waktu: Semua", "Jenis List: Rekap", "Dicetak oleh: kasir, 03-12-2026 16:45",
              "Jumlah Data :", "Total Rp :"})
            QVERIFY2(text.contains(fixed), fixed);
        // Every page carries the title and its number.
        QCOMPARE(text.count("DAFTAR PESANAN (ORDER LIST)"), m);
        // Every page's "Halaman n dari m" must be present.
        for (int n = 1; n <= m; ++n)
            QVERIFY(text.contains(QString("Halaman %1 dari %2").arg(n).arg(m)));
        // The trailing space keeps the check from matching a larger number that merely starts with
        // m+1. For example, with m = 3, "Halaman 4 " cannot match "Halaman 40".
        QVERIFY(!text.contains(QString("Halaman %1 ").arg(m + 1)));
        // Each code is unique, so finding every code shows that no row was lost between pages.
        for (const QStringList &row : report.rows)
            QVERIFY2(text.contains(row[0]), qPrintable(row[0]));
        // For 150 rows this is "198,675,000", the comma-grouped sum.
        QVERIFY(text.contains(report.totals[1].value));
        QVERIFY(report.totals[1].value.contains(',')); // the workstation's grouping
        // The first row's price, "1,250,000".
        QVERIFY(text.contains(common::formatAmount(db::Money(1250000))));
        // The totals follow the last row.
        const QString lastCode = report.rows.last()[0];
        // In the extracted text, the last "Total Rp" must come after the last row's code.
        QVERIFY(text.lastIndexOf("Total Rp") > text.lastIndexOf(lastCode));

        // A window hands its list over as shown: the spacer left out, sub-items in place.
        common::ReportList list;
        // The list gets an extra leading zero-width column "0" that the rows have no cell for.
        // takeList must drop it and still return the same columns and rows.
        list.setColumns(QList<common::Column>{{"0", 0, common::Left}} + report.columns);
        list.setRows(report.rows);
        common::PrintReport fromList;
        common::takeList(fromList, list);
        QCOMPARE(fromList.columns.size(), report.columns.size());
        for (int c = 0; c < report.columns.size(); ++c)
            QCOMPARE(fromList.columns[c].title, report.columns[c].title);
        QCOMPARE(fromList.rows, report.rows);

        // The same report with a chart: the chart takes room on the first page only.
        common::PrintReport charted = report;
        // Three days of sales and margins; the third day's margin is negative.
        charted.chart = common::ChartData{
            {"01/12", "02/12", "03/12"}, {1000000, 2000000, 1500000}, {200000, 400000, -100000}};
        QPrinter chartPrinter(QPrinter::HighResolution);
        const QString chartPath = dir.filePath("charted.pdf");
        pdfPrinter(chartPrinter, chartPath);
        common::ReportPages chartPages(charted, chartPrinter);
        // The chart uses room on the first page only, so the count may grow but never fall below
        // the chart-less m.
        QVERIFY(chartPages.pageCount() >= m);
        QVERIFY(chartPages.render(chartPrinter));
        // "-f 1 -l 1" limits the extraction to the first page, where the legend, an axis value
        // (the largest sale, 2,000,000) and a day label must appear.
        const QString chartText = pdfText(chartPath, {"-f", "1", "-l", "1"});
        for (const char *legend : {"Penjualan", "Margin", "2,000,000", "02/12"})
            QVERIFY2(chartText.contains(legend), legend);
        const QString allChartText = pdfText(chartPath);
        // Every row code must still be printed somewhere after the chart.
        for (const QStringList &row : report.rows)
            QVERIFY(allChartText.contains(row[0]));
    }

    // A list much wider than the page: every column is printed inside the page, titles and
    // cell texts whole (long ones wrapped inside their column), no two words overlapping.
    void wideListWraps() {
        common::PrintReport report;
        report.title = "LAPORAN TRANSAKSI CAFE";
        report.period = "01/12/2026 s/d 31/12/2026";
        // About twice the page's width; one column of each four holds several words.
        constexpr int kColumns = 14;
        QStringList words;
        QStringList wrapped; // the words of one long text
        // Widths cycle through 1500, 1900, 2300 and 2700, adding up to 28,600 over the 14 columns,
        // about twice the register report's 14,600. Every third column is right-aligned.
        for (int c = 0; c < kColumns; ++c)
            report.columns.append({QString("Data %1").arg(c), 1500 + 400 * (c % 4),
                                   c % 3 == 0 ? common::Right : common::Left});
        for (int r = 0; r < 12; ++r) {
            QStringList row;
            for (int c = 0; c < kColumns; ++c) {
                // Columns 1, 5, 9 and 13 hold five words each. Every word carries its row and
                // column, as in "kata0x1", so each word in the PDF is unique.
                const QString t =
                    c % 4 == 1
                        ? QString("kata%1x%2 panjang%1x%2 sekali%1x%2 dibungkus%1x%2 rapi%1x%2")
                              .arg(r)
                              .arg(c)
                        : QString("R%1C%2").arg(r).arg(c);
                row << t;
                // Each word is stored on its own, since wrapping spreads a long text over several
                // lines and pdftotext reports words separately.
                words << t.split(' ');
                if (r == 0 && c == 1)
                    wrapped = t.split(' ');
            }
            report.rows << row;
        }
        report.totals = {{"Total Jual", "1,234,567"}};
        QPrinter printer(QPrinter::HighResolution);
        const QString path = dir.filePath("wide.pdf");
        pdfPrinter(printer, path);
        common::ReportPages pages(report, printer);
        QVERIFY(pages.render(printer));

        QSizeF page;
        const QList<Word> found = pdfWords(path, &page);
        QVERIFY(!found.isEmpty());
        QStringList all;
        for (const Word &w : found)
            all << w.text;
        // Each title "Data n" comes out as two words. Each number must appear, and "Data" exactly
        // 14 times, so no title was dropped or repeated.
        for (int c = 0; c < kColumns; ++c)
            QVERIFY2(all.contains(QString::number(c)), qPrintable(QString::number(c)));
        QCOMPARE(all.count("Data"), kColumns);
        for (const QString &w : words)
            QVERIFY2(all.contains(w), qPrintable(w));
        // The long text took several lines of its column.
        QSet<qreal> lines;
        for (const Word &w : found)
            if (wrapped.contains(w.text))
                lines.insert(w.box.top());
        QVERIFY(lines.size() > 1);
        // Inside the printable area (10 mm margins) and never on top of each other.
        const qreal margin = 10 / 25.4 * 72;
        for (const Word &w : found) {
            QVERIFY2(w.box.left() >= margin - 0.5 && w.box.right() <= page.width() - margin + 0.5,
                     qPrintable(w.text));
        }
        // Every pair of words on the same page is compared. Boxes that only touch, sharing less
        // than half a point in either direction, are accepted.
        for (int i = 0; i < found.size(); ++i)
            for (int j = i + 1; j < found.size(); ++j)
                if (found[i].page == found[j].page) {
                    const QRectF overlap = found[i].box.intersected(found[j].box);
                    QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                             qPrintable(found[i].text + " / " + found[j].text));
                }
    }

    // Bars of both series, as tall as their amounts, a negative margin below the axis, and
    // the sums a list's rows give.
    void chartPaints() {
        // grab() paints the widget off screen at this size without showing it.
        common::SalesChart chart;
        chart.resize(640, 320);
        // The ratios checked below come from these amounts: 200,000 is 2 × 100,000, 100,000 is 2 ×
        // 50,000 and 5 × 20,000, and 20,000 is 2 × 10,000. The small tolerances absorb rounding to
        // whole pixels.
        chart.setData(
            {{"01/12", "02/12", "03/12"}, {100000, 200000, 50000}, {20000, 40000, -10000}});
        const QImage image = chart.grab().toImage();
        // Under the legend, which stands one line high at the top.
        const int below = 6 + qCeil(QFontMetricsF(chart.font()).height()) + 2;
        const QList<int> sales = barHeights(columnCounts(image, common::kSalesColour, below));
        const QList<int> margins = barHeights(columnCounts(image, common::kMarginColour, below));
        // Exactly three groups of each colour; this needs each bar to stand apart from the next
        // bar of its series.
        QCOMPARE(sales.size(), 3);
        QCOMPARE(margins.size(), 3);
        QVERIFY(qAbs(sales[1] - 2 * sales[0]) <= 2);
        QVERIFY(qAbs(sales[0] - 2 * sales[2]) <= 2);
        QVERIFY(qAbs(sales[0] - 5 * margins[0]) <= 3);
        QVERIFY(margins[2] > 0 && qAbs(margins[0] - 2 * margins[2]) <= 3);
        // The negative margin hangs below the lowest edge of every sales bar.
        int salesBottom = 0, negativeTop = image.height();
        // Only the right third of the image is scanned, where the third day's bars stand. The
        // lowest sales pixel must lie above the highest pixel of the negative margin bar.
        for (int y = below; y < image.height(); ++y)
            for (int x = image.width() * 2 / 3; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == common::kSalesColour)
                    salesBottom = std::max(salesBottom, y);
                if (image.pixelColor(x, y) == common::kMarginColour)
                    negativeTop = std::min(negativeTop, y);
            }
        QVERIFY(negativeTop > salesBottom);

        // Without data: no bars, only the legend's swatches.
        chart.setData({});
        const QImage empty = chart.grab().toImage();
        QVERIFY(barHeights(columnCounts(empty, common::kSalesColour, below)).isEmpty());
        QVERIFY(!barHeights(columnCounts(empty, common::kSalesColour, 0)).isEmpty());

        // Per day, in date order, from the texts shown; per item in the list's order.
        const QList<QStringList> rows{{"ODR3", "2026-12-02", "Nasi", "1,500", "500"},
                                      {"ODR1", "2026-12-01", "Teh", "2,000", ""},
                                      {"ODR2", "2026-12-02", "Teh", "1,000", "-250"},
                                      {"ODR4", "bukan tanggal", "Kopi", "9,999", "1"}};
        const common::ChartData days = common::chartFromRows(rows, 2, 4, 5, common::ChartKey::Day);
        // The days are sorted by date even though 02/12 comes first in the rows. 02/12 sums to
        // 1,500 + 1,000 = 2,500 in sales and 500 − 250 = 250 in margin.
        QCOMPARE(days.labels, (QStringList{"01/12", "02/12"}));
        QCOMPARE(days.sales, (QList<db::Money>{2000, 2500}));
        QCOMPARE(days.margins, (QList<db::Money>{0, 250}));
        const common::ChartData items =
            common::chartFromRows(rows, 3, 4, 5, common::ChartKey::Item);
        // Items keep their first-seen order. Teh sums to 2,000 + 1,000 = 3,000 and 0 − 250 = −250.
        // Kopi is kept even though its date is unreadable.
        QCOMPARE(items.labels, (QStringList{"Nasi", "Teh", "Kopi"}));
        QCOMPARE(items.sales, (QList<db::Money>{1500, 3000, 9999}));
        QCOMPARE(items.margins, (QList<db::Money>{500, -250, 1}));
    }

    // CETAK: nothing to print; a short list straight to an Indonesian preview of all pages.
    void previewSmall() {
        MessageRecorder messages;
        // An empty report opens no dialog; the only output is the recorded warning.
        QCOMPARE(modalOpenedBy([] { common::previewReport(registerReport(0)); }), QString());
        QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Exclamation);
        messages.clear();

        const common::PrintReport report = registerReport(60);
        QPrinter printer(QPrinter::HighResolution);
        common::setupReportPrinter(printer);
        // The count the preview, its page footer and the PDF printed from it must all match.
        const int expected = common::ReportPages(report, printer).pageCount();
        QStringList actions, tips;
        QString title;
        int shown = -1;
        // From the preview the pages go to the print dialog, which writes them to a PDF
        // file (no printer here: CUPS_SERVER leads nowhere).
        const QString path = dir.filePath("from-preview.pdf");
        QString printTitle;
        // The preview's toolbar texts and tooltips are collected, and its "Cetak" action is
        // triggered. Because poll is a local object, the print dialog has to appear, and be
        // handled by the timer, while trigger() is running.
        onNextModal([&](QDialog *d) {
            QVERIFY(qobject_cast<QPrintPreviewDialog *>(d));
            title = d->windowTitle();
            shown = d->findChild<QPrintPreviewWidget *>()->pageCount();
            QAction *print = nullptr;
            for (QToolBar *bar : d->findChildren<QToolBar *>()) {
                actions << texts(bar->actions(), false);
                tips << texts(bar->actions(), true);
                for (QAction *a : bar->actions())
                    if (a->text() == "Cetak")
                        print = a;
            }
            QVERIFY(print);
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // Polls until the print dialog is the active modal widget, then stops, so only
                // that one dialog is filled in.
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                poll.stop();
                printTitle = dialog->windowTitle();
                auto *printers = dialog->findChild<QComboBox *>("printers");
                // "printers" and "filename" are the object names of the print dialog's child
                // widgets, here used to choose PDF output and set the file path.
                printers->setCurrentIndex(printers->findText("Cetak ke File (PDF)"));
                dialog->findChild<QLineEdit *>("filename")->setText(path);
                // accept is called as a slot by name, closing the dialog as if it were confirmed.
                QMetaObject::invokeMethod(dialog, "accept");
            });
            poll.start();
            print->trigger();
        });
        // Blocks in the preview until the callback above has printed.
        common::previewReport(report);
        QCOMPARE(printTitle, QStringLiteral("Cetak"));
        QCOMPARE(pdfPages(path), expected);
        const QString text = pdfText(path);
        for (const QStringList &row : report.rows)
            QVERIFY2(text.contains(row[0]), qPrintable(row[0]));
        // The last page reads "Halaman n dari n".
        QVERIFY(text.contains(QString("Halaman %1 dari %1").arg(expected)));
        QVERIFY(messages.entries.isEmpty()); // no question for a short list
        QCOMPARE(shown, expected);
        QCOMPARE(title, QStringLiteral("Pratinjau Cetak: DAFTAR PESANAN (ORDER LIST)"));
        for (const char *indonesian :
             {"Halaman berikutnya", "Halaman sebelumnya", "Halaman pertama", "Halaman terakhir",
              "Perbesar", "Perkecil", "Sesuaikan lebar", "Sesuaikan halaman", "Potret", "Lanskap",
              "Cetak", "Pengaturan halaman", "Tampilkan satu halaman"}) {
            QVERIFY2(actions.contains(indonesian), indonesian);
            QVERIFY2(tips.contains(indonesian), indonesian);
        }
        for (const char *english : {"Next page", "Zoom in", "Print", "Page setup", "Landscape"})
            QVERIFY2(!actions.contains(english) && !tips.contains(english), english);
    }

    // Above 2,000 rows: "Cetak n halaman?" first (default "Tidak"); "Tidak" opens nothing,
    // "Ya" makes the pages under a progress bar whose "Batal" closes the preview.
    void previewLarge() {
        // 2,001 rows, one more than the 2,000 that trigger the question first.
        const common::PrintReport report = registerReport(2001);
        QPrinter printer(QPrinter::HighResolution);
        common::setupReportPrinter(printer);
        const int n = common::ReportPages(report, printer).pageCount();

        MessageRecorder messages;
        // The recorded answer "Tidak" makes previewReport return without opening any dialog.
        messages.answers = {msg::Answer::No};
        QCOMPARE(modalOpenedBy([&] { common::previewReport(report); }), QString());
        QCOMPARE(messages.texts(), QStringList{QString("Cetak %1 halaman?").arg(n)});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Question);
        QCOMPARE(messages.entries[0].buttons, msg::Buttons::YesNoDefaultNo);

        messages.clear();
        // This time "Ya" leads to the progress dialog, which the timer below cancels.
        messages.answers = {msg::Answer::Yes};
        int barMaximum = -1, barValue = -1;
        QString barLabel, cancelText;
        QTimer poll;
        poll.setInterval(5);
        // Records the bar only once, the first time it is visible with at least one page made,
        // then cancels it straight away. The last push button found supplies cancelText.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *bar = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (bar && bar->isVisible() && bar->value() > 0 && barMaximum < 0) {
                barMaximum = bar->maximum();
                barValue = bar->value();
                barLabel = bar->labelText();
                for (QPushButton *b : bar->findChildren<QPushButton *>())
                    cancelText = b->text();
                bar->cancel();
            }
        });
        poll.start();
        QElapsedTimer timer;
        timer.start();
        common::previewReport(report);
        poll.stop();
        QCOMPARE(messages.texts(), QStringList{QString("Cetak %1 halaman?").arg(n)});
        QCOMPARE(barMaximum, n);
        QVERIFY(barValue < n); // cancelled before the last page
        QCOMPARE(barLabel, QStringLiteral("Membuat halaman..."));
        QCOMPARE(cancelText, QStringLiteral("Batal"));
        // Cancelling must end the call within 30 s rather than letting it build all n pages.
        QVERIFY(timer.elapsed() < 30000);
    }

private:
    // The temporary directory shared by every PDF written in these tests.
    QTemporaryDir dir;
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
