// Building a report's pages: runs the dataset's rows through the bands and places the bands on
// pages, breaking pages between bands, with the column header and page footer on every page, the
// headers of the groups that ask for it repeated, and the page numbers counted per document or
// per group.
#include "Report.h"

#include "platform/data/Dataset.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace report {

QFont makeFont(const FontSpec& spec)
{
    QFont f(spec.family);
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    // Unhinted outlines measure the same at every resolution, so the preview, the printer and the
    // PDF place text exactly where the layout did.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList Page::lines() const
{
    QList<const TextRun*> runs;
    for (const TextRun& t : texts) runs.append(&t);
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) {
        if (std::abs(a->origin.y() - b->origin.y()) > 1) return a->origin.y() < b->origin.y();
        return a->origin.x() < b->origin.x();
    });
    QStringList out;
    qreal lastY = -1e9;
    for (const TextRun* t : runs) {
        if (std::abs(t->origin.y() - lastY) > 1) {
            out.append(t->text);
            lastY = t->origin.y();
        } else {
            out.last() += QLatin1Char(' ') + t->text;
        }
    }
    return out;
}

namespace {

constexpr qreal kPointsPerMm = 72.0 / 25.4;
constexpr qreal kPadX = 1.5;   // points between a cell's side and its text
constexpr qreal kPadY = 1.0;   // points above and below wrapped text
constexpr qreal kEpsilon = 0.01;

qreal pt(qreal mm) { return mm * kPointsPerMm; }

// Text measurement in points, one metrics object per font of the report, taken at a high
// resolution so that rounding to device pixels does not distort widths.
class FontBook {
public:
    struct Metrics {
        QFontMetricsF fm;
        qreal ascent, descent, lineSpacing;
        qreal width(const QString& s) const { return fm.horizontalAdvance(s) * kScale; }
    };

    explicit FontBook(QList<FontSpec>& fonts) : fonts_(fonts) {}

    int indexOf(const FontSpec& spec)
    {
        const qsizetype i = fonts_.indexOf(spec);
        if (i >= 0) return int(i);
        const QFontMetricsF fm(makeFont(spec), &device());
        metrics_.push_back(Metrics{fm, fm.ascent() * kScale, fm.descent() * kScale, fm.lineSpacing() * kScale});
        fonts_.append(spec);
        return int(fonts_.size()) - 1;
    }
    const Metrics& metrics(int index) const { return metrics_[size_t(index)]; }

private:
    static constexpr qreal kDpi = 1200;
    static constexpr qreal kScale = 72.0 / kDpi;
    static const QImage& device()
    {
        static const QImage image = [] {
            QImage img(1, 1, QImage::Format_RGB32);
            img.setDotsPerMeterX(qRound(kDpi / 0.0254));
            img.setDotsPerMeterY(qRound(kDpi / 0.0254));
            return img;
        }();
        return image;
    }

    QList<FontSpec>& fonts_;
    std::vector<Metrics> metrics_;
};

struct Line {
    QString text;
    qreal width = 0;
};

// The longest start of the text that fits its column (a number is never cut: see numberFont).
Line fitLine(const QString& text, qreal avail, const FontBook::Metrics& m)
{
    const qreal w = m.width(text);
    if (w <= avail + kEpsilon) return {text, w};
    qsizetype lo = 0, hi = text.size(); // lo fits, hi does not
    while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        if (m.width(text.left(mid)) <= avail + kEpsilon) lo = mid;
        else hi = mid;
    }
    if (lo > 0 && text[lo - 1].isHighSurrogate()) --lo;
    const QString cut = text.left(lo);
    return {cut, m.width(cut)};
}

// Greedy word wrap; a word wider than the column is broken between characters.
QList<Line> wrapLines(const QString& text, qreal avail, const FontBook::Metrics& m)
{
    QList<Line> out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        Line current;
        bool started = false;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = started ? current.text + QLatin1Char(' ') + word : word;
            const qreal w = m.width(candidate);
            if (w <= avail + kEpsilon) {
                current = {candidate, w};
                started = true;
                continue;
            }
            if (started) out.append(current);
            started = false;
            // Break an over-long word into pieces that fit.
            for (;;) {
                Line piece = fitLine(word, avail, m);
                if (piece.text.isEmpty()) piece = {word.left(1), m.width(word.left(1))};
                if (piece.text.size() == word.size()) {
                    current = piece;
                    started = true;
                    break;
                }
                out.append(piece);
                word = word.mid(piece.text.size());
            }
        }
        out.append(started ? current : Line{});
    }
    return out;
}

qreal alignedX(const QRectF& cell, Qt::Alignment align, qreal width)
{
    if (align & Qt::AlignRight) return cell.right() - kPadX - width;
    if (align & Qt::AlignHCenter) return cell.center().x() - width / 2;
    return cell.left() + kPadX;
}

// Rules along the chosen sides of a box.
void frameRules(QList<Rule>& out, const QRectF& r, const Frame& f)
{
    if (f.sides == NoSides) return;
    const auto rule = [&](QPointF a, QPointF b) { out.append(Rule{QLineF(a, b), f.colour, f.width, f.style}); };
    if (f.sides & Top) rule(r.topLeft(), r.topRight());
    if (f.sides & Bottom) rule(r.bottomLeft(), r.bottomRight());
    if (f.sides & Left) rule(r.topLeft(), r.bottomLeft());
    if (f.sides & Right) rule(r.topRight(), r.bottomRight());
}

} // namespace

// ---- the layouter -----------------------------------------------------------------------------

class Layouter {
public:
    explicit Layouter(Report& r);
    Document run();

private:
    struct ItemPlan {
        Item* item;
        int font;
        qreal x, width, top, height; // points; x from the paper's edge, top within the band
    };
    struct BandPlan {
        const Band* band;
        Expression* condition; // printed only where true; null: always
        qreal height;
        std::vector<ItemPlan> items;
        std::vector<BandPlan> children;
        std::vector<Expression*> totals; // expressions with sums in this band and its children
    };
    struct GroupPlan {
        Expression* expr;
        std::unique_ptr<BandPlan> header, footer;
        bool newPage, restartNumbers, repeatHeader;
        bool open = false; // its header printed, its footer not yet
    };
    // A band laid out at one row, its geometry relative to its own top.
    struct Placed {
        int recNo = 0;
        qreal height = 0;
        QList<Box> boxes;
        QList<Picture> pictures;
        QList<TextRun> texts;
        QList<Rule> rules;
        std::vector<std::pair<int, const ItemPlan*>> pageNumbers; // text index, item
    };
    struct PageNumberRun {
        int page, text;
        const ItemPlan* item;
    };

    std::unique_ptr<BandPlan> plan(Band* band);
    BandPlan planTree(Band& band);
    Placed prepare(const BandPlan& bp, int recNo);
    QString itemText(const ItemPlan& ip, int recNo, bool& number) const;
    int numberFont(int font, const QString& text, qreal avail);
    void addText(Placed& out, const ItemPlan& ip, int font, const QRectF& cell, const QList<Line>& lines);
    std::vector<Placed> prepareTree(const BandPlan& bp, int recNo);
    void put(const Placed& p, qreal y);
    void placeAll(const std::vector<Placed>& bands);
    void printBand(const BandPlan* bp, int recNo);
    void printFooters(int fromLevel, int recNo);
    void printHeadersAndDetail(int fromLevel, int recNo);
    void newPage(bool withColumnHeader);
    void printColumnHeader();
    void printRepeatedHeaders();
    void finishPage();
    void fillPageNumbers();

    Report& r_;
    Document doc_;
    FontBook book_;
    std::unique_ptr<BandPlan> reportHeader_, columnHeader_, detail_, reportFooter_, pageFooter_;
    std::vector<GroupPlan> groups_;
    std::vector<Expression*> totals_;
    std::vector<PageNumberRun> pageNumbers_;
    qreal left_, width_, top_, bottom_, footerTop_;
    qreal y_ = 0;
    bool fresh_ = true; // nothing but the column header on the current page yet
    int rec_ = 0;       // row for the bands printed at the top of a page
    int lastRec_ = 0;   // row of the last band placed, for the page footer
    std::vector<int> numberingStarts_; // pages where the page numbers start again at 1
};

Layouter::Layouter(Report& r) : r_(r), book_(doc_.fonts)
{
    const QSizeF paper = r.paperSize();
    doc_.pageSize = QSizeF(pt(paper.width()), pt(paper.height()));
    doc_.landscape = r.orientation() == Orientation::Landscape;
    doc_.title = r.title();
    left_ = pt(r.margin());
    width_ = pt(r.printableWidth());
    top_ = pt(r.margin());
    const qreal footer = r.pageFooterBand() ? pt(r.pageFooterBand()->height()) : 0;
    footerTop_ = doc_.pageSize.height() - pt(r.margin()) - footer;
    bottom_ = footerTop_;

    reportHeader_ = plan(r.reportHeaderBand());
    columnHeader_ = plan(r.columnHeaderBand());
    for (int i = 0; i < r.groupCount(); ++i) {
        Group& g = r.group(i);
        g.expression().bind(r.datasets_);
        groups_.push_back(GroupPlan{&g.expression(), plan(g.headerBand()), plan(g.footerBand()), g.newPage(),
                                    g.restartsPageNumbers(), g.repeatsHeader()});
    }
    detail_ = plan(r.detailBand());
    reportFooter_ = plan(r.reportFooterBand());
    pageFooter_ = plan(r.pageFooterBand());
    for (Expression* e : totals_) e->resetTotals();
}

std::unique_ptr<Layouter::BandPlan> Layouter::plan(Band* band)
{
    if (!band) return nullptr;
    return std::make_unique<BandPlan>(planTree(*band));
}

Layouter::BandPlan Layouter::planTree(Band& band)
{
    Expression* condition = nullptr;
    if (!band.condition().isEmpty()) {
        band.condition().bind(r_.datasets_);
        condition = &band.condition();
    }
    BandPlan bp{&band, condition, pt(band.height()), {}, {}, {}};
    for (const auto& item : band.items()) {
        Item* it = item.get();
        if (it->kind() == ItemKind::Expression) {
            it->expression().bind(r_.datasets_);
            if (it->expression().hasTotals()) bp.totals.push_back(&it->expression());
        }
        bp.items.push_back(ItemPlan{it, book_.indexOf(it->font()), left_ + pt(it->span().x), pt(it->span().width),
                                    pt(it->top()), pt(it->height())});
    }
    totals_.insert(totals_.end(), bp.totals.begin(), bp.totals.end());
    for (const auto& child : band.children()) {
        bp.children.push_back(planTree(*child));
        const auto& t = bp.children.back().totals;
        bp.totals.insert(bp.totals.end(), t.begin(), t.end());
    }
    return bp;
}

QString Layouter::itemText(const ItemPlan& ip, int recNo, bool& number) const
{
    number = false;
    Item& item = *ip.item;
    switch (item.kind()) {
    case ItemKind::Label:
        return item.text();
    case ItemKind::Title:
        return r_.title();
    case ItemKind::PageNumber:
        return QString(); // filled in once the page count is known
    case ItemKind::Picture:
        return QString();
    case ItemKind::Expression:
        break;
    }
    Value v = item.expression().evaluate(recNo);
    // A report without rows has no row for its footers' fields: under a mask they print as 0,
    // beside the sums of no rows, which are 0 too.
    if (recNo == 0 && v.kind == Value::Empty && !item.mask().isEmpty()) v = Value::ofNumber(0);
    number = v.kind == Value::Number;
    // Fixed-width character fields come padded with blanks, which would push centred and
    // right-aligned text off its place and cut long padded texts; trailing blanks print nothing.
    QString text = formatValue(v, item.mask());
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

Layouter::Placed Layouter::prepare(const BandPlan& bp, int recNo)
{
    Placed out;
    out.recNo = recNo;
    // Texts first: wrapped items decide how tall the band grows.
    std::vector<QList<Line>> cells(bp.items.size());
    std::vector<int> fonts(bp.items.size());
    for (size_t i = 0; i < bp.items.size(); ++i) fonts[i] = bp.items[i].font;
    qreal height = bp.height;
    for (size_t i = 0; i < bp.items.size(); ++i) {
        const ItemPlan& ip = bp.items[i];
        bool number = false;
        const QString text = itemText(ip, recNo, number);
        if (text.isEmpty()) continue;
        const FontBook::Metrics& m = book_.metrics(ip.font);
        const qreal avail = ip.width - 2 * kPadX;
        if (ip.item->wrap()) {
            cells[i] = wrapLines(text, avail, m);
            const qreal block = m.ascent + m.descent + (cells[i].size() - 1) * m.lineSpacing;
            height = std::max(height, ip.top + block + 2 * kPadY);
        } else if (number) {
            fonts[i] = numberFont(ip.font, text, avail);
            cells[i].append(Line{text, book_.metrics(fonts[i]).width(text)});
        } else {
            cells[i].append(fitLine(text, avail, m));
        }
    }
    out.height = height;

    const QRectF bandRect(left_, 0, width_, height);
    if (bp.band->shade().isValid()) out.boxes.append(Box{bandRect, bp.band->shade()});
    for (size_t i = 0; i < bp.items.size(); ++i) {
        const ItemPlan& ip = bp.items[i];
        const QRectF cell(ip.x, ip.top, ip.width, ip.height > 0 ? ip.height : height - ip.top);
        if (ip.item->shade().isValid()) out.boxes.append(Box{cell, ip.item->shade()});
        if (ip.item->kind() == ItemKind::Picture) {
            if (ip.item->pictureMaker()) {
                if (auto drawing = ip.item->pictureMaker()(recNo)) out.pictures.append(Picture{cell, std::move(drawing), ip.item->name()});
            }
        } else if (ip.item->kind() == ItemKind::PageNumber) {
            out.pageNumbers.emplace_back(int(out.texts.size()), &ip);
            out.texts.append(TextRun{QPointF(cell.left(), cell.top()), 0, QString(), ip.font, cell, ip.item->name()});
        } else if (!cells[i].isEmpty()) {
            addText(out, ip, fonts[i], cell, cells[i]);
        }
        frameRules(out.rules, cell, ip.item->frame());
    }
    frameRules(out.rules, bandRect, bp.band->frame());
    return out;
}

// A number is printed whole, since a cut number would read as another number: one wider than its
// column is printed in a smaller size of its font that fits (down to a third of it, then it runs
// over the column's edge rather than be lost).
int Layouter::numberFont(int font, const QString& text, qreal avail)
{
    const qreal width = book_.metrics(font).width(text);
    if (width <= avail + kEpsilon) return font;
    FontSpec spec = doc_.fonts.at(font);
    const qreal smallest = spec.size / 3;
    qreal size = std::floor(spec.size * avail / width * 4) / 4; // quarter points, widths are near linear
    for (;;) {
        spec.size = std::max(size, smallest);
        const int smaller = book_.indexOf(spec);
        if (spec.size <= smallest || book_.metrics(smaller).width(text) <= avail + kEpsilon) return smaller;
        size -= 0.25;
    }
}

// Lines of an item's text, vertically centred in its cell (from the top when they do not fit).
void Layouter::addText(Placed& out, const ItemPlan& ip, int font, const QRectF& cell, const QList<Line>& lines)
{
    const FontBook::Metrics& m = book_.metrics(font);
    const qreal block = m.ascent + m.descent + (lines.size() - 1) * m.lineSpacing;
    const qreal top = cell.top() + std::max(ip.item->wrap() ? kPadY : 0.0, (cell.height() - block) / 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.text.isEmpty()) continue;
        const QPointF origin(alignedX(cell, ip.item->align(), l.width), top + m.ascent + i * m.lineSpacing);
        out.texts.append(TextRun{origin, l.width, l.text, font, cell, ip.item->name()});
    }
}

std::vector<Layouter::Placed> Layouter::prepareTree(const BandPlan& bp, int recNo)
{
    std::vector<Placed> out;
    if (bp.condition && !bp.condition->isTrueAt(recNo)) return out;
    out.push_back(prepare(bp, recNo));
    for (const BandPlan& child : bp.children) {
        auto more = prepareTree(child, recNo);
        std::move(more.begin(), more.end(), std::back_inserter(out));
    }
    return out;
}

void Layouter::put(const Placed& p, qreal y)
{
    Page& page = doc_.pages.last();
    lastRec_ = p.recNo;
    for (Box b : p.boxes) {
        b.rect.translate(0, y);
        page.boxes.append(b);
    }
    for (Picture pic : p.pictures) {
        pic.rect.translate(0, y);
        page.pictures.append(std::move(pic));
    }
    const int firstText = int(page.texts.size());
    for (TextRun t : p.texts) {
        t.origin.ry() += y;
        t.cell.translate(0, y);
        page.texts.append(std::move(t));
    }
    for (Rule r : p.rules) {
        r.line.translate(0, y);
        page.rules.append(r);
    }
    for (const auto& [text, item] : p.pageNumbers) {
        pageNumbers_.push_back(PageNumberRun{int(doc_.pages.size()) - 1, firstText + text, item});
    }
}

// Places bands one under the other; a band that does not fit below goes to a new page whole.
void Layouter::placeAll(const std::vector<Placed>& bands)
{
    for (const Placed& p : bands) {
        if (!fresh_ && y_ + p.height > bottom_ + kEpsilon) newPage(true);
        put(p, y_);
        y_ += p.height;
        fresh_ = false;
    }
}

void Layouter::printBand(const BandPlan* bp, int recNo)
{
    if (!bp) return;
    rec_ = recNo;
    const std::vector<Placed> bands = prepareTree(*bp, recNo);
    if (bp->band->keepsTogether()) {
        qreal needed = 0;
        for (const Placed& p : bands) needed += p.height;
        if (!fresh_ && y_ + needed > bottom_ + kEpsilon && needed <= bottom_ - top_) newPage(true);
    }
    placeAll(bands);
}

// Footers of the groups from the innermost down to the given level, at the group's last row;
// their subtotals start again from zero.
void Layouter::printFooters(int fromLevel, int recNo)
{
    for (int g = int(groups_.size()) - 1; g >= fromLevel; --g) {
        GroupPlan& group = groups_[size_t(g)];
        if (const BandPlan* footer = group.footer.get()) {
            printBand(footer, recNo);
            for (Expression* e : footer->totals) e->resetTotals();
        }
        group.open = false;
    }
}

// Headers of the groups starting at the given level, and the row's detail band. The headers and
// the first row go to a new page together rather than leave a header alone at a page's foot.
void Layouter::printHeadersAndDetail(int fromLevel, int recNo)
{
    rec_ = recNo;
    // A group that starts on a new page: the outermost one starting here decides, and numbers
    // its pages anew when it says so.
    for (size_t g = size_t(fromLevel); g < groups_.size() && recNo > 1; ++g) {
        if (!groups_[g].newPage) continue;
        if (!fresh_) newPage(true);
        if (groups_[g].restartNumbers) numberingStarts_.push_back(int(doc_.pages.size()) - 1);
        break;
    }
    std::vector<Placed> bands;
    for (size_t g = size_t(fromLevel); g < groups_.size(); ++g) {
        if (!groups_[g].header) continue;
        auto tree = prepareTree(*groups_[g].header, recNo);
        std::move(tree.begin(), tree.end(), std::back_inserter(bands));
    }
    if (detail_) {
        auto tree = prepareTree(*detail_, recNo);
        std::move(tree.begin(), tree.end(), std::back_inserter(bands));
    }
    if (size_t(fromLevel) < groups_.size()) {
        qreal needed = 0;
        for (const Placed& p : bands) needed += p.height;
        if (!fresh_ && y_ + needed > bottom_ + kEpsilon && needed <= bottom_ - top_) newPage(true);
    }
    placeAll(bands);
    for (size_t g = size_t(fromLevel); g < groups_.size(); ++g) groups_[g].open = true;
}

void Layouter::newPage(bool withColumnHeader)
{
    if (!doc_.pages.isEmpty()) finishPage();
    doc_.pages.append(Page());
    y_ = top_;
    fresh_ = true;
    if (withColumnHeader) {
        printColumnHeader();
        printRepeatedHeaders();
    }
}

// The column header at the top of the page's free space (on later pages only when repeated).
void Layouter::printColumnHeader()
{
    if (!columnHeader_ || (doc_.pages.size() > 1 && !columnHeader_->band->repeated())) return;
    for (const Placed& p : prepareTree(*columnHeader_, rec_)) {
        put(p, y_);
        y_ += p.height;
    }
}

// The headers of the groups still open that repeat on each page they run on to, at the row about
// to be printed (which belongs to them), outermost first.
void Layouter::printRepeatedHeaders()
{
    for (const GroupPlan& g : groups_) {
        if (!g.open || !g.repeatHeader || !g.header) continue;
        for (const Placed& p : prepareTree(*g.header, rec_)) {
            put(p, y_);
            y_ += p.height;
        }
    }
}

// The page footer at the row printed last on the page.
void Layouter::finishPage()
{
    if (!pageFooter_) return;
    qreal y = footerTop_;
    for (const Placed& p : prepareTree(*pageFooter_, lastRec_)) {
        put(p, y);
        y += p.height;
    }
}

// "%1" the page's number and "%2" the count, within the run of pages numbered together.
void Layouter::fillPageNumbers()
{
    const int total = int(doc_.pages.size());
    for (const PageNumberRun& pn : pageNumbers_) {
        int first = 0, end = total;
        for (int start : numberingStarts_) {
            if (start <= pn.page) first = start;
            else if (start < end) end = start;
        }
        TextRun& t = doc_.pages[pn.page].texts[pn.text];
        QString text = pn.item->item->text();
        text.replace(QLatin1String("%1"), QString::number(pn.page - first + 1))
            .replace(QLatin1String("%2"), QString::number(end - first));
        const FontBook::Metrics& m = book_.metrics(pn.item->font);
        const Line l = fitLine(text, t.cell.width() - 2 * kPadX, m);
        t.text = l.text;
        t.width = l.width;
        const qreal block = m.ascent + m.descent;
        t.origin = QPointF(alignedX(t.cell, pn.item->item->align(), l.width),
                           t.cell.top() + std::max(0.0, (t.cell.height() - block) / 2) + m.ascent);
    }
}

Document Layouter::run()
{
    const Dataset* ds = r_.dataset();
    const int rows = ds && ds->active() ? ds->recordCount() : 0;
    if (rows == 0 && !r_.printIfEmpty()) return std::move(doc_);

    rec_ = lastRec_ = rows > 0 ? 1 : 0;
    newPage(false);
    printBand(reportHeader_.get(), rec_);
    printColumnHeader();

    const int levels = int(groups_.size());
    std::vector<Value> keys(static_cast<size_t>(levels));
    for (int rec = 1; rec <= rows; ++rec) {
        // The outermost group whose value changed: its footers close, its headers open.
        int changed = rec == 1 ? 0 : levels;
        for (int g = 0; g < levels; ++g) {
            Value v = groups_[size_t(g)].expr->evaluate(rec);
            if (changed == levels && !(v == keys[size_t(g)])) changed = g;
            keys[size_t(g)] = std::move(v);
        }
        if (rec > 1 && changed < levels) printFooters(changed, rec - 1);
        for (Expression* e : totals_) e->accumulate(rec);
        printHeadersAndDetail(rec == 1 ? 0 : changed, rec);
    }
    if (rows > 0) printFooters(0, rows);
    printBand(reportFooter_.get(), rows);
    finishPage();
    fillPageNumbers();
    return std::move(doc_);
}

const Document& Report::build()
{
    doc_ = Layouter(*this).run();
    built_ = true;
    return doc_;
}

} // namespace report
