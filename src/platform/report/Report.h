// The banded report engine: a report definition bound to a dataset, built into pages, painted
// onto a PDF file, a printer or the print preview.
//
// A definition names its columns once (millimetres from the left margin) and places every item
// in a column or a run of columns ("A", "B:D"), so that items line up across bands:
//
//     report::Report r;
//     r.setDataset(&query, "t_Report");
//     r.addColumn("A", 60).addColumn("B", 25).addColumn("C", 25);
//     r.reportHeader(10).shade(QColor(0xF4F4F4)).title("A:C").bold().align(Qt::AlignHCenter);
//     r.addGroup("t_Report.fio").header(6).field("A", "fio").bold();
//     r.detail(5).field("B", "kolvo").align(Qt::AlignHCenter);
//     r.group(0).footer(6).expression("C", "sum(summa)").mask("#0.00");
//     r.reportFooter(6).expression("C", "sum(summa)").mask("#0.00");
//     r.pageFooter(6).pageNumber("C", "Стр. %1");
//     r.build();
//     r.preview();
#pragma once

#include "Expression.h"
#include "Pages.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Dataset;
class QPainter;
class QPrinter;

namespace report {

class Report;

enum class Orientation { Portrait, Landscape };

// Sides of a box to rule.
enum Side { NoSides = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, AllSides = 15 };

struct Frame {
    int sides = NoSides;
    Qt::PenStyle style = Qt::SolidLine; // Qt::DotLine for dotted rules
    QColor colour = Qt::black;
    qreal width = 0.5; // points
};

// A horizontal place on the page: millimetres from the left margin.
struct Span {
    qreal x = 0;
    qreal width = 0;
};

enum class ItemKind { Label, Title, Expression, PageNumber, Picture };

// Makes the picture of a row (1-based; 0 in a report without rows); null prints nothing.
using PictureMaker = std::function<std::shared_ptr<const Drawing>(int recNo)>;

// One thing printed in a band. Setters return the item so that a definition can chain them.
class Item {
public:
    Item(ItemKind kind, const Span& span, const FontSpec& font, const QString& text);

    ItemKind kind() const { return kind_; }
    const QString& text() const { return text_; }
    // Label text, expression text, or the page number's format ("%1" the page, "%2" the count).
    Item& text(const QString& text);

    const Span& span() const { return span_; }
    Qt::Alignment align() const { return align_; }
    Item& align(Qt::Alignment a);
    const FontSpec& font() const { return font_; }
    Item& font(const QString& family, qreal size, bool bold = false);
    Item& size(qreal points);
    Item& bold(bool on = true);
    const QString& mask() const { return mask_; }
    Item& mask(const QString& mask); // "#0.00", "#0.000", "#0"
    const QColor& shade() const { return shade_; }
    Item& shade(const QColor& colour);
    const Frame& frame() const { return frame_; }
    Item& frame(int sides, Qt::PenStyle style = Qt::SolidLine, const QColor& colour = Qt::black, qreal width = 0.5);
    // Word-wrapped text makes its band as tall as the text needs; otherwise text that does not fit
    // its column is cut at the column's edge (a number is never cut: it prints in a smaller size).
    bool wrap() const { return wrap_; }
    Item& wrap(bool on);
    // Vertical place within the band in millimetres; a height of 0 reaches the band's bottom.
    qreal top() const { return top_; }
    qreal height() const { return height_; }
    Item& at(qreal topMm, qreal heightMm = 0);
    const QString& name() const { return name_; }
    Item& name(const QString& name); // carried into the text runs, for look-ups

    Expression& expression() { return expr_; }
    const PictureMaker& pictureMaker() const { return picture_; }
    Item& picture(PictureMaker maker);

private:
    ItemKind kind_;
    QString text_;
    Span span_;
    Qt::Alignment align_ = Qt::AlignLeft;
    FontSpec font_;
    QString mask_;
    QColor shade_;
    Frame frame_;
    bool wrap_ = false;
    qreal top_ = 0, height_ = 0;
    QString name_;
    Expression expr_;
    PictureMaker picture_;
};

enum class BandKind { ReportHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter, Child };

// A horizontal strip printed as a whole (never split across pages), with its items and the child
// bands that follow it each time it prints.
class Band {
public:
    Band(Report* report, BandKind kind, qreal heightMm);

    BandKind kind() const { return kind_; }
    qreal height() const { return height_; }
    Band& height(qreal mm);
    const QColor& shade() const { return shade_; }
    Band& shade(const QColor& colour);   // across the whole printable width
    const Frame& frame() const { return frame_; }
    Band& frame(int sides, Qt::PenStyle style = Qt::SolidLine, const QColor& colour = Qt::black, qreal width = 0.5);
    // The font given to items added after this call.
    const FontSpec& font() const { return font_; }
    Band& font(const QString& family, qreal size, bool bold = false);
    Band& fontSize(qreal points);
    // Column header only: printed at the top of every page (default) or on the first page only.
    bool repeated() const { return repeat_; }
    Band& repeatOnEveryPage(bool on);
    // Printed, with its children, only at rows where the expression is true (a number other than
    // 0, a text that is not empty); always when none is given.
    Band& printWhen(const QString& expression);
    Expression& condition() { return condition_; }
    // The band and its children go to a new page together when they do not fit below (and fit
    // on a page), rather than be parted.
    bool keepsTogether() const { return keepTogether_; }
    Band& keepTogether(bool on = true);

    // Items, placed by column names of the report ("A", "A:C") or by millimetres.
    Item& label(const QString& columns, const QString& text);
    Item& label(const Span& span, const QString& text);
    Item& title(const QString& columns); // the report's title
    Item& title(const Span& span);
    Item& field(const QString& columns, const QString& fieldName);
    Item& field(const Span& span, const QString& fieldName);
    Item& expression(const QString& columns, const QString& text);
    Item& expression(const Span& span, const QString& text);
    Item& pageNumber(const QString& columns, const QString& format = QStringLiteral("%1"));
    Item& pageNumber(const Span& span, const QString& format = QStringLiteral("%1"));
    // A picture the maker draws for the row, filling its columns and the band's height (or the
    // place given with at()).
    Item& picture(const QString& columns, PictureMaker maker);
    Item& picture(const Span& span, PictureMaker maker);

    // A band printed right after this one, every time this one prints (a spacer has no items).
    Band& addChild(qreal heightMm);

    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    const std::vector<std::unique_ptr<Band>>& children() const { return children_; }

private:
    Item& add(ItemKind kind, const Span& span, const QString& text);

    Report* report_;
    BandKind kind_;
    qreal height_;
    QColor shade_;
    Frame frame_;
    FontSpec font_;
    bool repeat_ = true;
    bool keepTogether_ = false;
    Expression condition_;
    std::vector<std::unique_ptr<Item>> items_;
    std::vector<std::unique_ptr<Band>> children_;
};

// A group: its header prints before its first row, its footer after its last; a new group starts
// whenever the value of its expression differs from the previous row's.
class Group {
public:
    Group(Report* report, const QString& expression);

    Expression& expression() { return expr_; }
    Band& header(qreal heightMm);
    Band& footer(qreal heightMm);
    Band* headerBand() const { return header_.get(); }
    Band* footerBand() const { return footer_.get(); }

    // Each group after the first starts on a new page; with restartPageNumbers its pages are
    // numbered on their own ("%1 из %2" counts the group's pages), as a document of its own.
    Group& startNewPage(bool restartPageNumbers = false);
    bool newPage() const { return newPage_; }
    bool restartsPageNumbers() const { return restartNumbers_; }
    // The header printed again at the top of each page the group runs on to (column titles).
    Group& repeatHeaderOnNewPage(bool on = true);
    bool repeatsHeader() const { return repeatHeader_; }

private:
    Report* report_;
    Expression expr_;
    std::unique_ptr<Band> header_, footer_;
    bool newPage_ = false, restartNumbers_ = false, repeatHeader_ = false;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The dataset whose rows the report prints; its name is the prefix of "name.field" (the
    // dataset's objectName when none is given). Other datasets are read at their current row.
    void setDataset(Dataset* dataset, const QString& name = QString());
    Dataset* dataset() const { return dataset_; }
    void addDataset(const QString& name, Dataset* dataset);

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // A4, 10 mm margins on every side.
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }
    qreal margin() const { return marginMm_; }
    void setMargin(qreal mm) { marginMm_ = mm; }
    QSizeF paperSize() const; // millimetres, turned for landscape
    qreal printableWidth() const { return paperSize().width() - 2 * marginMm_; }
    // Print one page with the headers and footers even when the dataset has no rows (default).
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }
    // The font of bands created after this call.
    const FontSpec& defaultFont() const { return defaultFont_; }
    void setDefaultFont(const FontSpec& font) { defaultFont_ = font; }

    // Column grid: each column added to the right of the previous one, widths in millimetres.
    Report& addColumn(const QString& name, qreal widthMm);
    Report& addColumnAt(const QString& name, qreal xMm, qreal widthMm);
    // "B" or "B:D" (from B's left edge to D's right edge); throws ReportError for unknown names.
    Span span(const QString& columns) const;

    // Bands; each call creates the band on first use and sets its height.
    Band& reportHeader(qreal heightMm);
    Band& columnHeader(qreal heightMm);
    Group& addGroup(const QString& expression); // outermost first
    Group& group(int level) { return *groups_.at(size_t(level)); }
    int groupCount() const { return int(groups_.size()); }
    Band& detail(qreal heightMm);
    Band& reportFooter(qreal heightMm);
    Band& pageFooter(qreal heightMm);
    Band* reportHeaderBand() const { return reportHeader_.get(); }
    Band* columnHeaderBand() const { return columnHeader_.get(); }
    Band* detailBand() const { return detail_.get(); }
    Band* reportFooterBand() const { return reportFooter_.get(); }
    Band* pageFooterBand() const { return pageFooter_.get(); }

    // Lays out the pages from the dataset's rows as they are now. The dataset's current row is
    // left where it was. Throws ReportError for fields the datasets do not have.
    const Document& build();
    // The pages built last (built now when the report has not been built yet).
    const Document& document();

    // Writes the built pages to a PDF file; needs no window. Throws ReportError when the file
    // cannot be written.
    void renderToPdf(const QString& path);
    // Paints the built pages onto a printer set up by the caller (paper or PDF output).
    void print(QPrinter& printer);
    // Asks for a printer and prints; false when the user cancels.
    bool print();
    // Shows the built pages in the print preview (through the ui seam), maximised, with printing
    // and "Сохранить в PDF".
    void preview();

private:
    friend class Layouter;

    Dataset* dataset_ = nullptr;
    std::vector<DatasetRef> datasets_; // the report's own first
    QString title_;
    Orientation orientation_ = Orientation::Portrait;
    qreal marginMm_ = 10;
    bool printIfEmpty_ = true;
    FontSpec defaultFont_{QStringLiteral("DejaVu Sans"), 9, false, false};
    QHash<QString, Span> columns_;
    qreal nextColumnX_ = 0;

    std::unique_ptr<Band> reportHeader_, columnHeader_, detail_, reportFooter_, pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;

    Document doc_;
    bool built_ = false;
};

// Painting of built pages: one page onto a painter whose device is the whole sheet of paper
// (full-page printers, PDF writers with no margins). Fonts are made once per painter.
class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& doc);
    ~PagePainter();
    void paint(int pageIndex);

private:
    struct Fonts;
    QPainter& p_;
    const Document& doc_;
    std::unique_ptr<Fonts> fonts_;
    qreal sx_, sy_;
};

// Writes pages to a PDF file; throws ReportError when the file cannot be written.
void writePdf(const Document& doc, const QString& path);
// Shows pages in the print preview (through the ui seam), maximised, with printing and
// "Сохранить в PDF"; the pages must outlive the call.
void previewDocument(const Document& doc);
// A printer set up for the document's paper (A4, its orientation, painting on the full page).
void setUpPrinter(QPrinter& printer, const Document& doc);
// Paints every page onto a set-up printer.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
