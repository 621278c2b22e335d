// Connections cut in the middle of an action, through the project's forwarder: at each statement
// of the action in turn, either the statement is lost on its way to the server or the server
// carries it out and its answer is lost. The user is told the truth: nothing (or "Изменения
// записаны" when only reading the window again failed) when the action took effect, "Действие не
// выполнено" when it did not, and the records and the hours grid agree afterwards. A save or delete
// told done whose answer was lost is found out by its receipt; a repeated add makes no second
// record.
#include "AppFixture.h"
#include "DbState.h"
#include "Forwarder.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit2.h"
#include "reference/Unit34.h"
#include "reference/Unit35.h"
#include "reference/Unit5.h"
#include "reference/Unit8.h"
#include "reference/Unit9.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"
#include "timesheets/Unit38.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

const QDate kSunday(2024, 5, 5); // shift 1: records 1 (Иванов, 8 h), 2 and 3 (Петрова, 4 h each)

const QString kNotDone = QStringLiteral("Нет связи с сервером базы данных. Действие не выполнено");
const QString kWritten = QStringLiteral("Нет связи с сервером базы данных. Изменения записаны");

using Press = std::function<void(const std::function<void()>& action)>;

// An action of the user: `open` shows its windows and calls `press` with what runs it once;
// `done` tells whether its changes are in the database.
struct CutAction {
    std::function<void(AppFixture&, const Press& press)> open;
    std::function<bool(FreshDatabase&)> done;
};

// The auxiliary works of the journal's date (Sunday 5 May: record 2, Ёлкин, 2 h).
void inWorks(AppFixture& app, const std::function<void()>& body)
{
    app.inJournal([&] {
        app.script.onModal("Form25", [&](Form* list) {
            body();
            list->reject();
        });
        Form1->Button5->click();
    });
}

// Shows a modal window, runs the press in it and closes it, whatever the press left.
void inModal(AppFixture& app, const char* name, QPushButton* opener, const std::function<void()>& fill, const Press& press,
             QPushButton* save)
{
    app.script.onModal(name, [&](Form* window) {
        fill();
        press([save] { save->click(); });
        if (window->isVisible()) window->reject();
    });
    opener->click();
}

long long count(FreshDatabase& db, const QString& sql) { return db.scalar(sql).toLongLong(); }

QMap<QString, CutAction> cutActions()
{
    QMap<QString, CutAction> a;
    // A new shift record of Ёлкин (none on the day) in shift 1: the record and its cell.
    a.insert("record add", {[](AppFixture& app, const Press& press) {
                                app.inJournal([&] {
                                    inModal(app, "Form11", Form1->Button1, [] {
                                        Form11->FWorkerId = 4;
                                        Form11->Edit1->setText("Ёлкин Сергей Петрович");
                                        Form11->FOperId = 2;
                                        Form11->FItemId = 1;
                                        Form11->FPrice = 25;
                                        Form11->Edit2->setText("СТ-100; СВАРКА; Готовая продукция");
                                        Form11->Edit3->setText("5");
                                        Form11->Edit6->setText("3");
                                    }, press, Form11->Button1);
                                });
                            },
                            [](FreshDatabase& db) {
                                return count(db, "select count(*) from accounts_dep.smena where w_id=4 and data='2024-05-05'") == 1;
                            }});
    // Record 1's hours changed from 8 to 6.
    a.insert("record change", {[](AppFixture& app, const Press& press) {
                                   app.inJournal([&] {
                                       QVERIFY(Form1->FCurQuery->locate("id", 1));
                                       inModal(app, "Form11", Form1->Button2, [] { Form11->Edit6->setText("6"); }, press, Form11->Button1);
                                   });
                               },
                               [](FreshDatabase& db) { return count(db, "select time from accounts_dep.smena where id=1") == 6; }});
    // Record 2 (Петрова, 4 h of 8 on the day) deleted from the journal.
    a.insert("record delete", {[](AppFixture& app, const Press& press) {
                                   app.inJournal([&] {
                                       QVERIFY(Form1->FCurQuery->locate("id", 2));
                                       press([&] {
                                           app.script.answer(ui::IDYES);
                                           Form1->Button3->click();
                                       });
                                   });
                               },
                               [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.smena where id=2") == 0; }});
    // Record 1 (accepted) marked not accepted by a double-click: one statement of its own.
    a.insert("acceptance", {[](AppFixture& app, const Press& press) {
                                app.inJournal([&] {
                                    QVERIFY(Form1->FCurQuery->locate("id", 1));
                                    press([] { emit Form1->DBGrid2->dblClick(); });
                                });
                            },
                            [](FreshDatabase& db) { return db.scalar("select ok from accounts_dep.smena where id=1").toString().trimmed() == "no"; }});
    // A new auxiliary work of Авдеев (no records at all) in group 2: the record and its row.
    a.insert("work add", {[](AppFixture& app, const Press& press) {
                              inWorks(app, [&] {
                                  inModal(app, "Form24", Form25->Button5, [] {
                                      Form24->FWorkerId = 5;
                                      Form24->Edit1->setText("Авдеев Олег Николаевич");
                                      Form24->FGroupId = 2;
                                      Form24->Edit2->setText("Шкафы");
                                      Form24->Edit6->setText("4");
                                  }, press, Form24->Button1);
                              });
                          },
                          [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.fatigue where id_p=5") == 1; }});
    // Record 2 of the auxiliary works, 2 h changed to 5.
    a.insert("work change", {[](AppFixture& app, const Press& press) {
                                 inWorks(app, [&] {
                                     QVERIFY(Form25->fatigue->locate("id", 2));
                                     inModal(app, "Form24", Form25->Button6, [] { Form24->Edit6->setText("5"); }, press, Form24->Button1);
                                 });
                             },
                             [](FreshDatabase& db) { return count(db, "select cnt from accounts_dep.fatigue where id=2") == 5; }});
    a.insert("work delete", {[](AppFixture& app, const Press& press) {
                                 inWorks(app, [&] {
                                     QVERIFY(Form25->fatigue->locate("id", 2));
                                     press([&] {
                                         app.script.answer(ui::IDYES);
                                         Form25->Button7->click();
                                     });
                                 });
                             },
                             [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.fatigue where id=2") == 0; }});
    // A new worker from the workers list: a reference editor's single statement.
    a.insert("worker add", {[](AppFixture& app, const Press& press) {
                                app.inJournal([&] {
                                    app.script.onModal("Form5", [&](Form* list) {
                                        inModal(app, "Form2", Form5->Button1, [] { Form2->Edit1->setText("Новиков Пётр"); }, press,
                                                Form2->Button1);
                                        list->reject();
                                    });
                                    Form1->N1Click();
                                });
                            },
                            [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.person where fio='Новиков Пётр'") == 1; }});
    // A new operation kind: written by the kinds' dataset (an insert that answers the stored row).
    a.insert("kind add", {[](AppFixture& app, const Press& press) {
                              app.inJournal([&] {
                                  app.script.onModal("Form8", [&](Form* list) {
                                      inModal(app, "Form9", Form8->Button1, [] { Form9->Edit1->setText("НАРЕЗКА"); }, press, Form9->Button1);
                                      list->reject();
                                  });
                                  Form1->N6Click();
                              });
                          },
                          [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.vid_oper where vid='НАРЕЗКА'") == 1; }});
    // A new user from the users window: the database's function, in a unit of its own.
    a.insert("user add", {[](AppFixture& app, const Press& press) {
                              app.inJournal([&] {
                                  app.script.onModal("Form34", [&](Form* list) {
                                      inModal(app, "Form35", Form34->Button1, [] {
                                          Form35->Edit1->setText("Новый мастер");
                                          Form35->Edit2->setText("nm-1");
                                          Form35->Edit3->setText("nm-1");
                                      }, press, Form35->Button1);
                                      list->reject();
                                  });
                                  Form1->N26Click();
                              });
                          },
                          [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.app_user where name='Новый мастер'") == 1; }});
    // May 2024 closed in "Закрытие месяца".
    a.insert("month close", {[](AppFixture& app, const Press& press) {
                                 app.inJournal([&] {
                                     app.script.onModal("Form38", [&](Form* window) {
                                         QVERIFY(Form38->Months->locate("title", "Май 2024"));
                                         press([&] {
                                             app.script.answer(ui::IDYES); // "Закрыть месяц Май 2024?"
                                             Form38->Button1->click();
                                         });
                                         window->reject();
                                     });
                                     Form1->N27Click();
                                 });
                             },
                             [](FreshDatabase& db) { return count(db, "select count(*) from accounts_dep.month_state where closed") == 1; }});
    // The hours sheet's "Перестроить" of May 2024: changes nothing in a grid that agrees.
    a.insert("month rebuild", {[](AppFixture& app, const Press& press) {
                                   app.inJournal([&] {
                                       app.script.onModal("Form19", [&](Form* sheet) {
                                           app.script.answer(ui::IDYES); // "Перестроить табель по сменам за Май 2024?"
                                           press([] { Form19->Button1->click(); });
                                           sheet->reject();
                                       });
                                       Form1->N13Click();
                                   });
                               },
                               [](FreshDatabase&) { return true; }});
    return a;
}

} // namespace

class TestCuts : public QObject {
    Q_OBJECT

    std::unique_ptr<Forwarder> forwarder;

private slots:
    void initTestCase()
    {
        Forwarder::Options o;
        o.server = testdb::socketDir();
        forwarder = std::make_unique<Forwarder>(o);
        forwarder->start();
    }
    void cleanupTestCase() { forwarder.reset(); }
    void init() { appclock::setToday(kSunday); }
    void cleanup() { appclock::setToday(QDate()); }

    // Each statement the action sends, from the press on, cut in turn, until the action runs through
    // without meeting a cut. A cut that left the data as it was leaves the program and database for
    // the next one; after one that let the action take effect, both start afresh.
    void cutAtEachStatement_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("cut");
        for (const QString& name : cutActions().keys()) {
            QTest::newRow(qPrintable(name + ", request lost")) << name << int(Forwarder::Cut::Request);
            QTest::newRow(qPrintable(name + ", answer lost")) << name << int(Forwarder::Cut::Answer);
        }
    }
    void cutAtEachStatement()
    {
        QFETCH(QString, action);
        QFETCH(int, cut);
        const CutAction a = cutActions().value(action);
        int statements = 0;
        int notDone = 0, doneSilently = 0, written = 0; // what the cut statements were told
        std::unique_ptr<AppFixture> fixture;
        for (int at = 1;; ++at) {
            if (!fixture) fixture = std::make_unique<AppFixture>(forwarder->address());
            AppFixture& app = *fixture;
            QVERIFY(app.started);
            app.script.clear();
            const QStringList before = tablesState(app.db);
            bool counting = false, cutDone = false;
            int seen = 0;
            DataModule6->ADO_DB->setStatementHook([&](const QString&) {
                if (counting && ++seen == at) {
                    forwarder->cutNextRequest(Forwarder::Cut(cut));
                    cutDone = true;
                }
            });
            a.open(app, [&](const std::function<void()>& run) {
                counting = true;
                run();
                counting = false;
            });
            DataModule6->ADO_DB->setStatementHook({});
            const QString where = QString("%1: cut at statement %2").arg(action).arg(at);
            QVERIFY2(app.script.errors.isEmpty(), qPrintable(where + ": " + app.script.errors.join('\n')));
            QStringList shown = app.script.messageTexts();
            shown.removeAll("Удалить позицию из списка?");
            // The questions of the rebuild and of closing a month, and the rebuild's report of the rows made, which only a rebuild that
            // went through gives.
            shown.removeIf([](const QString& m) { return m.startsWith("Перестроить табель") || m.startsWith("Закрыть месяц"); });
            const bool reportedDone = shown.removeIf([](const QString& m) { return m.contains(" перестроен: "); }) > 0;
            const QStringList told = shown.filter("Нет связи");
            QVERIFY2(told.size() <= 1 && told.size() == shown.size(), qPrintable(where + ": " + shown.join(" / ")));
            // Reported done, then a failure of what came after (reading the sheet again) is told as
            // written, never as not done.
            QVERIFY2(!reportedDone || told.isEmpty() || told[0].startsWith(kWritten), qPrintable(where + ": told done, then not done"));
            if (!cutDone) {
                QVERIFY2(told.isEmpty() && a.done(app.db), qPrintable(where + ": the action without a cut"));
            } else if (!told.isEmpty() && told[0].startsWith(kNotDone)) {
                ++notDone;
                QVERIFY2(tablesState(app.db) == before, qPrintable(where + ": told not done, but the data changed"));
            } else {
                ++(told.isEmpty() ? doneSilently : written);
                QVERIFY2(told.isEmpty() || told[0].startsWith(kWritten), qPrintable(where + ": " + told.value(0)));
                QVERIFY2(a.done(app.db), qPrintable(where + ": told done, but the change is not there"));
            }
            QCOMPARE(hoursGridDifferences(app.db), QStringList());
            if (!cutDone) break;
            statements = at;
            if (tablesState(app.db) != before) fixture.reset();
        }
        QVERIFY2(statements >= 1, "the action sent statements");
        qInfo("%s: cut at each of its %d statements: told not done %d, done as if uncut %d, told written %d", qPrintable(action),
              statements, notDone, doneSilently, written);
        // Every action that writes meets at least one cut it survives: its write found by its receipt
        // (the answer lost), or only reading the window again cut.
        if (Forwarder::Cut(cut) == Forwarder::Cut::Answer) QVERIFY(doneSilently + written >= 1);
    }

    // The answer to the write is lost and the server cannot be reached to ask about it: the user is
    // told the outcome is unknown. Pressed again once the server is back, the save finds that its
    // first press wrote the record and writes no second one.
    void repeatAfterAnUnknownOutcome_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("write"); // the statement whose answer is lost
        QTest::newRow("record add") << "record add" << "COMMIT";
        QTest::newRow("work add") << "work add" << "COMMIT";
        QTest::newRow("worker add") << "worker add" << "INSERT";
    }
    void repeatAfterAnUnknownOutcome()
    {
        QFETCH(QString, action);
        QFETCH(QString, write);
        const CutAction a = cutActions().value(action);
        AppFixture app(forwarder->address());
        QVERIFY(app.started);
        bool armed = false;
        DataModule6->ADO_DB->setStatementHook([&](const QString& sql) {
            if (armed && sql.startsWith(write)) {
                forwarder->cutNextRequest(Forwarder::Cut::Answer);
                forwarder->refuseConnections(true);
                armed = false;
            }
        });
        a.open(app, [&](const std::function<void()>& run) {
            armed = true;
            run();
            forwarder->refuseConnections(false);
            QCOMPARE(app.script.messageTexts().size(), 1);
            QVERIFY2(app.script.messageTexts()[0].startsWith("Нет связи с сервером базы данных. Не удалось узнать"),
                     qPrintable(app.script.messageTexts()[0]));
            run();
        });
        DataModule6->ADO_DB->setStatementHook({});
        forwarder->refuseConnections(false);
        QCOMPARE(app.script.messageTexts().size(), 1);
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(a.done(app.db)); // one record, not two
        QCOMPARE(hoursGridDifferences(app.db), QStringList());
    }
};

VARNEK_TEST_MAIN(TestCuts)
#include "test_cuts.moc"
