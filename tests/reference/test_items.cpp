// The items list and the item editor: search, the factor box, add and change with their refusals,
// the reserved items, the delete with its questions (and the hours grid after it), the picker.
#include "AppFixture.h"
#include "RefTest.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit10.h"
#include "reference/Unit3.h"
#include "reference/Unit7.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

using reftest::shown;

namespace {

// The items query of the data module, shared by the menu's list and the picker; tests read it
// through the module on each call.
Query* izdel() { return DataModule6->Izdel; }

// Returns the first row read for that goods id, in the order caption, factor as text, group,
// id_msm_bs and description, or an empty list when no row has the id. Reading the factor as text
// lets a test compare it digit for digit.
QList<QVariant> goods(FreshDatabase& db, int id)
{
    return db.exec(QString("select s_caption, massa::text, id_class_item::int, id_msm_bs::int, s_description "
                           "from cmn_gds_and_srv.gds_and_srv where id=%1").arg(id)).rows.value(0);
}

// Runs a one-value query and returns its result as an int.
int count(FreshDatabase& db, const QString& sql) { return db.scalar(sql).toInt(); }

// Opens the items list from the menu and runs the action in it, then closes it.
void inList(AppFixture& app, const std::function<void(Form*)>& action)
{
    // The handler is registered before the menu command shows the list modally; a list still open
    // after the action is rejected so that call returns.
    app.script.onModal("Form3", [action](Form* f) {
        action(f);
        if (f->isVisible()) f->reject();
    });
    Form1->N3Click();
}

// The editor opened by "Изменить" on the item with that id.
void openEditorOf(AppFixture& app, int id, const std::function<void(Form*)>& action)
{
    // In list mode Button2 is "Изменить", so clicking it on the chosen row opens the editor with
    // the action as its handler.
    inList(app, [&](Form*) {
        reftest::go(izdel(), "id", id);
        app.script.onModal("Form7", action);
        Form3->Button2->click();
    });
}

} // namespace

class TestItems : public QObject {
    Q_OBJECT
private slots:
    void search_data()
    {
        // Each row gives the search text and the marks left in the list. The match ignores case,
        // so "ст-1" finds "СТ-100", and "%" and "_" count as plain characters: as wildcards "С%"
        // and "С_" would have matched marks starting with "С", yet both rows find nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first letters") << "ШК" << QStringList{"ШК-10", "ШК-20"};
        QTest::newRow("small letters") << "ст-1" << QStringList{"СТ-100"};
        QTest::newRow("slash") << "ПОЛКА-Б/" << QStringList{"ПОЛКА-Б/Г"};
        QTest::newRow("percent literally") << "С%" << QStringList{};
        QTest::newRow("underscore literally") << "С_" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        AppFixture app;
        inList(app, [&](Form* f) {
            // Opened from the menu in a new fixture, the list puts the focus in the search box.
            QCOMPARE(f->focusWidget(), Form3->Edit1);
            ui::typeText(Form3->Edit1, typed);
            QCOMPARE(shown(izdel(), "marka"), expected);
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    // Up and Down move the row and are consumed; other keys edit the box as usual.
    void searchBoxKeys()
    {
        AppFixture app;
        inList(app, [&](Form*) {
            QLineEdit* box = Form3->Edit1;
            // From the first row, Down moves to row 2 and Up back to row 1, leaving the box's text
            // untouched.
            reftest::key(box, Qt::Key_Down);
            QCOMPARE(izdel()->recNo(), 2);
            reftest::key(box, Qt::Key_Up);
            QCOMPARE(izdel()->recNo(), 1);
            ui::typeText(box, "Т");
            // Home is not consumed: the cursor goes to the front, so the "С" typed next lands
            // before "Т", the box reads "СТ" and the filter applies it.
            reftest::key(box, Qt::Key_Home);
            ui::typeText(box, "С");
            QCOMPARE(box->text(), QString("СТ"));
            QCOMPARE(shown(izdel(), "marka"), (QStringList{"СТ-100", "СТ-200"}));
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    void gridColumns()
    {
        AppFixture app;
        inList(app, [&](Form*) {
            DataGrid* g = Form3->DBGrid1;
            QCOMPARE(g->columnCount(), 3);
            QCOMPARE(g->columns()[0].title, QString("Марка изделия"));
            QCOMPARE(g->columnWidth(0), 315);
            QCOMPARE(g->columns()[1].title, QString("Номенклатурная группа"));
            QCOMPARE(g->columnWidth(1), 162);
            QCOMPARE(g->columns()[2].title, QString("Коробки"));
            QCOMPARE(g->columnWidth(2), 67);
            reftest::go(izdel(), "id", 2);
            // Item 2 shows its group by caption and its factor with a comma, "1,25", while the
            // editor and the database use a point.
            QCOMPARE(g->cellText(izdel()->recNo(), 1), QString("Стеллажи"));
            QCOMPARE(g->cellText(izdel()->recNo(), 2), QString("1,25"));
            // The third column's text is left-aligned, read through the model's alignment role.
            QCOMPARE(g->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, int(Qt::AlignLeft));
        });
    }

    // The factor box: digits, and "." or "," as a point; everything else is refused with a message
    // naming the box, also pasted (then refused whole).
    void factorBox_data()
    {
        // Each row gives what is typed into the factor box, what the box then holds, what pasting
        // the same text leaves and how many refusals typing brought. In "a-1 e'2;" the six
        // characters a, minus, space, e, quote and semicolon are refused one message each and only
        // "12" is kept.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("pastedText");
        QTest::addColumn<int>("refusals"); // messages while typing
        QTest::newRow("comma becomes a point") << "1,5" << "1.5" << "1.5" << 0;
        QTest::newRow("point") << "2.25" << "2.25" << "2.25" << 0;
        QTest::newRow("letters and signs refused") << "a-1 e'2;" << "12" << "" << 6;
        QTest::newRow("Cyrillic refused") << "ж3" << "3" << "" << 1;
    }
    void factorBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownText);
        QFETCH(QString, pastedText);
        QFETCH(int, refusals);
        AppFixture app;
        // Form7 is a global form driven here without being shown; clearing the box drops text left
        // by an earlier row.
        Form7->Edit2->clear();
        ui::typeText(Form7->Edit2, typed);
        QCOMPARE(Form7->Edit2->text(), shownText);
        QCOMPARE(app.script.messages.size(), refusals);
        for (const MessageRecord& m : app.script.messages) {
            QCOMPARE(m.text, QString("В поле \"Расценка\" можно вводить только цифры и десятичную точку: нужно "
                                     "неотрицательное число, например 1.25."));
            QCOMPARE(m.flags, 16);
        }
        // Pasted text goes through the same rule: refused whole when it holds anything else.
        Form7->Edit2->clear();
        // Clears the messages recorded while typing, so the count below is the paste's alone.
        app.script.clear();
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(Form7->Edit2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Form7->Edit2->text(), pastedText);
        // replace() changes typed itself, turning commas into points; the paste brings one message
        // only when the box does not end up with that text. For "1,5" the box holds "1.5", equal
        // to it, so none; for "ж3" the box stays empty and one message comes.
        QCOMPARE(app.script.messages.size(), pastedText == typed.replace(',', '.') ? 0 : 1);
    }

    // A mark longer than the items list can show is refused, never cut.
    void longMark()
    {
        AppFixture app;
        inList(app, [&](Form*) {
            app.script.onModal("Form7", [&](Form* editor) {
                // 255 characters, one more than the 254 the expected message allows; factor and
                // group are filled so that length alone refuses the first save.
                ui::typeText(Form7->Edit1, QString(255, QChar(0x0416)));
                ui::typeText(Form7->Edit2, "1");
                Form7->cb_item->setKeyValue(1);
                Form7->Button1->click();
                QVERIFY(editor->isVisible());
                // Backspace brings the mark to 254 characters and the second save goes through,
                // storing all 254 both as the goods caption and as the mark of the new item 6.
                QTest::keyClick(Form7->Edit1, Qt::Key_Backspace);
                Form7->Button1->click();
            });
            Form3->Button1->click();
        });
        QCOMPARE(app.script.messageTexts(), QStringList{"Текст слишком длинный: в это поле помещается не более 254 символов."});
        QCOMPARE(app.db.scalar("select length(s_caption) from cmn_gds_and_srv.gds_and_srv where id=6").toInt(), 254);
        QCOMPARE(app.db.scalar("select length(marka) from accounts_dep.izdel where id=6").toInt(), 254);
    }

    void addItem()
    {
        AppFixture app;
        inList(app, [&](Form*) {
            // Row 3 is made current so the check after saving can show the new item does not move
            // it: eight rows, still on row 3.
            izdel()->setRecNo(3);
            app.script.onModal("Form7", [&](Form* e) {
                // Tag 1 is the editor's add mode and Tag 2 its change mode.
                QCOMPARE(e->Tag, 1);
                QCOMPARE(e->caption(), QString("Заведение нового изделия (7)"));
                QCOMPARE(e->focusWidget(), Form7->Edit1);
                QVERIFY(Form7->cb_item->currentIndex() < 0); // nothing chosen at first use
                // The group box offers the groups in use, by caption.
                QStringList groups;
                for (int i = 0; i < Form7->cb_item->count(); ++i) groups << Form7->cb_item->itemText(i);
                // Only groups in use are offered, sorted by caption; the groups not in use are
                // absent.
                QCOMPARE(groups, (QStringList{"Стеллажи", "Шкафы"}));
                // Blanks around the mark are trimmed on saving while the quotes and percent are
                // kept; the comma typed in the factor becomes a point.
                ui::typeText(Form7->Edit1, "  Шк-'30' 100%  ");
                ui::typeText(Form7->Edit2, "1,75");
                Form7->cb_item->setKeyValue(2);
                // Return in the factor box saves and closes the editor.
                reftest::key(Form7->Edit2, Qt::Key_Return);
                QVERIFY(!e->isVisible());
            });
            Form3->Button1->click();
            QCOMPARE(izdel()->recordCount(), 8);
            QCOMPARE(izdel()->recNo(), 3);
        });
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
        // The new item gets id 6; its description is stored as an empty string.
        const QList<QVariant> row = goods(app.db, 6);
        QCOMPARE(row.value(0).toString(), QString("Шк-'30' 100%"));
        QCOMPARE(row.value(1).toString(), QString("1.75"));
        QCOMPARE(row.value(2).toInt(), 2);
        QCOMPARE(row.value(3).toInt(), 6);
        QCOMPARE(row.value(4).toString(), QString(""));
        // The editor's own query is closed once the editor shuts.
        QVERIFY(!Form7->item->active());
    }

    void addRefusals_data()
    {
        // Each row fills the add editor with one flaw and gives the message expected. A mark of
        // blanks counts as empty, group 0 means none chosen, and group 3, a group not in use, is
        // refused as if missing; a mark equal to an existing one apart from case is a duplicate.
        // "1.2.3" and "." pass the factor box, which takes digits and points, and are refused only
        // on saving as not a number.
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("message");
        const QString empty = "Все поля должны быть заполнены!";
        const QString dup = "Такая марка изделия уже заведена!";
        QTest::newRow("mark of blanks") << "   " << "1" << 1 << empty;
        QTest::newRow("no factor") << "НОВ" << "" << 1 << empty;
        QTest::newRow("no group") << "НОВ" << "1" << 0 << empty;
        QTest::newRow("group not in use") << "НОВ" << "1" << 3 << empty;
        QTest::newRow("same mark in small letters") << "ст-100" << "1" << 1 << dup;
        QTest::newRow("Latin in other case") << "Шк-10" << "1" << 2 << dup;
        const QString notNumber = "В поле \"Расценка\" должно быть число, например 1.25!";
        QTest::newRow("two points") << "НОВ" << "1.2.3" << 1 << notNumber;
        QTest::newRow("a point alone") << "НОВ" << "." << 1 << notNumber;
    }
    void addRefusals()
    {
        QFETCH(QString, mark);
        QFETCH(QString, factor);
        QFETCH(int, group);
        QFETCH(QString, message);
        AppFixture app;
        inList(app, [&](Form*) {
            app.script.onModal("Form7", [&](Form* e) {
                ui::typeText(Form7->Edit1, mark);
                ui::typeText(Form7->Edit2, factor);
                Form7->cb_item->setKeyValue(group);
                Form7->Button1->click();
                QVERIFY(e->isVisible());
                e->reject();
            });
            Form3->Button1->click();
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.messages.size(), 1);
        // The expected text need only appear within the message; the full text is printed when it
        // does not.
        QVERIFY2(app.script.messages[0].text.contains(message), qPrintable(app.script.messages[0].text));
        QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
        QCOMPARE(app.script.messages[0].flags, 16);
        // The test database holds seven goods rows, so this count shows nothing was saved.
        QCOMPARE(count(app.db, "select count(*) from cmn_gds_and_srv.gds_and_srv"), 7);
    }

    void changeItem_data()
    {
        // Each row changes one item: the mark typed (empty keeps it), the factor the editor must
        // show, the group chosen (0 keeps it), then what the database must hold, under the decimal
        // delimiter named last. The item's own mark in other case is no duplicate, a whole factor
        // shows as "2" with no point, item 5 without a group can be given one, and with "," as the
        // delimiter the factor is still shown and stored as "1.25".
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("mark");     // typed over the mark, empty: kept
        QTest::addColumn<QString>("factorShown");
        QTest::addColumn<int>("group");       // chosen, 0: kept
        QTest::addColumn<QString>("storedMark");
        QTest::addColumn<QString>("storedFactor");
        QTest::addColumn<int>("storedGroup");
        QTest::addColumn<QString>("delim"); // the database's decimal delimiter
        QTest::newRow("own mark in small letters") << 1 << "ст-100" << "0.5" << 0 << "ст-100" << "0.5" << 1 << ".";
        QTest::newRow("whole-number factor") << 3 << "" << "2" << 0 << "ШК-10" << "2" << 2 << ".";
        QTest::newRow("new group") << 4 << "" << "3" << 1 << "ШК-20" << "3" << 1 << ".";
        QTest::newRow("item without group gets one") << 5 << "" << "1" << 2 << "ПОЛКА-Б/Г" << "1" << 2 << ".";
        QTest::newRow("quote and percent") << 2 << "СТ 'x' 5%_" << "1.25" << 0 << "СТ 'x' 5%_" << "1.25" << 1 << ".";
        QTest::newRow("database delimiter a comma") << 2 << "" << "1.25" << 0 << "СТ-200" << "1.25" << 1 << ",";
    }
    void changeItem()
    {
        QFETCH(int, id);
        QFETCH(QString, mark);
        QFETCH(QString, factorShown);
        QFETCH(int, group);
        QFETCH(QString, storedMark);
        QFETCH(QString, storedFactor);
        QFETCH(int, storedGroup);
        QFETCH(QString, delim);
        AppFixture app;
        // The delimiter is set on the data module before the editor reads the factor.
        DataModule6->SetDecimalDelim(delim);
        int rowBefore = 0;
        inList(app, [&](Form*) {
            reftest::go(izdel(), "id", id);
            // Kept outside the handler so the check after the change can see the list return to
            // the changed item's row.
            rowBefore = izdel()->recNo();
            app.script.onModal("Form7", [&](Form* e) {
                QCOMPARE(e->Tag, 2);
                QCOMPARE(e->caption(), QString("Изменение данных изделия (7)"));
                QCOMPARE(Form7->Edit2->text(), factorShown);
                if (!mark.isEmpty()) reftest::retype(Form7->Edit1, mark);
                if (group) Form7->cb_item->setKeyValue(group);
                Form7->Button1->click();
                QVERIFY(!e->isVisible());
            });
            Form3->Button2->click();
            QCOMPARE(izdel()->recNo(), rowBefore);
        });
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
        const QList<QVariant> row = goods(app.db, id);
        QCOMPARE(row.value(0).toString(), storedMark);
        QCOMPARE(row.value(1).toString(), storedFactor);
        QCOMPARE(row.value(2).toInt(), storedGroup);
    }

    void changeRefusals()
    {
        AppFixture app;
        // An item without a group cannot be saved until one is chosen.
        openEditorOf(app, 5, [&](Form* e) {
            // An item with no group opens with nothing chosen in the group box, and saving is
            // refused with the "all fields" message.
            QCOMPARE(Form7->cb_item->currentIndex(), -1);
            Form7->Button1->click();
            QVERIFY(e->isVisible());
            e->reject();
        });
        // Another item's mark, in any case, is refused.
        openEditorOf(app, 2, [&](Form* e) {
            // "шк-20" is item 4's mark in small letters; item 2 keeps "СТ-200".
            reftest::retype(Form7->Edit1, "шк-20");
            Form7->Button1->click();
            QVERIFY(e->isVisible());
            e->reject();
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.messageTexts(),
                 (QStringList{"Все поля должны быть заполнены!", "Такая марка изделия уже заведена!"}));
        QCOMPARE(goods(app.db, 2).value(0).toString(), QString("СТ-200"));
    }

    // Items 7777 and 7778 cannot be changed, deleted or chosen: the buttons do nothing on them.
    void reservedItems()
    {
        AppFixture app;
        inList(app, [&](Form* f) {
            for (int id : {7777, 7778}) {
                reftest::go(izdel(), "id", id);
                Form3->Button2->click();
                // No answer is queued, so a question from the delete would show among the
                // messages; they stay empty.
                Form3->Button3->click();
                emit Form3->DBGrid1->dblClick();
            }
            QVERIFY(f->isVisible());
        });
        // Values preset in the operation editor; choosing a reserved item must leave both as they
        // were.
        Form10->Edit1->setText("до");
        Form10->item_id = 1;
        app.script.onModal("Form3", [&](Form* f) {
            reftest::go(izdel(), "id", 7778);
            Form3->Button2->click();
            QVERIFY(f->isVisible());
            f->reject();
        });
        // The picker is shown directly rather than from the operation editor's button; Button2 on
        // item 7778 must neither choose nor close it.
        Form3->ShowAsPicker();
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
        QCOMPARE(Form10->Edit1->text(), QString("до"));
        QCOMPARE(Form10->item_id, 1);
        QCOMPARE(count(app.db, "select count(*) from cmn_gds_and_srv.gds_and_srv where id in (7777, 7778)"), 2);
    }

    void cutOff_data()
    {
        // Each row gives today's date and the cut-off text expected: the day is always 01 and the
        // month is the one before today's, January wrapping to 12 and written without a leading
        // zero, so February gives "01.1.2000"; the year part is 2000 in every row whatever today's
        // year.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("cutOff");
        QTest::newRow("January") << QDate(2024, 1, 15) << "01.12.2000";
        QTest::newRow("February") << QDate(2025, 2, 1) << "01.1.2000";
        QTest::newRow("May") << QDate(2024, 5, 31) << "01.4.2000";
        QTest::newRow("December") << QDate(2023, 12, 5) << "01.11.2000";
    }
    void cutOff()
    {
        QFETCH(QDate, today);
        QFETCH(QString, cutOff);
        // CutOffText is static, so it is checked without opening any form.
        QCOMPARE(TForm3::CutOffText(today), cutOff);
    }

    // Each question governs its own step; the deletes run shift records first, then operations,
    // then the item, all or none.
    void deleteItem_data()
    {
        // Each row deletes an item with two answers queued: the first answers the question about
        // prices, which governs the item's operations, the second the question about the item,
        // which governs its shift records and the item itself. Item 2 has operations and shift
        // records, item 4 operations only. A No to prices with a Yes to the item ends in a refusal
        // with nothing deleted; for item 2 so does Yes then No, while for item 4 those answers
        // delete the operations and keep the item.
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("itemGone");
        QTest::addColumn<bool>("operationsGone");
        QTest::addColumn<bool>("recordsGone");
        const QString prices = "По изделию есть расценки они будут удалены!!!";
        const QString records = "По изделию есть операции в текущем, предыдущем месяцах и ранее, они будут удалены. "
                                "Удалить изделие? ";
        const QString plain = "Удалить изделие? ";
        // The two answers the message script can hand back to a question.
        const int Y = ui::IDYES, N = ui::IDNO;
        QTest::newRow("item with records, all yes") << 2 << QList<int>{Y, Y} << QStringList{prices, records}
                                                    << false << true << true << true;
        QTest::newRow("records, prices kept") << 2 << QList<int>{N, Y} << QStringList{prices, records}
                                              << true << false << false << false;
        QTest::newRow("prices, records kept") << 2 << QList<int>{Y, N} << QStringList{prices, records}
                                              << true << false << false << false;
        QTest::newRow("all no") << 2 << QList<int>{N, N} << QStringList{prices, records}
                                << false << false << false << false;
        QTest::newRow("operations only") << 4 << QList<int>{Y, Y} << QStringList{prices, plain}
                                         << false << true << true << false;
        QTest::newRow("operations only, prices kept") << 4 << QList<int>{N, Y} << QStringList{prices, plain}
                                                      << true << false << false << false;
        QTest::newRow("operations only, item kept") << 4 << QList<int>{Y, N} << QStringList{prices, plain}
                                                    << false << false << true << false;
    }
    void deleteItem()
    {
        QFETCH(int, id);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, refused);
        QFETCH(bool, itemGone);
        QFETCH(bool, operationsGone);
        QFETCH(bool, recordsGone);
        AppFixture app;
        // The answers are queued in order and taken by the questions as they come.
        for (int a : answers) app.script.answer(a);
        inList(app, [&](Form*) {
            reftest::go(izdel(), "id", id);
            const int row = izdel()->recNo();
            Form3->Button3->click();
            // A refused delete leaves the list as it was; otherwise it is read again, on its first row.
            QCOMPARE(izdel()->recNo(), refused ? row : 1);
        });
        QVERIFY(app.script.errors.isEmpty());
        QStringList texts = app.script.messageTexts();
        if (refused) {
            // A refused delete adds one error message after the questions.
            QCOMPARE(app.script.messages.size(), questions.size() + 1);
            QCOMPARE(app.script.messages.last().caption, QString("Ошибка"));
            // The refusal names what still uses the item, with the server's text as detail.
            QVERIFY2(texts.last().startsWith("Удаление невозможно: ") && texts.last().contains("\n\nСообщение сервера: "),
                     qPrintable(texts.last()));
            texts.removeLast();
        }
        QCOMPARE(texts, questions);
        for (int i = 0; i < questions.size(); ++i) {
            QCOMPARE(app.script.messages[i].caption, QString("Удаление"));
            QCOMPARE(app.script.messages[i].flags, 36);
        }
        // The item's id as text for the queries below.
        const QString key = QString::number(id);
        QCOMPARE(count(app.db, "select count(*) from cmn_gds_and_srv.gds_and_srv where id=" + key) == 0, itemGone);
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.oper where i_id=" + key) == 0, operationsGone);
        // Item 4 has no shift records at all, so its count is zero whatever was answered.
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.smena where i_id=" + key) == 0, recordsGone || id == 4);
        // Worker 2's shift row of May held only item 2's records: it goes with them, or stays whole.
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.h_tabel where id=2 and d5=8"), recordsGone && id == 2 ? 0 : 1);
    }

    // An item whose only shift records are older than the cut-off gets the plain question; its
    // records keep the item, so the database refuses and nothing at all is deleted.
    void deleteItemWithOldRecordsOnly()
    {
        AppFixture app;
        // Item 6 gets one operation, 7, and one shift record dated 1999, earlier than any cut-off,
        // whose year is always 2000.
        app.db.exec("insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_class_item) values (6, 'СТАРОЕ', 1)");
        app.db.exec("insert into accounts_dep.oper(id, vid, naimen, i_id) values (7, 1, 0, 6)");
        app.db.exec("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, time, ok) "
                    "values (1, 6, 7, 1, 1, 0, '1999-12-30', 1, 8, 'ok')");
        // Two Yes answers: for the prices question and for the plain item question.
        app.script.answer(ui::IDYES);
        app.script.answer(ui::IDYES);
        inList(app, [&](Form*) {
            reftest::go(izdel(), "id", 6);
            Form3->Button3->click();
        });
        // Three messages: the prices question, the plain question and the refusal.
        QCOMPARE(app.script.messages.size(), 3);
        QCOMPARE(app.script.messages[1].text, QString("Удалить изделие? "));
        QCOMPARE(app.script.messages[2].caption, QString("Ошибка"));
        // Only the refusal's first line is compared; the lines after it hold the server's text.
        QCOMPARE(app.script.messages[2].text.section("\n", 0, 0),
                 QString("Удаление невозможно: операцию используют записи табеля (смены)."));
        QCOMPARE(count(app.db, "select count(*) from cmn_gds_and_srv.gds_and_srv where id=6"), 1);
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.oper where i_id=6"), 1);
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.smena where i_id=6"), 1);
    }

    // An item nothing refers to: one plain question, and it is gone.
    void deleteUnusedItem()
    {
        AppFixture app;
        // Item 6 gets a group but no operations or shift records.
        app.db.exec("insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_class_item) values (6, 'ПУСТОЕ', 2)");
        app.script.answer(ui::IDYES);
        inList(app, [&](Form*) {
            reftest::go(izdel(), "id", 6);
            Form3->Button3->click();
            // Eight rows before the delete, seven after.
            QCOMPARE(izdel()->recordCount(), 7);
        });
        // With no operations there is no prices question, only the plain one.
        QCOMPARE(app.script.messageTexts(), QStringList{"Удалить изделие? "});
        QCOMPARE(count(app.db, "select count(*) from cmn_gds_and_srv.gds_and_srv where id=6"), 0);
    }

    // Deleting an item's shift records leaves no hours for them in the hours grid: the days they
    // occupied hold the hours of the records left, and a shift row left without records goes.
    void deleteItemRecountsHoursGrid()
    {
        AppFixture app;
        // Two Yes answers: for the prices, then for the item with its records.
        app.script.answer(ui::IDYES);
        app.script.answer(ui::IDYES);
        inList(app, [&](Form*) {
            reftest::go(izdel(), "id", 1);
            Form3->Button3->click();
        });
        QCOMPARE(app.script.messages.size(), 2);
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.smena where i_id=1"), 0);
        // The rows of type 0, keyed by id, each holding the hours of the 5th and the 6th.
        const ResultSet rs = app.db.exec("select id, d5, d6 from accounts_dep.h_tabel where i_type=0 order by id");
        QMap<int, QPair<QVariant, QVariant>> rows;
        for (const auto& r : rs.rows) rows[r[0].toInt()] = {r[1], r[2]};
        // All three rows of type 0 remain, as each still holds a record of another item or another
        // worker's hours.
        QCOMPARE(rows.keys(), (QList<int>{1, 2, 3}));
        QVERIFY(rows[1].first.isNull());      // worker 1, shift 1: the 5th was item 1 only
        QCOMPARE(rows[1].second.toInt(), 8);  // the 6th is item 3
        QCOMPARE(rows[2].first.toInt(), 8);   // worker 2 untouched
        QVERIFY(rows[3].first.isNull());      // worker 3, shift 2: item 1 on the 5th
        QCOMPARE(rows[3].second.toInt(), 4);  // the 6th keeps item 3's 4 hours
        // Rows 4 and 5 (overtime of workers 4 and 1) held item 1's records only.
        QCOMPARE(count(app.db, "select count(*) from accounts_dep.h_tabel where i_type<>0"), 3);
    }

    // The operation editor's item picker: prepared and tidied by its opener, Enter or a
    // double-click hands the mark and id back, an empty list hands back nothing chosen.
    void picker_data()
    {
        // Each row gives the search text, whether the choice is made by double-click rather than
        // Enter, and the mark and id the operation editor must get. Small letters "шк-2" still
        // find "ШК-20", id 4; with nothing found the mark is emptied and the id set to 0,
        // replacing the "до" and 77 set before.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("id");
        QTest::newRow("Enter") << "СТ-2" << false << "СТ-200" << 2;
        QTest::newRow("double-click") << "шк-2" << true << "ШК-20" << 4;
        QTest::newRow("nothing found") << "Ъ" << false << "" << 0;
    }
    void picker()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byDoubleClick);
        QFETCH(QString, mark);
        QFETCH(int, id);
        AppFixture app;
        // Values the operation editor holds before picking, so the checks can see they are
        // replaced.
        Form10->Edit1->setText("до");
        Form10->item_id = 77;
        // Text left in the search box must not carry into the picker, which opens with the box
        // empty.
        Form3->Edit1->setText("ШК");
        app.script.onModal("Form10", [&](Form* e) {
            app.script.onModal("Form3", [&](Form* f) {
                // Tag 1 marks the list's picker mode.
                QCOMPARE(f->Tag, 1);
                QVERIFY(Form3->Edit1->text().isEmpty());
                QCOMPARE(f->focusWidget(), Form3->Edit1);
                QCOMPARE(Form3->Button2->text(), QString("Выбрать"));
                // In picker mode "Выбрать" is default, so Return in the search box chooses the
                // current row.
                QVERIFY(Form3->Button2->isDefault());
                QVERIFY(Form3->Button1->isHidden() && Form3->Button3->isHidden());
                ui::typeText(Form3->Edit1, typed);
                if (byDoubleClick)
                    emit Form3->DBGrid1->dblClick();
                else
                    reftest::key(Form3->Edit1, Qt::Key_Return);
                QVERIFY(!f->isVisible());
            });
            // The operation editor's Button3 opens the picker; the editor is then cancelled so its
            // modal call returns.
            Form10->Button3->click();
            e->reject();
        });
        Form10->ShowModal();
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(Form10->Edit1->text(), mark);
        QCOMPARE(Form10->item_id, id);
        // After picking, the items query is closed and "Выбрать" is no longer default.
        QVERIFY(!izdel()->active());
        QVERIFY(!Form3->Button2->isDefault());
        // The menu's list no longer shows the search box (nor keeps its filter); the grid has the focus.
        inList(app, [&](Form* f) {
            QVERIFY(Form3->Edit1->isHidden());
            QCOMPARE(f->focusWidget(), Form3->DBGrid1);
            QCOMPARE(izdel()->recordCount(), 7);
            QCOMPARE(Form3->Button2->text(), QString("Изменить"));
            QVERIFY(!Form3->Button1->isHidden() && !Form3->Button3->isHidden());
        });
        QVERIFY(app.script.errors.isEmpty());
    }
};

VARNEK_TEST_MAIN(TestItems)
#include "test_items.moc"
