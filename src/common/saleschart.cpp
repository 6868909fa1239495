/*
 * Sums list rows into chart categories and draws them as paired sales and margin bars.
 * chartFromRows reads each row's key, sales and margin cells by sub-item number, groups rows by
 * item text or by parsed day, and adds up the amounts. paintSalesChart draws a legend, a rounded
 * amount axis, the bars and the category labels into any painter area. It serves both the
 * SalesChart widget's paint event and the first page of a printed report. SalesChart only stores
 * the data and schedules a repaint.
 */
#include "common/saleschart.h"

#include "common/amount.h"
#include "common/listexport.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace common {
namespace {

// Sub-items are 1-based while the row's index 0 holds sub-item 1. Sub 3 of a two-cell row, or sub
// 0, gives an empty text.
QString cell(const QStringList &row, int sub) {
    return sub >= 1 && sub <= row.size() ? row.at(sub - 1) : QString();
}

// Text that does not parse adds nothing. When moneySum gives no value, the sum is pinned at
// ±kMaxMoney, following the sign of the added value.
void add(db::Money &sum, const std::optional<db::Money> &value) {
    if (value)
        sum = moneySum(sum, *value).value_or(*value < 0 ? -kMaxMoney : kMaxMoney);
}

// A step of 1, 2 or 5 times a power of ten that cuts span into about `parts` parts.
double niceStep(double span, int parts) {
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    // Reached when raw lies above 5 times its power, for example raw 700 gives 1000.
    return 10.0 * power;
}

} // namespace

// In Day mode, differently written texts for the same date share one category through the ISO key,
// and rows whose key is not a date are skipped. In Item mode, every distinct trimmed text, the
// empty one included, is a category, kept in first-seen order.
ChartData chartFromRows(const QList<QStringList> &rows, int keySub, int salesSub, int marginSub,
                        ChartKey key) {
    struct Sum {
        QString label;
        QDate day;
        db::Money sales = 0;
        db::Money margin = 0;
    };
    QList<Sum> sums;
    QHash<QString, qsizetype> index;
    // A year's list repeats few day texts and few amounts: each distinct text is read once.
    QHash<QString, qsizetype> seen; // key cell as shown -> its sum; -1 when it is no date
    QHash<QString, std::optional<db::Money>> amounts;
    const auto amount = [&amounts](const QString &text) {
        auto it = amounts.constFind(text);
        if (it == amounts.cend())
            it = amounts.insert(text, parseMoney(text));
        return *it;
    };
    for (const QStringList &row : rows) {
        const QString shown = cell(row, keySub);
        auto known = seen.constFind(shown);
        if (known == seen.cend()) {
            const QString text = shown.trimmed();
            QDate day;
            QString k = text;
            if (key == ChartKey::Day) {
                day = textToDate(text);
                k = day.isValid() ? day.toString(Qt::ISODate) : QString();
            }
            qsizetype at = -1;
            if (key == ChartKey::Item || day.isValid()) {
                auto found = index.constFind(k);
                if (found == index.constEnd()) {
                    found = index.insert(k, sums.size());
                    sums.append(
                        {key == ChartKey::Day ? day.toString(QStringLiteral("dd/MM")) : text, day});
                }
                at = *found;
            }
            known = seen.insert(shown, at);
        }
        if (*known < 0)
            continue;
        Sum &s = sums[*known];
        add(s.sales, amount(cell(row, salesSub)));
        add(s.margin, amount(cell(row, marginSub)));
    }
    // Days are sorted ascending. stable_sort leaves equal days in first-seen order.
    if (key == ChartKey::Day)
        std::stable_sort(sums.begin(), sums.end(),
                         [](const Sum &a, const Sum &b) { return a.day < b.day; });
    ChartData data;
    for (const Sum &s : sums) {
        data.labels.append(s.label);
        data.sales.append(s.sales);
        data.margins.append(s.margin);
    }
    return data;
}

// The painter state is saved and restored, so the caller's pen, font and hints come back
// unchanged.
void paintSalesChart(QPainter &painter, const QRectF &area, const ChartData &data) {
    painter.save();
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // For example, 1200 dpi gives 12.5 device pixels per screen pixel. Without a device, 96 dpi is
    // assumed.
    const qreal px = dpi / 96.0; // one screen pixel on this device
    const QFontMetricsF fm(painter.font(), painter.device());
    const qreal line = fm.height();

    // Legend, top right.
    const QString names[] = {QStringLiteral("Penjualan"), QStringLiteral("Margin")};
    const QColor colours[] = {kSalesColour, kMarginColour};
    const qreal swatch = fm.ascent() * 0.8;
    // The legend is drawn from the right edge leftward, so "Margin" ends at the edge and
    // "Penjualan" sits to its left.
    qreal x = area.right();
    for (int i = 1; i >= 0; --i) {
        x -= fm.horizontalAdvance(names[i]);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, area.top() + fm.ascent()), names[i]);
        x -= swatch + 3 * px;
        painter.fillRect(QRectF(x, area.top() + (line - swatch) / 2, swatch, swatch), colours[i]);
        x -= 12 * px;
    }

    // The amount axis: from the lowest value (or 0) to the highest (or 0), in round steps.
    db::Money lo = 0;
    db::Money hi = 0;
    for (const QList<db::Money> *series : {&data.sales, &data.margins})
        for (const db::Money v : *series) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // With no spread, 1000 is used so a step exists. For hi 1,234,000 and lo 0: the step is
    // 500,000, bottom 0, top 1,500,000, and the ticks are 0, 500k, 1M and 1.5M. The top is at
    // least one step above the bottom, so yOf never divides by zero.
    const double step = niceStep(hi > lo ? static_cast<double>(hi - lo) : 1000.0, 5);
    const double bottomValue = std::floor(static_cast<double>(lo) / step) * step;
    const double topValue =
        std::max(std::ceil(static_cast<double>(hi) / step) * step, bottomValue + step);
    QList<db::Money> ticks;
    // The half-step bound keeps the top tick even when repeated addition lands slightly above
    // topValue.
    for (double v = bottomValue; v <= topValue + step / 2; v += step)
        ticks.append(static_cast<db::Money>(std::llround(v)));
    qreal labelWidth = 0;
    for (const db::Money t : ticks)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(formatAmount(t)));

    // Room is left for tick labels on the left, the legend above and category labels below.
    const QRectF plot(QPointF(area.left() + labelWidth + 6 * px, area.top() + line + 6 * px),
                      QPointF(area.right() - 2 * px, area.bottom() - line - 4 * px));
    // An area too small for a plot keeps just the legend.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    const auto yOf = [&](double v) {
        return plot.bottom() - (v - bottomValue) / (topValue - bottomValue) * plot.height();
    };

    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen grid(QColor(0xd0, 0xd0, 0xd0), px);
    for (const db::Money t : ticks) {
        const qreal y = yOf(static_cast<double>(t));
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        const QString text = formatAmount(t);
        painter.drawText(QPointF(plot.left() - 4 * px - fm.horizontalAdvance(text),
                                 y + fm.ascent() / 2 - fm.descent() / 2),
                         text);
    }

    const int n = data.count();
    if (n > 0) {
        // Each category gets an equal share of the plot width. With group 100 and px 1, the bar is
        // 30 and the gap 3. A category centred at 50 starts its sales bar at 18.5 and its margin
        // bar at 51.5.
        const qreal group = plot.width() / n;
        // A pair of bars per category, centred in its place; a few categories do not make
        // them broad.
        const qreal bar = std::min(group * 0.38, 30 * px);
        const qreal between = std::min(group * 0.04, 3 * px);
        const qreal zero = yOf(0);
        for (int i = 0; i < n; ++i) {
            const qreal left = plot.left() + (i + 0.5) * group - bar - between / 2;
            const db::Money values[] = {data.sales.value(i), data.margins.value(i)};
            for (int s = 0; s < 2; ++s) {
                const qreal barLeft = left + s * (bar + between);
                const qreal y = yOf(static_cast<double>(values[s]));
                // Bars span between the zero line and the value, so negative amounts extend
                // downward.
                painter.fillRect(QRectF(QPointF(barLeft, std::min(y, zero)),
                                        QPointF(barLeft + bar, std::max(y, zero))),
                                 colours[s]);
            }
        }
        // Category labels under the axis; every k-th one where they would overlap.
        qreal widest = 0;
        for (const QString &label : data.labels)
            widest = std::max(widest, fm.horizontalAdvance(label));
        // Only every k-th label is drawn, where k is the number of groups the widest label needs.
        // A widest label of 80 with groups of 20 gives k = 5 and room 96. Each label is elided to
        // that room, which is never narrower than one "M".
        const int every = std::max(1, static_cast<int>(std::ceil((widest + 6 * px) / group)));
        const qreal room = std::max(group * every - 4 * px, fm.horizontalAdvance(QLatin1Char('M')));
        painter.setPen(Qt::black);
        for (int i = 0; i < n; i += every) {
            const QString text = fm.elidedText(data.labels.value(i), Qt::ElideRight, room);
            const qreal centre = plot.left() + (i + 0.5) * group;
            painter.drawText(QPointF(centre - fm.horizontalAdvance(text) / 2,
                                     plot.bottom() + 2 * px + fm.ascent()),
                             text);
        }
    }
    // Drawn after the bars, so the zero line and left axis stay on top of them.
    painter.setPen(QPen(Qt::black, px));
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    painter.restore();
}

SalesChart::SalesChart(QWidget *parent)
    : QWidget(parent) {
    // The widget is filled with the palette's base colour before each paint.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void SalesChart::setData(ChartData data) {
    data_ = std::move(data);
    update();
}

QSize SalesChart::sizeHint() const {
    return {420, 220};
}

QSize SalesChart::minimumSizeHint() const {
    return {200, 120};
}

void SalesChart::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(font());
    // The chart keeps a 6-pixel margin inside the widget.
    paintSalesChart(painter, QRectF(rect()).adjusted(6, 6, -6, -6), data_);
}

} // namespace common
