// The small bar chart of report pages.
#include "BarChart.h"

#include "platform/Format.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Sizes in points.
constexpr qreal kCaptionPoints = 7;
// kLabelPoints is used for the scale numbers, the values above the bars and the labels under them;
// every size here is multiplied by the points-to-device factor k before drawing.
constexpr qreal kLabelPoints = 5.5;
// The strip left of the plot that holds the scale numbers; paint moves the plot's left edge right
// by kScaleWidth * k.
constexpr qreal kScaleWidth = 16;

// The font is built by name for each paint; hinting is turned off so that the text follows the
// fractional point sizes.
QFont chartFont(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// 1, 2, 2.5 or 5 times a power of ten: the step between the scale's lines for about four lines.
double niceStep(double top)
{
    // Needs top > 0, or log10 has no finite result; scaleTop never passes 0 or less. Example: top
    // 100 gives rough 25 and power 10; 1×10 and 2×10 fall short, so 2.5×10 = 25 is returned. With
    // top 37, rough is 9.25 and power is 1; all four multiples fall short, so 10 is returned.
    const double rough = top / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= rough) return m * power;
    }
    return 10 * power;
}

// Rounds to two decimals before printing, so a scale value built up by repeated float additions
// does not print a long tail.
QString numberText(double v) { return floatToStr(std::round(v * 100) / 100); }

} // namespace

bool BarChart::isEmpty() const
{
    // Negative and zero values count as nothing, and an empty list is empty too.
    return std::none_of(values.begin(), values.end(), [](double v) { return v > 0; });
}

double BarChart::scaleTop() const
{
    const double highest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    // Returning 1 when no bar is above 0 means paint never divides by a zero top.
    if (highest <= 0) return 1;
    const double step = niceStep(highest);
    // Example: highest 37 gives step 10 and ceil(3.7) = 4, so the top is 40. With highest 40, the
    // 1e-9 keeps a rounding error just above 4 from lifting the top to 50.
    return std::ceil(highest / step - 1e-9) * step;
}

void BarChart::paint(QPainter& p, const QRectF& target, qreal k) const
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFont captionFont = chartFont(kCaptionPoints, true);
    const QFont labelFont = chartFont(kLabelPoints);
    // Both metrics are taken on the painter's device, so heights and advances come out in device
    // units, the same units as target.
    const QFontMetricsF captionMetrics(captionFont, p.device());
    const QFontMetricsF labelMetrics(labelFont, p.device());

    // The plot: below the caption, right of the scale, above the labels.
    QRectF plot = target;
    if (!caption.isEmpty()) {
        p.setFont(captionFont);
        p.setPen(Qt::black);
        p.drawText(QPointF(target.left(), target.top() + captionMetrics.ascent()), caption);
        // The caption's height and a 2-point gap are taken off the top of the plot only when a
        // caption is drawn.
        plot.setTop(plot.top() + captionMetrics.height() + 2 * k);
    }
    plot.setTop(plot.top() + labelMetrics.height()); // room for the values above the bars
    plot.setLeft(plot.left() + kScaleWidth * k);
    plot.setBottom(plot.bottom() - labelMetrics.height() - 1 * k);
    // When the target is too small for the caption, labels and scale, nothing more is drawn.
    if (plot.width() <= 0 || plot.height() <= 0) return;

    // The scale: lines at each step, their values at the left.
    const double top = scaleTop();
    const double step = niceStep(top);
    p.setFont(labelFont);
    // The 1e-9 keeps the top line despite float error in v. Example: top 40 and step 10 draw lines
    // at 0, 10, 20, 30 and 40.
    for (double v = 0; v <= top + 1e-9; v += step) {
        const qreal y = plot.bottom() - plot.height() * v / top;
        p.setPen(QPen(v == 0 ? QColor(Qt::black) : QColor(0xD0, 0xD0, 0xD0), 0.5 * k));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        const QString text = numberText(v);
        // The number is right-aligned 2 points left of the plot and lowered by half its ascent, so
        // it sits centred on its line.
        p.drawText(QPointF(plot.left() - 2 * k - labelMetrics.horizontalAdvance(text), y + labelMetrics.ascent() / 2 - 0.5 * k), text);
    }

    // The bars, each with its value above it and its label below.
    const int n = int(labels.size());
    // One slot per label. Values beyond the labels are not drawn, and labels without a value count
    // as 0.
    const qreal slot = n > 0 ? plot.width() / n : plot.width();
    for (int i = 0; i < n; ++i) {
        const double v = i < values.size() ? values[i] : 0;
        const bool mark = i < marked.size() && marked[i];
        const qreal x = plot.left() + i * slot;
        if (v > 0) {
            const qreal h = plot.height() * std::min(v, top) / top;
            // The bar fills the middle 70% of its slot and leaves 15% on each side.
            p.fillRect(QRectF(x + slot * 0.15, plot.bottom() - h, slot * 0.7, h), mark ? markedColour : colour);
            const QString text = numberText(v);
            p.setPen(Qt::black);
            p.drawText(QPointF(x + (slot - labelMetrics.horizontalAdvance(text)) / 2, plot.bottom() - h - labelMetrics.descent() - 0.5 * k),
                       text);
        }
        // A label is drawn even for a zero bar, in the marked colour when its bar is marked.
        p.setPen(mark ? markedColour : QColor(Qt::black));
        const QString& label = labels[i];
        p.drawText(QPointF(x + (slot - labelMetrics.horizontalAdvance(label)) / 2, plot.bottom() + 1 * k + labelMetrics.ascent()), label);
    }

    // The note goes over the scale and labels already drawn, centred in the plot.
    if (isEmpty() && !emptyNote.isEmpty()) {
        p.setFont(captionFont);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawText(plot, Qt::AlignCenter, emptyNote);
    }
}

} // namespace report
