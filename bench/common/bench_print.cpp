// Prints a month of orders as the register lists them (9,000 rows, 9 columns): lays the pages
// out, renders them to a PDF file and makes them for the print preview, and prints the times.
// Each must stay within 3 s.
#include "common/amount.h"
#include "common/reportprint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Row count for every timed step; the report's "Jumlah Data" total prints this same number.
constexpr int kRows = 9000;
// One shared bound for two checks: layout plus PDF together, and the preview alone. Overrunning
// either makes main return 1.
constexpr qint64 kLimitMs = 3000;

// Builds the report in memory with no database. Every cell is derived from the row index r, so
// each run lays out identical text and the timings stay comparable between runs.
common::PrintReport monthOfOrders() {
    common::PrintReport report;
    report.title = QStringLiteral("DAFTAR PESANAN (ORDER LIST)");
    report.period = QStringLiteral("01/12/2026 s/d 31/12/2026");
    // One filter has an empty value, so the header layout also meets a blank entry.
    report.filters = {{QStringLiteral("Kampus"), QStringLiteral("PUSAT")},
                      {QStringLiteral("Waktu"), QString()},
                      {QStringLiteral("Jenis List"), QStringLiteral("Rekap")}};
    report.user = QStringLiteral("admin");
    report.printedAt = QDateTime(QDate(2026, 12, 31), QTime(17, 0));
    // Nine columns whose widths sum to 13,600, with mixed alignments.
    report.columns = {{"ID", 1800, common::Centre},       {"Tanggal", 1000, common::Centre},
                      {"Rekening", 1500, common::Centre}, {"Nama", 2500, common::Left},
                      {"Kelas", 1000, common::Centre},    {"Harga", 1000, common::Right},
                      {"Waktu", 1500, common::Left},      {"Kampus", 1500, common::Left},
                      {"RegDate", 1800, common::Left}};
    const QStringList names{"BUDI SANTOSO",           "SITI AMINAH", "AHMAD FAUZI", "umum",
                            "MUHAMMAD RIZKI PRATAMA", "NUR HALIZA"};
    const QStringList timeSlots{"SARAPAN", "MAKAN SIANG", "MAKAN MALAM"};
    db::Money total = 0;
    report.rows.reserve(kRows);
    // Cycles of different lengths (31 days, 12 hours, 60 minutes, 17 prices, 6 names, 3 slots)
    // vary the row text. For example, r = 40 gives 10 December at 11:40:40 and price 5000 + 6 *
    // 1500 = 14000.
    for (int r = 0; r < kRows; ++r) {
        const QDate day(2026, 12, 1 + r % 31);
        const QTime time(7 + r % 12, r % 60, (r * 7) % 60);
        const db::Money price = 5000 + (r % 17) * 1500;
        total += price;
        // The ID joins yyMMdd, HHmmss and (r * 37) % 900000 + 100000 in six digits; r = 40 gives
        // ODR261210114040 then 101480. Every fourth row (r % 4 == 0) gets "umum" as account. The
        // class is 7 + r % 6 plus a letter from A to C, so r = 40 gives 11B.
        report.rows.append(
            {QStringLiteral("ODR%1%2").arg(day.toString(QStringLiteral("yyMMdd")),
                                           time.toString(QStringLiteral("HHmmss"))) +
                 QStringLiteral("%1").arg(100000 + r * 37 % 900000, 6, 10, QLatin1Char('0')),
             day.toString(Qt::ISODate),
             r % 4 ? QStringLiteral("%1").arg(1000000000 + r, 10, 10, QLatin1Char('0'))
                   : QStringLiteral("umum"),
             names[r % names.size()],
             QStringLiteral("%1%2").arg(7 + r % 6).arg(QChar(u'A' + r % 3)),
             common::formatAmount(price), timeSlots[r % timeSlots.size()], QStringLiteral("PUSAT"),
             day.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(Qt::ISODate)});
    }
    // The row count goes through the same amount formatter as the money total, so both totals
    // print alike.
    report.totals = {{QStringLiteral("Jumlah Data"), common::formatAmount(db::Money(kRows))},
                     {QStringLiteral("Total Rp"), common::formatAmount(total)}};
    return report;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The PDF is written inside this directory, which is removed with its contents when main
    // returns.
    QTemporaryDir dir;
    const common::PrintReport report = monthOfOrders();

    QPrinter printer(QPrinter::HighResolution);
    common::setupReportPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("register.pdf")));

    QElapsedTimer layout;
    layout.start();
    // Layout happens in the ReportPages constructor, so this timer measures pagination alone.
    // render afterwards only draws the pages already laid out.
    common::ReportPages pages(report, printer);
    const qint64 layoutMs = layout.elapsed();

    QElapsedTimer pdf;
    pdf.start();
    const bool rendered = pages.render(printer);
    const qint64 pdfMs = pdf.elapsed();
    // Read after render has written the file; the size is only printed, never checked.
    const qint64 pdfBytes = QFileInfo(printer.outputFileName()).size();

    // The preview: the dialog's widget makes its pages through the same call.
    QPrinter previewPrinter(QPrinter::HighResolution);
    common::setupReportPrinter(previewPrinter);
    // The widget asks for pages through paintRequested, passing its own printer. The handler
    // builds a fresh ReportPages each time, so previewMs covers layout and drawing again rather
    // than reusing pages.
    QPrintPreviewWidget preview(&previewPrinter);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                     [&](QPrinter *to) { common::ReportPages(report, *to).render(*to); });
    QElapsedTimer made;
    made.start();
    preview.updatePreview();
    const qint64 previewMs = made.elapsed();

    QTextStream(stdout) << "report print: " << kRows << " rows x " << report.columns.size()
                        << " columns, " << pages.pageCount() << " pages; laid out in " << layoutMs
                        << " ms, PDF rendered in " << pdfMs << " ms (" << pdfBytes / 1024
                        << " KiB), layout + PDF " << layoutMs + pdfMs
                        << " ms; preview laid out and made in " << previewMs << " ms ("
                        << preview.pageCount() << " pages); limit " << kLimitMs << " ms\n";
    // The page counts must agree because both printers had the same setup applied to the same
    // report.
    const bool ok = rendered && preview.pageCount() == pages.pageCount() &&
                    layoutMs + pdfMs <= kLimitMs && previewMs <= kLimitMs;
    return ok ? 0 : 1;
}
