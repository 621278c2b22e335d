// Built report pages: positioned text runs, shaded boxes and rules, in points (1/72 inch) from
// the paper's top left corner. Built once, then read by tests or painted onto any device.
#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

namespace report {

// A font of the report; text runs refer to it by index into Document::fonts.
struct FontSpec {
    QString family;
    qreal size = 9; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// One line of text: drawn from its baseline origin; cell is the item's box it belongs to.
struct TextRun {
    QPointF origin;
    qreal width = 0;   // measured advance of the text
    QString text;
    int font = 0;
    QRectF cell;
    QString item;      // the item's name, when the definition gave one
};

struct Box {
    QRectF rect;
    QColor fill;
};

struct Rule {
    QLineF line;
    QColor colour;
    qreal width = 0.5;
    Qt::PenStyle style = Qt::SolidLine;
};

// What a picture shows: it paints itself into a rectangle of the device it is printed on. The
// painter is not scaled, so that fonts given in points come out in points: `pointsToDevice` is the
// device's pixels per point, for pens and sizes given in points.
class Drawing {
public:
    virtual ~Drawing() = default;
    virtual void paint(QPainter& painter, const QRectF& target, qreal pointsToDevice) const = 0;
};

struct Picture {
    QRectF rect;                            // points, like the text runs
    std::shared_ptr<const Drawing> drawing; // shared by copies of the page
    QString item;                           // the item's name, when the definition gave one
};

struct Page {
    QList<Box> boxes;     // painted first
    QList<Picture> pictures; // over the shading, under text and rules
    QList<TextRun> texts;
    QList<Rule> rules;    // painted last, over shading and text

    // Texts of the runs top to bottom, left to right within a line (for tests and look-ups).
    QStringList lines() const;
};

struct Document {
    QSizeF pageSize;        // points
    bool landscape = false;
    QString title;
    QList<FontSpec> fonts;
    QList<Page> pages;
};

} // namespace report
