// Two workstations editing one row. Every editor (shift record, auxiliary works, worker, item,
// operation, operation kind, group) and the norms grid remembers the version of the row it showed:
// a save that finds the row changed at another workstation since writes nothing and names who
// changed it and when (in local time), the other workstation's values stay, and opening the row
// again shows them and saves. A row deleted elsewhere is refused as well. The journal's acceptance
// refuses when the state it showed was changed elsewhere, and goes on when only other fields were.
#include "AppFixture.h"
#include "../reference/RefTest.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit10.h"
#include "reference/Unit2.h"
#include "reference/Unit22.h"
#include "reference/Unit26.h"
#include "reference/Unit29.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reference/Unit7.h"
#include "reference/Unit8.h"
#include "reference/Unit9.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

using reftest::go;
using reftest::retype;

namespace {

const QString kOtherUser = "Сидорова Мария";

// The other workstation is the test's own session, logged in as a user of its own.
void logInOtherWorkstation(FreshDatabase& db)
{
    const int id = db.scalar(QString("select accounts_dep.user_save(null, '%1', 'planner', 'sid42', true)").arg(kOtherUser)).toInt();
    db.exec(QString("select set_config('varnek.user_id', '%1', false), set_config('varnek.user_name', '%2', false), "
                    "set_config('varnek.host', 'цех-2', false)")
                .arg(id)
                .arg(kOtherUser));
}

// The newest history row of a record as the workstation's clock reads it (the test runs in a time
// zone of its own, the server in UTC), and the number of its history rows.
QString lastChangeLocalTime(FreshDatabase& db, const QString& table, int id)
{
    return db.scalar(QString("select to_char(at at time zone '%1', 'DD.MM.YYYY HH24:MI') from accounts_dep.history "
                             "where table_name='%2' and record_id='%3' order by id desc limit 1")
                         .arg(QString::fromUtf8(qgetenv("TZ")), table)
                         .arg(id))
        .toString();
}

int historyRows(FreshDatabase& db, const QString& table, int id)
{
    return db.scalar(QString("select count(*) from accounts_dep.history where table_name='%1' and record_id='%2'").arg(table).arg(id)).toInt();
}

// Runs the body in the window shown modally next, closing it afterwards when the body did not.
void inModal(AppFixture& app, const QString& name, const std::function<void(Form*)>& body)
{
    app.script.onModal(name, [body](Form* f) {
        body(f);
        if (f->isVisible()) f->reject();
    });
}

// The journal of that day, logged in as the administrator.
void inJournal(AppFixture& app, const QDate& day, const std::function<void()>& body)
{
    appclock::setToday(day);
    app.script.onModal("Form1", [&](Form* journal) {
        body();
        journal->close();
    });
    Form23->Edit1->setText("5829");
    Form23->Button1->click();
    appclock::setToday(QDate());
}

// One editor of the table below: opens the row's editor where the user opens it, runs the other
// workstation's work once the editor shows the row, types the change and saves; answers whether
// the editor closed.
using Edit = std::function<bool(AppFixture& app, const std::function<void()>& meanwhile)>;

struct Editor {
    QString name;
    QString table;
    int id = 0;
    QString value;      // reads the record's values the test compares
    QString otherWrite; // the other workstation's change
    QString other;      // value after it
    QString saved;      // value after this workstation's save
    QString deleteRow;  // deletes the record at the other workstation (empty: in use, not deletable)
    QString deleted;    // what the save of a record deleted meanwhile says
    bool closes = true; // an editor closes on the refusal; the norms grid stays open on the row
    // Where the editor lives when it is not a reference list opened from the menu: the journal, or
    // the auxiliary works of a date opened from it.
    std::function<void(AppFixture&, const std::function<void()>&)> around = [](AppFixture&, const std::function<void()>& body) { body(); };
    Edit edit;
};

const QString kGone = "Запись не найдена: её удалили на другом рабочем месте.";

// The price of norm row 5 as the norms grid shows it (null when it does not list the row).
QVariant shownPrice()
{
    const Dataset* norm = Form22->norm;
    for (int r = 1; r <= norm->recordCount(); ++r) {
        if (norm->valueAt(r, norm->fieldIndex("id")).toInt() == 5) return norm->valueAt(r, norm->fieldIndex("price"));
    }
    return {};
}

// The norms grid: a price typed into norm row 5, written when the cell is left by Tab or the row
// by Up (through the dataset as the grid moves). The window stays open either way, and shows the
// row as it is stored now, the refused typing dropped.
Editor normEditor(const QString& name, Qt::Key leave)
{
    return {.name = name, .table = "accounts_dep.norm", .id = 5,
            .value = "select price::text from accounts_dep.norm where id=5",
            .otherWrite = "update accounts_dep.norm set price=7.75 where id=5", .other = "7.7500", .saved = "6.5000",
            .deleteRow = "delete from accounts_dep.norm where id=5",
            .deleted = "Запись не найдена: её изменили или удалили на другом рабочем месте.", .closes = false,
            .edit = [leave](AppFixture& app, const std::function<void()>& meanwhile) {
                bool closed = false;
                DataModule6->Oper->open();
                go(DataModule6->Oper, "id", 3);
                inModal(app, "Form22", [&](Form* f) {
                    meanwhile();
                    go(Form22->norm, "id", 5);
                    DataGrid* g = Form22->DBGrid1;
                    g->setCurrentIndex(g->model()->index(Form22->norm->recNo() - 1, 1));
                    QTest::keyClick(g, Qt::Key_F2);
                    QLineEdit* cell = nullptr;
                    for (auto* e : g->viewport()->findChildren<QLineEdit*>())
                        if (!e->isHidden()) cell = e;
                    QVERIFY(cell);
                    cell->selectAll();
                    ui::typeText(cell, "6,5");
                    if (leave == Qt::Key_Tab) {
                        QTest::keyClick(cell, Qt::Key_Tab);
                    } else {
                        QTest::keyClick(cell, Qt::Key_Enter);
                        QTest::keyClick(g, leave);
                    }
                    closed = !f->isVisible();
                    QCOMPARE(shownPrice(), app.db.scalar("select price from accounts_dep.norm where id=5"));
                });
                Form22->ShowForOperation(3);
                return closed;
            }};
}

const QList<Editor>& editors()
{
    static const QList<Editor> all = {
        {.name = "shift record", .table = "accounts_dep.smena", .id = 2,
         .value = "select kol_vo from accounts_dep.smena where id=2",
         .otherWrite = "update accounts_dep.smena set kol_vo=25 where id=2", .other = "25", .saved = "12",
         .deleteRow = "delete from accounts_dep.smena where id=2",
         .deleted = "Позиция не найдена: она удалена на другом рабочем месте.",
         .around = [](AppFixture& app, const std::function<void()>& body) { inJournal(app, QDate(2024, 5, 5), body); },
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             go(Form1->FCurQuery, "id", 2);
             inModal(app, "Form11", [&](Form* e) {
                 meanwhile();
                 retype(Form11->Edit3, "12");
                 Form11->Button1->click();
                 closed = !e->isVisible();
             });
             Form1->Button2->click();
             return closed;
         }},
        {.name = "auxiliary work", .table = "accounts_dep.fatigue", .id = 1,
         .value = "select cnt from accounts_dep.fatigue where id=1",
         .otherWrite = "update accounts_dep.fatigue set cnt=6 where id=1", .other = "6", .saved = "5",
         .deleteRow = "delete from accounts_dep.fatigue where id=1",
         .deleted = "Запись не найдена: её уже удалили на другом рабочем месте.",
         .around = [](AppFixture& app, const std::function<void()>& body) {
             inJournal(app, QDate(2024, 5, 6), [&] {
                 inModal(app, "Form25", [&](Form*) { body(); });
                 Form1->Button5->click();
             });
         },
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             go(Form25->fatigue, "id", 1);
             inModal(app, "Form24", [&](Form* e) {
                 meanwhile();
                 Form24->Edit6->setText("5");
                 Form24->Button1->click();
                 closed = !e->isVisible();
             });
             Form25->Button6->click();
             return closed;
         }},
        {.name = "worker", .table = "accounts_dep.person", .id = 5,
         .value = "select fio from accounts_dep.person where id=5",
         .otherWrite = "update accounts_dep.person set fio='Авдеев О''Нил' where id=5", .other = "Авдеев О'Нил", .saved = "Аббасов Патрик",
         .deleteRow = "delete from accounts_dep.person where id=5", .deleted = kGone,
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             inModal(app, "Form5", [&](Form*) {
                 go(DataModule6->Workers, "id", 5);
                 inModal(app, "Form2", [&](Form* e) {
                     meanwhile();
                     retype(Form2->Edit1, "Аббасов Патрик");
                     Form2->Button1->click();
                     closed = !e->isVisible();
                 });
                 Form5->Button2->click();
             });
             Form1->N1Click();
             return closed;
         }},
        {.name = "item", .table = "cmn_gds_and_srv.gds_and_srv", .id = 1,
         .value = "select massa from cmn_gds_and_srv.gds_and_srv where id=1",
         .otherWrite = "update cmn_gds_and_srv.gds_and_srv set massa=0.6 where id=1", .other = "0.6", .saved = "0.75",
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             inModal(app, "Form3", [&](Form*) {
                 go(DataModule6->Izdel, "id", 1);
                 inModal(app, "Form7", [&](Form* e) {
                     meanwhile();
                     retype(Form7->Edit2, "0.75");
                     Form7->Button1->click();
                     closed = !e->isVisible();
                 });
                 Form3->Button2->click();
             });
             Form1->N3Click();
             return closed;
         }},
        {.name = "operation", .table = "accounts_dep.oper", .id = 2,
         .value = "select naimen || ' ' || i_id from accounts_dep.oper where id=2",
         .otherWrite = "update accounts_dep.oper set i_id=2 where id=2", .other = "0 2", .saved = "1 2",
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             inModal(app, "Form4", [&](Form*) {
                 go(DataModule6->Oper, "id", 2);
                 inModal(app, "Form10", [&](Form* e) {
                     meanwhile();
                     Form10->ComboBox1->setCurrentIndex(1); // blanks
                     Form10->Button1->click();
                     closed = !e->isVisible();
                 });
                 Form4->Button2->click();
             });
             Form1->N4Click();
             return closed;
         }},
        {.name = "operation kind", .table = "accounts_dep.vid_oper", .id = 4,
         .value = "select btrim(vid) from accounts_dep.vid_oper where id=4",
         .otherWrite = "update accounts_dep.vid_oper set vid='УПАКОВКА В ПЛЁНКУ' where id=4", .other = "УПАКОВКА В ПЛЁНКУ",
         .saved = "УПАКОВКА В КОРОБКИ", .deleteRow = "delete from accounts_dep.vid_oper where id=4",
         .deleted = "Запись не найдена: её изменили или удалили на другом рабочем месте.",
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             inModal(app, "Form8", [&](Form*) {
                 go(DataModule6->Vid_oper, "id", 4);
                 inModal(app, "Form9", [&](Form* e) {
                     meanwhile();
                     retype(Form9->Edit1, "УПАКОВКА В КОРОБКИ");
                     Form9->Button1->click();
                     closed = !e->isVisible();
                 });
                 Form8->Button2->click();
             });
             Form1->N6Click();
             return closed;
         }},
        {.name = "group", .table = "cmn_classifier.item", .id = 3,
         .value = "select s_caption from cmn_classifier.item where id=3",
         .otherWrite = "update cmn_classifier.item set s_caption='Архив старый' where id=3", .other = "Архив старый", .saved = "Архив 2023",
         .deleteRow = "delete from cmn_classifier.item where id=3", .deleted = kGone,
         .edit = [](AppFixture& app, const std::function<void()>& meanwhile) {
             bool closed = false;
             inModal(app, "Form26", [&](Form*) {
                 go(Form26->item, "id", 3);
                 inModal(app, "Form29", [&](Form* e) {
                     meanwhile();
                     retype(Form29->Edit1, "Архив 2023");
                     Form29->Button1->click();
                     closed = !e->isVisible();
                 });
                 Form26->Button3->click();
             });
             Form1->N8Click();
             return closed;
         }},
        normEditor("norm, cell left by Tab", Qt::Key_Tab),
        normEditor("norm, row left by Up", Qt::Key_Up),
    };
    return all;
}

// A row per editor; only those whose fixture row can be deleted when asked.
void addEditorRows(bool deletable = false)
{
    QTest::addColumn<int>("editor");
    for (int i = 0; i < editors().size(); ++i) {
        if (!deletable || !editors()[i].deleteRow.isEmpty()) QTest::newRow(qPrintable(editors()[i].name)) << i;
    }
}

} // namespace

class TestVersions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!qEnvironmentVariableIsEmpty("TZ"), "the test runs in a time zone of its own"); }

    // The second save is refused naming the first's user and when, in local time; nothing of it is
    // written and the other workstation's change stays. Opened again, the editor saves.
    void changedElsewhere_data() { addEditorRows(); }
    void changedElsewhere()
    {
        QFETCH(int, editor);
        const Editor& e = editors()[editor];
        AppFixture app;
        logInOtherWorkstation(app.db);
        const int historyBefore = historyRows(app.db, e.table, e.id);
        bool firstClosed = false, secondClosed = false;
        QString otherChange; // when the other workstation changed it, in local time
        e.around(app, [&] {
            firstClosed = e.edit(app, [&] { app.db.exec(e.otherWrite); });
            QCOMPARE(app.db.scalar(e.value).toString(), e.other);
            otherChange = lastChangeLocalTime(app.db, e.table, e.id);
            secondClosed = e.edit(app, [] {});
        });
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        QCOMPARE(app.script.messageTexts(),
                 QStringList{QString("Запись изменена на другом рабочем месте (%1, %2): откройте её заново.").arg(kOtherUser, otherChange)});
        QCOMPARE(app.script.messages[0].flags, 16);
        QCOMPARE(firstClosed, e.closes);
        QCOMPARE(secondClosed, e.closes);
        QCOMPARE(app.db.scalar(e.value).toString(), e.saved);
        QCOMPARE(historyRows(app.db, e.table, e.id), historyBefore + 2); // the other workstation's change, then the save
    }

    // A record deleted at another workstation while it was open is never written anew or onto
    // another one: the save is refused with the editor's message of a deleted row (the worker and
    // group editors, which once said nothing, now say so too), and nothing else changes.
    void deletedElsewhere_data() { addEditorRows(true); }
    void deletedElsewhere()
    {
        QFETCH(int, editor);
        const Editor& e = editors()[editor];
        AppFixture app;
        const QString rowsBefore = app.db.scalar(QString("select count(*) from %1").arg(e.table)).toString();
        e.around(app, [&] { e.edit(app, [&] { app.db.exec(e.deleteRow); }); });
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        QCOMPARE(app.script.messageTexts(), QStringList{e.deleted});
        QCOMPARE(app.db.scalar(e.value), QVariant());
        QCOMPARE(app.db.scalar(QString("select count(*) from %1").arg(e.table)).toInt(), rowsBefore.toInt() - 1);
    }

    // The journal's double-click sets the acceptance the user saw to its opposite: when another
    // workstation changed that state meanwhile it refuses (naming who) and never toggles it back;
    // a change of other fields does not stop it. The journal is read again either way.
    void acceptance_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted elsewhere meanwhile") << "update accounts_dep.smena set ok='ok' where id=2" << "ok" << true;
        QTest::newRow("quantity changed elsewhere") << "update accounts_dep.smena set kol_vo=25 where id=2" << "ok" << false;
        QTest::newRow("nothing meanwhile") << "" << "ok" << false;
    }
    void acceptance()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        AppFixture app;
        logInOtherWorkstation(app.db);
        QString shown;
        inJournal(app, QDate(2024, 5, 5), [&] {
            go(Form1->FCurQuery, "id", 2); // not accepted ("no")
            if (!meanwhile.isEmpty()) app.db.exec(meanwhile);
            Form1->DBGrid2DblClick();
            shown = Form1->FCurQuery->fieldByName("ok").asString().trimmed();
            QCOMPARE(Form1->FCurQuery->fieldByName("id").asInteger(), 2);
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.db.scalar("select btrim(ok) from accounts_dep.smena where id=2").toString(), stored);
        QCOMPARE(shown, stored); // the journal shows the record as it is now
        if (refused) {
            QCOMPARE(app.script.messageTexts(),
                     QStringList{QString("Приёмку записи изменили на другом рабочем месте (%1, %2): журнал обновлён, проверьте запись.")
                                     .arg(kOtherUser, lastChangeLocalTime(app.db, "accounts_dep.smena", 2))});
        } else {
            QVERIFY(app.script.messages.isEmpty());
        }
    }
};

VARNEK_TEST_MAIN(TestVersions)
#include "test_versions.moc"
