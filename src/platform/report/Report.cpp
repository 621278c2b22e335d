// The report definition: page set-up, column grid, bands, groups and items.
#include "Report.h"

#include "platform/data/Dataset.h"

namespace report {

// ---- items ------------------------------------------------------------------------------------

Item::Item(ItemKind kind, const Span& span, const FontSpec& font, const QString& text)
    : kind_(kind), span_(span), font_(font)
{
    // The text goes through the text() setter so that an Expression item parses its text into
    // expr_ as soon as it is built.
    this->text(text);
}

Item& Item::text(const QString& text)
{
    // Only Expression items are parsed; labels, titles and page-number formats keep their raw
    // text. Calling text() again on an Expression item parses the new text.
    if (kind_ == ItemKind::Expression) expr_ = Expression(text);
    text_ = text;
    return *this;
}

Item& Item::align(Qt::Alignment a)
{
    // Vertical flags are dropped, so AlignHCenter | AlignVCenter is stored as AlignHCenter alone.
    align_ = a & Qt::AlignHorizontal_Mask;
    return *this;
}

// Sets only family, size and bold; any other FontSpec fields keep the values copied from the band.
Item& Item::font(const QString& family, qreal size, bool bold)
{
    font_.family = family;
    font_.size = size;
    font_.bold = bold;
    return *this;
}

Item& Item::size(qreal points)
{
    font_.size = points;
    return *this;
}

Item& Item::bold(bool on)
{
    font_.bold = on;
    return *this;
}

Item& Item::mask(const QString& mask)
{
    mask_ = mask;
    return *this;
}

Item& Item::shade(const QColor& colour)
{
    shade_ = colour;
    return *this;
}

Item& Item::frame(int sides, Qt::PenStyle style, const QColor& colour, qreal width)
{
    // Replaces the whole frame, so fields left to their defaults overwrite earlier settings.
    frame_ = Frame{sides, style, colour, width};
    return *this;
}

Item& Item::wrap(bool on)
{
    wrap_ = on;
    return *this;
}

Item& Item::at(qreal topMm, qreal heightMm)
{
    top_ = topMm;
    height_ = heightMm;
    return *this;
}

Item& Item::name(const QString& name)
{
    name_ = name;
    return *this;
}

Item& Item::picture(PictureMaker maker)
{
    picture_ = std::move(maker);
    return *this;
}

// ---- bands ------------------------------------------------------------------------------------

Band::Band(Report* report, BandKind kind, qreal heightMm)
    : report_(report), kind_(kind), height_(heightMm), font_(report->defaultFont())
{
}

Band& Band::height(qreal mm)
{
    height_ = mm;
    return *this;
}

Band& Band::shade(const QColor& colour)
{
    shade_ = colour;
    return *this;
}

Band& Band::frame(int sides, Qt::PenStyle style, const QColor& colour, qreal width)
{
    frame_ = Frame{sides, style, colour, width};
    return *this;
}

Band& Band::font(const QString& family, qreal size, bool bold)
{
    font_.family = family;
    font_.size = size;
    font_.bold = bold;
    return *this;
}

Band& Band::fontSize(qreal points)
{
    font_.size = points;
    return *this;
}

Band& Band::repeatOnEveryPage(bool on)
{
    repeat_ = on;
    return *this;
}

Band& Band::keepTogether(bool on)
{
    keepTogether_ = on;
    return *this;
}

Band& Band::printWhen(const QString& expression)
{
    condition_ = Expression(expression);
    return *this;
}

Item& Band::add(ItemKind kind, const Span& span, const QString& text)
{
    // The item copies the band's font as it is now, so later font() calls on the band leave this
    // item unchanged.
    items_.push_back(std::make_unique<Item>(kind, span, font_, text));
    // Items are held by unique_ptr, so the returned reference stays valid when later additions
    // grow the vector.
    return *items_.back();
}

// The overloads taking column names resolve them through Report::span. An unknown name therefore
// throws ReportError while the definition is being written.
Item& Band::label(const QString& columns, const QString& text) { return label(report_->span(columns), text); }
Item& Band::label(const Span& span, const QString& text) { return add(ItemKind::Label, span, text); }
Item& Band::title(const QString& columns) { return title(report_->span(columns)); }
Item& Band::title(const Span& span) { return add(ItemKind::Title, span, QString()); }
Item& Band::field(const QString& columns, const QString& fieldName) { return field(report_->span(columns), fieldName); }
// A field is an Expression item whose text is the field name.
Item& Band::field(const Span& span, const QString& fieldName) { return add(ItemKind::Expression, span, fieldName); }
Item& Band::expression(const QString& columns, const QString& text) { return expression(report_->span(columns), text); }
Item& Band::expression(const Span& span, const QString& text) { return add(ItemKind::Expression, span, text); }
Item& Band::pageNumber(const QString& columns, const QString& format) { return pageNumber(report_->span(columns), format); }
Item& Band::pageNumber(const Span& span, const QString& format) { return add(ItemKind::PageNumber, span, format); }
Item& Band::picture(const QString& columns, PictureMaker maker) { return picture(report_->span(columns), std::move(maker)); }
// A picture has no text; the maker is attached to the new item afterwards.
Item& Band::picture(const Span& span, PictureMaker maker) { return add(ItemKind::Picture, span, QString()).picture(std::move(maker)); }

Band& Band::addChild(qreal heightMm)
{
    // The child gets the report's default font as it is at this moment, not this band's font.
    children_.push_back(std::make_unique<Band>(report_, BandKind::Child, heightMm));
    return *children_.back();
}

// ---- groups -----------------------------------------------------------------------------------

Group::Group(Report* report, const QString& expression) : report_(report), expr_(expression) {}

namespace {

Band& ensureBand(std::unique_ptr<Band>& band, Report* report, BandKind kind, qreal heightMm)
{
    // A later call keeps the band's items and settings and changes only its height: detail(5)
    // followed by detail(7) returns the same band, now 7 mm tall.
    if (!band) band = std::make_unique<Band>(report, kind, heightMm);
    else band->height(heightMm);
    return *band;
}

} // namespace

Band& Group::header(qreal heightMm) { return ensureBand(header_, report_, BandKind::GroupHeader, heightMm); }
Band& Group::footer(qreal heightMm) { return ensureBand(footer_, report_, BandKind::GroupFooter, heightMm); }

Group& Group::startNewPage(bool restartPageNumbers)
{
    // Each call overwrites restartNumbers_, so the last call decides whether page numbers restart.
    newPage_ = true;
    restartNumbers_ = restartPageNumbers;
    return *this;
}

Group& Group::repeatHeaderOnNewPage(bool on)
{
    repeatHeader_ = on;
    return *this;
}

// ---- report -----------------------------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

void Report::setDataset(Dataset* dataset, const QString& name)
{
    dataset_ = dataset;
    // The dataset's objectName is used only when no name is given and a dataset is present. A null
    // dataset with no name gives an empty name.
    const DatasetRef own{name.isEmpty() && dataset ? dataset->objectName() : name, dataset};
    // Slot 0 belongs to the report's own dataset. A repeated call replaces it and leaves the added
    // datasets where they are.
    if (datasets_.empty()) datasets_.push_back(own);
    else datasets_.front() = own;
}

void Report::addDataset(const QString& name, Dataset* dataset)
{
    // When addDataset comes first, an empty placeholder takes slot 0 so that setDataset can fill
    // it later.
    if (datasets_.empty()) datasets_.push_back(DatasetRef{});
    datasets_.push_back(DatasetRef{name, dataset});
}

QSizeF Report::paperSize() const
{
    const QSizeF a4(210, 297);
    // A4 in millimetres; landscape gives 297 × 210.
    return orientation_ == Orientation::Landscape ? a4.transposed() : a4;
}

Report& Report::addColumn(const QString& name, qreal widthMm)
{
    // Each column starts at the right edge of the previous one: A 60 sits at 0, B 25 at 60, C 25
    // at 85.
    return addColumnAt(name, nextColumnX_, widthMm);
}

Report& Report::addColumnAt(const QString& name, qreal xMm, qreal widthMm)
{
    // A repeated name replaces the old span. The running edge follows the last call of either
    // kind, so addColumnAt also moves where the next addColumn starts.
    columns_.insert(name, Span{xMm, widthMm});
    nextColumnX_ = xMm + widthMm;
    return *this;
}

Span Report::span(const QString& columns) const
{
    // "B:D" splits into B and D, while "A" gives one name that serves as both first and last. With
    // more than two names only the first and the last are used.
    const QStringList names = columns.split(QLatin1Char(':'));
    const auto column = [&](const QString& name) {
        const auto it = columns_.constFind(name.trimmed());
        if (it == columns_.constEnd()) throw ReportError(QStringLiteral("Колонка '%1' не описана в отчёте").arg(name));
        return *it;
    };
    const Span first = column(names.front());
    const Span last = column(names.back());
    // With columns A 60, B 25 and C 25, "B:C" gives x 60 and width 85 + 25 − 60 = 50.
    return Span{first.x, last.x + last.width - first.x};
}

Band& Report::reportHeader(qreal heightMm) { return ensureBand(reportHeader_, this, BandKind::ReportHeader, heightMm); }
Band& Report::columnHeader(qreal heightMm) { return ensureBand(columnHeader_, this, BandKind::ColumnHeader, heightMm); }
Band& Report::detail(qreal heightMm) { return ensureBand(detail_, this, BandKind::Detail, heightMm); }
Band& Report::reportFooter(qreal heightMm) { return ensureBand(reportFooter_, this, BandKind::ReportFooter, heightMm); }
Band& Report::pageFooter(qreal heightMm) { return ensureBand(pageFooter_, this, BandKind::PageFooter, heightMm); }

Group& Report::addGroup(const QString& expression)
{
    // The position in groups_ is the level that group() looks up, so 0 is the first group added.
    groups_.push_back(std::make_unique<Group>(this, expression));
    return *groups_.back();
}

const Document& Report::document()
{
    // Once built_ is set, the stored pages are returned as they are; changes made to the
    // definition afterwards show only after build() is called.
    if (!built_) build();
    return doc_;
}

} // namespace report
