// What the month sheets share: the month and year pickers, the month's date range, the colours of
// the day columns d1..d31, and the rebuild of a month with the window's progress bar.
#pragma once

#include "export/MonthNames.h"
#include "platform/ui/DataGrid.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QWidget;
class QProgressBar;
class Dataset;
class GroupedGrid;
class Query;

namespace monthsheet {

// Colours of the sheets.
inline const QColor kWeekend{255, 0, 0};            // weekend days' titles and values
inline const QColor kSilver{192, 192, 192};         // titles of days past the month's end, zero hours
inline const QColor kMoneyGreen{192, 220, 192};     // days of more than 8 hours
inline const QColor kTotalsShade{225, 228, 255};    // the totals columns

// ---- month and year pickers ----------------------------------------------------------------

// "Январь" .. "Декабрь"; month M is item M - 1.
using months::monthNames;
using months::monthName;
// Fills a month drop-down and chooses the month, without signalling a change.
void fillMonths(QComboBox* box, int month = 1);
int chosenMonth(const QComboBox* box);

// The years of the hours time sheet: 2007 to the year after the current one.
QList<int> hoursSheetYears();
// Years ascending, each once: those given plus those always offered.
QList<int> yearChoices(QList<int> years, const QList<int>& alwaysOffered);
// Fills a year drop-down (the text of an item is its year) without signalling a change, and
// chooses a year; a year the list lacks is put into it in its place.
void fillYears(QComboBox* box, const QList<int>& years, int chosen);
// The year picker of the money sheets: the years of the hours grid's rows read (field `year`),
// and always the current year and the chosen one, before the hours grid holds a row of them.
void offerYears(QComboBox* box, Dataset& yearRows, int chosen);
int chosenYear(const QComboBox* box);

// ---- the month's range -----------------------------------------------------------------------

// Month M of year Y: from its first day up to, not including, the first day of the next month.
struct MonthRange {
    int year = 0;
    int month = 0;

    static MonthRange of(const QComboBox* monthBox, const QComboBox* yearBox);

    QDate first() const { return QDate(year, month, 1); }
    QDate next() const { return first().addMonths(1); }
    // The bounds as statements carry them: "01.{M}.{Y}", no leading zero in the month.
    QString firstText() const;
    QString nextText() const; // December: "01.1.{Y + 1}"
    int days() const { return first().daysInMonth(); }
    bool isWeekend(int day) const; // Saturday or Sunday; false past the month's end
    // "Январь 2024": the heading of an exported sheet.
    QString title() const;
};

// The month and year pickers of a money sheet's window, made once: ComboBox1 with the month names,
// cb_year with the years the query q_year reads (field `year`; offerYears adds the current and the
// chosen year). A choice in either runs the window's month change. The windows inherit it, so the
// three keep their names there.
struct MonthPickers {
    QComboBox* ComboBox1;
    QComboBox* cb_year;
    Query* q_year;

    // Makes the three, owned by the window, on the data module's connection.
    MonthPickers(QWidget* window, const QString& yearsSql, const std::function<void()>& monthChange);
    // Chooses the month and the year, the year list read afresh; closeYears() closes it again.
    void choose(int month, int year) const;
    void closeYears() const;
    MonthRange chosen() const;
};

// Sets the named parameters of a query to the first day of the month and to the first day of the
// next month.
void setRangeParams(Query& query, const MonthRange& range, const QStringList& firstDayParams,
                    const QStringList& nextMonthParams);

// ---- day columns -----------------------------------------------------------------------------

// The day of a day column d1..d31 (field name), 0 for any other column.
int dayOfField(const QString& field);

// What a day column past the month's end becomes: its values invisible, or the column hidden.
enum class PastEnd { Invisible, Hidden };

// The hours sheet's rules for a day cell holding `value` hours (empty counts 0): 0 grey (in a
// column past the month's end, invisible), 8 bold, more than 8 bold on money green, 1 to 7 as
// they are; weekend digits stay red.
void drawHoursCell(const QVariant& value, bool pastEnd, QStyleOptionViewItem& option);

struct DayGrid; // what is done differently to a data grid and to a grouped grid

// Colours the day columns of a grid for a month: weekend titles and values red, days past the
// month's end with silver titles and invisible values, or hidden. It takes over the grid's draw
// hook and its column titles; totals columns can be shaded and the hours rules switched on.
class DayColumns : public QObject {
    Q_OBJECT
public:
    DayColumns(DataGrid* grid, PastEnd pastEnd);
    DayColumns(GroupedGrid* grid, PastEnd pastEnd);

    void setHoursRules(bool on) { hoursRules_ = on; }
    void setColumnShade(const QString& field, const QColor& background, bool bold = false);
    // Recolours the day columns; returns how many were hidden.
    int setMonth(const MonthRange& range);

    // The colours in force for a column (invalid: the grid's own).
    QColor titleColour(int column) const;
    QColor valueColour(int column) const;

private:
    DayColumns(std::shared_ptr<DayGrid> grid, PastEnd pastEnd);
    QColor dayTitleColour(int day) const;
    QColor dayValueColour(int day) const;
    void draw(int recNo, const GridColumn& column, QStyleOptionViewItem& option) const;

    std::shared_ptr<DayGrid> grid_;
    PastEnd pastEnd_;
    bool hoursRules_ = false;
    MonthRange range_;
    struct Shade {
        QColor background;
        bool bold;
    };
    QHash<QString, Shade> shades_;
};

// ---- rebuild -----------------------------------------------------------------------------

// "Перестроить" of a month sheet: runs the rebuild under the busy cursor with the window's progress
// bar shown over the month's days, and hides the bar again however the rebuild ends.
void rebuildWithProgress(QProgressBar* bar, const MonthRange& range,
                         const std::function<void(const std::function<void(int done, int days)>& progress)>& rebuild);

} // namespace monthsheet
