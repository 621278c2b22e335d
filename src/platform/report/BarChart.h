// A small bar chart drawn into a report page as a picture: one bar per label over a value scale,
// marked bars in a colour of their own, each bar's value above it, and a note across the chart
// when there is nothing to show. Cheap to make, so that a report can carry one per group.
#pragma once

#include "Pages.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace report {

class BarChart : public Drawing {
public:
    QString caption;       // above the chart, at the left
    QStringList labels;    // under the bars, one per bar
    QList<double> values;  // the bars' heights; a missing value is 0
    QList<bool> marked;    // bars drawn in the marked colour (weekends)
    QString emptyNote;     // across the chart when no bar has a value above 0
    QColor colour{0x4A, 0x7E, 0xBB};
    QColor markedColour{0xD9, 0x53, 0x4F};

    bool isEmpty() const;
    // The highest line of the scale: a round number at or above the highest bar.
    double scaleTop() const;

    void paint(QPainter& painter, const QRectF& target, qreal pointsToDevice) const override;
};

} // namespace report
