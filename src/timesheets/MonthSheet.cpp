// What the month sheets share: the month and year pickers, the month's date range, the colours of
// the day columns d1..d31, and the rebuild of a month with the window's progress bar.
#include "MonthSheet.h"

#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/Guard.h"
#include "platform/data/Dataset.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QProgressBar>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

namespace monthsheet {

// ---- month and year pickers ----------------------------------------------------------------

void fillMonths(QComboBox* box, int month)
{
    // The box sends no signals while it is cleared and refilled; the blocker releases it at the
    // end of the scope.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(monthNames());
    // The combo index is month − 1, and out-of-range months are clamped first: 0 becomes January
    // (index 0), 14 becomes December (index 11).
    box->setCurrentIndex(std::clamp(month, 1, 12) - 1);
}

// With no item current the index is −1, so the result is 0.
int chosenMonth(const QComboBox* box) { return box->currentIndex() + 1; }

QList<int> hoursSheetYears()
{
    QList<int> years;
    // The range runs from 2007 through next year inclusive.
    for (int y = 2007; y <= appclock::today().year() + 1; ++y) years << y;
    return years;
}

// The list is taken by value, so the caller's list is unchanged. Example: {2024, 2022} with {2023,
// 2024} gives {2022, 2023, 2024}, sorted and without duplicates.
QList<int> yearChoices(QList<int> years, const QList<int>& alwaysOffered)
{
    years << alwaysOffered;
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

void fillYears(QComboBox* box, const QList<int>& years, int chosen)
{
    const QSignalBlocker quiet(box);
    box->clear();
    // The chosen year is always merged in, so indexOf finds it and the index is never −1.
    const QList<int> all = yearChoices(years, {chosen});
    for (int y : all) box->addItem(QString::number(y));
    box->setCurrentIndex(int(all.indexOf(chosen)));
}

void offerYears(QComboBox* box, Dataset& yearRows, int chosen)
{
    const int f = yearRows.fieldIndex(QStringLiteral("year"));
    if (f < 0) yearRows.fieldByName(QStringLiteral("year")); // says which field is missing
    QList<int> years;
    // Records are numbered from 1, and rows whose year is null are skipped.
    for (int recNo = 1; recNo <= yearRows.recordCount(); ++recNo) {
        const QVariant v = yearRows.valueAt(recNo, f);
        if (!v.isNull()) years << v.toInt();
    }
    // The current year is always offered as well, even when the grid has no rows for it.
    fillYears(box, yearChoices(years, {appclock::today().year()}), chosen);
}

// An empty or non-numeric text gives 0.
int chosenYear(const QComboBox* box) { return box->currentText().toInt(); }


// ---- the month's range -----------------------------------------------------------------------

MonthRange MonthRange::of(const QComboBox* monthBox, const QComboBox* yearBox)
{
    // The order matches MonthRange's fields, year first and then month.
    return {chosenYear(yearBox), chosenMonth(monthBox)};
}

// Both boxes and the year query are children of the window and are deleted with it. The query is
// not opened here; choose opens it.
MonthPickers::MonthPickers(QWidget* window, const QString& yearsSql, const std::function<void()>& monthChange)
    : ComboBox1(new QComboBox(window)), cb_year(new QComboBox(window)), q_year(new Query(DataModule6->ADO_DB, window))
{
    q_year->setObjectName(QStringLiteral("q_year"));
    q_year->setSql(yearsSql);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillMonths(ComboBox1);
    cb_year->setObjectName(QStringLiteral("cb_year"));
    cb_year->setMinimumWidth(80);
    // activated is emitted only for the user's own choice, so the programmatic refills in choose
    // do not reload the sheet.
    ui::on(ComboBox1, &QComboBox::activated, window, monthChange);
    ui::on(cb_year, &QComboBox::activated, window, monthChange);
}

void MonthPickers::choose(int month, int year) const
{
    fillMonths(ComboBox1, month);
    // Closing before opening makes the year list be read again, not reused.
    q_year->close();
    q_year->open();
    offerYears(cb_year, *q_year, year);
}

void MonthPickers::closeYears() const { q_year->close(); }

MonthRange MonthPickers::chosen() const { return MonthRange::of(ComboBox1, cb_year); }

// The month is not zero-padded; March 2025 gives "01.3.2025".
static QString boundText(const QDate& d) { return QStringLiteral("01.%1.%2").arg(d.month()).arg(d.year()); }

QString MonthRange::firstText() const { return boundText(first()); }

QString MonthRange::nextText() const { return boundText(next()); }

// Qt numbers Saturday 6 and Sunday 7. Days outside 1..days() are never weekends, so d31 of a
// 30-day month is false.
bool MonthRange::isWeekend(int day) const { return day >= 1 && day <= days() && first().addDays(day - 1).dayOfWeek() >= 6; }

QString MonthRange::title() const { return monthName(month) + QLatin1Char(' ') + QString::number(year); }

void setRangeParams(Query& query, const MonthRange& range, const QStringList& firstDayParams,
                    const QStringList& nextMonthParams)
{
    // Every listed parameter gets the bound; the same value may go into several parameters of one
    // statement.
    for (const QString& name : firstDayParams) query.paramByName(name).setValue(range.firstText());
    for (const QString& name : nextMonthParams) query.paramByName(name).setValue(range.nextText());
}

// ---- day columns -----------------------------------------------------------------------------

int dayOfField(const QString& field)
{
    // The pattern matches d1..d31 in any case. "d0", "d32" and "d01" all give 0, so they are not
    // day columns.
    static const QRegularExpression day(QStringLiteral("^d([1-9]|[12][0-9]|3[01])$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = day.match(field);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void drawHoursCell(const QVariant& value, bool pastEnd, QStyleOptionViewItem& option)
{
    // Hours are rounded before the checks, so 7.6 counts as 8 and is drawn bold; null counts as 0.
    const long hours = value.isNull() ? 0 : std::lround(value.toDouble());
    // A text colour that is already kWeekend was set by the day colour, and the branches below
    // keep it.
    const bool red = option.palette.color(QPalette::Text) == kWeekend;
    const QPalette own = option.widget ? option.widget->palette() : QPalette();
    if (hours == 0) {
        if (!red) option.palette.setColor(QPalette::Text, kSilver);
        // Past the month's end, a zero is written in the background colour, so the cell looks
        // empty.
        if (pastEnd) option.palette.setColor(QPalette::Text, own.color(QPalette::Base));
    } else if (hours == 8) {
        option.font.setBold(true);
        // An 8-hour day on a weekday gets the widget's own text colour back.
        if (!red) option.palette.setColor(QPalette::Text, own.color(QPalette::Text));
    } else if (hours > 8) {
        option.font.setBold(true);
        // Only the background changes above 8 hours; the text keeps its colour.
        option.backgroundBrush = kMoneyGreen;
    }
}

namespace {

// Column titles in the colours a function gives them (the grids' own header knows none).
class TitleHeader : public QHeaderView {
public:
    // The new header copies only these settings from the old one; sections become resizable by the
    // user.
    TitleHeader(QHeaderView* old, std::function<QColor(int)> colour)
        : QHeaderView(Qt::Horizontal, old->parentWidget()), colour_(std::move(colour))
    {
        setSectionResizeMode(QHeaderView::Interactive);
        setHighlightSections(old->highlightSections());
        setSectionsClickable(old->sectionsClickable());
        setDefaultAlignment(old->defaultAlignment());
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const QColor c = colour_(logicalIndex);
        // An invalid colour leaves the style's default title colour.
        if (c.isValid()) option->palette.setColor(QPalette::ButtonText, c);
    }

private:
    std::function<QColor(int)> colour_;
};

} // namespace

// What is done differently to a data grid and to a grouped grid.
struct DayGrid {
    QTableView* view;
    std::function<QList<GridColumn>()> columns;
    // Re-applying columns is also how a replaced header learns the widths.
    std::function<void(const QList<GridColumn>&)> setColumns; // re-applies widths and hidden columns
    std::function<void(int, bool)> setVisible;
    // This returns a null QVariant when the grid has no dataset or the field is missing.
    std::function<QVariant(int recNo, const QString& field)> value;
    std::function<void(DataGrid::DrawHook)> setDrawHook;
};

template <class G>
static std::shared_ptr<DayGrid> dayGrid(G* g)
{
    return std::make_shared<DayGrid>(DayGrid{
        g, [g] { return g->columns(); }, [g](const QList<GridColumn>& c) { g->setColumns(c); },
        [g](int column, bool visible) { g->setGridColumnVisible(column, visible); },
        [g](int recNo, const QString& field) -> QVariant {
            Dataset* ds = g->dataset();
            const int f = ds ? ds->fieldIndex(field) : -1;
            return f < 0 ? QVariant() : ds->valueAt(recNo, f);
        },
        [g](DataGrid::DrawHook hook) { g->setDrawHook(std::move(hook)); }});
}

DayColumns::DayColumns(DataGrid* grid, PastEnd pastEnd) : DayColumns(dayGrid(grid), pastEnd) {}

DayColumns::DayColumns(GroupedGrid* grid, PastEnd pastEnd) : DayColumns(dayGrid(grid), pastEnd) {}

// As a child of the view, this object is deleted together with the grid.
DayColumns::DayColumns(std::shared_ptr<DayGrid> grid, PastEnd pastEnd)
    : QObject(grid->view), grid_(std::move(grid)), pastEnd_(pastEnd)
{
    QTableView* view = grid_->view;
    view->setHorizontalHeader(new TitleHeader(view->horizontalHeader(), [this](int c) { return titleColour(c); }));
    grid_->setColumns(grid_->columns()); // the new header takes the declared widths and hidden columns
    // Every cell of the grid is passed through draw before it is painted.
    grid_->setDrawHook([this](int recNo, const GridColumn& c, QStyleOptionViewItem& o) { draw(recNo, c, o); });
}

void DayColumns::setColumnShade(const QString& field, const QColor& background, bool bold)
{
    // Keys are lowercased, and draw looks fields up the same way, so case does not matter. A
    // second call for the same field replaces the first.
    shades_[field.toLower()] = {background, bold};
}

// Day columns past the month's end are hidden only when pastEnd_ is Hidden, and later days are
// shown again. Example: February 2025 has 28 days, so d29–d31 are hidden and the result is 3.
int DayColumns::setMonth(const MonthRange& range)
{
    range_ = range;
    int hidden = 0;
    const QList<GridColumn> columns = grid_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const int day = dayOfField(columns[c].field);
        if (day == 0 || pastEnd_ != PastEnd::Hidden) continue;
        grid_->setVisible(c, day <= range.days());
        if (day > range.days()) ++hidden;
    }
    // The header and cells are repainted so their colours follow the new range.
    grid_->view->horizontalHeader()->viewport()->update();
    grid_->view->viewport()->update();
    return hidden;
}

QColor DayColumns::dayTitleColour(int day) const
{
    // A month of 0 gives no colour at all.
    if (range_.month == 0) return {};
    if (day > range_.days()) return kSilver;
    return range_.isWeekend(day) ? kWeekend : QColor();
}

QColor DayColumns::dayValueColour(int day) const
{
    if (range_.month == 0) return {};
    // Values past the month's end take the view's background colour, which hides them when the
    // columns stay visible.
    if (day > range_.days()) return grid_->view->palette().color(QPalette::Base);
    return range_.isWeekend(day) ? kWeekend : QColor();
}

QColor DayColumns::titleColour(int column) const
{
    // value returns an empty column for an index out of range, so its day is 0 and it gets no
    // colour.
    const int day = dayOfField(grid_->columns().value(column).field);
    return day ? dayTitleColour(day) : QColor();
}

QColor DayColumns::valueColour(int column) const
{
    const int day = dayOfField(grid_->columns().value(column).field);
    return day ? dayValueColour(day) : QColor();
}

// The selected row is drawn in the selection's colours, without the sheet's.
void DayColumns::draw(int recNo, const GridColumn& column, QStyleOptionViewItem& option) const
{
    if (option.state & QStyle::State_Selected) return;
    // The shade is applied first, and the day colours below may still recolour the text.
    if (const auto shade = shades_.constFind(column.field.toLower()); shade != shades_.cend()) {
        option.backgroundBrush = shade->background;
        if (shade->bold) option.font.setBold(true);
    }
    const int day = dayOfField(column.field);
    if (day == 0) return;
    if (const QColor c = dayValueColour(day); c.isValid()) option.palette.setColor(QPalette::Text, c);
    // This must come after the text colour is set, because drawHoursCell treats a kWeekend text
    // colour as a weekend and keeps it.
    if (hoursRules_) drawHoursCell(grid_->value(recNo, column.field), day > range_.days(), option);
}

// ---- rebuild -----------------------------------------------------------------------------

void rebuildWithProgress(QProgressBar* bar, const MonthRange& range,
                         const std::function<void(const std::function<void(int, int)>&)>& rebuild)
{
    // The busy cursor lasts until the function returns.
    ui::BusyCursor busy;
    // The bar counts days: its maximum is the month's day count, and it starts at 1.
    bar->setMaximum(range.days());
    bar->setValue(1);
    bar->show();
    // The guard hides the bar on return, even when rebuild throws.
    const auto hide = qScopeGuard([bar] { bar->hide(); });
    // The callback's second argument is ignored; the bar's maximum is fixed to the month's days.
    rebuild([bar](int done, int) { bar->setValue(done); });
}

} // namespace monthsheet
