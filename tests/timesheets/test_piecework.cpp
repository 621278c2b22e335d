// The piecework time sheet in its four modes on the fixture's May 2024: rows, totals, columns,
// the name column on short months, the auxiliary-row rebuild, and each mode's export read back.
#include "AppFixture.h"
#include "MonthRows.h"
#include "ExportFolder.h"
#include "HalfKopecks.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/DataGrid.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/Unit27.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Maps a sheet mode to the journal's menu action that opens it; mode 15 triggers N18, and mode 14,
// like any mode not listed, falls to N20.
QAction* menuItem(int mode)
{
    switch (mode) {
    case 9: return Form1->N9;
    case 17: return Form1->N17;
    case 15: return Form1->N18;
    default: return Form1->N20;
    }
}

// Logs in, opens the sheet of that mode from the journal's menu and runs the action in it.
void withSheet(AppFixture& app, int mode, const std::function<void()>& action)
{
    // The handlers are registered before the login click, so they are in place when each form
    // opens modally; the sheet's handler is nested so it is armed only once the journal is up.
    app.script.onModal("Form1", [&](Form* journal) {
        app.script.onModal("Form27", [&](Form* sheet) {
            // The action runs while the sheet is open; rejecting the sheet and then closing the
            // journal unwinds both modal loops, so the test body continues after the login click
            // returns.
            action();
            sheet->reject();
        });
        menuItem(mode)->trigger();
        journal->close();
    });
    // The code is typed before Button1 is clicked, because the click starts the whole chain:
    // login, journal, menu item, sheet.
    Form23->Edit1->setText("5829");
    Form23->Button1->click();
}

// The rows as shown: name, night mark, hours, money, hourly rate.
QStringList shownRows()
{
    QStringList out;
    // Grid rows are read from 1 to recordCount, so an empty month gives an empty list.
    Dataset* q = Form27->DBGrid->dataset();
    for (int r = 1; r <= q->recordCount(); ++r) {
        QStringList cells;
        // The columns are read in the order name, night mark, hours (34), money (33), rate (35),
        // not in index order; hidden columns are skipped, so mode 9 gives four cells, as in
        // "Иванов Иван Иванович | 18 | 395,00 | 21,94".
        for (int column : {0, 1, 34, 33, 35}) {
            if (Form27->DBGrid->gridColumnVisible(column)) cells << Form27->DBGrid->cellText(r, column);
        }
        out << cells.join(" | ");
    }
    return out;
}

// Strips no-break and plain spaces, which are used as thousands separators, so a total shown as "1
// 430,00" compares as "1430,00".
QString plain(const QString& text) { return QString(text).remove(QChar(0xA0)).remove(' '); }

void chooseMonth(int month, int year)
{
    // The month list is refilled with the chosen month selected, and the year is set, before the
    // change handler is called directly, so the single reload sees both.
    monthsheet::fillMonths(Form27->ComboBox1, month);
    Form27->cb_year->setCurrentText(QString::number(year));
    Form27->ComboBox1Change();
}

} // namespace

// Each test opens the sheet through the real login and menu, and `exportDir_` catches the files
// the export writes.
class TestPiecework : public QObject {
    Q_OBJECT
    ExportFolder exportDir_;

private slots:
    void init()
    {
        // Every test starts with a fresh export folder, so `openedFiles` holds only that test's
        // export.
        exportDir_.start();
    }
    void cleanup()
    {
        exportDir_.finish();
        // A null date clears the fixed "today" that tests set, so the next test's default month
        // does not depend on this one.
        appclock::setToday(QDate());
    }

    // A month of half kopecks (HalfKopecks.h): each mode shows the worker's money as the sum of his
    // records' money, each rounded to the kopeck, in the sheet and in its export; so do the totals.
    void halfKopecks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("money");
        // The money expected in the worker's row follows the mode: piecework only in 9, all kinds
        // in 17, auxiliary in 14, average in 15. The four totals are the same in every mode.
        QTest::newRow("9") << 9 << halfkopecks::kPiecework;
        QTest::newRow("17") << 17 << halfkopecks::kAll;
        QTest::newRow("14") << 14 << halfkopecks::kAuxiliary;
        QTest::newRow("15") << 15 << halfkopecks::kAverage;
    }
    void halfKopecks()
    {
        QFETCH(int, mode);
        QFETCH(QString, money);
        AppFixture app;
        halfkopecks::add(app.db);
        appclock::setToday(QDate(halfkopecks::kYear, halfkopecks::kMonth, 20));
        // The sheet shows amounts with a decimal comma, so "12.35" is expected as "12,35".
        const auto shown = [](const char* amount) { return QString(amount).replace('.', ','); };
        withSheet(app, mode, [&] {
            QCOMPARE(shownRows().size(), 1);
            QVERIFY(shownRows()[0].startsWith(halfkopecks::kName));
            QCOMPARE(Form27->DBGrid->cellText(1, 33), shown(qPrintable(money)));
            QCOMPARE(plain(Form27->Label6->text()), shown(halfkopecks::kPiecework));
            QCOMPARE(plain(Form27->Label7->text()), shown(halfkopecks::kAuxiliary));
            QCOMPARE(plain(Form27->Label8->text()), shown(halfkopecks::kAverage));
            QCOMPARE(plain(Form27->Label5->text()), shown(halfkopecks::kAll));
            Form27->Button2->click();
        });
        QCOMPARE(app.script.openedFiles.size(), 1);
        // Index 0 of the read-back cell is its value and index 3 its number format; the export
        // must carry the same rounded sum as the grid.
        const QJsonArray cell = readXlsxBack(app.script.openedFiles[0]).value("cells").toObject().value("AI3").toArray();
        QCOMPARE(cell[0].toDouble(), money.toDouble());
        QCOMPARE(cell[3].toString(), QString("0.00"));
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<QStringList>("rows");
        // Rate is money over hours, rounded to the kopeck: 120,00 / 3 = 40,00, and 435,00 / 8 =
        // 54,375, shown as 54,38.
        QTest::newRow("9 Табель сделка") << 9 << "Табель сделка (27)" << 238
            << QStringList{"Ёлкин Сергей Петрович | 3 | 120,00 | 40,00", "Иванов Иван Иванович | 18 | 395,00 | 21,94",
                           "О'Брайен Патрик Иванович | 16 | 480,00 | 30,00", "Петрова Анна Сергеевна | 8 | 435,00 | 54,38"};
        QTest::newRow("17 Общий табель") << 17 << "Общий табель (27)" << 304
            << QStringList{"Ёлкин Сергей Петрович | 9 | 1320,00", "Иванов Иван Иванович | 21 | 473,99",
                           "О'Брайен Патрик Иванович | 16 | 480,00", "Петрова Анна Сергеевна | 10 | 543,76"};
        // Only modes 15 and 14 show the night mark, so their rows have five cells: 78,99 / 3 =
        // 26,33.
        QTest::newRow("15 Табель ср. сдельная") << 15 << "Табель ср. сдельная (27)" << 208
            << QStringList{"Иванов Иван Иванович | ноч. | 3 | 78,99 | 26,33", "Петрова Анна Сергеевна | дн. | 2 | 108,76 | 54,38"};
        QTest::newRow("14 Табель хоз. работ") << 14 << "Табель хоз. работы (27)" << 208
            << QStringList{"Ёлкин Сергей Петрович | дн. | 6 | 1200,00 | 200,00"};
    }
    // Each mode's rows and totals for the current month; the name column grows by 20 for each day
    // a short month hides, from the opener's width each time.
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(int, nameWidth);
        QFETCH(QStringList, rows);
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        withSheet(app, mode, [&] {
            QCOMPARE(Form27->caption(), caption);
            QCOMPARE(Form27->Tag, mode);
            QCOMPARE(Form27->ComboBox1->currentText(), QString("Май"));
            QCOMPARE(Form27->cb_year->currentText(), QString("2024"));
            QCOMPARE(shownRows(), rows);
            // The total Label5 is the sum of the other three: 1430,00 + 1200,00 + 187,75 =
            // 2817,75.
            QCOMPARE(plain(Form27->Label8->text()), QString("187,75"));
            QCOMPARE(plain(Form27->Label7->text()), QString("1200,00"));
            QCOMPARE(plain(Form27->Label6->text()), QString("1430,00"));
            QCOMPARE(plain(Form27->Label5->text()), QString("2817,75"));
            QCOMPARE(Form27->DBGrid->gridColumnWidth(0), nameWidth);
            // Day d sits in grid column d + 1. For February 2024, day 29 stays visible in column
            // 30, and days 30 and 31 (columns 31 and 32) hide, so the name column gains 2 × 20 =
            // 40.
            chooseMonth(2, 2024); // 29 days: days 30 and 31 hidden
            QCOMPARE(Form27->DBGrid->gridColumnWidth(0), nameWidth + 40);
            QVERIFY(!Form27->DBGrid->gridColumnVisible(31) && Form27->DBGrid->gridColumnVisible(30));
            // April hides only day 31, so it gains 20. Returning to February gives +40 again
            // rather than +60, which shows the width is recomputed from the opener's width each
            // time.
            chooseMonth(4, 2024);
            QCOMPARE(Form27->DBGrid->gridColumnWidth(0), nameWidth + 20);
            chooseMonth(2, 2024);
            QCOMPARE(Form27->DBGrid->gridColumnWidth(0), nameWidth + 40);
            // February 2024 has no records in the fixture, so the grid is empty and the totals are
            // blank.
            QCOMPARE(Form27->DBGrid->dataset()->recordCount(), 0);
            QCOMPARE(Form27->Label5->text(), QString());
        });
        // After the sheet is rejected, its queries are closed and the name column is back at 208,
        // whatever month was last shown.
        QVERIFY(!Form27->CurrentQuery()->active() && !Form27->q_year->active());
        QCOMPARE(Form27->DBGrid->gridColumnWidth(0), 208);
    }

    // The year list offers the hours grid's years and the current year before it holds a row.
    void yearsOffered()
    {
        AppFixture app;
        appclock::setToday(QDate(2026, 3, 1));
        withSheet(app, 9, [&] {
            QStringList years;
            for (int i = 0; i < Form27->cb_year->count(); ++i) years << Form27->cb_year->itemText(i);
            // The hours grid holds only 2024. With today set in 2026, that year is appended and
            // selected even though no row has it yet.
            QCOMPARE(years, QStringList({"2024", "2026"}));
            QCOMPARE(Form27->cb_year->currentText(), QString("2026"));
        });
    }

    // A month with piecework and no auxiliary works: "Итого:" is what there is, the piecework; a
    // month without any record leaves every total empty.
    void grandTotalOfWhatThereIs()
    {
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        // With the auxiliary records gone, mode 17's grand total equals the piecework total, and
        // the auxiliary total stays blank instead of showing zero.
        app.db.exec("delete from accounts_dep.fatigue");
        withSheet(app, 17, [&] {
            QCOMPARE(plain(Form27->Label5->text()), QString("1430,00"));
            QCOMPARE(plain(Form27->Label6->text()), QString("1430,00"));
            QCOMPARE(Form27->Label7->text(), QString());
            Form27->ComboBox1->setCurrentIndex(0);
            // `setCurrentIndex` does not emit `activated`, so the signal is emitted by hand to
            // make the sheet reload for the month at index 0, which has no records.
            emit Form27->ComboBox1->activated(0);
            for (QLabel* total : {Form27->Label5, Form27->Label6, Form27->Label7, Form27->Label8}) QCOMPARE(total->text(), QString());
        });
    }

    // "Перестроить" asks first (Нет changes nothing), then makes the month's auxiliary rows anew,
    // leaves the shift rows and says how many rows the month has.
    void rebuildOfTheAuxiliaryRows()
    {
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        const QStringList before = monthRows(app.db, 5, 2024);
        // The stale cell d20 and the extra row for worker 5 make the grid differ from what a
        // rebuild produces, so both a refused rebuild and a done one are visible.
        app.db.exec("update accounts_dep.h_tabel set d20=1 where smena=0");
        app.db.exec("insert into accounts_dep.h_tabel(i_type, w_id, i_night, id_nom, month, year, d9) values(7777, 5, 0, 1, 5, 2024, 4)");
        const QStringList changed = monthRows(app.db, 5, 2024);
        withSheet(app, 14, [&] {
            app.script.answer(ui::IDNO);
            Form27->Button3->click();
            // Answering Нет leaves the grid exactly as changed; only the second click, answered
            // Да, rebuilds it.
            QCOMPARE(monthRows(app.db, 5, 2024), changed);
            app.script.answer(ui::IDYES);
            Form27->Button3->click();
            QVERIFY(!Form27->PB->isVisible());
            QCOMPARE(shownRows(), QStringList({"Ёлкин Сергей Петрович | дн. | 6 | 1200,00 | 200,00"}));
        });
        // After the rebuild the grid equals its state before the tampering, so the shift rows were
        // kept and the auxiliary rows were remade.
        QCOMPARE(monthRows(app.db, 5, 2024), before);
        const QString question = "Перестроить часы хоз. работ и среднесдельной за Май 2024?\nЭти часы за месяц будут заменены "
                                 "часами из записей хоз. работ и среднесдельной.";
        QCOMPARE(app.script.messageTexts(),
                 QStringList({question, question, "Часы хоз. работ и среднесдельной за Май 2024 перестроены: 3 строки."}));
        QCOMPARE(app.script.messages[0].flags, 36);
        QCOMPARE(app.script.messages[0].caption, QString("Перестроить"));
        QCOMPARE(app.script.messages[2].flags, 64);
    }

    void exports_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("row3");
        QTest::addColumn<QString>("file");
        // Row 3 is the first worker's row. G3 and H3 are days 5 and 6, since day 1 is in column C.
        QTest::newRow("9") << 9 << "Ёлкин Сергей Петрович|||3|3|120|40" << "Табель сделка Май 2024.xlsx";
        QTest::newRow("17") << 17 << "Ёлкин Сергей Петрович||2|7|9|1320|" << "Общий табель Май 2024.xlsx";
        QTest::newRow("15") << 15 << "Иванов Иван Иванович|ноч.||3|3|78.99|26.33" << "Табель ср. сдельная Май 2024.xlsx";
        QTest::newRow("14") << 14 << "Ёлкин Сергей Петрович|дн.|2|4|6|1200|200" << "Табель хоз. работы Май 2024.xlsx";
    }
    // Columns: A name, B night mark (14 and 15 only), C.. the days, AH hours, AI money, AJ rate (not in 17).
    void exports()
    {
        QFETCH(int, mode);
        QFETCH(QString, row3);
        QFETCH(QString, file);
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        withSheet(app, mode, [&] {
            Form27->Button2->click();
            // The button's caption is back to "Excel" once the export is done.
            QCOMPARE(Form27->Button2->text(), QString("Excel"));
        });
        QCOMPARE(app.script.openedFiles.size(), 1);
        QCOMPARE(QFileInfo(app.script.openedFiles[0]).fileName(), file);
        const QJsonObject cells = readXlsxBack(app.script.openedFiles[0]).value("cells").toObject();
        auto text = [&](const QString& ref) {
            const QJsonArray c = cells.value(ref).toArray();
            return c.isEmpty() || c[0].isNull() ? QString() : c[0].toVariant().toString();
        };
        QCOMPARE(text("A1"), QString("Май 2024"));
        QCOMPARE(text("A2"), QString("Фамилия И.О."));
        QCOMPARE(text("C2"), QString("1"));
        QCOMPARE(text("AH2"), QString("Итого (ч.)"));
        QCOMPARE(text("AI2"), QString("Итого (р.)"));
        QCOMPARE(text("AJ2"), mode == 17 ? QString() : QString("Час (р.)"));
        QCOMPARE(QStringList({text("A3"), text("B3"), text("G3"), text("H3"), text("AH3"), text("AI3"), text("AJ3")}).join('|'), row3);
        // Money is written as a number cell ("n") with a two-decimal format, while hours keep the
        // General format.
        QCOMPARE(cells.value("AI3").toArray()[1].toString(), QString("n"));
        QCOMPARE(cells.value("AI3").toArray()[3].toString(), QString("0.00")); // money shows two decimals
        QCOMPARE(cells.value("AH3").toArray()[3].toString(), QString("General"));
    }
};

VARNEK_TEST_MAIN(TestPiecework)
#include "test_piecework.moc"
