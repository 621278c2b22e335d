// The auxiliary works: the list of a date opened from the journal, the day-off box, the entry
// dialog's prices, refusals and sum, change and delete with the hours-grid cells, the average rate.
#include "AppFixture.h"
#include "MonthRows.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Logs in with the code, opens the list from the journal's button on that date, runs the action.
void withList(AppFixture& app, const QDate& journalDate, const std::function<void()>& action, const QString& code = "5829")
{
    app.script.onModal("Form1", [&](Form* journal) {
        Form1->DateT->setDate(journalDate);
        app.script.onModal("Form25", [&](Form* list) {
            action();
            list->reject();
        });
        QVERIFY(Form1->Button5->isEnabled());
        Form1->Button5->click();
        journal->close();
    });
    Form23->Edit1->setText(code);
    Form23->Button1->click();
}

// Fills the entry dialog as the pickers would and saves it.
void enter(AppFixture& app, QPushButton* button, int worker, int group, int kind, const QString& hours, bool night)
{
    app.script.onModal("Form24", [=](Form* dialog) {
        if (worker) {
            Form24->FWorkerId = worker;
            Form24->Edit1->setText("worker");
        }
        if (group) {
            Form24->FGroupId = group;
            Form24->Edit2->setText("group");
        }
        Form24->cb_type_work->setKeyValue(kind);
        Form24->Edit6->setText(hours);
        if (Form24->CBox1->isEnabled()) Form24->CBox1->setChecked(night);
        Form24->Button1->click();
        if (dialog->isVisible()) dialog->reject();
    });
    button->click();
}

QString storedPrices(AppFixture& app, const QString& where)
{
    QStringList out;
    for (const auto& row : app.db.exec("select price::numeric(10,2)::text from accounts_dep.fatigue where " + where + " order by id").rows)
        out << row[0].toString();
    return out.join(' ');
}

} // namespace

class TestAuxWorks : public QObject {
    Q_OBJECT
private slots:
    // The base price of 7777 is 150: twice on a day off (the date the user chose is a Saturday, or
    // the box ticked by hand), 1.2 times at night, 2.4 times both; the list marks them.
    void prices_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("userPicksDate");
        QTest::addColumn<bool>("night");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("code");
        QTest::newRow("working day") << QDate(2024, 6, 5) << true << false << "150.00" << " " << "5829";
        QTest::newRow("Saturday picked by the user") << QDate(2024, 6, 8) << true << false << "300.00" << "+ " << "5829";
        QTest::newRow("night") << QDate(2024, 6, 5) << true << true << "180.00" << " +" << "5829";
        QTest::newRow("Saturday night") << QDate(2024, 6, 8) << true << true << "360.00" << "+ +" << "5829";
        QTest::newRow("Saturday set by the opener") << QDate(2024, 6, 8) << false << false << "300.00" << "+ " << "5829";
        // The shift leader's session, with only its role's rights, adds and keeps the grid the same.
        QTest::newRow("night, by the shift leader") << QDate(2024, 6, 5) << true << true << "180.00" << " +" << "vostrel";
    }
    void prices()
    {
        QFETCH(QDate, date);
        QFETCH(bool, userPicksDate);
        QFETCH(bool, night);
        QFETCH(QString, price);
        QFETCH(QString, marks);
        QFETCH(QString, code);
        AppFixture app;
        withList(app, date, [&] {
            QCOMPARE(Form25->DTPcker1->date(), date);
            if (userPicksDate) Form25->DTPcker1Change();
            enter(app, Form25->Button5, 5, 2, 7777, "8", night);
            QCOMPARE(Form25->fatigue->recordCount(), 1);
            QCOMPARE(Form25->fatigue->fieldByName("s_holiday").asString() + " " + Form25->fatigue->fieldByName("s_night").asString(), marks);
        }, code);
        QCOMPARE(storedPrices(app, "id_p=5"), price);
        QCOMPARE(monthRows(app.db, 6, 2024), QStringList({QString("type 7777 %1 w5 g2: d%2=8").arg(night ? "night" : "day").arg(date.day())}));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("worker");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");
        QTest::newRow("no hours") << 5 << 2 << "0" << "Нужно завести количество!";
        QTest::newRow("empty hours") << 5 << 2 << "" << "Нужно завести количество!";
        QTest::newRow("no worker") << 0 << 2 << "8" << "Все поля должны быть заполнены!";
        QTest::newRow("no group") << 5 << 0 << "8" << "Все поля должны быть заполнены!";
    }
    void refusals()
    {
        QFETCH(int, worker);
        QFETCH(int, group);
        QFETCH(QString, hours);
        QFETCH(QString, message);
        AppFixture app;
        bool stayedOpen = false;
        withList(app, QDate(2024, 6, 5), [&] {
            app.script.onModal("Form24", [&](Form* dialog) {
                Form24->FWorkerId = worker;
                Form24->FGroupId = group;
                Form24->Edit6->setText(hours);
                Form24->Button1->click();
                stayedOpen = dialog->isVisible();
                dialog->reject();
            });
            Form25->Button5->click();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(app.script.messages.size(), 1);
        QCOMPARE(app.script.messages[0].text, message);
        QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
        QCOMPARE(app.script.messages[0].flags, 16);
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.fatigue").toInt(), 4);
    }

    // Two records of one key on a day sum in one cell, a night one has its own row; the change
    // keeps the date and prices anew by the new kind; the delete asks, and leaves the other's hours.
    void sumChangeAndDelete()
    {
        AppFixture app;
        withList(app, QDate(2024, 6, 5), [&] {
            enter(app, Form25->Button5, 5, 2, 7777, "3", false);
            enter(app, Form25->Button5, 5, 2, 7777, "4", false);
            enter(app, Form25->Button5, 5, 2, 7777, "2", true);
            QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w5 g2: d5=7", "type 7777 night w5 g2: d5=2"}));

            // The change dialog shows the record; DBEdit2 the base price times the hours.
            Form25->fatigue->setRecNo(3);
            app.script.onModal("Form24", [](Form* dialog) {
                QCOMPARE(Form24->Edit6->text(), QString("2"));
                QVERIFY(Form24->CBox1->isChecked() && !Form24->CBox1->isEnabled());
                QCOMPARE(Form24->DBEdit1->text(), QString("150"));
                QCOMPARE(Form24->DBEdit2->text(), QString("300"));
                Form24->Edit6->setText("5");
                QCOMPARE(Form24->DBEdit2->text(), QString("750"));
                Form24->cb_type_work->setKeyValue(7778);
                Form24->Button1->click();
                QVERIFY(!dialog->isVisible());
            });
            Form25->Button6->click();
            QCOMPARE(Form25->fatigue->recNo(), 3);
            QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w5 g2: d5=7", "type 7778 night w5 g2: d5=5"}));

            Form25->fatigue->setRecNo(1);
            app.script.answer(7); // No
            Form25->Button7->click();
            QCOMPARE(Form25->fatigue->recordCount(), 3);
            app.script.answer(6);
            Form25->Button7->click();
            QCOMPARE(app.script.messages.last().text, QString("Удалить позицию из списка?"));
            QCOMPARE(app.script.messages.last().flags, 36);
            QCOMPARE(Form25->fatigue->recordCount(), 2);
            QCOMPARE(Form25->fatigue->recNo(), 1);
        });
        QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w5 g2: d5=4", "type 7778 night w5 g2: d5=5"}));
        QCOMPARE(app.db.scalar("select d_date from accounts_dep.fatigue where id_o=7778 and id_p=5").toDate(), QDate(2024, 6, 5));
        QCOMPARE(storedPrices(app, "id_o=7778 and id_p=5"), QString("0.00")); // the 7778 base price, until the average rate
    }

    // "Расчитать ср.сд." writes the month's average rate into the 7778 records of the list's month
    // and says how many it priced and how many prices changed.
    void averageRateFromTheList()
    {
        AppFixture app;
        app.db.exec("update accounts_dep.fatigue set price=0 where id_o=7778");
        withList(app, QDate(2024, 5, 6), [&] {
            Form25->Button1->click();
            QCOMPARE(Form25->fatigue->recordCount(), 3);
            Form25->Button1->click(); // again: the same prices
        });
        QCOMPARE(storedPrices(app, "id_o=7778"), QString("26.33 54.38"));
        QCOMPARE(storedPrices(app, "id_o=7777"), QString("150.00 300.00"));
        QCOMPARE(app.script.messageTexts(),
                 QStringList({"Средняя сдельная за Май 2024 рассчитана для 2 записей среднесдельной; цена изменилась в 2 записях.",
                              "Средняя сдельная за Май 2024 рассчитана для 2 записей среднесдельной; цены не изменились."}));
        QCOMPARE(app.script.messages[0].flags, 64);
    }

    // The date reached by the arrow keys is the date the list shows and the records are priced by:
    // from Friday to Sunday "Выходной" is ticked, and "Добавить" saves at twice the base price on
    // that Sunday; the list then stands on the record saved.
    void sundayReachedByTheArrowKey()
    {
        AppFixture app;
        app.db.exec("insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night) "
                     "values (2, 7777, 1, '09.06.2024', 6, 2024, 1, 2, 300, 1, 0), (2, 7777, 4, '09.06.2024', 6, 2024, 1, 2, 300, 1, 0)");
        withList(app, QDate(2024, 6, 7), [&] {
            QVERIFY(!Form25->CBox1->isChecked());
            QCOMPARE(Form25->fatigue->recordCount(), 0);
            Form25->DTPcker1->setCurrentSection(QDateTimeEdit::DaySection);
            QTest::keyClick(Form25->DTPcker1, Qt::Key_Up);
            QTest::keyClick(Form25->DTPcker1, Qt::Key_Up);
            QCOMPARE(Form25->DTPcker1->date(), QDate(2024, 6, 9));
            QVERIFY(Form25->CBox1->isChecked());
            QCOMPARE(Form25->fatigue->recordCount(), 2);
            QCOMPARE(Form25->fatigue->recNo(), 1);
            enter(app, Form25->Button5, 3, 2, 7777, "8", false);
            QCOMPARE(Form25->fatigue->recordCount(), 3);
            QCOMPARE(Form25->fatigue->recNo(), 3); // by name: Ёлкин, Иванов, О'Брайен
            QCOMPARE(Form25->fatigue->fieldByName("id_p").asInteger(), 3);
        });
        QCOMPARE(storedPrices(app, "id_p=3 and d_date='09.06.2024'"), QString("300.00"));
    }

    // The list follows the journal's role table: a role that may not add, change or delete shift
    // records may not do it here either (the list stays readable), and only the administrator
    // computes the average rate.
    void roles_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("allowed"); // add, change, delete, average rate
        QTest::newRow("administrator") << "5829" << "add change delete rate";
        QTest::newRow("planner") << "planer" << "";
        QTest::newRow("shift leader") << "vostrel" << "add";
        QTest::newRow("storekeeper") << "kordo" << "";
    }
    void roles()
    {
        QFETCH(QString, code);
        QFETCH(QString, allowed);
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 6));
        const QString before = storedPrices(app, "true");
        withList(app, QDate(2024, 5, 6), [&] {
            QCOMPARE(Form25->fatigue->recordCount(), 3);
            QStringList enabled;
            const std::pair<QPushButton*, const char*> buttons[] = {
                {Form25->Button5, "add"}, {Form25->Button6, "change"}, {Form25->Button7, "delete"}, {Form25->Button1, "rate"}};
            for (const auto& [button, what] : buttons) {
                if (button->isEnabled()) enabled << what;
            }
            QCOMPARE(enabled.join(' '), allowed);
            // A double-click changes only for a role that may change.
            if (allowed.contains("change")) app.script.onModal("Form24", [](Form* dialog) { dialog->reject(); });
            const QRect cell = Form25->DBGrid1->visualRect(Form25->DBGrid1->model()->index(0, 0));
            QTest::mouseDClick(Form25->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            // The handlers themselves refuse what the buttons do not offer.
            app.script.answer(ui::IDYES);
            if (!allowed.contains("delete")) Form25->Button7Click();
            if (!allowed.contains("rate")) Form25->Button1Click();
            if (!allowed.contains("add")) Form25->Button5Click();
        }, code);
        QCOMPARE(app.script.modalShown, allowed.contains("change") ? QStringList({"Form1", "Form25", "Form24"})
                                                                   : QStringList({"Form1", "Form25"}));
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        QCOMPARE(storedPrices(app, "true"), before);
    }
};

VARNEK_TEST_MAIN(TestAuxWorks)
#include "test_auxworks.moc"
