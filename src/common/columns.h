#pragma once

#include <QList>
#include <QString>
#include <Qt>

// A list's column table, as the feature modules declare it beside the rows they build: title,
// width in twips and alignment, the spacer "0" first. Plain, so that modules include no widget.
namespace common {

struct Column {
    QString title;
    int twips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};
using Columns = QList<Column>;

inline constexpr Qt::Alignment Left = Qt::AlignLeft;
inline constexpr Qt::Alignment Centre = Qt::AlignHCenter;
inline constexpr Qt::Alignment Right = Qt::AlignRight;

} // namespace common
