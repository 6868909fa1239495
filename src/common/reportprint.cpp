/*
 * Lays a PrintReport out for one printer and paints it page by page. Constructing ReportPages
 * builds a private Layout. measure reads the printer's page and resolution, derives fonts and
 * spacing, measures every cell text, and sizes the columns and rows. paginate then splits the rows
 * over pages: the furniture goes on every page, the chart on the first, and the totals after the
 * last row. render hands each page to paintPage, which reuses the stored measures. previewReport
 * builds the pages before opening the preview dialog, rebuilds them when the dialog's printer no
 * longer fits them, and renders them on every paint request.
 */
#include "common/reportprint.h"

#include "common/texts.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTextLayout>

#include <algorithm>

namespace common {
namespace {

// Point sizes for cell text and the report title. Padding, rules and gaps are derived from the
// printer resolution in measure, not from these.
constexpr qreal kCellPoints = 8;
constexpr qreal kTitlePoints = 12;

// The texts of a report's page furniture.
QString printedByText(const QString &user, const QDateTime &at) {
    // The date format is fixed. Without a user only the time is printed.
    const QString when = at.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    return user.isEmpty() ? QStringLiteral("Dicetak: ") + when
                          : QStringLiteral("Dicetak oleh: %1, %2").arg(user, when);
}

QString pageText(int page, int count) {
    return QStringLiteral("Halaman %1 dari %2").arg(page).arg(count);
}

// Joins every filter as "label: value", with five spaces between filters. A blank value prints as
// "Semua", so {("Kampus","PUSAT"), ("Gudang"," ")} gives "Kampus: PUSAT     Gudang: Semua".
QString fieldsText(const QList<ReportField> &fields) {
    QStringList parts;
    for (const ReportField &f : fields)
        parts << f.label + QStringLiteral(": ") +
                     (f.value.trimmed().isEmpty() ? QStringLiteral("Semua") : f.value);
    return parts.join(QStringLiteral("     "));
}

// QTextLayout breaks lines at U+2028 only.
QString forLayout(QString text) {
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// Lays text out in lines of at most width, breaking between words where it can and inside
// a word only where the word alone is wider.
int layOut(QTextLayout &layout, qreal width, qreal lineHeight) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // createLine returns an invalid line once the whole text is placed, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines * lineHeight));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

// Measures only: the layout is thrown away. Row and header heights are known from this before
// anything is painted.
int wrappedLines(const QString &text, const QFont &font, const QPaintDevice *device, qreal width,
                 qreal lineHeight) {
    QTextLayout layout(forLayout(text), font, device);
    return layOut(layout, width, lineHeight);
}

void drawWrapped(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                 Qt::Alignment alignment, qreal lineHeight) {
    // Laid out against the painter's device, so the line breaks match those counted by
    // wrappedLines against the printer in measure.
    QTextLayout layout(forLayout(text), font, p.device());
    layOut(layout, box.width(), lineHeight);
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        // Lines are laid out from x = 0, so right alignment shifts each line by its spare width
        // and centring by half of it. In a 100-wide box, a 60-wide line moves 40 to the right or
        // 20 to centre.
        const qreal spare = box.width() - line.naturalTextWidth();
        qreal dx = 0;
        if (alignment & Qt::AlignRight)
            dx = spare;
        else if (alignment & Qt::AlignHCenter)
            dx = spare / 2;
        line.setPosition(QPointF(dx, line.position().y()));
    }
    layout.draw(&p, box.topLeft());
}

} // namespace

// Model rows start at sub-item 1, so list column c (from 1) becomes report column c - 1, and
// rows[r][c - 1] is printed under it. value(c) yields a default Column for an index past the
// model's columns.
void takeList(PrintReport &report, const ReportList &list) {
    report.columns.clear();
    QList<QStringList> rows = list.reportModel()->rows();
    // The spacer (column 0) holds no sub-item; columns 1.. are sub-items 1.. of each row.
    for (int c = 1; c < list.columnCountWithSpacer(); ++c)
        report.columns.append(list.reportModel()->columns().value(c));
    report.rows = std::move(rows);
}

// measure takes the size of the paint rectangle inside these margins as the page, and every
// coordinate in paintPage is measured in that area's device pixels.
void setupReportPrinter(QPrinter &printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

struct ReportPages::Layout {
    PrintReport report;
    QPageLayout pageLayout;
    int resolution = 0;
    QSizeF page;

    QFont font, bold, titleFont;
    qreal ascent = 0, lineHeight = 0, pad = 0, vpad = 0, rule = 0, gap = 0;

    // Printed columns, their row positions and left edges (one more: the right edge).
    QList<Column> columns;
    // For each printed column, its index in report.columns and in each row. Skipped columns leave
    // gaps in these indices.
    QList<int> source;
    QList<qreal> edges;
    // Wrapped line count of each printed column's bold title.
    QList<int> titleLines;
    // Width of every cell's text (rows x columns) and the lines of every row.
    QList<float> widths;
    QList<int> rowLines;

    QString printedBy;
    QString filters;
    // Zero when there are no filters; measure sets it before use.
    int filterLines = 1;
    qreal headerHeight = 0, chartHeight = 0, tableHeadHeight = 0, footerHeight = 0,
          totalsHeight = 0, totalsLabelWidth = 0;

    struct Page {
        int first = 0;
        int end = 0;
        // paintPage draws totals only on a page where this is 0 or more; paginate sets it on at
        // most one page.
        qreal totalsTop = -1; // the last page only
    };
    QList<Page> pages;

    // For example, 2 lines at a lineHeight of 50 with vpad 8 give 116.
    qreal rowHeight(int r) const { return rowLines[r] * lineHeight + 2 * vpad; }
    // Width left for text between a column's padding.
    qreal inner(int c) const { return edges[c + 1] - edges[c] - 2 * pad; }
    // A text as wide as its column fits: the widths come from the same measure, rounded.
    bool fitsLine(qreal width, int c, const QString &t) const {
        // The pad / 4 slack absorbs the rounding from storing widths as float. A text containing a
        // line break always takes the wrapped path.
        return width <= inner(c) + pad / 4 && !t.contains(QLatin1Char('\n'));
    }
    QString text(int r, int c) const { return report.rows[r].value(source[c]); }

    void measure(const QPrinter &printer);
    void paginate();
    void paintPage(QPainter &p, int index) const;
};

// The steps depend on each other. Fonts and spacing come first, then the printed columns, text
// widths, column widths, row line counts, and finally the furniture heights that paginate relies
// on.
void ReportPages::Layout::measure(const QPrinter &printer) {
    const QPaintDevice *device = &printer;
    pageLayout = printer.pageLayout();
    resolution = printer.resolution();
    page = pageLayout.paintRectPixels(resolution).size();

    font = QGuiApplication::font();
    font.setPointSizeF(kCellPoints);
    bold = font;
    bold.setBold(true);
    titleFont = bold;
    titleFont.setPointSizeF(kTitlePoints);
    const QFontMetricsF fm(font, device);
    const QFontMetricsF fmBold(bold, device);
    const QFontMetricsF fmTitle(titleFont, device);
    ascent = fm.ascent();
    lineHeight = fm.height();
    // Device pixels per typographic point. At 600 dpi this is 8.33, giving pad 16.7, vpad 8.3,
    // rule 4.2 and gap 33.3.
    const qreal point = resolution / 72.0;
    pad = 2 * point;
    vpad = 1 * point;
    rule = 0.5 * point;
    gap = 4 * point;

    // Columns as listed; the spacer and hidden columns are not printed.
    for (int c = 0; c < report.columns.size(); ++c) {
        const Column &col = report.columns[c];
        // The spacer and zero-width columns are dropped here, and source keeps each remaining
        // column's original index so text() still reaches the right cell.
        if (col.twips <= 0 || col.title == QLatin1String("0"))
            continue;
        columns.append(col);
        source.append(c);
    }
    const int n = static_cast<int>(columns.size());
    const int rows = static_cast<int>(report.rows.size());

    // What each column needs: its longest text on one line, and at least its longest word
    // (titles wrap between words).
    QHash<QString, float> known;
    const auto advance = [&](const QString &t) {
        auto it = known.constFind(t);
        if (it == known.constEnd())
            it = known.insert(t, static_cast<float>(fm.horizontalAdvance(t)));
        return *it;
    };
    // The size is computed in qsizetype so that rows × columns does not overflow int on long
    // lists.
    widths.resize(qsizetype(rows) * n);
    QList<qreal> need(n, 0);
    QList<qreal> least(n, 0);
    // Both need and least start at the widest bold title word, because titles wrap between words
    // but not inside them.
    for (int c = 0; c < n; ++c)
        for (const QString &word : columns[c].title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            least[c] = need[c] = std::max(need[c], fmBold.horizontalAdvance(word));
    for (int r = 0; r < rows; ++r) {
        const QStringList &row = report.rows[r];
        for (int c = 0; c < n; ++c) {
            const QString t = row.value(source[c]);
            const float w = t.isEmpty() ? 0 : advance(t);
            widths[qsizetype(r) * n + c] = w;
            need[c] = std::max(need[c], qreal(w));
            // A text no wider than the current least cannot contain a wider word, so splitting it
            // is skipped.
            if (w <= least[c])
                continue;
            // A text without spaces cannot wrap between words, so its whole width becomes the
            // column's least.
            if (!t.contains(QLatin1Char(' '))) {
                least[c] = w;
                continue;
            }
            for (const QString &word : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[c] = std::max(least[c], qreal(advance(word)));
        }
    }

    // The design widths scaled to the page; then room moves to the columns whose words do
    // not fit, first from what no column needs, then from columns that can wrap between
    // words; what is left goes to the columns whose texts do not fit on one line.
    qreal design = 0;
    for (const Column &col : columns)
        design += col.twips;
    QList<qreal> width(n);
    for (int c = 0; c < n; ++c) {
        // Design widths in twips are scaled to the page. Widths of 1000, 2000 and 1000 twips on a
        // 4000-pixel page give 1000, 2000 and 1000 pixels, and the sum always equals the page
        // width.
        width[c] = columns[c].twips * page.width() / design;
        need[c] += 2 * pad;
        least[c] += 2 * pad;
    }
    // One redistribution pass. Columns wider than their floor, max(target, keep), give their
    // surplus; columns narrower than target take. Each side moves its share of min(give, take) in
    // proportion, so the total width is unchanged. For example, widths 100 and 100 with targets 40
    // and 150 and keeps 60 and 150: column 0 gives 40, column 1 wants 50, and they end at 60 and
    // 140.
    const auto shift = [&](const QList<qreal> &target, const QList<qreal> &keep) {
        qreal give = 0, take = 0;
        for (int c = 0; c < n; ++c) {
            const qreal floor = std::max(target[c], keep[c]);
            if (width[c] > floor)
                give += width[c] - floor;
            else if (width[c] < target[c])
                take += target[c] - width[c];
        }
        if (give <= 0 || take <= 0)
            return;
        const qreal moved = std::min(give, take);
        for (int c = 0; c < n; ++c) {
            const qreal floor = std::max(target[c], keep[c]);
            if (width[c] > floor)
                width[c] -= (width[c] - floor) * moved / give;
            else if (width[c] < target[c])
                width[c] += (target[c] - width[c]) * moved / take;
        }
    };
    // First pass: toward each column's longest word, taking only what lies above both its word and
    // its one-line needs.
    shift(least, need);
    // Second pass: also takes from columns that are still above their longest word, which makes
    // them wrap between words.
    shift(least, least);
    // Third pass: the room left above each column's one-line need goes to columns whose texts
    // would otherwise wrap.
    shift(need, need);
    // Left edges are running sums of the widths. The last edge equals the page width because the
    // passes conserve the total.
    edges.append(0);
    for (int c = 0; c < n; ++c)
        edges.append(edges.last() + width[c]);

    // Rows: one line unless a text is wider than its column.
    rowLines.fill(1, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < n; ++c) {
            const QString t = text(r, c);
            if (!fitsLine(widths[qsizetype(r) * n + c], c, t))
                rowLines[r] =
                    std::max(rowLines[r], wrappedLines(t, font, device, inner(c), lineHeight));
        }
    titleLines.fill(1, n);
    int headLines = 1;
    for (int c = 0; c < n; ++c) {
        // Every title is laid out, and the tallest title sets the height of the table head on all
        // pages.
        titleLines[c] = wrappedLines(columns[c].title, bold, device, inner(c), lineHeight);
        headLines = std::max(headLines, titleLines[c]);
    }
    tableHeadHeight = headLines * lineHeight + 2 * vpad;

    // Page furniture: title and who printed, the period, the filters; the page number.
    printedBy = printedByText(report.user, report.printedAt);
    filters = fieldsText(report.filters);
    // Filters wrap across the full page width, not inside a column.
    filterLines =
        filters.isEmpty() ? 0 : wrappedLines(filters, font, device, page.width(), lineHeight);
    // The same sequence paintPage draws: title, optional period line, filter lines, gap, rule,
    // gap. Rows start below this on every page.
    headerHeight = fmTitle.height() + (report.period.isEmpty() ? 0 : lineHeight) +
                   filterLines * lineHeight + gap + rule + gap;
    // The chart takes 32% of the page height plus a gap, on the first page only.
    chartHeight = report.chart ? page.height() * 0.32 + gap : 0;
    footerHeight = gap + lineHeight;
    for (const ReportField &t : report.totals)
        totalsLabelWidth =
            std::max(totalsLabelWidth, fmBold.horizontalAdvance(t.label + QStringLiteral(" :")));
    // Totals lines start one gap below the last row.
    totalsHeight = report.totals.isEmpty() ? 0 : gap + report.totals.size() * lineHeight;
}

// Fills pages until the rows are placed and the totals fit. The first page always gets a table
// head, even with no rows, so an empty report still has one page.
void ReportPages::Layout::paginate() {
    const int rows = static_cast<int>(report.rows.size());
    const qreal bottom = page.height() - footerHeight;
    int r = 0;
    for (;;) {
        Page p;
        p.first = r;
        qreal y = headerHeight + (pages.isEmpty() ? chartHeight : 0);
        if (r < rows || pages.isEmpty()) {
            y += tableHeadHeight;
            // A row taller than a whole page still gets one of its own.
            while (r < rows && (y + rowHeight(r) <= bottom || r == p.first)) {
                y += rowHeight(r);
                ++r;
            }
        }
        p.end = r;
        // Totals go on the page with the last row only if they fit above the footer. Otherwise the
        // loop makes a page with no rows, where they start just below the furniture.
        if (r == rows && y + totalsHeight <= bottom) {
            p.totalsTop = y;
            pages.append(p);
            return;
        }
        pages.append(p);
        if (r == rows && p.first == rows)
            return; // nothing fits below the furniture: the totals are not printed twice
    }
}

// Paints in device pixels from the top-left of the paint area, with the positions measure and
// paginate fixed.
void ReportPages::Layout::paintPage(QPainter &p, int index) const {
    const int n = static_cast<int>(columns.size());
    const Page &pg = pages[index];
    const qreal right = page.width();
    p.setPen(Qt::black);

    // Header.
    const QFontMetricsF fmTitle(titleFont, p.device());
    p.setFont(titleFont);
    p.drawText(QPointF(0, fmTitle.ascent()), report.title);
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());
    // The printed-by text is right-aligned on the title's baseline.
    p.drawText(QPointF(right - fm.horizontalAdvance(printedBy), fmTitle.ascent()), printedBy);
    qreal y = fmTitle.height();
    if (!report.period.isEmpty()) {
        p.drawText(QPointF(0, y + ascent), QStringLiteral("Periode: ") + report.period);
        y += lineHeight;
    }
    if (filterLines > 0) {
        drawWrapped(p, QRectF(0, y, right, filterLines * lineHeight), filters, font, Qt::AlignLeft,
                    lineHeight);
        y += filterLines * lineHeight;
    }
    y += gap;
    p.fillRect(QRectF(0, y, right, rule), Qt::black);
    // y is reset to headerHeight so the rows start exactly where paginate counted them, whatever
    // the drawn furniture added up to.
    y = headerHeight;

    if (index == 0 && report.chart) {
        // The chart's area leaves out the gap that chartHeight adds below it.
        paintSalesChart(p, QRectF(0, y, right, chartHeight - gap), *report.chart);
        p.setFont(font);
        p.setPen(Qt::black);
        y += chartHeight;
    }

    // Grid lines are collected while the rows are drawn, then drawn in one call with the rule
    // width.
    QList<QLineF> grid;
    // The same condition as in paginate: a table head on pages with rows, and on the first page in
    // any case.
    if (pg.end > pg.first || index == 0) {
        const qreal tableTop = y;
        p.fillRect(QRectF(0, y, edges[n], tableHeadHeight), QColor(0xe4, 0xe4, 0xe4));
        p.setFont(bold);
        for (int c = 0; c < n; ++c)
            drawWrapped(p, QRectF(edges[c] + pad, y + vpad, inner(c), titleLines[c] * lineHeight),
                        columns[c].title, bold, columns[c].alignment, lineHeight);
        p.setFont(font);
        y += tableHeadHeight;
        grid.append(QLineF(0, tableTop, edges[n], tableTop));
        grid.append(QLineF(0, y, edges[n], y));
        for (int r = pg.first; r < pg.end; ++r) {
            const QStringList &row = report.rows[r];
            // Only a row with more than one line takes the wrapped path, and within it only the
            // cells that do not fit one line. A cell whose wrapped layout still needs one line is
            // drawn straight on the baseline.
            const bool tall = rowLines[r] > 1;
            for (int c = 0; c < n; ++c) {
                const QString &t = row.value(source[c]);
                if (t.isEmpty())
                    continue;
                const qreal w = widths[qsizetype(r) * n + c];
                const Qt::Alignment a = columns[c].alignment;
                if (tall && !fitsLine(w, c, t)) {
                    drawWrapped(
                        p, QRectF(edges[c] + pad, y + vpad, inner(c), rowLines[r] * lineHeight), t,
                        font, a, lineHeight);
                    continue;
                }
                // Placement uses the stored measured width. With edges 100 and 300, pad 10 and
                // width 50: right alignment gives x = 240, centring gives 175.
                qreal x = edges[c] + pad;
                if (a & Qt::AlignRight)
                    x = edges[c + 1] - pad - w;
                else if (a & Qt::AlignHCenter)
                    x = edges[c] + (edges[c + 1] - edges[c] - w) / 2;
                p.drawText(QPointF(x, y + vpad + ascent), t);
            }
            y += rowHeight(r);
            grid.append(QLineF(0, y, edges[n], y));
        }
        for (int c = 0; c <= n; ++c)
            grid.append(QLineF(edges[c], tableTop, edges[c], y));
    }
    if (!grid.isEmpty()) {
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), rule));
        p.drawLines(grid);
        p.setPen(Qt::black);
    }

    // Totals after the last row, labels and amounts in two aligned columns at the right.
    if (pg.totalsTop >= 0 && !report.totals.isEmpty()) {
        p.setFont(bold);
        const QFontMetricsF fmBold(bold, p.device());
        qreal valueWidth = 0;
        for (const ReportField &t : report.totals)
            valueWidth = std::max(valueWidth, fmBold.horizontalAdvance(t.value));
        // The widest value is right-aligned against the page edge minus pad, with the label column
        // pad further left. This puts every label at the same x and every value flush right.
        const qreal labelLeft = right - valueWidth - pad - totalsLabelWidth - pad;
        qreal ty = pg.totalsTop + gap;
        for (const ReportField &t : report.totals) {
            p.drawText(QPointF(labelLeft, ty + ascent), t.label + QStringLiteral(" :"));
            p.drawText(QPointF(right - pad - fmBold.horizontalAdvance(t.value), ty + ascent),
                       t.value);
            ty += lineHeight;
        }
        p.setFont(font);
    }

    // Footer.
    const QString number = pageText(index + 1, static_cast<int>(pages.size()));
    p.drawText(QPointF((right - fm.horizontalAdvance(number)) / 2, page.height() - fm.descent()),
               number);
}

// The user and print time are fixed once, so every page and every later rebuild from this report
// shows the same values. measure must run before paginate, which uses its heights.
ReportPages::ReportPages(const PrintReport &report, const QPrinter &printer)
    : d_(std::make_unique<Layout>()) {
    d_->report = report;
    if (d_->report.user.isEmpty())
        d_->report.user = core::CurrentUser().aliasText();
    if (!d_->report.printedAt.isValid())
        d_->report.printedAt = core::now();
    d_->measure(printer);
    d_->paginate();
}

ReportPages::~ReportPages() = default;

int ReportPages::pageCount() const {
    return static_cast<int>(d_->pages.size());
}

// Every measure is in device pixels, so a different resolution or page layout makes them stale.
bool ReportPages::fits(const QPrinter &printer) const {
    return printer.resolution() == d_->resolution && printer.pageLayout() == d_->pageLayout;
}

// A new page is started only between pages. Progress is called after each page; when it returns
// false, the painter is ended and false is returned.
bool ReportPages::render(QPrinter &printer, const PageProgress &progress) const {
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const int count = pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            printer.newPage();
        d_->paintPage(p, i);
        if (progress && !progress(i + 1, count)) {
            p.end();
            return false;
        }
    }
    return p.end();
}

// An empty report only gets a message. Otherwise the pages are built before the dialog opens, so
// the page count can be used in the question.
void previewReport(const PrintReport &report, QWidget *parent) {
    if (report.rows.isEmpty()) {
        msg::exclamation(text::NoData);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setupReportPrinter(printer);
    printer.setDocName(report.title); // the print job's name and the PDF's title
    std::unique_ptr<ReportPages> pages;
    {
        core::BusyCursor busy;
        pages = std::make_unique<ReportPages>(report, printer);
    }
    // The threshold is compared with the row count, not the page count.
    const bool large = report.rows.size() > kAskAboveRows;
    const QString caption = parent ? parent->window()->windowTitle() : QString();
    if (large && !msg::askYesNoDefaultNo(
                     QStringLiteral("Cetak %1 halaman?").arg(pages->pageCount()), caption))
        return;

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // May be null, in which case the preview is simply not frozen during rendering.
    auto *view = dialog.findChild<QPrintPreviewWidget *>();
    bool first = true;
    // Runs on every paint request. The pages are rebuilt when the dialog's printer no longer has
    // the page and resolution they were laid out for. The captured locals live until exec returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *to) {
        if (!pages->fits(*to)) {
            core::BusyCursor busy;
            pages = std::make_unique<ReportPages>(report, *to);
        }
        // Pages for the preview can be abandoned; a job on its way to a printer cannot.
        const bool preview =
            to->paintEngine() && to->paintEngine()->type() == QPaintEngine::Picture;
        bool made = true;
        if (large) {
            // An empty cancel text gives a bar with no cancel button, for real print jobs. Before
            // the dialog is visible, the bar is parented to the caller's widget.
            QProgressDialog bar(QStringLiteral("Membuat halaman..."),
                                preview ? QStringLiteral("Batal") : QString(), 0,
                                pages->pageCount(), dialog.isVisible() ? &dialog : parent);
            bar.setWindowModality(Qt::WindowModal);
            bar.setMinimumDuration(0);
            bar.setValue(0);
            // The preview shows its old pages until the new ones are made: not repainted meanwhile.
            if (view)
                view->setUpdatesEnabled(false);
            made = pages->render(*to, [&bar, preview](int done, int) {
                bar.setValue(done);
                return !preview || !bar.wasCanceled();
            });
            if (view)
                view->setUpdatesEnabled(true);
        } else {
            core::BusyCursor busy;
            made = pages->render(*to);
        }
        // Only a failure on the first paint closes the preview. The reject is queued so it runs
        // after this handler returns. A later cancel leaves the preview showing the pages made so
        // far.
        if (!made && first)
            QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
        first = false;
    });
    dialog.exec();
}

} // namespace common
