// Round trips to the server per action, as the data layer counts them: a workstation far from the
// server waits for each one, so every interactive action keeps to at most two. Each action runs
// through the real windows on the test data, and what it did is checked as well.
#include "AppFixture.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Startup.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "reference/Unit5.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"
#include "platform/Clock.h"
#include "platform/ui/Widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// init() sets the clock to this date, so the journal opens on it. Its day 5 in month 5 is why the
// time-sheet checks below read column d5 with month=5.
const QDate kSunday(2024, 5, 5); // shift 1: records 1 (Иванов, 8 h), 2 and 3 (Петрова, ПОКРАСКА, colours 5 and 1)

// Every count below is a difference of this running total taken around an action.
long long trips() { return DataModule6->ADO_DB->roundTrips(); }

// This is a global because run() can only return a count, while done() runs later and needs the
// rows seen. It stays -1 until an action sets it.
int g_rowsShown = -1; // the rows of the list an action read, as it stood when the action ended

// The round trips of one action.
long long counted(const std::function<void()>& action)
{
    // The action runs synchronously, so trips made by modal windows it opens are included.
    const long long before = trips();
    action();
    return trips() - before;
}

// Runs the save of the editor opened by a journal action: only "Запись" is counted.
long long editorSave(AppFixture& app, const std::function<void()>& open, const std::function<void()>& fill)
{
    // If Form11 never opens, n stays -1, and interactiveActions fails it on the n >= 0 check.
    long long n = -1;
    app.script.onModal("Form11", [&](Form* editor) {
        fill();
        // Only the save click is measured. Opening the editor and filling its fields fall outside
        // the count.
        n = counted([] { Form11->Button1->click(); });
        // A save that leaves the editor open, as a refused duplicate does, would otherwise block
        // open() from returning.
        if (editor->isVisible()) editor->reject();
    });
    open();
    return n;
}

// Runs an action of the auxiliary works list of the journal's date (opened from the journal, not
// counted). With a dialog: from its "Записать" until the list stands read again.
long long auxiliaryAction(AppFixture& app, QPushButton* (*button)(), const std::function<void()>& fill = {})
{
    // With a fill, the count starts at atSave, taken just before "Записать", and ends after the
    // list button returns. Opening the dialog is therefore not counted, but re-reading the list
    // afterwards is. Without a fill, the whole button click is counted from before.
    long long n = -1, atSave = -1;
    app.script.onModal("Form25", [&](Form* list) {
        if (fill) {
            app.script.onModal("Form24", [&](Form* dialog) {
                fill();
                atSave = trips();
                Form24->Button1->click();
                if (dialog->isVisible()) dialog->reject();
            });
        }
        const long long before = trips();
        button()->click();
        n = trips() - (fill ? atSave : before);
        // The count is read while the list is still open, after any reload, so it reflects what
        // the user would see.
        g_rowsShown = Form25->fatigue->recordCount();
        list->reject();
    });
    // This opens Form25 from the journal. The hook above does all the counting inside it.
    Form1->Button5->click();
    return n;
}

struct Action {
    // Two trips per action is the ceiling that interactiveActions enforces, and every entry below
    // uses it.
    int limit = 2;
    std::function<long long(AppFixture&)> run; // answers its round trips
    std::function<bool(FreshDatabase&)> done;  // what it did is there
};

QMap<QString, Action> actions()
{
    QMap<QString, Action> a;
    a["journal date switch"] = {2, [](AppFixture&) {
                                    // The journal moves to the next day. done() then requires
                                    // record 5 to be found in the shift-1 data set, which shows
                                    // the new day was read.
                                    return counted([] { Form1->DateT->setDate(kSunday.addDays(1)); });
                                },
                                [](FreshDatabase&) { return DataModule6->Smena1->locate("id", 5); }};
    a["journal shift switch"] = {2, [](AppFixture&) { return counted([] { Form1->RadioButton2->click(); }); },
                                 [](FreshDatabase&) { return Form1->FShift == 2; }};
    // Edit6 holds the hours, so 5 typed here must show up both as a journal row for worker 4 and
    // as d5=5 in that worker's shift-1 sheet for month 5.
    a["record add"] = {2, [](AppFixture& app) {
                           return editorSave(app, [] { Form1->Button1->click(); }, [] {
                               Form11->FWorkerId = 4;
                               Form11->FOperId = 2;
                               Form11->FItemId = 1;
                               Form11->FPrice = 25;
                               Form11->Edit1->setText("Ёлкин");
                               Form11->Edit2->setText("СВАРКА");
                               Form11->Edit3->setText("3");
                               Form11->Edit6->setText("5");
                           });
                       },
                       [](FreshDatabase& db) {
                           return db.scalar("select count(*) from accounts_dep.smena where w_id=4 and data='2024-05-05'").toInt() == 1
                                  && db.scalar("select d5 from accounts_dep.h_tabel where w_id=4 and smena=1 and month=5").toInt() == 5;
                       }};
    a["record change"] = {2, [](AppFixture& app) {
                              Form1->FCurQuery->locate("id", 1);
                              // Changing the hours from 8 to 6 must update the journal row and the
                              // time-sheet cell together.
                              return editorSave(app, [] { Form1->Button2->click(); }, [] { Form11->Edit6->setText("6"); });
                          },
                          [](FreshDatabase& db) {
                              return db.scalar("select time from accounts_dep.smena where id=1").toInt() == 6
                                     && db.scalar("select d5 from accounts_dep.h_tabel where w_id=1 and smena=1 and month=5").toInt() == 6;
                          }};
    a["record copy"] = {2, [](AppFixture& app) {
                            Form1->FCurQuery->locate("id", 1);
                            // N21Click copies the current record 1 into the editor, and only the
                            // worker is changed to 4. The copy must keep o_id 1 on the same date.
                            return editorSave(app, [] { Form1->N21Click(); }, [] {
                                Form11->FWorkerId = 4;
                                Form11->Edit1->setText("Ёлкин");
                            });
                        },
                        [](FreshDatabase& db) {
                            return db.scalar("select count(*) from accounts_dep.smena where w_id=4 and o_id=1 and data='2024-05-05'").toInt() == 1;
                        }};
    a["record copy refused as a duplicate"] = {2, [](AppFixture& app) {
                                                   Form1->FCurQuery->locate("id", 1);
                                                   // The record is copied unchanged. done() requires
                                                   // the table's total to stay at 9 rows, and the trips
                                                   // spent on the refusal still count against the
                                                   // limit.
                                                   return editorSave(app, [] { Form1->N21Click(); }, [] {});
                                               },
                                               [](FreshDatabase& db) { return db.scalar("select count(*) from accounts_dep.smena").toInt() == 9; }};
    a["record delete"] = {2, [](AppFixture& app) {
                              Form1->FCurQuery->locate("id", 1);
                              // The queued IDYES answers the delete confirmation. Without it the
                              // click would wait for a reply.
                              app.script.answer(ui::IDYES);
                              return counted([] { Form1->Button3->click(); });
                          },
                          [](FreshDatabase& db) {
                              // After the delete, the day's cell must be null, meaning cleared
                              // rather than set to zero.
                              return db.scalar("select count(*) from accounts_dep.smena where id=1").toInt() == 0
                                     && db.scalar("select d5 from accounts_dep.h_tabel where w_id=1 and smena=1 and month=5").isNull();
                          }};
    a["acceptance by double-click"] = {2, [](AppFixture&) {
                                           Form1->FCurQuery->locate("id", 2);
                                           // A double-click on record 2 must write "ok" to its ok
                                           // column.
                                           return counted([] { Form1->DBGrid2DblClick(); });
                                       },
                                       [](FreshDatabase& db) { return db.scalar("select ok from accounts_dep.smena where id=2").toString() == "ok"; }};
    a["auxiliary work add"] = {2, [](AppFixture& app) {
                                   return auxiliaryAction(app, [] { return Form25->Button5; }, [] {
                                       Form24->FWorkerId = 5;
                                       Form24->Edit1->setText("Ёлкин");
                                       Form24->FGroupId = 2;
                                       Form24->Edit2->setText("group");
                                       Form24->Edit6->setText("8");
                                   });
                               },
                               [](FreshDatabase& db) {
                                   // The new auxiliary work must be stored with 8 in cnt, entered
                                   // in the time sheet under i_type 7777, and the re-read list
                                   // must show 2 rows.
                                   return db.scalar("select cnt from accounts_dep.fatigue where id_p=5 and d_date='2024-05-05'").toInt() == 8
                                          && db.scalar("select d5 from accounts_dep.h_tabel where w_id=5 and i_type=7777 and month=5").toInt() == 8
                                          && g_rowsShown == 2;
                               }};
    a["auxiliary work change"] = {2, [](AppFixture& app) {
                                      return auxiliaryAction(app, [] { return Form25->Button6; }, [] { Form24->Edit6->setText("5"); });
                                  },
                                  [](FreshDatabase& db) {
                                      return db.scalar("select cnt from accounts_dep.fatigue where id=2").toInt() == 5
                                             && db.scalar("select d5 from accounts_dep.h_tabel where w_id=4 and i_type=7777 and month=5").toInt() == 5;
                                  }};
    a["auxiliary work delete"] = {2, [](AppFixture& app) {
                                      app.script.answer(ui::IDYES);
                                      return auxiliaryAction(app, [] { return Form25->Button7; });
                                  },
                                  [](FreshDatabase& db) {
                                      // After deleting record 2 the re-read list must be empty.
                                      return db.scalar("select count(*) from accounts_dep.fatigue where id=2").toInt() == 0 && g_rowsShown == 0;
                                  }};
    // The workers list from the menu: shown with its rows (the rows read once shown, counted).
    a["reference list opening"] = {2, [](AppFixture& app) {
                                       long long n = -1;
                                       // before is taken ahead of N1Click and n is read once Form5
                                       // is shown. The count therefore covers opening the list and
                                       // reading its rows, but not closing it.
                                       const long long before = trips();
                                       app.script.onModal("Form5", [&](Form* list) {
                                           n = trips() - before;
                                           g_rowsShown = Form5->DBGrid1->model()->rowCount();
                                           list->reject();
                                       });
                                       Form1->N1Click();
                                       return n;
                                   },
                                   [](FreshDatabase& db) {
                                       // The > 0 test keeps an empty grid from passing against an
                                       // empty table.
                                       return g_rowsShown > 0 && g_rowsShown == db.scalar("select count(*) from accounts_dep.person").toInt();
                                   }};
    return a;
}

} // namespace

class TestRoundTrips : public QObject {
    Q_OBJECT
private slots:
    // Every row starts on kSunday. cleanup() hands back an invalid QDate so later tests do not
    // inherit the date.
    void init() { appclock::setToday(kSunday); }
    void cleanup() { appclock::setToday(QDate()); }

    void interactiveActions_data()
    {
        QTest::addColumn<QString>("action");
        // Rows follow the map's key order. actions() is rebuilt on each call, so every row gets
        // its own lambdas.
        for (const QString& name : actions().keys()) QTest::newRow(qPrintable(name)) << name;
    }
    void interactiveActions()
    {
        QFETCH(QString, action);
        const Action a = actions().value(action);
        AppFixture app;
        QVERIFY(app.started);
        long long n = -1;
        app.script.onModal("Form1", [&](Form* journal) {
            // The action runs inside the journal opened with code 5829, which leaves every control
            // enabled.
            n = a.run(app);
            journal->close();
        });
        Form23->Edit1->setText("5829");
        Form23->Button1->click();
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join('\n')));
        qInfo("%s: %lld round trips", qPrintable(action), n);
        // The n >= 0 part catches an action whose modal window never appeared.
        QVERIFY2(n >= 0 && n <= a.limit, qPrintable(QString("%1 round trips").arg(n)));
        // done() runs after the journal has closed, against the same database the action wrote to.
        QVERIFY(a.done(app.db));
    }

    // From the program's start to the journal of today shown: at most six, the login's "Вход" two of
    // them; the version check the journal repeats every 30 seconds: one. (The first start of a new
    // build also records its stamp, one write more: the workstation's everyday start is the second.)
    void startUp()
    {
        AppFixture app;
        QVERIFY(app.started);
        // The windows are destroyed and created again, so the start-up path runs here in full.
        DestroyApplicationWindows();
        QVERIFY(CreateApplicationWindows(app.db.programArguments()));
        long long atJournal = -1, check = -1;
        app.script.onModal("Form1", [&](Form* journal) {
            // This is the counter's running total, not a difference, so the limit of six covers
            // every trip before the journal showed.
            atJournal = trips();
            // Timer1Timer is called directly to measure one version check without waiting for the
            // timer.
            check = counted([] { Form1->Timer1Timer(); });
            journal->close();
        });
        Form23->Edit1->setText("5829");
        // atLogin is taken after the windows exist and the code is typed, so atJournal minus
        // atLogin is the login's own share.
        const long long atLogin = trips();
        Form23->Button1->click();
        qInfo("start-up: %lld round trips; login: %lld; version check: %lld", atJournal, atJournal - atLogin, check);
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY2(atJournal >= 0 && atJournal <= 6, qPrintable(QString::number(atJournal)));
        // The login itself: the code looked up with the session's user and role, then the journal.
        QVERIFY2(atJournal - atLogin <= 2, qPrintable(QString::number(atJournal - atLogin)));
        QCOMPARE(check, 1LL);
    }
};

VARNEK_TEST_MAIN(TestRoundTrips)
#include "test_roundtrips.moc"
