// The month sheets' shared pieces: month and year pickers, month ranges, day-column colours and
// the hours cell rules.
#include "TestDb.h"
#include "TestMain.h"
#include "platform/Clock.h"
#include "platform/data/Dataset.h"
#include "platform/data/DbError.h"
#include "platform/ui/GroupedGrid.h"
#include "timesheets/MonthSheet.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>

using namespace monthsheet;

namespace {

// A name column and the 31 day columns, as every sheet declares them.
QList<GridColumn> dayColumns()
{
    // Column 0 holds the name, so day d sits at column index d; the tests below pass day numbers
    // straight to isColumnHidden, titleColour and gridColumnVisible for that reason.
    QList<GridColumn> columns{{"fio", "Фамилия И. О.", 150}};
    for (int d = 1; d <= 31; ++d) columns << GridColumn{QString("d%1").arg(d), QString::number(d), 24, Qt::AlignCenter};
    return columns;
}

// Red pixels in a header section: the title is painted in the weekend colour.
int redPixels(QHeaderView* header, int section)
{
    // The header is grabbed as painted and only the section's horizontal span is scanned; x stops
    // at the image width, so a section cut off on the right is counted only as far as it shows.
    const QImage image = header->grab().toImage();
    const int x0 = header->sectionViewportPosition(section);
    int red = 0;
    for (int x = x0; x < x0 + header->sectionSize(section) && x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts only when its red channel is high and both others are low, so black,
            // grey or silver text and a light background add nothing to the count.
            if (c.red() > 180 && c.green() < 110 && c.blue() < 110) ++red;
        }
    return red;
}

// Only the text colour is set, the colour a day column would have given the cell before the hours
// rules adjust it.
QStyleOptionViewItem cellOption(const QColor& text)
{
    QStyleOptionViewItem o;
    o.palette.setColor(QPalette::Text, text);
    return o;
}

} // namespace

class TestMonthSheet : public QObject {
    Q_OBJECT

private slots:
    // Today is pinned to 15 June 2024, so "next year" is 2025 and the hours sheet's list from 2007
    // to 2025 holds 19 years; cleanup sets a null date again.
    void init() { appclock::setToday(QDate(2024, 6, 15)); }
    void cleanup() { appclock::setToday(QDate()); }

    void months_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QList<int>>("weekends");
        // The bound texts are day-first with a two-digit day and an unpadded month; December's
        // next month rolls over to "01.1.2025".
        QTest::newRow("28-day February") << 2023 << 2 << 28 << "01.2.2023" << "01.3.2023"
                                         << QList<int>{4, 5, 11, 12, 18, 19, 25, 26};
        QTest::newRow("leap February") << 2024 << 2 << 29 << "01.2.2024" << "01.3.2024"
                                       << QList<int>{3, 4, 10, 11, 17, 18, 24, 25};
        QTest::newRow("starts on a Saturday") << 2023 << 4 << 30 << "01.4.2023" << "01.5.2023"
                                              << QList<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30};
        QTest::newRow("December") << 2024 << 12 << 31 << "01.12.2024" << "01.1.2025"
                                  << QList<int>{1, 7, 8, 14, 15, 21, 22, 28, 29};
    }

    // The bounds, and the day columns of a data grid (values invisible past the month's end) and of
    // a grouped grid (past the end hidden) coloured for the month.
    void months()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QFETCH(QString, first);
        QFETCH(QString, next);
        QFETCH(QList<int>, weekends);
        const MonthRange range{year, month};
        QCOMPARE(range.days(), days);
        QCOMPARE(range.firstText(), first);
        QCOMPARE(range.nextText(), next);
        QCOMPARE(range.next(), QDate(year, month, 1).addMonths(1));

        DataGrid grid;
        grid.setColumns(dayColumns());
        DayColumns colours(&grid, PastEnd::Invisible);
        GroupedGrid grouped;
        grouped.setColumns(dayColumns());
        DayColumns hiding(&grouped, PastEnd::Hidden);
        // setMonth returns how many day columns it hid: none in Invisible mode, 31 - days in
        // Hidden mode, e.g. 3 (days 29 to 31) for February 2023.
        QCOMPARE(colours.setMonth(range), 0);
        QCOMPARE(hiding.setMonth(range), 31 - days);
        // Past the end, values are painted in the grid's Base colour, so they vanish on the cell
        // background while the column stays shown.
        const QColor base = grid.palette().color(QPalette::Base);
        for (int d = 1; d <= 31; ++d) {
            const bool weekend = weekends.contains(d), past = d > days;
            QCOMPARE(range.isWeekend(d), weekend);
            QCOMPARE(colours.titleColour(d), past ? kSilver : weekend ? kWeekend : QColor());
            QCOMPARE(colours.valueColour(d), past ? base : weekend ? kWeekend : QColor());
            QCOMPARE(grid.isColumnHidden(d), false);
            QCOMPARE(grouped.isColumnHidden(d), past);
            QCOMPARE(grouped.gridColumnVisible(d), !past);
        }
        QCOMPARE(colours.titleColour(0), QColor());
        QCOMPARE(grid.columnWidth(0), 150); // the declared widths survive the coloured titles

        // The titles are painted in those colours.
        grid.resize(900, 200);
        grid.show();
        // A weekday column to compare with: day 1 when the first weekend day is later, else day 3,
        // which in these rows is a Monday or a Tuesday.
        const int weekday = weekends.first() == 1 ? 3 : 1;
        QVERIFY(redPixels(grid.horizontalHeader(), weekends.first()) > 0);
        QCOMPARE(redPixels(grid.horizontalHeader(), weekday), 0);

        // Another month shows the columns a short month hid.
        hiding.setMonth({2024, 1});
        QVERIFY(!grouped.isColumnHidden(31));
    }

    void hoursCells_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("weekend");
        QTest::addColumn<bool>("pastEnd");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("green");
        // Plain and base come from a default palette, the same colours hoursCells starts its
        // options with, so "unchanged" means the start colour was kept.
        const QColor plain = QPalette().color(QPalette::Text), base = QPalette().color(QPalette::Base);
        // Zero and empty turn grey; 8 turns bold; 9 and more bold on green. A weekend keeps its
        // red text, and past the end keeps the invisible Base colour; 8.0 checks that a double
        // counts like the integer.
        QTest::newRow("0 grey") << QVariant(0) << false << false << false << kSilver << false;
        QTest::newRow("empty grey") << QVariant() << false << false << false << kSilver << false;
        QTest::newRow("0 on a weekend stays red") << QVariant(0) << true << false << false << kWeekend << false;
        QTest::newRow("empty past the end invisible") << QVariant() << false << true << false << base << false;
        QTest::newRow("5 unchanged") << QVariant(5) << false << false << false << plain << false;
        QTest::newRow("8 bold") << QVariant(8) << false << false << true << plain << false;
        QTest::newRow("8 on a weekend bold red") << QVariant(8.0) << true << false << true << kWeekend << false;
        QTest::newRow("9 bold on green") << QVariant(9) << false << false << true << plain << true;
        QTest::newRow("12 on a weekend bold red on green") << QVariant(12) << true << false << true << kWeekend << true;
    }

    void hoursCells()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, weekend);
        QFETCH(bool, pastEnd);
        QFETCH(bool, bold);
        QFETCH(QColor, text);
        QFETCH(bool, green);
        // The start colour is the one the day columns would set: weekend red first, then Base past
        // the end, else the plain text colour; drawHoursCell then applies the value's rules on
        // top.
        QStyleOptionViewItem o = cellOption(weekend ? kWeekend : pastEnd ? QPalette().color(QPalette::Base)
                                                                          : QPalette().color(QPalette::Text));
        drawHoursCell(value, pastEnd, o);
        QCOMPARE(o.font.bold(), bold);
        QCOMPARE(o.palette.color(QPalette::Text), text);
        QCOMPARE(o.backgroundBrush.color() == kMoneyGreen, green);
    }

    // The grid's draw hook puts the day colours, the hours rules and the totals shade together;
    // the selected row is drawn plainly.
    void hoursGridDrawing()
    {
        FreshDatabase db;
        Query q(&db.connection());
        // One row with days 1, 3, 4 and 5 and a total; the grid's column index 1 to 5 maps to d1,
        // d3, d4, d5 and summ.
        q.setSql("select 'Иванов И.И.' fio, 0 d1, 8 d3, 9 d4, 5 d5, 44 summ");
        DataGrid grid;
        grid.setColumns({{"fio", "Фамилия И. О."}, {"d1", "1"}, {"d3", "3"}, {"d4", "4"}, {"d5", "5"}, {"summ", "Итого"}});
        grid.setDataset(&q);
        DayColumns colours(&grid, PastEnd::Invisible);
        colours.setHoursRules(true);
        colours.setColumnShade("summ", kTotalsShade, true);
        // 1 April 2023 is a Saturday, so d1 is a weekend and d3 a Monday.
        colours.setMonth({2023, 4}); // 1 April 2023 is a Saturday
        q.open();
        // State_Selected marks the row as selected, for which the hook is expected to draw
        // plainly: no bold and no background brush, even on a 9.
        auto drawn = [&](int column, bool selected = false) {
            QStyleOptionViewItem o = cellOption(grid.palette().color(QPalette::Text));
            if (selected) o.state |= QStyle::State_Selected;
            grid.drawHook()(1, grid.columns()[column], o);
            return o;
        };
        QCOMPARE(drawn(1).palette.color(QPalette::Text), kWeekend); // 0 on Saturday: red, not grey
        QVERIFY(drawn(2).font.bold());                               // 8 on Monday
        QCOMPARE(drawn(3).backgroundBrush.color(), kMoneyGreen);     // 9
        QVERIFY(!drawn(4).font.bold());                              // 5
        QCOMPARE(drawn(5).backgroundBrush.color(), kTotalsShade);
        QVERIFY(drawn(5).font.bold());
        QVERIFY(!drawn(3, true).font.bold());
        QCOMPARE(drawn(3, true).backgroundBrush.style(), Qt::NoBrush);
    }

    void monthAndYearPickers()
    {
        QComboBox months;
        // The spy is attached before filling, so any currentIndexChanged raised while items are
        // added or the month preselected is counted.
        QSignalSpy monthChanges(&months, &QComboBox::currentIndexChanged);
        fillMonths(&months, 12);
        QCOMPARE(months.count(), 12);
        QCOMPARE(months.itemText(0), QString("Январь"));
        QCOMPARE(months.itemText(4), QString("Май"));
        QCOMPARE(months.currentText(), QString("Декабрь"));
        QCOMPARE(chosenMonth(&months), 12);
        QCOMPARE(monthChanges.count(), 0); // filling runs no month change

        // The hours sheet: 2007 to next year; a preselected year outside the list joins it.
        QComboBox years;
        QSignalSpy yearChanges(&years, &QComboBox::currentIndexChanged);
        // 2024 lies inside 2007 to 2025, so the list stays at 19 items with 2025 last and 2024
        // chosen.
        fillYears(&years, hoursSheetYears(), 2024);
        QCOMPARE(years.count(), 19);
        QCOMPARE(years.itemText(0), QString("2007"));
        QCOMPARE(years.itemText(18), QString("2025"));
        QCOMPARE(chosenYear(&years), 2024);
        // Refilling with 2031, outside the list, appends it as a 20th item and chooses it.
        fillYears(&years, hoursSheetYears(), 2031);
        QCOMPARE(years.count(), 20);
        QCOMPARE(years.itemText(19), QString("2031"));
        QCOMPARE(chosenYear(&years), 2031);
        QCOMPARE(yearChanges.count(), 0);

        // Both lists are merged, duplicates dropped and the result sorted: {2021, 2019, 2021} and
        // {2024, 2019} give 2019, 2021, 2024.
        QCOMPARE(yearChoices({2021, 2019, 2021}, {2024, 2019}), (QList<int>{2019, 2021, 2024}));

        // The money sheets: the years of the hours grid, the current one and the preselected one.
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select * from (values (2019), (2021)) t(year) order by year");
        q.open();
        // The query's 2019 and 2021, the preselected 2023 and the pinned current year 2024 give
        // four sorted years, with 2023 chosen.
        offerYears(&years, q, 2023);
        QStringList texts;
        for (int i = 0; i < years.count(); ++i) texts << years.itemText(i);
        QCOMPARE(texts, (QStringList{"2019", "2021", "2023", "2024"}));
        QCOMPARE(chosenYear(&years), 2023);

        // The range reads both pickers: December, preselected when the months were filled, and the
        // year 2023 just chosen.
        const MonthRange range = MonthRange::of(&months, &years);
        QCOMPARE(range.title(), QString("Декабрь 2023"));

        // The bounds read as day-first dates on the server.
        Query bounds(&db.connection());
        bounds.setSql("select :d_date2::date as first_day, :d_date1::date as next_month, :d_date4::date as again");
        // Names in the first list get the month's first day, those in the second the next month's
        // first day, so d_date2 and d_date4 both read 1 December 2023 and d_date1 reads 1 January
        // 2024; a name the query lacks throws DbError.
        setRangeParams(bounds, range, {"d_date2", "d_date4"}, {"d_date1"});
        bounds.open();
        QCOMPARE(bounds.fieldByName("first_day").asDate(), QDate(2023, 12, 1));
        QCOMPARE(bounds.fieldByName("next_month").asDate(), QDate(2024, 1, 1));
        QCOMPARE(bounds.fieldByName("again").asDate(), QDate(2023, 12, 1));
        QVERIFY_THROWS_EXCEPTION(DbError, setRangeParams(bounds, range, {"d_date9"}, {}));
    }
};

VARNEK_TEST_MAIN(TestMonthSheet)
#include "test_monthsheet.moc"
