#pragma once

#include "db/reader.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPainter;
class QRectF;

// Sales and margin side by side, per day of a period or per menu item, drawn with QPainter so
// that the same code paints the window's chart and the printed report's first page.
namespace common {

// One category per label (a day or an item), in the order drawn.
struct ChartData {
    QStringList labels;
    QList<db::Money> sales;
    QList<db::Money> margins;

    int count() const { return static_cast<int>(labels.size()); }
};

// The series' colours, also in the legend.
inline const QColor kSalesColour{0x2f, 0x6f, 0xb6};
inline const QColor kMarginColour{0x3c, 0xa0, 0x4b};

enum class ChartKey { Day, Item };

// Sums what a list shows, per key, for the chart. The sub-items are numbered as the windows
// read them (1 = the first column after the spacer). ChartKey::Day groups by the date in the
// key column (server or locale form), in date order, labelled "dd/MM"; ChartKey::Item by the
// key text, in the list's order. Amounts are read as shown ("#,##0"); an empty or unreadable
// cell adds nothing.
ChartData chartFromRows(const QList<QStringList> &rows, int keySub, int salesSub, int marginSub,
                        ChartKey key);

// Paints the chart into area: legend "Penjualan" and "Margin", the amount axis labelled
// "#,##0", two bars per category. Sizes follow the painter's device resolution.
void paintSalesChart(QPainter &painter, const QRectF &area, const ChartData &data);

class SalesChart : public QWidget {
    Q_OBJECT

public:
    explicit SalesChart(QWidget *parent = nullptr);

    void setData(ChartData data);
    const ChartData &data() const { return data_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartData data_;
};

} // namespace common
