// The prices list and the operation editor: the list from the menu, its search and keys, add,
// change and delete of operations with their refusals, the reserved operations, the norms by
// double-click, the export read back from the written workbook, and the operation picker of the
// shift record editor with its raised prices.
#include "AppFixture.h"
#include "RefTest.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit10.h"
#include "reference/Unit22.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit8.h"
#include "export/ExcelLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using reftest::shown;

namespace {

// kMonday is the day init makes today for every case; kSunday replaces it in the cases that log in
// to the journal through Form23 before Form1 is shown.
const QDate kSunday(2024, 5, 5);
const QDate kMonday(2024, 5, 6);

// All forms share this one query, so a test can check its filter, position and open state after a
// form has closed.
Query* oper() { return DataModule6->Oper; }

// The list as "{mark}|{kind}|{product kind}|{lowest price}|{norms}" per row.
QStringList rows()
{
    // Reads the grid's cell text, not the dataset's fields, so the comparison includes display
    // formatting such as the comma in "7,5". Grid rows are counted from 1 up to recordCount.
    QStringList out;
    Dataset* ds = oper();
    for (int r = 1; r <= ds->recordCount(); ++r) {
        QStringList cells;
        // Of the nine columns checked in listFromTheMenu, these are marka, vid, nmn, cena and
        // norma. Trimming lets padded cell text compare equal.
        for (int c : {0, 2, 4, 3, 8}) cells << Form4->DBGrid1->cellText(r, c).trimmed();
        out << cells.join('|');
    }
    return out;
}

// The seeded list in its shown order. Operations with no norm rows and items with no group are
// absent here but appear in the export.
const QStringList kAll{"СРЕДНЕСДЕЛЬНАЯ|СРЕДНЕСДЕЛЬНАЯ|Готовая продукция|0|1",
                       "СТ-100|РЕЗКА|Заготовки|10|2",
                       "СТ-100|СВАРКА|Готовая продукция|25|1",
                       "СТ-200|ПОКРАСКА|Готовая продукция|7,5|3",
                       "ХОЗ. РАБОТЫ|ХОЗ. РАБОТЫ|Готовая продукция|150|1",
                       "ШК-10|РЕЗКА|Готовая продукция|40|1"};

// Opens the list from the journal's menu and runs the action in it; the list is then closed.
void inList(AppFixture& app, const std::function<void(Form*)>& action)
{
    // The handler must be registered before the trigger, because the modal form blocks until it
    // closes. Rejecting a form the action left open lets the trigger return.
    app.script.onModal("Form4", [action](Form* f) {
        action(f);
        if (f->isVisible()) f->reject();
    });
    Form1->N4->trigger();
}

// Chooses in the operation editor's pickers: the item with that mark and the kind with that name.
void pickItemAndKind(AppFixture& app, const QString& mark, const QString& kind)
{
    // Each picker's handler is queued before the click that opens it. The kind is located first as
    // a 128-wide padded value and then as plain text, so either stored form is found.
    app.script.onModal("Form3", [mark](Form*) {
        reftest::go(DataModule6->Izdel, "marka", mark);
        Form3->Button2->click();
    });
    Form10->Button3->click();
    app.script.onModal("Form8", [kind](Form*) {
        QVERIFY(DataModule6->Vid_oper->locate("vid", kind.leftJustified(128)) || DataModule6->Vid_oper->locate("vid", kind));
        Form8->Button2->click();
    });
    Form10->Button4->click();
}

// Returns "vid naimen i_id cena_new", with the price cast to text (for example "25.0000"), or
// "none" when no row has that id. The id is placed straight into the SQL.
QString operRow(FreshDatabase& db, int id)
{
    const ResultSet rs = db.exec(QString("select vid, naimen, i_id, cena_new::text from accounts_dep.oper where id=%1").arg(id));
    if (rs.rows.isEmpty()) return "none";
    const auto& r = rs.rows[0];
    return QString("%1 %2 %3 %4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
}

} // namespace

class TestPrices : public QObject {
    Q_OBJECT
    QTemporaryDir exportDir_;

private slots:
    // Every case starts on a Monday and writes its exports into the temporary folder. The
    // spreadsheet application is also shut down, so no case inherits another case's workbook.
    void init()
    {
        appclock::setToday(kMonday);
        qputenv("VARNEK_EXPORT_DIR", exportDir_.path().toUtf8());
        SheetApplication::shutdown();
        ReportsExcelHandle().app = nullptr; // the application of the previous case is gone
    }
    // Clears the forced day and drops the spreadsheet application, as init does, so the next test
    // class starts clear.
    void cleanup()
    {
        appclock::setToday(QDate());
        SheetApplication::shutdown();
        ReportsExcelHandle().app = nullptr;
    }

    // Form4 is first put into the state a picker would leave, with Button2 as the default and
    // Button1 hidden. Opening it from the menu must then restore list mode.
    void listFromTheMenu()
    {
        AppFixture app;
        Form4->Button2->setDefault(true); // as a picker leaves it
        Form4->Button1->setVisible(false);
        inList(app, [&](Form* f) {
            QCOMPARE(f->caption(), QString("Цены (4)"));
            QCOMPARE(f->Tag, 0);
            QCOMPARE(Form4->Button2->text(), QString("Изменить"));
            QVERIFY(!Form4->Button2->isDefault());
            QVERIFY(Form4->Button1->isDefault());
            QVERIFY(!Form4->Button1->isHidden() && !Form4->Button3->isHidden());
            QCOMPARE((QStringList{Form4->Button1->text(), Form4->Button3->text(), Form4->Button5->text(),
                                  Form4->Button4->text(), Form4->CheckBox1->text()}),
                     (QStringList{"Добавить", "Удалить", "Excel", "Выход", "Цены"}));
            QVERIFY(!Form4->CheckBox1->isChecked());
            QCOMPARE(f->focusWidget(), Form4->Edit1);
            QStringList layout;
            // Every title must be bold and centred. Visible columns are recorded as
            // field|title|width and hidden ones as field|hidden.
            for (const GridColumn& c : Form4->DBGrid1->columns()) {
                QVERIFY(c.titleBold);
                QCOMPARE(c.titleAlignment, Qt::Alignment(Qt::AlignCenter));
                layout << (c.visible ? QString("%1|%2|%3").arg(c.field, c.title).arg(c.width) : c.field + "|hidden");
            }
            QCOMPARE(layout, (QStringList{"marka|Марка|300", "s_caption|Ном. гр. |300", "vid|Опреция|243",
                                          "cena|Цена (min)|74", "nmn|Вид|139", "id|hidden", "i_id|hidden",
                                          "oper_vid|hidden", "norma|Нормы (шт.)|76"}));
            QCOMPARE(Form4->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
            // Operations without norm rows (6) or whose item has no group (5) are not listed.
            QCOMPARE(rows(), kAll);
            // Column 1 is s_caption, so the second row shows its item's group rather than a mark.
            QCOMPARE(Form4->DBGrid1->cellText(2, 1), QString("Стеллажи"));
            QTest::keyClick(Form4->Edit1, Qt::Key_Escape); // "Выход" is the cancel button
            QVERIFY(!f->isVisible());
        });
        // The check runs after trigger has returned, so the menu path has closed Oper again once
        // the list was dismissed.
        QVERIFY(!oper()->active()); // the opener closes what it opened
        QVERIFY(app.script.errors.isEmpty());
        // Only the list itself was shown; Escape did not open anything else.
        QCOMPARE(app.script.modalShown, QStringList{"Form4"});
    }

    // Blank-only text counts as empty, but blanks inside other text are kept. That is why " 10"
    // matches no mark even though "10" would. Quote, percent and underscore are matched as plain
    // characters, not as SQL wildcards.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("empty shows all") << "" << QStringList{"СРЕДНЕСДЕЛЬНАЯ", "СТ-100", "СТ-100", "СТ-200", "ХОЗ. РАБОТЫ", "ШК-10"};
        QTest::newRow("blanks show all") << "   " << QStringList{"СРЕДНЕСДЕЛЬНАЯ", "СТ-100", "СТ-100", "СТ-200", "ХОЗ. РАБОТЫ", "ШК-10"};
        QTest::newRow("anywhere in the mark, any case") << "т-" << QStringList{"СТ-100", "СТ-100", "СТ-200"};
        QTest::newRow("in the middle") << "00" << QStringList{"СТ-100", "СТ-100", "СТ-200"};
        QTest::newRow("blanks are part of the text") << " 10" << QStringList{};
        QTest::newRow("quote literally") << "'" << QStringList{};
        QTest::newRow("percent literally") << "%" << QStringList{};
        QTest::newRow("underscore literally") << "_" << QStringList{};
        QTest::newRow("point literally") << "З. Р" << QStringList{"ХОЗ. РАБОТЫ"};
    }
    // The match is checked both in the dataset's marks and in the grid model's row count, so both
    // views agree on the filter.
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, marks);
        AppFixture app;
        inList(app, [&](Form*) {
            ui::typeText(Form4->Edit1, typed);
            QCOMPARE(shown(oper(), "marka"), marks);
            QCOMPARE(Form4->DBGrid1->model()->rowCount(), marks.size());
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    // Up and Down move the row; other keys than typing and Backspace leave the box as it is; the
    // search text and its filter stay for the next showing from the menu, even after the journal
    // used the same query's filter for a record.
    void searchBoxKeysAndTheNextShowing()
    {
        // The journal appears only through the Form23 click at the end of this case, which is why
        // its handler is registered first.
        appclock::setToday(kSunday);
        AppFixture app;
        app.script.onModal("Form1", [&](Form* journal) {
            inList(app, [&](Form*) {
                QLineEdit* box = Form4->Edit1;
                // Two Downs from the first row land on the third; one Up then returns to the
                // second.
                reftest::key(box, Qt::Key_Down);
                reftest::key(box, Qt::Key_Down);
                QCOMPARE(oper()->recNo(), 3);
                reftest::key(box, Qt::Key_Up);
                QCOMPARE(oper()->recNo(), 2);
                ui::typeText(box, "СТ-");
                // Left and Home are ignored as well, so the cursor stays at the end and the
                // Backspace below drops the "-". The remaining "СТ" matches three rows.
                for (Qt::Key k : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Delete}) reftest::key(box, k);
                reftest::key(box, Qt::Key_Backspace);
                QCOMPARE(box->text(), QString("СТ"));
                QCOMPARE(oper()->recordCount(), 3);
            });
            // The record editor opened by Button2 is rejected at once; only its effect on Oper's
            // filter matters here.
            app.script.onModal("Form11", [](Form* editor) { editor->reject(); });
            Form1->Button2->click(); // "Изменить" filters the same query to the record's operation
            // The second showing must bring back the list's own "СТ" filter, not the one the
            // journal set for its record.
            inList(app, [&](Form*) {
                QCOMPARE(Form4->Edit1->text(), QString("СТ"));
                QCOMPARE(shown(oper(), "marka"), (QStringList{"СТ-100", "СТ-100", "СТ-200"}));
            });
            // Closing the journal lets the Form23 click below return.
            journal->close();
        });
        Form23->Edit1->setText("5829");
        Form23->Button1->click();
        QVERIFY(app.script.errors.isEmpty());
    }

    void addOperation()
    {
        AppFixture app;
        // These stale values must be cleared when the editor opens for an add.
        Form10->Edit1->setText("прежняя");
        Form10->ComboBox1->setCurrentIndex(1);
        inList(app, [&](Form*) {
            app.script.onModal("Form10", [&](Form* e) {
                QCOMPARE(e->caption(), QString("Заведение новой цены за операцию"));
                QCOMPARE(e->Tag, 1);
                QCOMPARE(Form10->Edit1->text(), QString());
                QCOMPARE(Form10->Edit2->text(), QString());
                QCOMPARE(Form10->ComboBox1->currentText(), QString("Готовая продукция"));
                // The editor opens with its combo on index 0 ("Готовая продукция") and the focus
                // on the item picker's button.
                QCOMPARE(e->focusWidget(), Form10->Button3);
                // Nothing chosen yet: refused.
                Form10->Button1->click();
                QCOMPARE(app.script.messageTexts(), QStringList{"Все поля должны быть заполнены!"});
                QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
                QCOMPARE(app.script.messages[0].flags, 16);
                QVERIFY(e->isVisible());
                pickItemAndKind(app, "ШК-20", "УПАКОВКА");
                QCOMPARE(Form10->Edit1->text(), QString("ШК-20"));
                QCOMPARE(Form10->Edit2->text(), QString("УПАКОВКА"));
                // Index 1 is "Заготовки", matching naimen 1 in the stored row checked below.
                Form10->ComboBox1->setCurrentIndex(1);
                QTest::keyClick(Form10->ComboBox1, Qt::Key_Return); // "Записать" is the default button
                QVERIFY(!e->isVisible());
            });
            // Button1 of the list opens Form10 in add mode (Tag 1).
            Form4->Button1->click();
            // The database gave the new operation its first norm row at price 0: it is listed.
            QCOMPARE(oper()->recNo(), 1);
            QVERIFY(rows().contains("ШК-20|УПАКОВКА|Заготовки|0|1"));
        });
        QVERIFY(app.script.errors.isEmpty());
        // The new operation takes id 7. It is stored as "4 1 4 0.0000": kind 4 (УПАКОВКА), naimen
        // 1, item 4 (ШК-20) and a price of 0.
        QCOMPARE(operRow(app.db, 7), QString("4 1 4 0.0000"));
        // Exactly one norm row was created, at price 0.
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.norm where o_id=7 and price=0").toInt(), 1);
    }

    // The same kind, product kind and item make one operation only; a change may keep its own.
    void duplicates_data()
    {
        // An operId of 0 means the row is added through Button1; any other id is changed through
        // Button2.
        QTest::addColumn<int>("operId");      // 0: add
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("naimen");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored");   // the changed operation, or the count of operations
        // Eight operations are seeded, and the refused add leaves that count at 8. Adding with the
        // other product kind is accepted and makes 9.
        QTest::newRow("add an existing one") << 0 << "СТ-100" << "РЕЗКА" << 1 << true << "8";
        QTest::newRow("add the other product kind") << 0 << "СТ-100" << "РЕЗКА" << 0 << false << "9";
        // Operation 1 (СТ-100 РЕЗКА, Заготовки) may not take the values of operation 2, so it
        // stays "1 1 1 0.0000".
        QTest::newRow("change to another's") << 1 << "СТ-100" << "СВАРКА" << 0 << true << "1 1 1 0.0000";
        QTest::newRow("change keeping its own") << 2 << "СТ-100" << "СВАРКА" << 0 << false << "2 0 1 25.0000";
        // A change rewrites the kind, the product kind and the item, but cena_new keeps its 25.
        QTest::newRow("change everything") << 2 << "ШК-20" << "УПАКОВКА" << 1 << false << "4 1 4 25.0000";
    }
    void duplicates()
    {
        QFETCH(int, operId);
        QFETCH(QString, mark);
        QFETCH(QString, kind);
        QFETCH(int, naimen);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        AppFixture app;
        inList(app, [&](Form*) {
            if (operId != 0) reftest::go(oper(), "id", operId);
            app.script.onModal("Form10", [&](Form* e) {
                if (operId != 0) {
                    QCOMPARE(e->caption(), QString("Изменение данных о цене за операцию"));
                    QCOMPARE(e->Tag, 2);
                    // In change mode the editor loads the item, the kind and the product kind from
                    // Oper's current row.
                    QCOMPARE(Form10->item_id, oper()->fieldByName("i_id").asInteger());
                    QCOMPARE(Form10->kind_id, oper()->fieldByName("oper_vid").asInteger());
                    QCOMPARE(Form10->ComboBox1->currentIndex(), oper()->fieldByName("naimen").asInteger());
                }
                // The pickers are skipped when the editor already shows the wanted mark and kind,
                // as in "change keeping its own".
                if (Form10->Edit1->text() != mark || Form10->Edit2->text() != kind) pickItemAndKind(app, mark, kind);
                Form10->ComboBox1->setCurrentIndex(naimen);
                Form10->Button1->click();
                // A refusal leaves the editor open; Button2 then cancels it, so only the refusal
                // message is recorded.
                QCOMPARE(e->isVisible(), refused);
                if (refused) Form10->Button2->click();
            });
            (operId == 0 ? Form4->Button1 : Form4->Button2)->click();
            // After a change the list stays on the operation changed.
            if (operId != 0) QCOMPARE(oper()->fieldByName("id").asInteger(), operId);
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.messageTexts(),
                 refused ? QStringList{"Операция с такими параметрами уже заведена!"} : QStringList{});
        if (operId == 0)
            QCOMPARE(app.db.scalar("select count(*) from accounts_dep.oper").toString(), stored);
        else
            QCOMPARE(operRow(app.db, operId), stored);
    }

    // A refusal of the database is shown with its text; the editor stays open and nothing changes.
    void databaseRefusesAChange()
    {
        AppFixture app;
        // "not valid" leaves the seeded rows unchecked, so only the write made below breaks the
        // rule that naimen must be 0.
        app.db.exec("alter table accounts_dep.oper add constraint finished_only check (naimen = 0) not valid");
        inList(app, [&](Form*) {
            // Operation 2 has naimen 0; switching its combo to 1 is exactly what the constraint
            // forbids.
            reftest::go(oper(), "id", 2);
            app.script.onModal("Form10", [&](Form* e) {
                Form10->ComboBox1->setCurrentIndex(1);
                Form10->Button1->click();
                QVERIFY(e->isVisible());
                e->reject();
            });
            Form4->Button2->click();
        });
        QCOMPARE(app.script.messages.size(), 1);
        // The message must carry the server's own error text, which names the constraint.
        QVERIFY2(app.script.messages[0].text.contains("finished_only"), qPrintable(app.script.messages[0].text));
        // Operation 2 keeps its stored values.
        QCOMPARE(operRow(app.db, 2), QString("2 0 1 25.0000"));
    }

    void deleteOperation()
    {
        AppFixture app;
        // Operation 20 has no shift records. The database gives it a norm row, so it is listed and
        // the list grows to seven rows.
        app.db.exec("insert into accounts_dep.oper(id, vid, naimen, i_id) values (20, 4, 0, 3)");
        inList(app, [&](Form*) {
            reftest::go(oper(), "id", 20);
            // The script's default answer is No here, and the row count shows nothing was deleted.
            Form4->Button3->click(); // answered No
            QCOMPARE(oper()->recordCount(), 7);
            app.script.answer(ui::IDYES);
            Form4->Button3->click();
            QCOMPARE(oper()->recordCount(), 6);
            // After a deletion the list goes back to its first row.
            QCOMPARE(oper()->recNo(), 1);
            // An operation that shift records use: the database refuses, the list stays as it was.
            reftest::go(oper(), "id", 4);
            // The row number is kept to show that a refused delete does not move the list.
            const int row = oper()->recNo();
            app.script.answer(ui::IDYES);
            Form4->Button3->click();
            QCOMPARE(oper()->recordCount(), 6);
            QCOMPARE(oper()->recNo(), row);
        });
        // Four messages are recorded: three delete questions (No, Yes, Yes) and then the
        // database's refusal, which names the smena table.
        QCOMPARE(app.script.messages.size(), 4);
        QCOMPARE(app.script.messages[0].text, QString("Удалить операцию?"));
        QCOMPARE(app.script.messages[0].caption, QString("Удаление"));
        QCOMPARE(app.script.messages[0].flags, 36);
        QVERIFY2(app.script.messages[3].text.contains("smena"), qPrintable(app.script.messages[3].text));
        QCOMPARE(operRow(app.db, 20), QString("none"));
        // Deleting the operation also removed its norm rows.
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.norm where o_id=20").toInt(), 0);
        // Operation 4, used by shift records, is unchanged.
        QCOMPARE(operRow(app.db, 4), QString("1 0 3 0.0000"));
    }

    // The hourly works' operations are never changed, chosen or deleted; with "Цены" checked a
    // double-click opens the norms of any operation, theirs too.
    void reservedOperationsAndTheNorms_data()
    {
        QTest::addColumn<int>("operId");
        QTest::newRow("auxiliary works") << 7777;
        QTest::newRow("average piecework") << 7778;
        QTest::newRow("an ordinary operation") << 3;
    }
    void reservedOperationsAndTheNorms()
    {
        QFETCH(int, operId);
        // Only operation 3 is ordinary; ids 7777 and 7778 are the reserved hourly operations.
        const bool reserved = operId != 3;
        AppFixture app;
        inList(app, [&](Form* f) {
            reftest::go(oper(), "id", operId);
            // Only an ordinary operation opens the editor; for a reserved one the click shows
            // nothing, as modalShown confirms at the end.
            if (!reserved) app.script.onModal("Form10", [](Form* e) { e->reject(); });
            Form4->Button2->click();
            if (!reserved) app.script.onModal("Form10", [](Form* e) { e->reject(); });
            // With "Цены" unchecked, a double-click acts like "Изменить" and opens the editor a
            // second time.
            Form4->DBGrid1DblClick();
            // A reserved operation gets no delete question at all, so the message count at the end
            // is 0 for it and 1 otherwise.
            app.script.answer(ui::IDNO);
            Form4->Button3->click();
            Form4->CheckBox1->setChecked(true);
            // The norms form filters its norm query by o_id. Each reserved operation has one norm
            // row and operation 3 has three, matching its "3" in kAll.
            app.script.onModal("Form22", [&](Form* norms) {
                QCOMPARE(Form22->norm->filter(), QString("o_id=%1").arg(operId));
                QVERIFY(Form22->norm->filtered());
                QCOMPARE(Form22->norm->recordCount(), reserved ? 1 : 3);
                norms->reject();
            });
            // recNo counts from 1 and model rows from 0, so recNo 1 maps to index 0. A real
            // double-click on that cell goes through the viewport.
            const QRect cell = Form4->DBGrid1->visualRect(Form4->DBGrid1->model()->index(oper()->recNo() - 1, 0));
            QTest::mouseDClick(Form4->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(f->isVisible());
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.messages.size(), reserved ? 0 : 1);
        const QStringList modal = reserved ? QStringList{"Form4", "Form22"} : QStringList{"Form4", "Form10", "Form10", "Form22"};
        QCOMPARE(app.script.modalShown, modal);
    }

    // Every operation whose item and kind exist, with or without norm rows, into a new workbook:
    // mark, kind, the operation's own price as a number, product kind.
    void exportToExcel()
    {
        AppFixture app;
        // Numbers are compared through their stored value, so the comma separator must not leak
        // into the workbook. The assertion pins the locale this expectation was built for.
        QCOMPARE(FormatSettings::current().decimalSeparator, QChar(','));
        // The export writes cena_new, the operation's own price, while the list shows the lowest
        // norm price. For this row the list shows 10 and the export shows 12.5.
        app.db.exec("update accounts_dep.oper set cena_new=12.5 where id=1");
        inList(app, [&](Form*) {
            ui::typeText(Form4->Edit1, "ШК"); // the export does not follow the search
            Form4->Button5->click();
        });
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
        // Exactly one workbook was opened, and it lies in the export folder set by init.
        QCOMPARE(app.script.openedFiles.size(), 1);
        QVERIFY(app.script.openedFiles[0].startsWith(exportDir_.path()));
        // Each cell is read back as [value, type, bold, format]. Numeric cells ("n") get a "#"
        // suffix so they cannot be mistaken for text.
        const QJsonArray sheet = readXlsxBack(app.script.openedFiles[0]).value("rows").toArray();
        QStringList texts;
        for (const QJsonValue& row : sheet) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray()) {
                const QJsonArray c = cell.toArray();
                QVERIFY(!c[2].toBool());          // plain kind: no bold,
                QCOMPARE(c[3].toString(), QString("General")); // no text format
                // QString::number drops trailing zeros, so 12.5000 reads as "12.5" and 0 as "0".
                cells << (c[1].toString() == "n" ? QString::number(c[0].toDouble()) + "#" : c[0].toString());
            }
            texts << cells.join('|');
        }
        // The header comes first, then all eight operations sorted by mark. ПОЛКА-Б/Г has no group
        // and ШК-20 СВАРКА has no norms, yet both are exported even though the list hides them.
        QCOMPARE(texts, (QStringList{"Марка|Операция|Цена|Вид",
                                     "ПОЛКА-Б/Г|РЕЗКА|0#|Готовая продукция",
                                     "СРЕДНЕСДЕЛЬНАЯ|СРЕДНЕСДЕЛЬНАЯ|0#|Готовая продукция",
                                     "СТ-100|РЕЗКА|12.5#|Заготовки",
                                     "СТ-100|СВАРКА|25#|Готовая продукция",
                                     "СТ-200|ПОКРАСКА|0#|Готовая продукция",
                                     "ХОЗ. РАБОТЫ|ХОЗ. РАБОТЫ|150#|Готовая продукция",
                                     "ШК-10|РЕЗКА|0#|Готовая продукция",
                                     "ШК-20|СВАРКА|0#|Готовая продукция"}));
        // The report query is closed again after the export.
        QVERIFY(!Form4->XLS_Rep->active());
    }

    void exportWithoutSpreadsheet()
    {
        AppFixture app;
        // /proc/version is a file, so no folder can be created beneath it.
        qputenv("VARNEK_EXPORT_DIR", "/proc/version/export"); // no folder can be made there
        inList(app, [&](Form* f) {
            Form4->Button5->click();
            // Both error messages are shown, and the list stays open.
            QVERIFY(f->isVisible());
        });
        QCOMPARE(app.script.messageTexts(),
                 (QStringList{"Невозможно открыть Microsoft Excel.", "Ошибка открытия файла Microsoft Excel."}));
        QVERIFY(app.script.openedFiles.isEmpty());
        QVERIFY(!Form4->XLS_Rep->active());
        // The busy cursor set for the export is removed even when the export fails.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The picker hands back the operation's lowest norm price, twice on a day off, and then 1.2 times
    // in shift 3 or 1.5 times in overtime.
    void pickerPrice_data()
    {
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<int>("shift");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shownPrice");
        // Worked example: base 100; a day off doubles it to 200; shift 3 then gives 200 × 1.2 =
        // 240; overtime gives 200 × 1.5 = 300.
        QTest::newRow("working day, shift 1") << false << 1 << 100.0 << "100";
        QTest::newRow("working day, shift 2") << false << 2 << 100.0 << "100";
        QTest::newRow("shift 3 only") << false << 3 << 120.0 << "120";
        QTest::newRow("overtime on a working day") << false << 4 << 150.0 << "150";
        QTest::newRow("day off only") << true << 1 << 200.0 << "200";
        QTest::newRow("day off in shift 3") << true << 3 << 240.0 << "240";
        QTest::newRow("day off in overtime") << true << 4 << 300.0 << "300";
    }
    void pickerPrice()
    {
        QFETCH(bool, dayOff);
        QFETCH(int, shift);
        QFETCH(double, price);
        QFETCH(QString, shownPrice);
        AppFixture app;
        // ШК-10 РЕЗКА (operation 4) gets a norm at 100 and a second one at 130, so the picker must
        // take the lower one.
        app.db.exec("update accounts_dep.norm set price=100 where id=7"); // ШК-10 РЕЗКА
        app.db.exec("insert into accounts_dep.norm(o_id, norma, prize, price) values (4, 5, 0, 130)");
        // These are leftovers from list mode that the picker must undo: the default button and the
        // search text.
        Form4->Button1->setDefault(true);
        Form4->Edit1->setText("СТ");
        app.script.onModal("Form1", [&](Form* journal) {
            Form1->CBox1->setChecked(dayOff);
            (shift == 1 ? Form1->RadioButton1 : shift == 2 ? Form1->RadioButton2 : shift == 3 ? Form1->RadioButton3 : Form1->RadioButton4)->click();
            app.script.onModal("Form11", [&](Form* editor) {
                app.script.onModal("Form4", [&](Form* f) {
                    QCOMPARE(f->Tag, 1);
                    QCOMPARE(Form4->Button2->text(), QString("Выбрать"));
                    QVERIFY(Form4->Button2->isDefault());
                    QVERIFY(Form4->Button1->isHidden() && Form4->Button3->isHidden());
                    QVERIFY(!Form4->Edit1->isHidden());
                    QCOMPARE(Form4->Edit1->text(), QString());
                    QCOMPARE(oper()->recNo(), 1); // a new record: the first row
                    QCOMPARE(oper()->recordCount(), 6);
                    // "шк" matches ШК-10 only, since ШК-20 has no norms and is not listed. That
                    // leaves one row for "Выбрать" to hand back.
                    ui::typeText(Form4->Edit1, "шк");
                    QTest::keyClick(Form4->Edit1, Qt::Key_Return); // "Выбрать"
                    QVERIFY(!f->isVisible());
                });
                Form11->Button4->click();
                QCOMPARE(Form11->FPrice, price);
                QCOMPARE(Form11->FOperId, 4);
                QCOMPARE(Form11->FItemId, 3);
                // The editor shows mark, kind and product kind joined with "; ". Edit7 shows the
                // raised price and Edit8 the unraised lowest price.
                QCOMPARE(Form11->Edit2->text(), QString("ШК-10; РЕЗКА; Готовая продукция"));
                QCOMPARE(Form11->Edit7->text(), shownPrice);
                QCOMPARE(Form11->Edit8->text(), QString("100"));
                QCOMPARE(Form11->Edit9->text(), QString("0"));
                // Oper stays open, unfiltered, on the chosen row; "Выбрать" is no longer the default.
                QVERIFY(oper()->active());
                QVERIFY(!oper()->filtered());
                QCOMPARE(oper()->fieldByName("id").asInteger(), 4);
                QVERIFY(!Form4->Button2->isDefault());
                editor->reject();
            });
            // Button1 of the journal opens the record editor for a new record, so the picker
            // starts on the first row.
            Form1->Button1->click();
            journal->close();
        });
        // This click shows the journal, whose handler above drives the whole case.
        Form23->Edit1->setText("5829");
        Form23->Button1->click();
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
    }

    // In the picker the hourly works' operations cannot be chosen; a list narrowed to nothing hands
    // nothing back; a record being changed opens the list on its own operation, and a choice left
    // without choosing keeps the chosen operation's base price.
    void pickerRefusalsAndPosition()
    {
        appclock::setToday(kSunday);
        AppFixture app;
        app.script.onModal("Form1", [&](Form* journal) {
            // Record 2 uses operation 3, so the picker must open positioned on that operation.
            reftest::go(DataModule6->Smena1, "id", 2); // СТ-200 ПОКРАСКА, colour 5
            app.script.onModal("Form11", [&](Form* editor) {
                app.script.onModal("Form4", [&](Form* f) {
                    QCOMPARE(oper()->fieldByName("id").asInteger(), 3);
                    // Operation 7777 cannot be chosen, neither by "Выбрать" nor by a double-click;
                    // the picker stays open.
                    reftest::go(oper(), "id", 7777);
                    Form4->Button2->click();
                    QVERIFY(f->isVisible());
                    Form4->DBGrid1DblClick();
                    QVERIFY(f->isVisible());
                    // No mark matches this text. "Выбрать" then closes the list with no current
                    // row and hands nothing back.
                    ui::typeText(Form4->Edit1, "нет такой");
                    Form4->Button2->click();
                    QVERIFY(!f->isVisible());
                });
                Form11->Button4->click();
                // The record keeps its operation and price from before the picker opened.
                QCOMPARE(Form11->FOperId, 3);
                QCOMPARE(Form11->FPrice, 15.0);
                QCOMPARE(Form11->Edit2->text(), QString("СТ-200; ПОКРАСКА; Готовая продукция"));
                QVERIFY(Form11->Edit5->isEnabled());
                QCOMPARE(Form11->Edit5->text(), QString("5"));
                QCOMPARE(Form11->Edit8->text(), QString("0")); // the list closed on no chosen row
                // The picker opens on the record's operation again. Rejecting it still fills Edit8
                // from that row: 7,5, the lowest price of СТ-200 ПОКРАСКА in kAll.
                app.script.onModal("Form4", [&](Form* f) {
                    QCOMPARE(oper()->fieldByName("id").asInteger(), 3);
                    f->reject();
                });
                Form11->Button4->click();
                QCOMPARE(Form11->Edit8->text(), QString("7,5"));
                editor->reject();
            });
            Form1->Button2->click();
            journal->close();
        });
        Form23->Edit1->setText("5829");
        Form23->Button1->click();
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
    }
};

VARNEK_TEST_MAIN(TestPrices)
#include "test_prices.moc"
