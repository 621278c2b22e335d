// The nomenclature groups list and editor: the "V" mark, search, add and change, the delete with
// its usage counts and refusals, and the group picker of the auxiliary works entry.
#include "AppFixture.h"
#include "RefTest.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit26.h"
#include "reference/Unit29.h"
#include "timesheets/Unit24.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using reftest::shown;

namespace {

// The query behind the groups list, reached through the form on each call; it is open while the
// list is shown, and the checks after each run expect it closed once the list is gone.
Query* groups() { return Form26->item; }

// Registers the handler for the list form before the menu command shows it modally, so the action
// runs inside that modal call; a form the action left open is then rejected so the call returns
// and the test goes on.
void inList(AppFixture& app, const std::function<void(Form*)>& action)
{
    app.script.onModal("Form26", [action](Form* f) {
        action(f);
        if (f->isVisible()) f->reject();
    });
    Form1->N8Click();
}

// The four group captions of the test database, in the order the list shows them.
const QStringList kAll{"Архив", "Вспомогательные работы", "Стеллажи", "Шкафы"};

} // namespace

class TestGroups : public QObject {
    Q_OBJECT
private slots:
    void listMode()
    {
        AppFixture app;
        inList(app, [&](Form* f) {
            // Tag 0 marks list mode; the auxiliary works entry opens the same form with Tag 24.
            QCOMPARE(f->Tag, 0);
            QCOMPARE(f->caption(), QString("Номенклатура (26)"));
            QCOMPARE(shown(groups(), "s_caption"), kAll);
            // The mark column holds "V" for the groups flagged as not in use and stays empty for
            // the others: here the first two carry it and the last two do not.
            QCOMPARE(shown(groups(), "s_excl"), (QStringList{"V", "V", "", ""}));
            DataGrid* g = Form26->DBGrid1;
            QCOMPARE(g->columns()[0].title, QString("Наименование"));
            QCOMPARE(g->columnWidth(0), 407);
            QCOMPARE(g->columns()[1].title, QString("Не используется"));
            QCOMPARE(g->columnWidth(1), 125);
            QCOMPARE(g->columns()[1].alignment, Qt::AlignCenter);
            // No button is default or auto-default, so Enter in the search box has nothing to
            // trigger, as the Return key below confirms.
            for (QPushButton* b : {Form26->Button1, Form26->Button2, Form26->Button3, Form26->Button4})
                QVERIFY(!b->isDefault() && !b->autoDefault());
            QCOMPARE(Form26->Button3->text(), QString("Изменить"));
            QCOMPARE(f->width(), 585);
            // Search, with every key but typing and Backspace dropped.
            QLineEdit* box = Form26->Edit1;
            // The filter ignores letter case: the small letters "шк" still find "Шкафы".
            ui::typeText(box, "шк");
            QCOMPARE(shown(groups(), "s_caption"), QStringList{"Шкафы"});
            // Had Home and Delete reached the box, the first letter would be gone; the text
            // staying "шк" shows both were dropped.
            reftest::key(box, Qt::Key_Home);
            reftest::key(box, Qt::Key_Delete);
            QCOMPARE(box->text(), QString("шк"));
            // An empty box lifts the filter and brings back all four rows.
            reftest::retype(box, "");
            QCOMPARE(groups()->recordCount(), 4);
            // Down is not passed to the box but moves the list's current row, so two presses from
            // the first row land on row 3.
            reftest::key(box, Qt::Key_Down);
            reftest::key(box, Qt::Key_Down);
            QCOMPARE(groups()->recNo(), 3);
            reftest::key(box, Qt::Key_Return); // no default button: nothing happens
            QVERIFY(f->isVisible());
        });
        QVERIFY(app.script.errors.isEmpty());
        // Closing the list closes its query too.
        QVERIFY(!groups()->active());
    }

    void add_data()
    {
        // Each row gives the text typed into the caption box, the state of the not-in-use box and
        // the caption the database must hold. Blanks around the caption are trimmed; quotes,
        // percent and underscore are stored as typed; a caption of blanks alone is saved as an
        // empty string with no message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("excluded");
        QTest::addColumn<QString>("stored");
        QTest::newRow("in use") << "  Полки 'Люкс' 100%_ " << false << "Полки 'Люкс' 100%_";
        QTest::newRow("not in use") << "Ящики" << true << "Ящики";
        QTest::newRow("empty caption") << "  " << false << "";
    }
    void add()
    {
        QFETCH(QString, typed);
        QFETCH(bool, excluded);
        QFETCH(QString, stored);
        AppFixture app;
        // The editor does not reset this box when adding, so setting it before the editor opens
        // decides the new group's not-in-use flag.
        Form29->CheckBox1->setChecked(excluded); // the box keeps its last state
        inList(app, [&](Form*) {
            // Row 3 is made current so the check after saving can show the new record does not
            // move it: five rows, still on row 3.
            groups()->setRecNo(3);
            app.script.onModal("Form29", [&](Form* e) {
                // Tag 1 is the editor's add mode, opening with an empty caption and the focus in
                // the caption box; changing uses Tag 2.
                QCOMPARE(e->Tag, 1);
                QCOMPARE(e->caption(), QString("Ведение групп (29)"));
                QVERIFY(Form29->Edit1->text().isEmpty());
                QCOMPARE(Form29->CheckBox1->isChecked(), excluded);
                QCOMPARE(e->focusWidget(), Form29->Edit1);
                ui::typeText(Form29->Edit1, typed);
                // Return in the caption box saves and closes the editor.
                reftest::key(Form29->Edit1, Qt::Key_Return);
                QVERIFY(!e->isVisible());
            });
            Form26->Button2->click();
            QCOMPARE(groups()->recordCount(), 5);
            QCOMPARE(groups()->recNo(), 3);
        });
        QVERIFY(app.script.errors.isEmpty());
        // The new group is read back by id 4, checking the trimmed caption, the flag stored as 1
        // or 0 and a level of 2.
        const ResultSet rs = app.db.exec("select s_caption, b_excluded, id_level::int from cmn_classifier.item where id=4");
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toString(), stored);
        QCOMPARE(rs.rows[0][1].toInt(), excluded ? 1 : 0);
        QCOMPARE(rs.rows[0][2].toInt(), 2);
    }

    void change()
    {
        AppFixture app;
        // Blanks are stored around the caption so that the editor's trimming shows when it opens
        // with plain "Шкафы".
        app.db.exec("update cmn_classifier.item set s_caption='  Шкафы  ' where id=2");
        inList(app, [&](Form*) {
            reftest::go(groups(), "id", 2);
            // Remembered so the check after saving can tell the list is back on the edited group.
            const int row = groups()->recNo();
            app.script.onModal("Form29", [&](Form* e) {
                QCOMPARE(e->Tag, 2);
                QCOMPARE(Form29->Edit1->text(), QString("Шкафы"));
                QVERIFY(!Form29->CheckBox1->isChecked());
                reftest::retype(Form29->Edit1, "Шкафы металлические");
                Form29->CheckBox1->setChecked(true);
                Form29->Button1->click();
            });
            Form26->Button3->click();
            QCOMPARE(groups()->recNo(), row);
            // Checking the box while changing gives the group the "V" mark in the list.
            QCOMPARE(groups()->fieldByName("s_excl").asString(), QString("V"));
            // A group not in use opens with its box checked.
            app.script.onModal("Form29", [&](Form* e) {
                QVERIFY(Form29->CheckBox1->isChecked());
                e->reject();
            });
            // A double-click on the grid also opens the editor in change mode; this second opening
            // is cancelled, so the database checks below see only the first change.
            emit Form26->DBGrid1->dblClick();
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.db.scalar("select s_caption from cmn_classifier.item where id=2").toString(),
                 QString("Шкафы металлические"));
        QCOMPARE(app.db.scalar("select b_excluded from cmn_classifier.item where id=2").toInt(), 1);
    }

    void tooLongCaption()
    {
        // A caption longer than the column is refused by the database: its error text reaches the
        // user, the editor stays open and no group is added.
        AppFixture app;
        inList(app, [&](Form*) {
            app.script.onModal("Form29", [&](Form* e) {
                // 255 characters, one more than the 254 named in the expected message.
                ui::typeText(Form29->Edit1, QString(255, QChar(0x0416)));
                Form29->Button1->click();
                QVERIFY(e->isVisible());
                e->reject();
            });
            Form26->Button2->click();
        });
        QCOMPARE(app.script.messages.size(), 1);
        QVERIFY(app.script.messages[0].text.contains("character varying(254)"));
        QCOMPARE(app.db.scalar("select count(*) from cmn_classifier.item").toInt(), 4);
    }

    void deleteGroup_data()
    {
        // Each row gives the group to delete, the answer queued for the question, the messages
        // expected and whether the group is gone. Groups 10 and 11 are added by the test, one used
        // by an auxiliary works record and one by a single goods item; group 1 has items in the
        // test database and group 3 is used by nothing. A used group is refused with one message
        // and no question, so its queued answer goes unused.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("gone");
        const QString ask = "Удалить позицию из списка?";
        QTest::newRow("nothing refers to it") << 3 << int(ui::IDYES) << QStringList{ask} << true;
        QTest::newRow("answered No") << 3 << int(ui::IDNO) << QStringList{ask} << false;
        QTest::newRow("group with items") << 1 << int(ui::IDYES)
                                          << QStringList{"В номенклатурной группе есть изделия."} << false;
        QTest::newRow("group with auxiliary works") << 10 << int(ui::IDYES)
                                                    << QStringList{"В номенклатурной группе есть операции."} << false;
        QTest::newRow("group with one item only") << 11 << int(ui::IDYES)
                                                  << QStringList{"В номенклатурной группе есть изделия."} << false;
    }
    void deleteGroup()
    {
        QFETCH(int, id);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, gone);
        AppFixture app;
        // The two extra groups make six rows before the delete and five after one succeeds.
        app.db.exec("insert into cmn_classifier.item(id, s_caption) values (10, 'Двери'), (11, 'Замки')");
        app.db.exec("insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price) "
                    "values (10, 7777, 1, '2024-05-07', 5, 2024, 1, 150)");
        app.db.exec("insert into cmn_gds_and_srv.gds_and_srv(s_caption, id_class_item) values ('ЗАМОК-1', 11)");
        // Queued before the list opens; the confirmation question takes it if it is asked.
        app.script.answer(answer);
        inList(app, [&](Form*) {
            reftest::go(groups(), "id", id);
            const int row = groups()->recNo();
            Form26->Button1->click();
            QCOMPARE(groups()->recordCount(), gone ? 5 : 6);
            QCOMPARE(groups()->recNo(), row); // kept, also after the list is read again
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.messageTexts(), messages);
        QCOMPARE(app.script.messages[0].caption, QString("Удаление"));
        // The first message is the question when one was asked and the refusal otherwise; the two
        // carry different flags, 36 and 16.
        QCOMPARE(app.script.messages[0].flags, messages[0].startsWith("Удалить") ? 36 : 16);
        QCOMPARE(app.db.scalar(QString("select count(*) from cmn_classifier.item where id=%1").arg(id)).toInt(),
                 gone ? 0 : 1);
    }

    // The auxiliary works entry's picker: groups in use only, until the user types; narrower and
    // without the column "Не используется" while picking; everything put back afterwards.
    void picker_data()
    {
        // Each row gives the text typed in the picker, the captions offered, and the id and
        // caption the entry must hold afterwards. With nothing found, the 99 and "прежняя" set
        // before picking are what stays.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("byEnter"); // Enter in the search box chooses, as in the worker picker
        QTest::newRow("in use") << "" << QStringList{"Шкафы", "Стеллажи"} << 2 << "  Шкафы " << false;
        QTest::newRow("in use, Enter") << "" << QStringList{"Шкафы", "Стеллажи"} << 2 << "  Шкафы " << true;
        QTest::newRow("typing offers every group") << "ар" << QStringList{"Архив"} << 3 << "Архив" << true;
        QTest::newRow("nothing found") << "Ъ" << QStringList{} << 99 << "прежняя" << false;
    }
    void picker()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(bool, byEnter);
        AppFixture app;
        // Blanks around item 2's caption: the grid offers "Шкафы" while the entry receives the
        // stored caption with its blanks.
        app.db.exec("update cmn_classifier.item set s_caption='  Шкафы ' where id=2");
        // Values the entry holds before picking; when nothing is chosen they must come back
        // unchanged.
        Form24->FGroupId = 99;
        Form24->Edit2->setText("прежняя");
        // Text left in the search box must not carry into the picker, which opens with the box
        // empty.
        Form26->Edit1->setText("Стел"); // left from the list mode
        app.script.onModal("Form24", [&](Form* e) {
            app.script.onModal("Form26", [&](Form* f) {
                QCOMPARE(f->Tag, 24);
                QVERIFY(Form26->Edit1->text().isEmpty());
                QCOMPARE(Form26->Button3->text(), QString("Выбрать"));
                QVERIFY(Form26->Button1->isHidden() && Form26->Button2->isHidden());
                QVERIFY(Form26->DBGrid1->isColumnHidden(1));
                QCOMPARE(f->width(), 460);
                ui::typeText(Form26->Edit1, typed);
                // With nothing typed only the groups in use are offered; any typed text searches
                // every group, so "ар" finds "Архив" though it is not in use.
                QCOMPARE(shown(groups(), "s_caption"), offered);
                // The first row is made current only when there is one; with an empty list the
                // choice below still closes the picker but hands nothing back.
                if (!offered.isEmpty()) groups()->setRecNo(1);
                // In the picker "Выбрать" is default, so Enter in the search box chooses the
                // current row.
                QVERIFY(Form26->Button3->isDefault());
                if (byEnter)
                    reftest::key(Form26->Edit1, Qt::Key_Return);
                else
                    emit Form26->DBGrid1->dblClick();
                QVERIFY(!f->isVisible());
            });
            // The entry's button opens the picker; once the picker returns, the entry is cancelled
            // so its own modal call ends.
            Form24->Button4->click();
            e->reject();
        });
        Form24->ShowModal();
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(Form24->FGroupId, id);
        QCOMPARE(Form24->Edit2->text(), caption);
        // After picking, the query is closed and its filter off, so the list opened next starts
        // clean.
        QVERIFY(!groups()->active());
        QVERIFY(!groups()->filtered());
        // Opened from the menu afterwards, the form must be back in list mode: width, mark column,
        // buttons, button caption and no default button all as before.
        inList(app, [&](Form* f) {
            QCOMPARE(f->Tag, 0);
            QCOMPARE(f->width(), 585);
            QVERIFY(!Form26->DBGrid1->isColumnHidden(1));
            QVERIFY(!Form26->Button1->isHidden() && !Form26->Button2->isHidden());
            QCOMPARE(Form26->Button3->text(), QString("Изменить"));
            QVERIFY(!Form26->Button3->isDefault());
            QVERIFY(Form26->Edit1->text().isEmpty());
            QCOMPARE(groups()->recordCount(), 4);
        });
        QVERIFY(app.script.errors.isEmpty());
    }
};

VARNEK_TEST_MAIN(TestGroups)
#include "test_groups.moc"
