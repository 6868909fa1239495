#pragma once

#include "common/reportlist.h"
#include "common/saleschart.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Printing what a window lists: A4 landscape pages with the window's title, period, filters,
// who printed and when on every page, the columns as listed (scaled to the page width, long
// texts wrapped inside their column), the window's totals after the last row, an optional
// chart on the first page and "Halaman n dari m" at the foot of every page.
namespace common {

// A label and its value as printed ("Kampus", "PUSAT"; "Total Rp", "1.250.000").
struct ReportField {
    QString label;
    QString value;
};

struct PrintReport {
    QString title;  // the window's title label
    QString period; // e.g. "01/12/2026 s/d 31/12/2026"
    QList<ReportField> filters;
    QString user;        // who prints; the current user's alias when empty
    QDateTime printedAt; // when; the workstation clock when invalid
    // The list's columns without the spacer "0"; rows[r][c] is printed under columns[c], as
    // the list shows it (sub-item c + 1). Columns of width 0 are left out like the spacer.
    QList<Column> columns;
    QList<QStringList> rows;
    QList<ReportField> totals;
    std::optional<ChartData> chart; // drawn on the first page, above the list
};

// Copies what the list shows: its columns without the spacer, and its rows.
void takeList(PrintReport &report, const ReportList &list);

// Above this many rows the program asks "Cetak n halaman?" and shows the pages being made.
inline constexpr int kAskAboveRows = 2000;

// A4 landscape, 10 mm margins.
void setupReportPrinter(QPrinter &printer);

// Told after each page made (pages done, pages in all); returning false stops.
using PageProgress = std::function<bool(int done, int total)>;

// A report laid out for one printer's page and resolution: the page count is known before a
// page is painted.
class ReportPages {
public:
    ReportPages(const PrintReport &report, const QPrinter &printer);
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    int pageCount() const;
    // True when printer still has the page and resolution this was laid out for.
    bool fits(const QPrinter &printer) const;
    // Paints every page; false when progress stopped it (the pages so far stay painted) or
    // the printer could not be started.
    bool render(QPrinter &printer, const PageProgress &progress = {}) const;

private:
    struct Layout;
    std::unique_ptr<Layout> d_;
};

// CETAK: the print preview of the report, from which the user prints on any printer or saves
// a PDF. "Tidak ada data!" for a report without rows. Above kAskAboveRows rows it asks
// "Cetak n halaman?" (default "Tidak") first, then makes the pages with a progress bar that
// can be cancelled (cancelling closes the preview).
void previewReport(const PrintReport &report, QWidget *parent = nullptr);

} // namespace common
