// Hostile input in every text box of the editors and lists: each value is put into the box as a
// user pastes it (search boxes, which take typed characters only, get it typed in one key press)
// and the window saves. The value is stored as typed (names without the blanks around them, as the editors always
// stored them) or refused with a Russian message; no raw server error reaches the user, nothing
// crashes, and no other row of the workshop's tables changes. The table runs twice: as the program
// sets its session up, and with standard_conforming_strings switched off in the program's own
// session, where a backslash in a quoted literal escapes the quote after it: typed text reaches the
// server as parameters only, so it is stored the same either way.
//
// A new window joins the table with one entry in hostileBoxes().
#include "AppFixture.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "reference/Unit2.h"
#include "reference/Unit22.h"
#include "reference/Unit26.h"
#include "reference/Unit29.h"
#include "reference/Unit34.h"
#include "reference/Unit35.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reference/Unit7.h"
#include "reference/Unit8.h"
#include "reference/Unit9.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

const QDate kSunday(2024, 5, 5);

QList<QPair<QString, QString>> hostileValues()
{
    return {
        {"quote", "О'Брайен"},
        {"backslash", "C:\\путь\\"},
        {"percent", "100%"},
        {"underscore", "a_b"},
        {"statement", "'; drop table accounts_dep.smena; --"},
        {"backslash quote", "\\' where id>0 --"},
        {"backslash quote statement", "\\'; update accounts_dep.person set fio='x'; --"},
        {"10000 characters", QString(10000, QChar(0x0416))},
        {"yo", "Ёлкин ёжик"},
        {"emoji", "Сварка \U0001F527"},
        {"blanks around", "  пробелы  "},
        {"beyond int", "2147483648"},
        {"negative", "-5"},
        {"1e309", "1e309"},
        {"empty", ""},
        {"NUL", QString("a") + QChar(0) + QString("b")},
    };
}

// Puts the text into the box as a paste from the clipboard (Ctrl+V over the whole text).
void paste(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Types the text in one key press that carries all of it, as an input method hands over what was
// composed (typed character by character, each of 10 000 characters would search the list anew).
void typeAtOnce(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    if (text.isEmpty()) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}

enum class Expect {
    Trimmed,  // a name: stored without the blanks around it
    AsTyped,  // stored exactly
    Number,   // a number: stored as the same number
    Nothing,  // a search or login box: nothing is stored
};

struct HostileBox {
    Expect expect = Expect::Trimmed;
    QString emptyStoredAs; // what an emptied number box stores when it is not refused
    // Rows the save may change, as "table:id" (the edited row, its mirror, the hours of its day).
    QStringList mayChange;
    // The stored value of the edited row, as text.
    QString storedSql;
    // Opens the window, puts the text into the box and saves (or searches, or logs in).
    std::function<void(AppFixture&, const QString&)> enter;
};

// Runs the action in the list window opened from the menu, and closes it.
void inList(AppFixture& app, const char* name, void (TForm1::*open)(), const std::function<void(Form*)>& action)
{
    app.script.onModal(name, [action](Form* f) {
        action(f);
        if (f->isVisible()) f->reject();
    });
    (Form1->*open)();
}

// In a list: the row with that id, its editor opened by the change button; the text pasted into
// the box and the editor's save pressed.
HostileBox editorBox(const char* list, void (TForm1::*open)(), std::function<Dataset*()> rows, int id, QPushButton* (*change)(),
                     const char* editor, QLineEdit* (*box)(), QPushButton* (*save)(), QStringList mayChange, QString storedSql,
                     Expect expect = Expect::Trimmed, std::function<void()> prepare = {})
{
    HostileBox b;
    b.expect = expect;
    b.mayChange = std::move(mayChange);
    b.storedSql = std::move(storedSql);
    b.enter = [=](AppFixture& app, const QString& text) {
        inList(app, list, open, [&](Form*) {
            QVERIFY(rows()->locate("id", id));
            app.script.onModal(editor, [&](Form* f) {
                if (prepare) prepare();
                paste(box(), text);
                save()->click();
                if (f->isVisible()) f->reject();
            });
            change()->click();
        });
    };
    return b;
}

// A list's search box: the text typed into it. The list shows only rows whose field holds the
// text literally (a quote, "%" or "_" are no patterns).
HostileBox searchBox(const char* list, void (TForm1::*open)(), QLineEdit* (*box)(), Dataset* (*rows)(), const char* field)
{
    HostileBox b;
    b.expect = Expect::Nothing;
    b.enter = [=](AppFixture& app, const QString& text) {
        inList(app, list, open, [&](Form*) {
            typeAtOnce(box(), text);
            QCOMPARE(box()->text(), text);
            const QString wanted = text.trimmed().toLower();
            const int f = rows()->fieldIndex(QLatin1String(field));
            for (int r = 1; r <= rows()->recordCount(); ++r) {
                const QString shown = rows()->valueAt(r, f).toString().toLower();
                QVERIFY2(shown.contains(wanted), qPrintable(QString("row %1 shown for %2").arg(shown, text.left(40))));
            }
        });
    };
    return b;
}

// The record editor on record 2 (Петрова, ПОКРАСКА, colour 5, 4 h on 05.05.2024, shift 1).
HostileBox recordBox(QLineEdit* (*box)(), const char* column)
{
    HostileBox b;
    b.expect = Expect::Number;
    b.emptyStoredAs = "0"; // the colour: none
    b.mayChange = QStringList{"accounts_dep.smena:2", "accounts_dep.h_tabel:2"};
    b.storedSql = QStringLiteral("select %1::text from accounts_dep.smena where id=2").arg(QLatin1String(column));
    b.enter = [=](AppFixture& app, const QString& text) {
        app.script.onModal("Form1", [&](Form* journal) {
            Form1->Button8->click();
            QVERIFY(Form1->FCurQuery->locate("id", 2));
            app.script.onModal("Form11", [&](Form* editor) {
                paste(box(), text);
                Form11->Button1->click();
                if (editor->isVisible()) editor->reject();
            });
            Form1->Button2->click();
            journal->close();
        });
        Form1->ShowModal();
    };
    return b;
}

// The auxiliary works list of 06.05.2024 on record 1 (Ёлкин, group 1, 4 h of kind 7777): its entry
// dialog opened by "Изменить", the text pasted into the box, "Записать".
HostileBox auxiliaryBox(QLineEdit* (*box)(), const char* column)
{
    HostileBox b;
    b.expect = Expect::Number;
    b.mayChange = QStringList{"accounts_dep.fatigue:1", "accounts_dep.h_tabel:6"};
    b.storedSql = QStringLiteral("select %1::text from accounts_dep.fatigue where id=1").arg(QLatin1String(column));
    b.enter = [=](AppFixture& app, const QString& text) {
        app.script.onModal("Form1", [&](Form* journal) {
            Form1->DateT->setDate(QDate(2024, 5, 6));
            app.script.onModal("Form25", [&](Form* list) {
                QVERIFY(Form25->fatigue->locate("id", 1));
                app.script.onModal("Form24", [&](Form* dialog) {
                    paste(box(), text);
                    Form24->Button1->click();
                    if (dialog->isVisible()) dialog->reject();
                });
                Form25->Button6->click();
                list->reject();
            });
            Form1->Button5->click();
            journal->close();
        });
        Form1->ShowModal();
    };
    return b;
}

// The norms grid of operation 3 on its first row (norm 6: 40 pieces, 9.00, no bonus): the text
// pasted into the cell's editor, the cell left with Tab, and "Сохранить".
HostileBox normCell(int column, const char* field)
{
    HostileBox b;
    b.expect = Expect::Number;
    b.emptyStoredAs = ""; // an emptied cell holds no value
    b.mayChange = QStringList{"accounts_dep.norm:6"};
    b.storedSql = QStringLiteral("select trim_scale(%1)::text from accounts_dep.norm where id=6").arg(QLatin1String(field));
    b.enter = [=](AppFixture& app, const QString& text) {
        DataModule6->Oper->open();
        QVERIFY(DataModule6->Oper->locate("id", 3));
        app.script.onModal("Form22", [&](Form* f) {
            DataGrid* g = Form22->DBGrid1;
            g->setCurrentIndex(g->model()->index(0, column));
            QTest::keyClick(g, Qt::Key_F2);
            QLineEdit* editor = nullptr;
            for (auto* e : g->viewport()->findChildren<QLineEdit*>())
                if (!e->isHidden()) editor = e;
            QVERIFY(editor);
            paste(editor, text);
            QTest::keyClick(editor, Qt::Key_Tab);
            Form22->Button1->click();
            if (f->isVisible()) f->reject();
        });
        Form22->ShowForOperation(3);
    };
    return b;
}

QMap<QString, HostileBox> hostileBoxes()
{
    QMap<QString, HostileBox> boxes;
    Dataset* (*workers)() = [] { return static_cast<Dataset*>(DataModule6->Workers); };
    Dataset* (*items)() = [] { return static_cast<Dataset*>(DataModule6->Izdel); };
    Dataset* (*kinds)() = [] { return static_cast<Dataset*>(DataModule6->Vid_oper); };
    Dataset* (*groups)() = [] { return static_cast<Dataset*>(Form26->item); };

    boxes.insert("worker name (Form2)",
                 editorBox("Form5", &TForm1::N1Click, workers, 5, [] { return Form5->Button2; }, "Form2",
                           [] { return Form2->Edit1; }, [] { return Form2->Button1; },
                           {"accounts_dep.person:5", "cmn_contractor.person:5"},
                           "select fio from accounts_dep.person where id=5"));
    boxes.insert("item mark (Form7)",
                 editorBox("Form3", &TForm1::N3Click, items, 3, [] { return Form3->Button2; }, "Form7",
                           [] { return Form7->Edit1; }, [] { return Form7->Button1; }, {"cmn_gds_and_srv.gds_and_srv:3"},
                           "select s_caption from cmn_gds_and_srv.gds_and_srv where id=3"));
    boxes.insert("item factor (Form7)",
                 editorBox("Form3", &TForm1::N3Click, items, 3, [] { return Form3->Button2; }, "Form7",
                           [] { return Form7->Edit2; }, [] { return Form7->Button1; }, {"cmn_gds_and_srv.gds_and_srv:3"},
                           "select trim_scale(massa)::text from cmn_gds_and_srv.gds_and_srv where id=3", Expect::Number));
    boxes.insert("operation kind (Form9)",
                 editorBox("Form8", &TForm1::N6Click, kinds, 4, [] { return Form8->Button2; }, "Form9",
                           [] { return Form9->Edit1; }, [] { return Form9->Button1; }, {"accounts_dep.vid_oper:4"},
                           "select rtrim(vid) from accounts_dep.vid_oper where id=4"));
    boxes.insert("group caption (Form29)",
                 editorBox("Form26", &TForm1::N8Click, groups, 1, [] { return Form26->Button3; }, "Form29",
                           [] { return Form29->Edit1; }, [] { return Form29->Button1; }, {"cmn_classifier.item:1"},
                           "select s_caption from cmn_classifier.item where id=1"));
    boxes.insert("user name (Form35)",
                 editorBox("Form34", &TForm1::N26Click, [] { return static_cast<Dataset*>(Form34->Users); }, 4,
                           [] { return Form34->Button2; }, "Form35", [] { return Form35->Edit1; }, [] { return Form35->Button1; },
                           {"accounts_dep.app_user:4"}, "select name from accounts_dep.app_user where id=4"));
    boxes.insert("record quantity (Form11)", recordBox([] { return Form11->Edit3; }, "kol_vo"));
    boxes.insert("record defects (Form11)", recordBox([] { return Form11->Edit4; }, "brak"));
    boxes.insert("record hours (Form11)", recordBox([] { return Form11->Edit6; }, "time"));
    boxes.insert("record colour (Form11)", recordBox([] { return Form11->Edit5; }, "color"));
    boxes.insert("auxiliary hours (Form24)", auxiliaryBox([] { return Form24->Edit6; }, "cnt"));
    boxes.insert("norm quantity (Form22)", normCell(0, "norma"));
    boxes.insert("norm price (Form22)", normCell(1, "price"));
    boxes.insert("norm bonus (Form22)", normCell(2, "prize"));
    boxes.insert("workers search (Form5)", searchBox("Form5", &TForm1::N1Click, [] { return Form5->Edit1; }, workers, "fio"));
    boxes.insert("items search (Form3)", searchBox("Form3", &TForm1::N3Click, [] { return Form3->Edit1; }, items, "marka"));
    boxes.insert("prices search (Form4)",
                 searchBox("Form4", &TForm1::N4Click, [] { return Form4->Edit1; },
                           [] { return static_cast<Dataset*>(DataModule6->Oper); }, "marka"));
    boxes.insert("kinds search (Form8)", searchBox("Form8", &TForm1::N6Click, [] { return Form8->Edit1; }, kinds, "vid"));
    boxes.insert("groups search (Form26)", searchBox("Form26", &TForm1::N8Click, [] { return Form26->Edit1; }, groups, "s_caption"));
    HostileBox login;
    login.expect = Expect::Nothing;
    login.enter = [](AppFixture&, const QString& text) {
        paste(Form23->Edit1, text);
        Form23->Button1->click();
    };
    boxes.insert("login code (Form23)", login);
    return boxes;
}

// Every row of the workshop's tables as "table:id" and a checksum of the row.
QMap<QString, QString> allRows(FreshDatabase& db)
{
    QMap<QString, QString> rows;
    for (const char* table : {"accounts_dep.person", "cmn_contractor.person", "accounts_dep.vid_oper", "accounts_dep.oper",
                              "accounts_dep.norm", "accounts_dep.smena", "accounts_dep.h_tabel", "accounts_dep.fatigue",
                              "accounts_dep.ver", "cmn_gds_and_srv.gds_and_srv", "cmn_classifier.item", "accounts_dep.app_user"}) {
        const QString name = QString::fromLatin1(table);
        const QString key = name == "accounts_dep.ver" ? "ctid" : "id";
        for (const auto& r : db.exec(QStringLiteral("select %1::text, md5(t::text) from %2 t").arg(key, name)).rows)
            rows.insert(name + ':' + r[0].toString(), r[1].toString());
    }
    return rows;
}

// A message fit for the user: a short Russian sentence first, without control characters; the
// server's own text only as detail.
bool clearRussian(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x09\\x0B-\\x1F]"));
    const QString sentence = text.section(QStringLiteral("\n\nСообщение сервера: "), 0, 0);
    return sentence.contains(cyrillic) && sentence.size() <= 300 && !sentence.contains(control)
           && !sentence.contains(QLatin1String("syntax error")) && !sentence.contains(QLatin1String("ERROR"))
           && !sentence.contains(QLatin1String("invalid input"));
}

bool sameNumber(const QString& stored, const QString& typed)
{
    bool a = false, b = false;
    const double x = stored.toDouble(&a), y = QString(typed).replace(',', '.').trimmed().toDouble(&b);
    return a && b && x == y;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

    // The rows of one box in one session mode share a running program (each row checks against
    // what the rows before left); a failed row leaves it for a new one.
    std::unique_ptr<AppFixture> program;
    QString programKey;

private slots:
    void initTestCase() { appclock::setToday(kSunday); }
    void cleanupTestCase()
    {
        program.reset();
        appclock::setToday(QDate());
    }
    void cleanup()
    {
        if (QTest::currentTestFailed()) program.reset();
    }

    void hostileInput_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("conforming"); // standard_conforming_strings in the program's session
        const auto boxes = hostileBoxes();
        for (const bool conforming : {true, false}) {
            for (auto b = boxes.cbegin(); b != boxes.cend(); ++b) {
                for (const auto& [name, value] : hostileValues())
                    QTest::newRow(qPrintable(b.key() + ", " + name + (conforming ? "" : ", strings not conforming"))) << b.key() << value << conforming;
            }
        }
    }
    void hostileInput()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(bool, conforming);
        const HostileBox b = hostileBoxes().value(box);
        const QString key = box + (conforming ? "" : " off");
        if (!program || programKey != key) {
            program.reset();
            program = std::make_unique<AppFixture>();
            programKey = key;
            // In the program's own session, and in any it opens after a broken connection.
            if (!conforming && program->started) DataModule6->ADO_DB->setSessionSetting("standard_conforming_strings", "off");
        }
        AppFixture& app = *program;
        QVERIFY(app.started);
        QCOMPARE(DataModule6->ADO_DB->exec("show standard_conforming_strings").rows.value(0).value(0).toString(),
                 QString(conforming ? "on" : "off"));
        app.script.clear();
        const QMap<QString, QString> before = allRows(app.db);
        const QString storedBefore = b.storedSql.isEmpty() ? QString() : app.db.scalar(b.storedSql).toString();
        b.enter(app, value);
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join('\n')));
        for (const QString& text : app.script.messageTexts())
            QVERIFY2(clearRussian(text), qPrintable("not a clear Russian message: " + text.left(300)));

        const QMap<QString, QString> after = allRows(app.db);
        QStringList changed;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value()) changed << it.key();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!after.contains(it.key())) changed << it.key();
        for (const QString& key : changed) {
            if (key.startsWith("accounts_dep.ver:")) continue; // the version check's own row
            QVERIFY2(b.mayChange.contains(key), qPrintable("another row changed: " + key));
        }
        if (b.expect == Expect::Nothing) return;

        const QString stored = app.db.scalar(b.storedSql).toString();
        if (!app.script.messages.isEmpty()) {
            QVERIFY2(stored == storedBefore, qPrintable("refused but changed: " + stored.left(100)));
            return;
        }
        switch (b.expect) {
        case Expect::Trimmed:
            QCOMPARE(stored, value.trimmed());
            break;
        case Expect::AsTyped:
            QCOMPARE(stored, value);
            break;
        case Expect::Number:
            if (value.isEmpty())
                QCOMPARE(stored, b.emptyStoredAs);
            else
                QVERIFY2(sameNumber(stored, value), qPrintable(QString("stored %1 for typed %2").arg(stored, value.left(50))));
            break;
        case Expect::Nothing:
            break;
        }
    }
};

VARNEK_TEST_MAIN(TestHostile)
#include "test_hostile.moc"
