// The hours time sheet: opened from the journal on the journal date's month, the tabs and their
// day columns per month, the cell drawing, the rebuild with its progress, the export read back.
#include "AppFixture.h"
#include "MonthRows.h"
#include "ExportFolder.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "platform/ui/Widgets.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/DataGrid.h"
#include "export/ExcelLink.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/SheetExports.h"
#include "timesheets/Unit19.h"
#include "reports/Unit15.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Opens the sheet from the journal on that date and runs the action in it.
void withSheet(AppFixture& app, const QDate& journalDate, const std::function<void()>& action)
{
    app.script.onModal("Form1", [&](Form* journal) {
        Form1->DateT->setDate(journalDate);
        app.script.onModal("Form19", [&](Form* sheet) {
            action();
            sheet->reject();
        });
        Form1->N13->trigger();
        journal->close();
    });
    Form23->Edit1->setText("5829");
    Form23->Button1->click();
}

QStringList names(DataGrid* grid)
{
    QStringList out;
    for (int r = 1; r <= grid->dataset()->recordCount(); ++r) out << grid->cellText(r, 0);
    return out;
}

} // namespace

class TestHoursSheet : public QObject {
    Q_OBJECT
    ExportFolder exportDir_;

private slots:
    void init()
    {
        exportDir_.start();
    }
    void cleanup() { exportDir_.finish(); }

    // The month and year of the journal date, the year list from 2007 to next year (a journal year
    // beyond it is put into the list), the day columns of the month: weekends red, days past the
    // end read-only with invisible values and silver titles.
    void monthLayout_data()
    {
        QTest::addColumn<QDate>("journalDate");
        QTest::addColumn<QList<int>>("redDays");
        QTest::addColumn<int>("days");
        QTest::newRow("February 2023, 28 days") << QDate(2023, 2, 10) << QList<int>{4, 5, 11, 12, 18, 19, 25, 26} << 28;
        QTest::newRow("June 2024, starts on a Saturday") << QDate(2024, 6, 3) << QList<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30} << 30;
        QTest::newRow("December 2024") << QDate(2024, 12, 31) << QList<int>{1, 7, 8, 14, 15, 21, 22, 28, 29} << 31;
        QTest::newRow("a year beyond the list") << QDate(2040, 3, 2) << QList<int>{3, 4, 10, 11, 17, 18, 24, 25, 31} << 31;
    }
    void monthLayout()
    {
        QFETCH(QDate, journalDate);
        QFETCH(QList<int>, redDays);
        QFETCH(int, days);
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        withSheet(app, journalDate, [&] {
            QCOMPARE(Form19->ComboBox1->currentText(), monthsheet::monthName(journalDate.month()));
            QCOMPARE(Form19->ComboBox2->currentText(), QString::number(journalDate.year()));
            QCOMPARE(Form19->ComboBox2->itemText(0), QString("2007"));
            QVERIFY(Form19->ComboBox2->findText("2025") >= 0);
            QCOMPARE(Form19->PageControl1->currentIndex(), 0);
            QCOMPARE(DataModule6->H_Tabel_1->paramByName("date2").value.toString(),
                     journalDate.month() == 12 ? QString("01.1.%1").arg(journalDate.year() + 1)
                                               : QString("01.%1.%2").arg(journalDate.month() + 1).arg(journalDate.year()));
            for (int shift = 1; shift <= 3; ++shift) {
                monthsheet::DayColumns* columns = Form19->dayColumns(shift);
                for (int day = 1; day <= 31; ++day) {
                    const QColor title = columns->titleColour(day);
                    if (day > days) {
                        QCOMPARE(title, monthsheet::kSilver);
                        QCOMPARE(columns->valueColour(day), Form19->DBGrid1->palette().color(QPalette::Base)); // invisible on the cell
                    } else {
                        QCOMPARE(title == monthsheet::kWeekend, redDays.contains(day));
                    }
                }
            }
        });
        QVERIFY(!DataModule6->H_Tabel_1->active()); // closed by the opener
    }

    // The fixture's May 2024: shift rows on their tabs (overtime on none), 8 bold, 9 and more bold
    // on green, empty grey; the rebuild keeps the rows, runs to the month's last day and leaves the
    // auxiliary rows; the export sums every row of a name, numbers as numbers.
    void mayOfTheFixture()
    {
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        app.db.exec("update accounts_dep.h_tabel set d7=12 where id=1"); // a long day, gone after the rebuild
        const QStringList typedRows = monthRows(app.db, 5, 2024, "smena=0");
        withSheet(app, QDate(2024, 5, 20), [&] {
            QCOMPARE(names(Form19->DBGrid1), QStringList({"Иванов Иван Иванович", "Петрова Анна Сергеевна"}));
            QCOMPARE(names(Form19->DBGrid2), QStringList({"О'Брайен Патрик Иванович"}));
            QCOMPARE(Form19->DBGrid3->dataset()->recordCount(), 0);
            QCOMPARE(Form19->DBGrid1->cellText(1, 32), QString("28"));

            // Cells of Иванов, shift 1: d1 empty, d5 8, d7 12.
            auto drawn = [](int recNo, int day) {
                QStyleOptionViewItem o;
                o.palette.setColor(QPalette::Text, Qt::black);
                const GridColumn& column = Form19->DBGrid1->columns()[day];
                Form19->DBGrid1->drawHook()(recNo, column, o);
                return o;
            };
            QCOMPARE(drawn(1, 1).palette.color(QPalette::Text), monthsheet::kSilver);
            QVERIFY(drawn(1, 6).font.bold()); // Monday the 6th, 8 hours
            QVERIFY(!drawn(1, 6).backgroundBrush.color().isValid() || drawn(1, 6).backgroundBrush.style() == Qt::NoBrush);
            QVERIFY(drawn(1, 7).font.bold());
            QCOMPARE(drawn(1, 7).backgroundBrush.color(), monthsheet::kMoneyGreen);
            QCOMPARE(drawn(1, 5).palette.color(QPalette::Text), monthsheet::kWeekend); // Sunday keeps red

            QList<int> positions;
            connect(Form19->PB, &QProgressBar::valueChanged, [&](int v) {
                if (Form19->PB->isVisible()) positions << v;
            });
            app.script.answer(ui::IDNO);
            Form19->Button1->click();
            QCOMPARE(Form19->DBGrid1->cellText(1, 7), QString("12")); // Нет: nothing rebuilt
            QVERIFY(positions.isEmpty());
            app.script.answer(ui::IDYES);
            Form19->Button1->click();
            QVERIFY(!Form19->PB->isVisible());
            QCOMPARE(Form19->PB->maximum(), 31);
            QCOMPARE(positions.value(positions.size() - 1), 31);
            QCOMPARE(Form19->DBGrid1->cellText(1, 7), QString());
            QCOMPARE(Form19->DBGrid1->cellText(1, 32), QString("16"));

            Form19->Button2->click();
            QCOMPARE(Form19->Button2->text(), QString("Excel"));
        });
        QCOMPARE(monthRows(app.db, 5, 2024, "smena=0"), typedRows);
        const QString question = "Перестроить табель по сменам за Май 2024?\nЧасы смен №1, №2, №3 и переработки за месяц будут "
                                 "заменены часами из записей журнала.";
        QCOMPARE(app.script.messageTexts(), QStringList({question, question, "Табель по сменам за Май 2024 перестроен: 5 строк."}));
        QCOMPARE(app.script.messages[1].flags, 36);
        QCOMPARE(app.script.messages[2].flags, 64);
        QCOMPARE(app.script.openedFiles.size(), 1);
        const QJsonObject book = readXlsxBack(app.script.openedFiles[0]);
        const QJsonObject cells = book.value("cells").toObject();
        auto cell = [&](const char* ref) { return cells.value(ref).toArray(); };
        QCOMPARE(cell("A1")[0].toString(), QString("Май 2024"));
        QCOMPARE(cell("A2")[0].toString(), QString("Фамилия И.О."));
        QCOMPARE(cell("B2")[0].toDouble(), 1.0);
        QCOMPARE(cell("AG2")[0].toString(), QString("Итого"));
        // Rows by name: Ёлкин, Иванов, О'Брайен, Петрова.
        QCOMPARE(cell("A3")[0].toString(), QString("Ёлкин Сергей Петрович"));
        QCOMPARE(cell("F3")[0].toDouble(), 2.0);       // 7777 day row
        QCOMPARE(cell("G3")[0].toDouble(), 7.0);       // overtime 3 + 7777 4
        QCOMPARE(cell("A4")[0].toString(), QString("Иванов Иван Иванович"));
        QCOMPARE(cell("G4")[0].toDouble(), 13.0);      // shift 1 8, overtime 2, 7778 night 3
        QCOMPARE(cell("G4")[1].toString(), QString("n"));
        QCOMPARE(cell("AG4")[0].toDouble(), 21.0);
        QVERIFY(cell("B4").isEmpty() || cell("B4")[0].isNull());
    }

    // Two workers of one name keep a line each in the export, as in the payroll sheet: by name,
    // then by number.
    void namesakesKeepALineEach()
    {
        AppFixture app;
        app.db.exec("update accounts_dep.person set fio = 'Иванов Иван Иванович' where id = 2");
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        QVERIFY(ExportHoursSheet(link, 5, 2024));
        const QJsonObject cells = readXlsxBack(app.script.openedFiles.value(0)).value("cells").toObject();
        auto cell = [&](const QString& ref) { return cells.value(ref).toArray()[0].toVariant().toString(); };
        QCOMPARE((QStringList{cell("A4"), cell("AG4"), cell("A5"), cell("F5"), cell("G5"), cell("AG5"), cell("A6")}),
                 (QStringList{"Иванов Иван Иванович", "21", "Иванов Иван Иванович", "8", "2", "10", "О'Брайен Патрик Иванович"}));
    }

    // The tabs hold every row the print and the export sum: shifts 1 to 3, overtime and the hourly
    // works; for each worker the totals of the tabs add up to the worker's month total there.
    void tabsAddUpToThePrint()
    {
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        // Иванов in every shift and overtime, with average piecework; Ёлкин in overtime, with auxiliary works.
        app.db.exec("insert into accounts_dep.h_tabel(smena, w_id, month, year, d14, d15) values (2, 1, 5, 2024, 8, 8), (3, 1, 5, 2024, null, 7)");
        QMap<QString, int> tabs;
        QStringList hourly;
        withSheet(app, QDate(2024, 5, 20), [&] {
            QStringList captions;
            for (int i = 0; i < Form19->PageControl1->count(); ++i) captions << Form19->PageControl1->tabText(i);
            QCOMPARE(captions, QStringList({"Смена №1", "Смена №2", "Смена №3", "Переработка", "Почасовые работы"}));
            for (int tab = 1; tab <= TForm19::kTabs; ++tab) {
                DataGrid* grid = Form19->grid(tab);
                const int total = grid->columnCount() - 1;
                QCOMPARE(grid->columns()[total].title, QString("Итого"));
                for (int r = 1; r <= grid->dataset()->recordCount(); ++r) tabs[grid->cellText(r, 0)] += grid->cellText(r, total).toInt();
            }
            for (int r = 1; r <= Form19->DBGrid5->dataset()->recordCount(); ++r)
                hourly << QStringList({Form19->DBGrid5->cellText(r, 0), Form19->DBGrid5->cellText(r, 1), Form19->DBGrid5->cellText(r, 2),
                                       Form19->DBGrid5->cellText(r, 3)}).join(" | ");
            // "Перестроить" and "Excel" act on the month: every tab shows them.
            Form19->PageControl1->setCurrentIndex(4);
            QVERIFY(Form19->Button1->isVisibleTo(Form19) && Form19->Button2->isVisibleTo(Form19));
            QVERIFY(!Form19->PageControl1->isAncestorOf(Form19->Button1));
            Form19->Button2->click();
        });
        QCOMPARE(hourly, QStringList({"Ёлкин Сергей Петрович | хоз. работы | Стеллажи | дн.",
                                      "Иванов Иван Иванович | ср. сдельная | Шкафы | ноч.",
                                      "Петрова Анна Сергеевна | ср. сдельная | Стеллажи | дн."}));
        QCOMPARE(app.script.openedFiles.size(), 1);
        const QJsonObject cells = readXlsxBack(app.script.openedFiles[0]).value("cells").toObject();
        QMap<QString, int> exported;
        for (int row = 3; cells.contains(QString("A%1").arg(row)); ++row)
            exported[cells.value(QString("A%1").arg(row)).toArray()[0].toString()] = cells.value(QString("AG%1").arg(row)).toArray()[0].toInt();
        QCOMPARE(tabs, exported);
        QCOMPARE(tabs.value("Иванов Иван Иванович"), 21 + 23);
        // The print reads the export's rows (the monthly hours report's statement), its total the sum of the days.
        Query print(&app.db.connection());
        print.setSql(TForm15::kSql);
        print.paramByName("mnth").setValue(5);
        print.paramByName("yea").setValue(2024);
        print.open();
        QMap<QString, int> printed;
        for (print.first(); !print.eof(); print.next()) {
            for (int day = 1; day <= 31; ++day)
                printed[print.fieldByName("fio").asString()] += print.fieldByName(QString("sd%1").arg(day)).asInteger();
        }
        QCOMPARE(tabs, printed);
    }

    // "Печать" previews the monthly hours report of the chosen month and closes its query again.
    void print()
    {
        AppFixture app;
        int pages = 0;
        withSheet(app, QDate(2024, 5, 20), [&] {
            QVERIFY(Form19->Button6->isEnabled());
            Form19->Button6->click();
            pages = Form15->quickRep().document().pages.size();
        });
        QCOMPARE(app.script.previews, 1);
        QVERIFY(pages >= 1);
        QVERIFY(app.script.messages.isEmpty());
        QVERIFY(!Form15->H_Tabel->active());
        QCOMPARE(TForm15::MonthCaption(5, 2024), QString("Май 2024 г."));
    }
};

VARNEK_TEST_MAIN(TestHoursSheet)
#include "test_hourssheet.moc"
