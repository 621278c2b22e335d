// The sheets by nomenclature group: the payroll sheet (TForm30) and the time sheet by groups of
// auxiliary works and average piecework (TForm31): their rows, grouped grids, month changes,
// refresh, and the exports read back from the written workbooks, through the windows and through
// the functions the command line calls.
#include "AppFixture.h"
#include "CaptionLog.h"
#include "ExportFolder.h"
#include "HalfKopecks.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "platform/Clock.h"
#include "platform/data/Dataset.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/GroupedGrid.h"
#include "export/ExcelLink.h"
#include "timesheets/GroupSheets.h"
#include "timesheets/Unit30.h"
#include "timesheets/Unit31.h"

#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>

using monthsheet::MonthRange;

namespace {

// ---- rows of the test cases ----------------------------------------------------------------

void auxWork(FreshDatabase& db, int kind, int worker, int group, const QString& date, int hours, const QString& price,
             int night = 0)
{
    const QDate d = QDate::fromString(date, Qt::ISODate);
    db.exec(QStringLiteral("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, "
                           "price, i_holiday, i_night) values (%1, %2, %3, '%4', %5, %6, 1, %7, %8, 0, %9)")
                .arg(group).arg(kind).arg(worker).arg(date).arg(d.month()).arg(d.year()).arg(hours).arg(price).arg(night));
}

void piecework(FreshDatabase& db, int worker, int item, int oper, const QString& date, int quantity, const QString& price)
{
    db.exec(QStringLiteral("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "
                           "time, vvod, ok) values (%1, %2, %3, %4, %5, 0, '%6', 1, 0, 8, '%6', 'ok')")
                .arg(worker).arg(item).arg(oper).arg(price).arg(quantity).arg(date));
}

// An hours grid row of a kind of hourly work with the hours of one day.
void hoursRow(FreshDatabase& db, int worker, int kind, int night, int group, int month, int year, int day, int hours)
{
    db.exec(QStringLiteral("insert into accounts_dep.h_tabel (w_id, month, year, smena, i_type, i_night, id_nom, d%1) "
                           "values (%2, %3, %4, 0, %5, %6, %7, %8)")
                .arg(day).arg(worker).arg(month).arg(year).arg(kind).arg(night).arg(group).arg(hours));
}

// The rows of a sheet, one text per row of the fields named.
QStringList rowsOf(Query& q, const QStringList& fields)
{
    QStringList out;
    for (int recNo = 1; recNo <= q.recordCount(); ++recNo) {
        QStringList cells;
        for (const QString& f : fields) cells << Dataset::valueText(q.valueAt(recNo, q.fieldIndex(f)), q.fieldType(q.fieldIndex(f)));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// What a grouped grid shows, row by row: "G name", "D texts...", "F texts...", empty texts dropped
// from the end.
QStringList shownRows(GroupedGrid* grid, const QList<int>& columns)
{
    QStringList out;
    for (int row = 0; row < grid->shownRowCount(); ++row) {
        const auto kind = grid->rowKind(row);
        QStringList texts;
        for (int c : columns) texts << grid->shownText(row, c);
        if (kind == GroupedGrid::RowKind::Group) texts = QStringList{grid->shownText(row, 1).isEmpty() ? grid->shownText(row, 0) : grid->shownText(row, 1)};
        out << QStringLiteral("%1 %2").arg(kind == GroupedGrid::RowKind::Group ? "G" : kind == GroupedGrid::RowKind::Detail ? "D" : "F",
                                           texts.join(QLatin1Char('|')));
    }
    return out;
}

// ---- the written workbook ------------------------------------------------------------------

QString columnName(int column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26) name.prepend(QChar('A' + (column - 1) % 26));
    return name;
}

struct Written {
    QJsonObject cells;
    bool has(int column, int row) const { return cells.contains(columnName(column) + QString::number(row)); }
    QJsonArray at(int column, int row) const { return cells.value(columnName(column) + QString::number(row)).toArray(); }
    QString text(int column, int row) const { return at(column, row)[0].toVariant().toString(); }
    double number(int column, int row) const { return at(column, row)[0].toDouble(); }
    bool isNumber(int column, int row) const { return at(column, row)[1].toString() == QLatin1String("n"); }
    bool bold(int column, int row) const { return at(column, row)[2].toBool(); }
    bool textFormat(int column, int row) const { return at(column, row)[3].toString() == QLatin1String("@"); }
    bool money(int column, int row) const { return at(column, row)[3].toString() == QLatin1String("0.00"); }
    // The cells of a row as "column=value", in column order.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 1; c <= 40; ++c)
            if (has(c, r)) out << QStringLiteral("%1=%2").arg(columnName(c), text(c, r));
        return out;
    }
    int rowCount() const
    {
        int last = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            QString ref = it.key();
            while (!ref.isEmpty() && ref[0].isLetter()) ref.remove(0, 1);
            last = std::max(last, ref.toInt());
        }
        return last;
    }
};

Written readBack(const UiScript& script)
{
    if (script.openedFiles.size() != 1) return {};
    return {readXlsxBack(script.openedFiles.last()).value(QStringLiteral("cells")).toObject()};
}

// The payroll sheet of May 2024 in the fixture: piecework and auxiliary work of a worker in one
// group add up to one row (Ёлкин, Петрова); Иванов earned in two groups.
const QStringList kMayPayroll{
    "Стеллажи|Ёлкин Сергей Петрович|1320|1100",   "Стеллажи|Иванов Иван Иванович|275|229,17",
    "Стеллажи|О'Брайен Патрик Иванович|400|333,33", "Стеллажи|Петрова Анна Сергеевна|543,76|453,13",
    "Шкафы|Иванов Иван Иванович|198,99|165,83",    "Шкафы|О'Брайен Патрик Иванович|80|66,67"};

} // namespace

class TestGroupSheets : public QObject {
    Q_OBJECT
    ExportFolder exportDir_;

private slots:
    void init()
    {
        exportDir_.start();
        appclock::setToday(QDate(2024, 5, 20));
    }
    void cleanup()
    {
        exportDir_.finish();
        appclock::setToday(QDate());
    }

    // ---- payroll sheet -----------------------------------------------------------------------

    void payrollRows()
    {
        FreshDatabase db;
        Query sheet(&db.connection());
        sheet.setSql(groupsheets::payrollSql());
        const QStringList fields{"s_nom", "fio", "sum_all", "sum_all_12"};
        groupsheets::loadPayroll(sheet, {2024, 5});
        QCOMPARE(rowsOf(sheet, fields), kMayPayroll);

        // December: the month ends with the year. The same day's piecework and auxiliary work of
        // equal money both count; 100,00 is 83,33 without the coefficient; two workers of one name
        // keep their own rows; the days either side of the month stay out.
        auxWork(db, 7777, 1, 1, "2024-12-31", 1, "100");
        piecework(db, 1, 1, 1, "2024-12-31", 10, "10");
        auxWork(db, 7778, 2, 2, "2024-12-01", 1, "100");
        auxWork(db, 7778, 2, 2, "2024-11-30", 1, "50");
        auxWork(db, 7778, 2, 2, "2025-01-01", 1, "70");
        piecework(db, 2, 3, 4, "2025-01-01", 1, "40");
        db.exec("insert into accounts_dep.person (id, fio) values (6, 'Иванов Иван Иванович')");
        auxWork(db, 7777, 6, 1, "2024-12-10", 2, "150");
        groupsheets::loadPayroll(sheet, {2024, 12});
        QCOMPARE(rowsOf(sheet, fields + QStringList{"id_p"}),
                 (QStringList{"Стеллажи|Иванов Иван Иванович|200|166,67|1", "Стеллажи|Иванов Иван Иванович|300|250|6",
                              "Шкафы|Петрова Анна Сергеевна|100|83,33|2"}));
        groupsheets::loadPayroll(sheet, {2024, 11});
        QCOMPARE(rowsOf(sheet, fields), QStringList{"Шкафы|Петрова Анна Сергеевна|50|41,67"});
    }

    // The menu opens this month's sheet grouped with the group sums; the export writes the groups,
    // their "ИТОГО:" rows and the final one; another month and "Обновить" read again.
    void payrollWindow()
    {
        AppFixture app;
        QVERIFY(app.started);
        bool shown = false;
        app.script.onModal("Form30", [&](Form* f) {
            shown = true;
            QCOMPARE(f->caption(), QString("Общий табель ЗП (30)"));
            QCOMPARE(Form30->ComboBox1->currentText(), QString("Май"));
            QCOMPARE(Form30->cb_year->currentText(), QString("2024"));
            GroupedGrid* grid = Form30->DBGridEh1;
            QVERIFY(!grid->gridColumnVisible(2)); // the group name stands in the group rows
            QCOMPARE(shownRows(grid, {0, 1, 3}),
                     (QStringList{"G Стеллажи", "D Ёлкин Сергей Петрович|1320,00|1100,00",
                                  "D Иванов Иван Иванович|275,00|229,17", "D О'Брайен Патрик Иванович|400,00|333,33",
                                  "D Петрова Анна Сергеевна|543,76|453,13", "F ИТОГО:|2538,76|2115,63", "G Шкафы",
                                  "D Иванов Иван Иванович|198,99|165,83", "D О'Брайен Патрик Иванович|80,00|66,67",
                                  "F ИТОГО:|278,99|232,49"})); // without the coefficient: 278.99 / 1.2, rounded once

            Form30->H_Tabel->setRecNo(3);
            Form30->Button2->click();
            QCOMPARE(Form30->Button2->text(), QString("Excel")); // again when the export ends
            QCOMPARE(Form30->H_Tabel->recNo(), 3);
            QCOMPARE(QFileInfo(app.script.openedFiles.value(0)).fileName(), QString("Общий табель ЗП Май 2024.xlsx"));
            const Written w = readBack(app.script);
            QCOMPARE(w.row(1), QStringList{"A=Май 2024"});
            QCOMPARE(w.row(2), (QStringList{"A=Общая ЗП", "B=Фамилия И.О.", "C=Сумма (р.)", "D=Сумма без РК (р.)"}));
            QCOMPARE(w.row(3), QStringList{"A=Стеллажи"});
            QCOMPARE(w.row(4), (QStringList{"B=Ёлкин Сергей Петрович", "C=1320", "D=1100"}));
            QCOMPARE(w.row(7), (QStringList{"B=Петрова Анна Сергеевна", "C=543.76", "D=453.13"}));
            QCOMPARE(w.row(8), (QStringList{"B=ИТОГО:", "C=2538.76", "D=2115.63"}));
            QCOMPARE(w.row(9), QStringList{"A=Шкафы"});
            QCOMPARE(w.row(10), (QStringList{"B=Иванов Иван Иванович", "C=198.99", "D=165.83"}));
            QCOMPARE(w.row(12), (QStringList{"B=ИТОГО:", "C=278.99", "D=232.49"}));
            QCOMPARE(w.row(13), (QStringList{"A=ИТОГО:", "C=2817.75", "D=2348.13"})); // 2348.125 rounded once
            QCOMPARE(w.rowCount(), 13);
            // Headings and totals bold, names text, money numbers with two decimals; the grand sum
            // is the groups'.
            for (auto [c, r] : {std::pair{1, 1}, {2, 2}, {4, 2}, {1, 3}, {2, 8}, {3, 8}, {1, 13}, {4, 13}}) QVERIFY(w.bold(c, r));
            for (auto [c, r] : {std::pair{2, 4}, {3, 4}, {4, 10}}) QVERIFY(!w.bold(c, r));
            QVERIFY(w.textFormat(2, 4) && w.textFormat(2, 8) && !w.textFormat(3, 4) && !w.textFormat(3, 8));
            for (int c : {3, 4})
                for (int r : {4, 8, 13}) QVERIFY(w.isNumber(c, r) && w.money(c, r));
            QCOMPARE(w.number(3, 13), w.number(3, 8) + w.number(3, 12));

            // The progress counts the sheet's lines below the heading, groups' lines included.
            CaptionLog log;
            ExcelHandle handle;
            ExcelLink link(ExcelLink::Formatting, handle);
            QVERIFY(groupsheets::exportPayroll(link, *Form30->H_Tabel, Form30->Range(), {&log}));
            QCOMPARE(log.texts.mid(log.texts.size() - 2), (QStringList{"Excel (9 из ...)", ""}));
            QCOMPARE(QFileInfo(app.script.openedFiles.value(1)).fileName(), QString("Общий табель ЗП Май 2024 (2).xlsx"));

            // Another month: nothing; back, with what another workstation entered meanwhile.
            Form30->ComboBox1->setCurrentIndex(5);
            emit Form30->ComboBox1->activated(5);
            QCOMPARE(grid->shownRowCount(), 0);
            Form30->ComboBox1->setCurrentIndex(4);
            emit Form30->ComboBox1->activated(4);
            QCOMPARE(grid->shownRowCount(), 10);
            auxWork(app.db, 7777, 5, 2, "2024-05-31", 1, "150");
            Form30->H_Tabel->setRecNo(3);
            Form30->Button5->click();
            QCOMPARE(shownRows(grid, {0, 1, 3}).mid(6, 5),
                     (QStringList{"G Шкафы", "D Авдеев Олег Николаевич|150,00|125,00", "D Иванов Иван Иванович|198,99|165,83",
                                  "D О'Брайен Патрик Иванович|80,00|66,67", "F ИТОГО:|428,99|357,49"}));
            QCOMPARE(Form30->H_Tabel->recNo(), 3); // "Обновить" keeps the row
            QCOMPARE(Form30->Button1->text(), QString("Выход"));
            Form30->Button1->click();
        });
        Form1->N23->trigger();
        QVERIFY(shown);
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
        QVERIFY(!Form30->H_Tabel->active());
        QVERIFY(!Form30->q_year->active());
        QCOMPARE(Form30->Button2->text(), QString("Excel"));
    }

    // An empty month through the command line's way: the heading, one group "ИТОГО:" row and the
    // final one, all with 0.
    void payrollEmptyMonth()
    {
        FreshDatabase db;
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        QVERIFY(groupsheets::exportPayroll(link, &db.connection(), MonthRange{2023, 1}));
        const Written w = readBack(script);
        QCOMPARE(w.row(1), QStringList{"A=Январь 2023"});
        QCOMPARE(w.row(2).size(), 4);
        QCOMPARE(w.row(3), QStringList{});
        QCOMPARE(w.row(4), (QStringList{"B=ИТОГО:", "C=0", "D=0"}));
        QCOMPARE(w.row(5), (QStringList{"A=ИТОГО:", "C=0", "D=0"}));
        QCOMPARE(w.rowCount(), 5);
        QVERIFY(w.isNumber(3, 5));
        QVERIFY(script.messages.isEmpty());
    }

    // A month of half kopecks (HalfKopecks.h): the payroll sheet's rows, group footers and export
    // hold the worker's money as the sum of his records' money, each rounded to the kopeck, and
    // each amount without the coefficient is its sum divided by 1.2 and rounded once; the sheets
    // by groups likewise.
    void halfKopecks()
    {
        AppFixture app;
        QVERIFY(app.started);
        halfkopecks::add(app.db);
        using namespace halfkopecks;
        const auto shown = [](const char* amount) { return QString(amount).replace('.', ','); };
        app.script.onModal("Form30", [&](Form* f) {
            QCOMPARE(shownRows(Form30->DBGridEh1, {0, 1, 3}),
                     (QStringList{"G Стеллажи", QString("D %1|%2|%3").arg(kName, shown(kShelves), shown(kShelvesNet)),
                                  QString("F ИТОГО:|%1|%2").arg(shown(kShelves), shown(kShelvesNet)), "G Шкафы",
                                  QString("D %1|%2|%3").arg(kName, shown(kCabinets), shown(kCabinetsNet)),
                                  QString("F ИТОГО:|%1|%2").arg(shown(kCabinets), shown(kCabinetsNet))}));
            Form30->Button2->click();
            f->close();
        });
        Form30->ShowForMonth(kMonth, kYear);
        Written w = readBack(app.script);
        QCOMPARE(w.row(5), (QStringList{"B=ИТОГО:", QString("C=%1").arg(kShelves), QString("D=%1").arg(kShelvesNet)}));
        QCOMPARE(w.row(9), (QStringList{"A=ИТОГО:", QString("C=%1").arg(kAll), QString("D=%1").arg(kAllNet)}));
        QVERIFY(w.money(3, 9) && w.money(4, 9));

        for (const auto& [kind, money] : {std::pair{7777, kAuxiliary}, {7778, kAverage}}) {
            app.script.openedFiles.clear();
            app.script.onModal("Form31", [&, kind = kind, money = money](Form* f) {
                const QString group = kind == 7777 ? "Стеллажи" : "Шкафы";
                QCOMPARE(shownRows(Form31->DBGridEh1, {1, 34}),
                         (QStringList{"G " + group, QString("D %1|%2").arg(kName, shown(money)), "F ИТОГО:|" + shown(money)}));
                Form31->Button2->click();
                f->close();
            });
            Form31->ShowForMonth(kind, kMonth, kYear);
            w = readBack(app.script);
            QCOMPARE(w.text(36, 4), QString(money));
            QCOMPARE(w.row(6), (QStringList{"A=ИТОГО:", QString("AJ=%1").arg(money)}));
        }
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
    }

    // ---- time sheet by nomenclature groups -----------------------------------------------------

    // The fixture's average piecework of May through the menu: the mode, the rows and the days; a
    // 30-day month that starts on a Sunday colours its day columns.
    void groupsWindow()
    {
        AppFixture app;
        QVERIFY(app.started);
        bool shown = false;
        app.script.onModal("Form31", [&](Form* f) {
            shown = true;
            QCOMPARE(f->Tag, 7778);
            QCOMPARE(f->caption(), QString("Табель по ном. гр. ср. сдельная (31)"));
            QCOMPARE(Form31->CurrentQuery(), Form31->H_Tabel_7778);
            QCOMPARE(Form31->ComboBox1->currentIndex(), 4);
            QCOMPARE(Form31->cb_year->currentText(), QString("2024"));
            GroupedGrid* grid = Form31->DBGridEh1;
            QCOMPARE(grid->columnCount(), 37);
            QCOMPARE(grid->columns()[2].title, QString("!"));
            QCOMPARE(grid->gridColumnWidth(2), 50);
            QCOMPARE(grid->columns()[36].title, QString("Час (р.)"));
            QCOMPARE(shownRows(grid, {1, 2, 8, 34, 35, 36}),
                     (QStringList{"G Стеллажи", "D Петрова Анна Сергеевна|дн.|2|108,76|2|54,38", "F ИТОГО:|||108,76||",
                                  "G Шкафы", "D Иванов Иван Иванович|ноч.|3|78,99|3|26,33", "F ИТОГО:|||78,99||"}));
            // May 2024: the 4th and 5th are the weekend; all 31 days are the month's.
            QCOMPARE(Form31->FDays->titleColour(4 + 2), monthsheet::kWeekend);
            QCOMPARE(Form31->FDays->titleColour(5 + 2), monthsheet::kWeekend);
            QCOMPARE(Form31->FDays->titleColour(6 + 2), QColor());
            QCOMPARE(Form31->FDays->titleColour(31 + 2), QColor());

            // September 2024: 30 days, the 1st a Sunday.
            Form31->ComboBox1->setCurrentIndex(8);
            emit Form31->ComboBox1->activated(8);
            QCOMPARE(grid->shownRowCount(), 0);
            const QColor base = grid->palette().color(QPalette::Base);
            for (int day : {1, 7, 8, 14, 15, 28, 29}) {
                QCOMPARE(Form31->FDays->titleColour(day + 2), monthsheet::kWeekend);
                QCOMPARE(Form31->FDays->valueColour(day + 2), monthsheet::kWeekend);
            }
            for (int day : {2, 6, 30}) QCOMPARE(Form31->FDays->titleColour(day + 2), QColor());
            QCOMPARE(Form31->FDays->titleColour(33), monthsheet::kSilver);
            QCOMPARE(Form31->FDays->valueColour(33), base);
            for (int c = 0; c < grid->columnCount(); ++c) QCOMPARE(grid->isColumnHidden(c), c == 0);
            f->close();
        });
        Form1->N19->trigger();
        QVERIFY(shown);
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(!Form31->H_Tabel_7778->active());
        QVERIFY(!Form31->q_year->active());

        // The other item: auxiliary works.
        app.script.onModal("Form31", [&](Form* f) {
            QCOMPARE(f->Tag, 7777);
            QCOMPARE(f->caption(), QString("Табель по ном. гр. хоз. работы (31)"));
            QCOMPARE(shownRows(Form31->DBGridEh1, {1, 2, 7, 8, 34, 35, 36}),
                     (QStringList{"G Стеллажи", "D Ёлкин Сергей Петрович|дн.|2|4|1200,00|6|200,00",
                                  "F ИТОГО:||||1200,00||"}));
            f->close();
        });
        Form1->N22->trigger();
        QVERIFY(app.script.errors.isEmpty());
    }

    // December with a worker in two groups, by day and by night in one: listed in both groups and
    // twice in the second; the group's money is the same on every row of the group, equals the
    // grid's footer and is what the export writes; the days either side of the month stay out.
    void groupsTwoGroupsAndExport()
    {
        AppFixture app;
        QVERIFY(app.started);
        FreshDatabase& db = app.db;
        auxWork(db, 7777, 1, 1, "2024-12-02", 8, "150");
        auxWork(db, 7777, 1, 2, "2024-12-03", 4, "150");
        auxWork(db, 7777, 1, 2, "2024-12-03", 2, "180", 1);
        auxWork(db, 7777, 3, 2, "2024-12-31", 3, "150");
        auxWork(db, 7777, 1, 1, "2024-11-30", 1, "150");
        auxWork(db, 7777, 1, 1, "2025-01-01", 5, "150");
        hoursRow(db, 1, 7777, 0, 1, 12, 2024, 2, 8);
        hoursRow(db, 1, 7777, 0, 2, 12, 2024, 3, 4);
        hoursRow(db, 1, 7777, 1, 2, 12, 2024, 3, 2);
        hoursRow(db, 3, 7777, 0, 2, 12, 2024, 31, 3);
        hoursRow(db, 1, 7777, 0, 1, 11, 2024, 30, 1);
        hoursRow(db, 1, 7777, 0, 1, 1, 2025, 1, 5);
        // Average piecework of the month is another sheet.
        auxWork(db, 7778, 1, 2, "2024-12-03", 1, "400");
        hoursRow(db, 1, 7778, 0, 2, 12, 2024, 3, 1);

        bool shown = false;
        app.script.onModal("Form31", [&](Form* f) {
            shown = true;
            Query* q = Form31->CurrentQuery();
            QCOMPARE(rowsOf(*q, {"s_nom", "fio", "s_night", "i_time", "f_price", "average_price", "f_price_nom", "d2", "d3", "d31"}),
                     (QStringList{"Стеллажи|Иванов Иван Иванович|дн.|8|1200|150|1200|8||",
                                  "Шкафы|Иванов Иван Иванович|дн.|4|600|150|1410||4|",
                                  "Шкафы|Иванов Иван Иванович|ноч.|2|360|180|1410||2|",
                                  "Шкафы|О'Брайен Патрик Иванович|дн.|3|450|150|1410|||3"}));
            QCOMPARE(shownRows(Form31->DBGridEh1, {1, 34}),
                     (QStringList{"G Стеллажи", "D Иванов Иван Иванович|1200,00", "F ИТОГО:|1200,00", "G Шкафы",
                                  "D Иванов Иван Иванович|600,00", "D Иванов Иван Иванович|360,00",
                                  "D О'Брайен Патрик Иванович|450,00", "F ИТОГО:|1410,00"}));

            Form31->Button2->click();
            QCOMPARE(Form31->Button2->text(), QString("Excel"));
            QCOMPARE(QFileInfo(app.script.openedFiles.value(0)).fileName(),
                     QString("Табель по ном. гр. хоз. работы Декабрь 2024.xlsx"));
            const Written w = readBack(app.script);
            QCOMPARE(w.row(1), QStringList{"A=Декабрь 2024"});
            QStringList heading{"A=ХОЗ. РАБОТЫ", "B=Фамилия И.О."};
            for (int day = 1; day <= 31; ++day) heading << QStringLiteral("%1=%2").arg(columnName(day + 3)).arg(day);
            heading << "AI=Итого (ч.)" << "AJ=Итого (р.)" << "AK=Час (р.)";
            QCOMPARE(w.row(2), heading);
            QVERIFY(w.isNumber(4, 2) && w.bold(4, 2) && w.textFormat(35, 2));
            QCOMPARE(w.row(3), QStringList{"A=Стеллажи"});
            QCOMPARE(w.row(4), (QStringList{"B=Иванов Иван Иванович", "C=дн.", "E=8", "AI=8", "AJ=1200", "AK=150"}));
            QCOMPARE(w.row(5), (QStringList{"B=ИТОГО:", "AJ=1200"}));
            QCOMPARE(w.row(6), QStringList{"A=Шкафы"});
            QCOMPARE(w.row(7), (QStringList{"B=Иванов Иван Иванович", "C=дн.", "F=4", "AI=4", "AJ=600", "AK=150"}));
            QCOMPARE(w.row(8), (QStringList{"B=Иванов Иван Иванович", "C=ноч.", "F=2", "AI=2", "AJ=360", "AK=180"}));
            QCOMPARE(w.row(9), (QStringList{"B=О'Брайен Патрик Иванович", "C=дн.", "AH=3", "AI=3", "AJ=450", "AK=150"}));
            QCOMPARE(w.row(10), (QStringList{"B=ИТОГО:", "AJ=1410"}));
            QCOMPARE(w.row(11), (QStringList{"A=ИТОГО:", "AJ=2610"}));
            QCOMPARE(w.rowCount(), 11);
            QVERIFY(w.bold(36, 10) && w.bold(36, 11) && w.isNumber(36, 11) && !w.bold(36, 9) && w.isNumber(6, 7));
            for (auto [c, r] : {std::pair{36, 4}, {37, 4}, {36, 10}, {36, 11}}) QVERIFY(w.money(c, r));
            QVERIFY(!w.money(35, 4) && !w.money(6, 7)); // hours are no money
            QVERIFY(w.textFormat(2, 7) && w.textFormat(3, 7) && !w.textFormat(6, 7));
            f->close();
        });
        Form31->ShowForMonth(7777, 12, 2024);
        QVERIFY(shown);
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
    }

    // "Обновить" shows the hours another workstation changed, at the same row; Escape closes.
    void groupsRefresh()
    {
        AppFixture app;
        QVERIFY(app.started);
        app.script.onModal("Form31", [&](Form* f) {
            Query* q = Form31->CurrentQuery();
            QCOMPARE(q->fieldByName("d6").asString(), QString("4"));
            app.db.exec("update accounts_dep.h_tabel set d6 = 7, d7 = 1 where id = 6");
            Form31->Button5->click();
            QCOMPARE(q->recNo(), 1);
            QCOMPARE(q->fieldByName("d6").asString(), QString("7"));
            QCOMPARE(Form31->DBGridEh1->shownText(1, 7 + 2), QString("1"));
            QTest::keyClick(Form31->DBGridEh1, Qt::Key_Return); // no default button: nothing happens
            QVERIFY(f->isVisible());
            QTest::keyClick(Form31->DBGridEh1, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
        });
        Form1->N22->trigger();
        QVERIFY(app.script.errors.isEmpty());
    }

    // An empty month through the command line's way: the heading, a group "ИТОГО:" row with 0 and
    // the final one with 0.
    void groupsEmptyMonth()
    {
        FreshDatabase db;
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        QVERIFY(groupsheets::exportGroupHours(link, &db.connection(), 7778, MonthRange{2023, 1}));
        const Written w = readBack(script);
        QCOMPARE(w.row(1), QStringList{"A=Январь 2023"});
        QCOMPARE(w.text(1, 2), QString("СР. СДЕЛЬНАЯ"));
        QCOMPARE(w.row(2).size(), 36);
        QCOMPARE(w.row(3), QStringList{});
        QCOMPARE(w.row(4), (QStringList{"B=ИТОГО:", "AJ=0"}));
        QCOMPARE(w.row(5), (QStringList{"A=ИТОГО:", "AJ=0"}));
        QCOMPARE(w.rowCount(), 5);
        QVERIFY(script.messages.isEmpty());
    }
};

VARNEK_TEST_MAIN(TestGroupSheets)
#include "test_groupsheets.moc"
