// The operation kinds list and editor: no search box in list mode, add and change through the
// shared query with the duplicate check, delete, the reserved kinds, and the kind picker.
#include "AppFixture.h"
#include "RefTest.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit10.h"
#include "reference/Unit8.h"
#include "reference/Unit9.h"

#include <QLineEdit>
#include <QPushButton>

using reftest::shown;

namespace {

// Every test reads and moves through the kinds list with this one query, so its filter, record
// position and open state are the same ones the list window uses.
Query* kinds() { return DataModule6->Vid_oper; }

// Registers the action as the handler for the next modal "Form8", then opens that window through
// the main form's menu handler. If the action leaves the window visible, the handler rejects it,
// so a failed check never leaves a modal loop running.
void inList(AppFixture& app, const std::function<void(Form*)>& action)
{
    app.script.onModal("Form8", [action](Form* f) {
        action(f);
        if (f->isVisible()) f->reject();
    });
    Form1->N6Click();
}

// Reads the stored names straight from the database, trimmed and sorted, so comparisons ignore
// column padding and row order.
QStringList kindNames(FreshDatabase& db)
{
    QStringList out;
    for (const auto& r : db.exec("select trim(vid) from accounts_dep.vid_oper").rows) out << r[0].toString();
    out.sort();
    return out;
}

// Index 0 is the kind with id 1 and index 1 is id 2. The "change to own name" row depends on this
// order.
const QStringList kFixture{"РЕЗКА", "СВАРКА", "ПОКРАСКА", "УПАКОВКА", "ХОЗ. РАБОТЫ", "СРЕДНЕСДЕЛЬНАЯ"};

} // namespace

class TestKinds : public QObject {
    Q_OBJECT
private slots:
    void listMode()
    {
        AppFixture app;
        // With this filter only names starting with that letter would remain, yet all six are
        // expected inside, so the list window must drop a filter set before it opens.
        kinds()->setFilter("vid like 'Р%'");
        kinds()->setFiltered(true);
        inList(app, [&](Form* f) {
            QCOMPARE(f->Tag, 0);
            QVERIFY(Form8->Edit1->isHidden());
            QVERIFY(!kinds()->filtered());
            QCOMPARE(shown(kinds(), "vid"),
                     (QStringList{"ПОКРАСКА", "РЕЗКА", "СВАРКА", "СРЕДНЕСДЕЛЬНАЯ", "УПАКОВКА", "ХОЗ. РАБОТЫ"}));
            QCOMPARE(Form8->DBGrid1->columns()[0].title, QString("Операции"));
            QCOMPARE(Form8->DBGrid1->columnWidth(0), 309);
            QCOMPARE(Form8->DBGrid1->cellText(1, 0), QString("ПОКРАСКА")); // shown without its padding
            QVERIFY(Form8->Button1->isDefault());
            reftest::key(Form8->DBGrid1, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
        });
        // Closing the list also closes the query.
        QVERIFY(!kinds()->active());
        QVERIFY(app.script.errors.isEmpty());
    }

    // changeId 0 means adding through Button1; any other value is the id changed through Button2.
    // An empty message means the save is accepted.
    void save_data()
    {
        QTest::addColumn<int>("changeId"); // 0: add
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("stored");
        const QString dup = "Такая операция уже заведена!";
        const QString empty = "Все поля должны быть заполнены!";
        // The expected name is the typed text without its outer blanks, with the quote, percent
        // sign and underscore kept as typed.
        QTest::newRow("add") << 0 << "  Гибка 'лист' 50%_ " << ""
                             << kFixture + QStringList{"Гибка 'лист' 50%_"};
        QTest::newRow("add blanks") << 0 << "   " << empty << kFixture;
        // Both duplicate rows are refused, so the duplicate check ignores letter case and covers
        // the reserved name too.
        QTest::newRow("add in other case") << 0 << "резка" << dup << kFixture;
        QTest::newRow("add reserved name") << 0 << "хоз. работы" << dup << kFixture;
        // 129 copies of one letter, one more than the 128 the message allows.
        QTest::newRow("add too long") << 0 << QString(129, QChar(0x0416)) << "Текст слишком длинный: в это поле помещается не более 128 символов." << kFixture;
        // Changing id 1 to its own name in another case is accepted, so the duplicate check skips
        // the row being changed. Only index 0 of the expected names differs.
        QStringList own = kFixture;
        own[0] = "Резка";
        QTest::newRow("change to own name in other case") << 1 << "Резка" << "" << own;
        QTest::newRow("change to another kind's name") << 2 << "резка" << dup << kFixture;
        QTest::newRow("change to blanks") << 2 << " " << empty << kFixture;
    }
    void save()
    {
        QFETCH(int, changeId);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        AppFixture app;
        inList(app, [&](Form*) {
            if (changeId) reftest::go(kinds(), "id", changeId);
            const int rows = kinds()->recordCount();
            app.script.onModal("Form9", [&](Form* e) {
                // The editor's Tag tells its mode: 2 for a change, 1 for an add.
                QCOMPARE(e->Tag, changeId ? 2 : 1);
                QCOMPARE(e->caption(), changeId ? QString("Изменение данных вида операции")
                                                : QString("Заведение нового вида операций"));
                QCOMPARE(e->focusWidget(), Form9->Edit1);
                if (changeId) QVERIFY(!Form9->Edit1->text().isEmpty());
                reftest::retype(Form9->Edit1, typed);
                reftest::key(Form9->Edit1, Qt::Key_Return);
                // The editor stays open only after a refusal, and is then rejected so the list
                // handler can continue.
                QCOMPARE(e->isVisible(), !message.isEmpty());
                if (e->isVisible()) e->reject();
            });
            if (changeId)
                Form8->Button2->click();
            else
                Form8->Button1->click();
            // A refused row is not left in the list.
            QCOMPARE(kinds()->state(), Dataset::State::Browse);
            // After a refusal the query is back in Browse with the same row count. Only an
            // accepted add grows the list by one.
            QCOMPARE(kinds()->recordCount(), message.isEmpty() && !changeId ? rows + 1 : rows);
        });
        QVERIFY(app.script.errors.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(app.script.messages.isEmpty());
        } else {
            // Each refusal shows exactly one error box, with the caption "Ошибка" and flags 16.
            QCOMPARE(app.script.messages.size(), 1);
            QVERIFY2(app.script.messages[0].text.contains(message), qPrintable(app.script.messages[0].text));
            QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
            QCOMPARE(app.script.messages[0].flags, 16);
        }
        stored.sort();
        QCOMPARE(kindNames(app.db), stored);
    }

    void deleteKind_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("refused");
        // Id 4 is used by no operation, and id 1 is. The answer is what the scripted confirmation
        // box returns.
        QTest::newRow("unused") << 4 << int(ui::IDYES) << true << false;
        QTest::newRow("answered No") << 4 << int(ui::IDNO) << false << false;
        QTest::newRow("used by operations") << 1 << int(ui::IDYES) << false << true;
    }
    void deleteKind()
    {
        QFETCH(int, id);
        QFETCH(int, answer);
        QFETCH(bool, gone);
        QFETCH(bool, refused);
        AppFixture app;
        app.script.answer(answer);
        inList(app, [&](Form*) {
            reftest::go(kinds(), "id", id);
            const int row = kinds()->recNo();
            Form8->Button3->click();
            // The fixture has six kinds, so the list shows five only when the delete went through.
            QCOMPARE(kinds()->recordCount(), gone ? 5 : 6);
            // After a refused delete, the cursor stays on the row it was on.
            if (refused) QCOMPARE(kinds()->recNo(), row);
        });
        QVERIFY(app.script.errors.isEmpty());
        // The confirmation always comes first. A delete refused for operations that use the kind
        // adds a second message.
        QCOMPARE(app.script.messages[0].text, QString("Удалить вид операции?"));
        QCOMPARE(app.script.messages[0].caption, QString("Удаление"));
        QCOMPARE(app.script.messages[0].flags, 36);
        QCOMPARE(app.script.messages.size(), refused ? 2 : 1);
        // Checks the database directly, apart from what the list shows.
        QCOMPARE(app.db.scalar(QString("select count(*) from accounts_dep.vid_oper where id=%1").arg(id)).toInt(),
                 gone ? 0 : 1);
    }

    // Kinds 7777 and 7778 cannot be changed, chosen or deleted.
    void reservedKinds()
    {
        AppFixture app;
        inList(app, [&](Form* f) {
            // Change, delete and double-click are tried on both reserved rows. The empty message
            // list checked later shows that none of them opened an editor or asked a question.
            for (int id : {7777, 7778}) {
                reftest::go(kinds(), "id", id);
                Form8->Button2->click();
                Form8->Button3->click();
                emit Form8->DBGrid1->dblClick();
            }
            QVERIFY(f->isVisible());
        });
        // The picker's target gets known values first, so any choice of kind 7777 would show up as
        // a change.
        Form10->Edit2->setText("до");
        Form10->kind_id = 3;
        app.script.onModal("Form8", [&](Form* f) {
            reftest::go(kinds(), "id", 7777);
            reftest::key(Form8->Edit1, Qt::Key_Return);
            QVERIFY(f->isVisible());
            f->reject();
        });
        // Opens the list in picker mode, where Enter on a reserved row must neither choose it nor
        // close the window.
        Form8->ShowAsPicker();
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
        QCOMPARE(Form10->Edit2->text(), QString("до"));
        QCOMPARE(Form10->kind_id, 3);
        QStringList fixture = kFixture;
        fixture.sort();
        QCOMPARE(kindNames(app.db), fixture);
    }

    // "typed" is the search text. name and id are what Form10 should receive. "nothing found"
    // expects an empty name and 0.
    void picker_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("Enter") << "св" << false << "СВАРКА" << 2;
        QTest::newRow("double-click") << "УП" << true << "УПАКОВКА" << 4;
        QTest::newRow("nothing found") << "Ъ" << false << "" << 0;
    }
    void picker()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byDoubleClick);
        QFETCH(QString, name);
        QFETCH(int, id);
        AppFixture app;
        // 77 is preset so that the 0 in the "nothing found" row proves the picker wrote the id.
        Form10->kind_id = 77;
        // The handlers nest: Form10 opens, its Button4 opens the picker, and after the picker
        // closes Form10 is rejected.
        app.script.onModal("Form10", [&](Form* e) {
            app.script.onModal("Form8", [&](Form* f) {
                QCOMPARE(f->Tag, 1);
                QVERIFY(!Form8->Edit1->isHidden());
                QCOMPARE(f->focusWidget(), Form8->Edit1);
                QCOMPARE(Form8->Button2->text(), QString("Выбрать"));
                QVERIFY(Form8->Button2->isDefault());
                QVERIFY(Form8->Button1->isHidden() && Form8->Button3->isHidden());
                QLineEdit* box = Form8->Edit1;
                ui::typeText(box, typed);
                reftest::key(box, Qt::Key_Delete); // no key but typing changes the box
                reftest::key(box, Qt::Key_Left);
                reftest::key(box, Qt::Key_Backspace);
                // After these keys the box must hold the typed text without its last letter. That
                // letter is then typed again, so the search runs on the full text.
                QCOMPARE(box->text(), typed.left(typed.size() - 1));
                ui::typeText(box, typed.right(1));
                if (byDoubleClick)
                    emit Form8->DBGrid1->dblClick();
                else
                    reftest::key(box, Qt::Key_Return);
                QVERIFY(!f->isVisible());
            });
            Form10->Button4->click();
            e->reject();
        });
        // All checks run inside the modal handlers. This call returns only after Form10 is
        // rejected.
        Form10->ShowModal();
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(Form10->Edit2->text(), name);
        QCOMPARE(Form10->kind_id, id);
        // After the picker closes, its query is closed and its picker settings are undone: Button2
        // is no longer default and the search box is hidden again.
        QVERIFY(!kinds()->active());
        QVERIFY(!Form8->Button2->isDefault());
        QVERIFY(Form8->Edit1->isHidden());
    }
};

// Q_OBJECT on a class in this .cpp is why the generated moc file is included below.
VARNEK_TEST_MAIN(TestKinds)
#include "test_kinds.moc"
