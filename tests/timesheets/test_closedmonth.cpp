// Closed months: "Закрытие месяца" closes and reopens a month after a question and names who did it;
// the journal and the auxiliary works switch off add, change and delete in a closed month and say
// why; every write into a closed month (from a window that read the month while it was open, and
// from the command line) is refused with the month named and writes nothing; the sheets and exports
// of a closed month stay what they were.
#include "AppFixture.h"
#include "DbState.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"
#include "timesheets/Unit27.h"
#include "timesheets/Unit38.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Fixed as today by init, so every test that opens the journal starts in May 2024, the month the
// tests close; windowWritesRefused also uses it as the new date when it moves a June record into
// May.
const QDate kMonday(2024, 5, 6);
// The exact text a refused write must show: windowWritesRefused expects it as the only message
// with flags 16, and commandLine expects the batch output to start with its first line.
const QString kRefusal = "Месяц Май 2024 закрыт: его записи и табель изменять нельзя.\n"
                         "Месяц открывает администратор: \"Табель\" - \"Закрытие месяца\".";
// The label text expected under the journal and the auxiliary works list while May is closed; for
// June both labels are expected empty.
const QString kNotice = "Месяц Май 2024 закрыт: записи этого месяца не добавляются, не изменяются, не принимаются и не удаляются.";

// Changes the month's state straight through the database function, not through the window, so a
// test can close May at any moment; passing false reopens it.
void closeMay(FreshDatabase& db, bool closed = true)
{
    // The arguments are fixed to 2024 and 5: only May is ever closed or reopened here.
    db.exec(QString("select accounts_dep.set_month_closed(2024, 5, %1)").arg(closed ? "true" : "false"));
}

// One batch run: its exit code, and the standard output followed by the standard error, trimmed,
// so a test compares both as one text.
struct Run {
    int status = -1;
    QString output;
};

Run runBatch(FreshDatabase& db, const QStringList& args)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing QT_QPA_PLATFORM keeps this test process's choice of Qt platform plugin from
    // reaching the batch program.
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    // The fixture's own arguments without their first one, then the test's, so each run reaches
    // the same fresh database.
    program.start(VARNEK_PROGRAM, db.programArguments().mid(1) + args);
    // Waits at most 60 seconds for the run.
    program.waitForFinished(60000);
    return {program.exitCode(),
            (QString::fromUtf8(program.readAllStandardOutput()) + QString::fromUtf8(program.readAllStandardError())).trimmed()};
}

// The editor, opened by the journal's button, saved with the quantity given (and a new date).
void saveInEditor(AppFixture& app, QPushButton* button, const QString& quantity, const QDate& date = QDate())
{
    // Registered before the click, because the editor is modal and runs inside button->click().
    // With Tag 1 and no worker yet, it takes a new record: the worker with id 5 is picked in Form5
    // and the operation with id 2 in Form4, each handler set up just before the button that opens
    // its dialog, and the hours set to 8.
    app.script.onModal("Form11", [&app, quantity, date](Form* editor) {
        if (editor->Tag == 1 && Form11->FWorkerId == 0) {
            app.script.onModal("Form5", [](Form*) {
                DataModule6->Workers->locate("id", 5);
                Form5->Button2->click();
            });
            Form11->Button3->click();
            app.script.onModal("Form4", [](Form*) {
                DataModule6->Oper->locate("id", 2);
                Form4->Button2->click();
            });
            Form11->Button4->click();
            Form11->Edit6->setText("8");
        }
        Form11->Edit3->setText(quantity);
        if (date.isValid()) Form11->DTimeP->setDate(date);
        Form11->Button1->click();
        // A refused save leaves the editor open; rejecting it lets the journal's click return so
        // the test can go on.
        if (editor->isVisible()) editor->reject();
    });
    button->click();
}

// The auxiliary works dialog, opened by the list's button, saved with the hours given.
void saveWork(AppFixture& app, QPushButton* button, const QString& hours)
{
    // With no worker yet (an add), the worker and group ids 5 and 2 are put straight into the
    // dialog with the texts "worker" and "group"; a change keeps the record's own.
    app.script.onModal("Form24", [hours](Form* dialog) {
        if (Form24->FWorkerId == 0) {
            Form24->FWorkerId = 5;
            Form24->Edit1->setText("worker");
            Form24->FGroupId = 2;
            Form24->Edit2->setText("group");
        }
        Form24->Edit6->setText(hours);
        Form24->Button1->click();
        // Closes the dialog if the save was refused.
        if (dialog->isVisible()) dialog->reject();
    });
    button->click();
}

} // namespace

class TestClosedMonth : public QObject {
    Q_OBJECT
private slots:
    void init() { appclock::setToday(kMonday); }
    void cleanup() { appclock::setToday(QDate()); }

    // The months from the first record's to today's with their state; "Закрыть" and "Открыть" ask
    // first, "Нет" changes nothing; the month names who closed or opened it.
    void closingWindow()
    {
        // Today in July makes the window list May, June and July, and start on July, the journal's
        // month.
        appclock::setToday(QDate(2024, 7, 2));
        AppFixture app;
        QStringList seen;
        app.inJournal([&] {
            app.script.onModal("Form38", [&](Form* window) {
                Query* months = Form38->Months;
                QCOMPARE(months->fieldByName("title").asString(), QString("Июль 2024")); // the journal's month
                QVERIFY(months->locate("title", "Май 2024"));
                QVERIFY(Form38->Button1->isEnabled() && !Form38->Button2->isEnabled());
                // The answer is queued before the click; "Нет" must leave May open, which the
                // first entry of seen records.
                app.script.answer(ui::IDNO);
                Form38->Button1->click();
                seen << months->fieldByName("state").asString();
                app.script.answer(ui::IDYES);
                Form38->Button1->click();
                seen << months->fieldByName("title").asString() + " " + months->fieldByName("state").asString() + " "
                            + months->fieldByName("changed_by").asString();
                QVERIFY(!Form38->Button1->isEnabled() && Form38->Button2->isEnabled());
                // Walking the whole list gives the month order the window uses, July first.
                for (months->first(); !months->eof(); months->next()) seen << months->fieldByName("title").asString();
                window->reject();
            });
            Form1->N27->trigger();
        });
        QCOMPARE(seen, (QStringList{"открыт", "Май 2024 закрыт Администратор 2", "Июль 2024", "Июнь 2024", "Май 2024"}));
        QCOMPARE(app.script.messages[0].text,
                 QString("Закрыть месяц Май 2024?\n\nЗаписи табеля, хоз. работы и среднесдельную этого месяца нельзя будет "
                         "добавлять, изменять, принимать и удалять, а его табель - перестраивать, пока месяц не откроют снова."));
        QCOMPARE(app.script.messages[0].flags, 36);
        // The window's "закрыт" must be the database's state too, not only the grid's.
        QCOMPARE(app.db.scalar("select closed from accounts_dep.month_state where year=2024 and month=5").toBool(), true);

        app.inJournal([&] {
            app.script.onModal("Form38", [&](Form* window) {
                QVERIFY(Form38->Months->locate("title", "Май 2024"));
                app.script.answer(ui::IDYES);
                Form38->Button2->click();
                QCOMPARE(Form38->Months->fieldByName("state").asString(), QString("открыт"));
                window->reject();
            });
            Form1->N27->trigger();
        }, "57316204");
        // The table is read without a filter; the expected text is the May row after reopening.
        QCOMPARE(app.db.scalar("select closed::text || ' ' || changed_by from accounts_dep.month_state").toString(),
                 QString("false Администратор"));
    }

    // In a closed month the journal's and the auxiliary works' add, change and delete (and the
    // average rate) are off, with the reason shown; another month's are on.
    void buttonsOffWithTheReason()
    {
        AppFixture app;
        closeMay(app.db);
        QStringList states;
        // Collects one line per place: each button's on or off, then the label text, so a single
        // comparison checks all four places.
        auto state = [&states](const QString& where, const QList<QPushButton*>& buttons, QLabel* notice) {
            QStringList on;
            for (QPushButton* b : buttons) on << (b->isEnabled() ? "on" : "off");
            states << where + ": " + on.join(' ') + " | " + notice->text();
        };
        app.inJournal([&] {
            state("journal May", {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button9}, Form1->Label2);
            app.script.onModal("Form25", [&](Form* list) {
                state("works May", {Form25->Button5, Form25->Button6, Form25->Button7, Form25->Button1}, Form25->Label1);
                // Switching the works list to June must turn its buttons back on and clear its
                // label while the journal is still on May.
                Form25->DTPcker1->setDate(QDate(2024, 6, 3));
                state("works June", {Form25->Button5, Form25->Button6, Form25->Button7, Form25->Button1}, Form25->Label1);
                list->reject();
            });
            Form1->Button5->click();
            // The journal is moved to June after the works list is closed, so both windows are
            // checked in both months.
            Form1->DateT->setDate(QDate(2024, 6, 3));
            state("journal June", {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button9}, Form1->Label2);
        });
        QCOMPARE(states, (QStringList{"journal May: off off off on | " + kNotice, "works May: off off off off | " + kNotice,
                                      "works June: on on on on | ", "journal June: on on on on | "}));
    }

    // Every write of the windows into a closed month is refused with the month named, though the
    // window read the month while it was open (another workstation closed it since); nothing is written.
    void windowWritesRefused_data()
    {
        // One row per window write; windowWritesRefused runs once for each, on a fresh database.
        QTest::addColumn<QString>("action");
        for (const char* a : {"add", "change", "copy", "delete", "accept", "move into May", "work add", "work change",
                              "work delete", "average rate", "rebuild hours", "rebuild auxiliary works"})
            QTest::newRow(a) << QString(a);
    }
    void windowWritesRefused()
    {
        QFETCH(QString, action);
        AppFixture app;
        // Gives June a record, so that "move into May" has one to change once the journal is
        // switched to June.
        app.db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, time, vvod, ok) "
                    "values (1, 1, 1, 20, 5, 0, '2024-06-03', 1, 8, '2024-06-03', 'no')");
        QStringList before;
        // The month closes once the window is open, its buttons on.
        auto closeNow = [&] {
            closeMay(app.db);
            before = tablesState(app.db);
        };
        app.inJournal([&] {
            // The May record that change, copy, delete and accept act on.
            QVERIFY(Form1->FCurQuery->locate("id", 5));
            if (action == "add" || action == "change") {
                closeNow();
                saveInEditor(app, action == "add" ? Form1->Button1 : Form1->Button2, "4");
            } else if (action == "copy") {
                closeNow();
                app.script.onModal("Form11", [](Form* editor) {
                    // 7 May keeps the copy inside the closed month.
                    Form11->DTimeP->setDate(QDate(2024, 5, 7)); // not the record's own key
                    Form11->Button1->click();
                    if (editor->isVisible()) editor->reject();
                });
                Form1->N21->trigger();
            } else if (action == "delete") {
                closeNow();
                app.script.answer(ui::IDYES);
                Form1->Button3->click();
            } else if (action == "accept") {
                closeNow();
                // Accepting goes through the grid's double-click handler, called directly inside
                // ui::guarded.
                ui::guarded([] { Form1->DBGrid2DblClick(); });
            } else if (action == "move into May") {
                // The journal moves to June before May closes, so the June record is read as
                // changeable; the save then moves it into May.
                Form1->DateT->setDate(QDate(2024, 6, 3));
                closeNow();
                saveInEditor(app, Form1->Button2, "5", kMonday);
            } else if (action.startsWith("work") || action == "average rate") {
                // Closing inside the list's handler means the list read May while it was open.
                app.script.onModal("Form25", [&](Form* list) {
                    closeNow();
                    if (action == "work add") saveWork(app, Form25->Button5, "3");
                    if (action == "work change") saveWork(app, Form25->Button6, "3");
                    if (action == "work delete") {
                        app.script.answer(ui::IDYES);
                        Form25->Button7->click();
                    }
                    if (action == "average rate") Form25->Button1->click();
                    list->reject();
                });
                Form1->Button5->click();
            } else if (action == "rebuild hours") {
                app.script.onModal("Form19", [&](Form* sheet) {
                    closeNow();
                    app.script.answer(ui::IDYES);
                    Form19->Button1->click();
                    sheet->reject();
                });
                Form1->N13->trigger();
            } else {
                app.script.onModal("Form27", [&](Form* sheet) {
                    closeNow();
                    app.script.answer(ui::IDYES);
                    Form27->Button3->click();
                    sheet->reject();
                });
                Form1->N20->trigger();
            }
        });
        // An empty snapshot would mean closeNow never ran and the comparisons below would prove
        // nothing.
        QVERIFY(!before.isEmpty());
        QStringList refusals;
        for (const MessageRecord& m : app.script.messages) {
            // Only messages with flags 16 count as refusals, so the delete question answered "Да"
            // is not among them.
            if (m.flags == 16) refusals << m.text;
        }
        // Exactly one refusal, with the month named, per write.
        QCOMPARE(refusals, QStringList{kRefusal});
        // Unchanged tables: the refused write left nothing behind.
        QCOMPARE(tablesState(app.db), before);
    }

    // The command line: closing and reopening (the administrator's), and the month work of a closed
    // month refused with the month named (status 4), nothing written.
    void commandLine()
    {
        FreshDatabase db;
        const QStringList may{"--month", "5", "--year", "2024"};
        // The login "planer" may not close a month: status 3, and May stays open.
        QCOMPARE(runBatch(db, QStringList{"--login", "planer", "--close-month"} + may).status, 3);
        const Run closed = runBatch(db, QStringList{"--login", "5829", "--close-month"} + may);
        QCOMPARE(closed.status, 0);
        QCOMPARE(closed.output, QString("Месяц Май 2024 закрыт."));
        const QStringList before = tablesState(db);
        // Rebuilding hours, rebuilding auxiliary works and the average rate are each refused with
        // status 4.
        for (const QStringList& work : {QStringList{"--rebuild", "hours"}, QStringList{"--rebuild", "auxiliary"}, QStringList{"--average-rate"}}) {
            const Run run = runBatch(db, QStringList{"--login", "5829"} + work + may);
            QCOMPARE(run.status, 4);
            QVERIFY2(run.output.startsWith("Месяц Май 2024 закрыт: его записи и табель изменять нельзя."), qPrintable(run.output));
        }
        QCOMPARE(tablesState(db), before);
        const Run opened = runBatch(db, QStringList{"--login", "5829", "--reopen-month"} + may);
        QCOMPARE(opened.output, QString("Месяц Май 2024 открыт."));
        // After reopening the same rebuild succeeds, so the earlier status 4 came from the closed
        // month.
        QCOMPARE(runBatch(db, QStringList{"--login", "5829", "--rebuild", "hours"} + may).status, 0);
    }

    // The sheets, reports and exports of a closed month are what they were while it was open.
    void sheetsAndExportsOfAClosedMonth()
    {
        FreshDatabase db;
        QTemporaryDir dir;
        const QList<QStringList> exports{{"--export", "payroll"}, {"--export", "hours"}, {"--export", "all"},
                                         {"--export", "groups-auxiliary"}, {"--report", "hours"}};
        // Runs every export for May into the temporary folder; "--export" with "payroll" and
        // "-open" makes "--export-payroll-open.xlsx", the report a ".pdf". A failed run is only
        // warned about; the existence check below fails the test.
        auto write = [&](const QString& suffix) {
            QStringList files;
            for (const QStringList& e : exports) {
                const QString file = dir.filePath(e.join('-') + suffix + (e[0] == "--report" ? ".pdf" : ".xlsx"));
                const Run run = runBatch(db, QStringList{"--login", "5829"} + e + QStringList{"--month", "5", "--year", "2024", "--out", file});
                if (run.status != 0) qWarning() << run.output;
                files << file;
            }
            return files;
        };
        const QStringList open = write("-open");
        closeMay(db);
        const QStringList closed = write("-closed");
        // Files are paired by position: the same export before and after closing.
        for (int i = 0; i < open.size(); ++i) {
            QVERIFY2(QFile::exists(closed[i]), qPrintable(closed[i]));
            if (open[i].endsWith(".xlsx")) {
                // Workbooks are compared by their read-back contents.
                QCOMPARE(readXlsxBack(closed[i]), readXlsxBack(open[i]));
            } else {
                // The PDF report is checked only for being non-empty.
                QCOMPARE(QFileInfo(closed[i]).size() > 0, true);
            }
        }
    }
};

VARNEK_TEST_MAIN(TestClosedMonth)
#include "test_closedmonth.moc"
