// Month-end from the command line: each action family writes what its window writes, every
// refusal has its status and Russian message and leaves no file behind, and a connection cut under
// an action ends it with its status, never a crash.
#include "AppFixture.h"
#include "ExportFolder.h"
#include "HalfKopecks.h"
#include "DbState.h"
#include "Forwarder.h"
#include "TestMain.h"
#include "UiScript.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "db/Roles.h"
#include "platform/Clock.h"
#include "reference/Unit4.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "reports/SummaryReports.h"
#include "reports/Unit15.h"
#include "reports/Unit18.h"
#include "db/Unit6.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit27.h"
#include "timesheets/Unit30.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The outcome of one command-line run: its exit code, its standard error and its standard output.
struct Run {
    int status = -1;
    QString errors;
    QString output; // standard output: the one line of what was done
};

// Runs the program with the database's arguments followed by the batch arguments.
Run runBatch(const FreshDatabase& db, const QStringList& args, const QString& server = QString())
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child process gets no display settings from the test's environment, so every batch
    // action has to work without a screen.
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM"); // the program chooses no screen by itself
    // A fixed UTF-8 locale matches the fromUtf8 decoding of both output streams below, so the
    // Russian messages compare exactly.
    env.insert("LC_ALL", "C.UTF-8");
    program.setProcessEnvironment(env);
    // The first of the database's program arguments is dropped; when a server is given, it
    // replaces element 1 of the rest, pointing the run at the forwarder or at an empty directory.
    QStringList all = db.programArguments().mid(1);
    if (!server.isEmpty()) all[1] = server;
    program.start(VARNEK_PROGRAM, all + args);
    // Waits at most 60 seconds; the exit code and both streams are read whether or not the program
    // finished in that time.
    program.waitForFinished(60000);
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError()), QString::fromUtf8(program.readAllStandardOutput())};
}

// The read-back workbook's cells, keyed by A1 address; each value is an array.
QJsonObject cellsOf(const QString& path) { return readXlsxBack(path).value("cells").toObject(); }

// A PDF's text as pdftotext lays it out, numbers written with a point whatever the separator.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", QStringList{"-layout", path, "-"});
    // On timeout the text is empty, so a comparison with it fails instead of hanging the test.
    if (!p.waitForFinished(30000)) return QString();
    // Every comma becomes a point, text included, so expected lines are written with points
    // whatever decimal separator the PDF uses.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(',', '.');
}

} // namespace

class TestBatch : public QObject {
    Q_OBJECT
    ExportFolder exportDir_; // the windows' exports of these cases, never the user's folder

private slots:
    // Each case's window exports go to the ExportFolder started here and finished in cleanup.
    void init() { exportDir_.start(); }
    void cleanup() { exportDir_.finish(); }

    void help()
    {
        FreshDatabase db;
        QProcess program;
        program.start(VARNEK_PROGRAM, {"--help"});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QString text = QString::fromUtf8(program.readAllStandardOutput());
        // --help must exit 0 and name every action family the batch runs.
        for (const char* action : {"--rebuild hours", "--average-rate", "--export payroll", "--export products", "--report hours"})
            QVERIFY2(text.contains(action), action);
    }

    // The files the command line writes hold exactly the cells the windows' exports write.
    void exportsEqualTheWindows_data()
    {
        // window names the form expected to open modally; for "Form27 15" the part before the
        // space is that form, and the whole string selects the menu item N18.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("payroll") << "Form30" << QStringList{"--export", "payroll", "--month", "5", "--year", "2024"};
        QTest::newRow("prices") << "Form4" << QStringList{"--export", "prices"};
        QTest::newRow("products, finished goods") << "Form18"
                                                  << QStringList{"--export", "products", "--from", "05.05.2024", "--to",
                                                                 "06.05.2024", "--kind", "finished"};
        QTest::newRow("hours") << "Form19" << QStringList{"--export", "hours", "--month", "5", "--year", "2024"};
        QTest::newRow("piecework") << "Form27" << QStringList{"--export", "piecework", "--month", "5", "--year", "2024"};
        QTest::newRow("average") << "Form27 15" << QStringList{"--export", "average", "--month", "5", "--year", "2024"};
    }
    void exportsEqualTheWindows()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.xlsx");
        QString written;
        {
            AppFixture app;
            // Today is fixed only while the windows run and is cleared with QDate() before the
            // command line runs.
            appclock::setToday(QDate(2024, 5, 20));
            // Form18 is driven directly rather than through onModal: its two dates and kind 1
            // match the "finished" row's --from, --to and --kind.
            if (window == "Form18") {
                Form18->DTPicker1->setDate(QDate(2024, 5, 5));
                Form18->DTPicker2->setDate(QDate(2024, 5, 6));
                Form18->RadioGroup1->setItemIndex(1);
                Form18->Button6->click();
            } else {
                // When the named form is shown modally, the handler clicks its export button and
                // then rejects it, so the menu call returns.
                app.script.onModal(window.section(' ', 0, 0), [&](Form* f) {
                    if (window == "Form30") Form30->Button2->click();
                    else if (window == "Form19") Form19->Button2->click();
                    else if (window.startsWith("Form27")) Form27->Button2->click();
                    else Form4->Button5->click();
                    f->reject();
                });
                if (window == "Form30") {
                    Form1->N23Click();
                } else if (window == "Form19") {
                    Form1->DateT->setDate(QDate(2024, 5, 20));
                    Form1->N13Click();
                } else if (window == "Form27") {
                    Form1->N9Click();
                } else if (window == "Form27 15") {
                    Form1->N18Click();
                } else {
                    Form1->N4Click();
                }
            }
            appclock::setToday(QDate());
            // The windows must have opened exactly one file; that path is the export compared
            // below.
            QCOMPARE(app.script.openedFiles.size(), 1);
            written = app.script.openedFiles[0];
            // The batch run happens inside the block so that app.db, the database the windows
            // used, still exists.
            const Run run = runBatch(app.db, QStringList{"--login", "5829"} + args + QStringList{"--out", out});
            QVERIFY2(run.status == 0, qPrintable(run.errors));
            QCOMPARE(run.output, "Записан файл " + QFileInfo(out).absoluteFilePath() + "\n");
        }
        // The fixture is gone here, but both written files remain for the comparison.
        const QJsonObject fromWindow = cellsOf(written);
        QVERIFY(!fromWindow.isEmpty());
        // The whole cells object must be equal: every address and every value array.
        QCOMPARE(cellsOf(out), fromWindow);
    }

    // A month of half kopecks (HalfKopecks.h) from the command line: the worker's money in the
    // piecework sheets, the payroll sheet and the detailed report by workers is the sum of his
    // records' money, each rounded to the kopeck, as in the windows.
    void halfKopecks_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("cells"); // "A1=value" of the workbook, or lines of the PDF
        using namespace halfkopecks;
        const QStringList month{"--month", QString::number(kMonth), "--year", QString::number(kYear)};
        // Each row lists the cells checked, as "address=value" for a workbook or as whole lines
        // for a PDF.
        QTest::newRow("piecework") << (QStringList{"--export", "piecework"} + month) << QStringList{"AI3=3.99"};
        QTest::newRow("all") << (QStringList{"--export", "all"} + month) << QStringList{"AI3=4.14"};
        QTest::newRow("payroll") << (QStringList{"--export", "payroll"} + month)
                                 << QStringList{"C5=3.74", "D5=3.12", "C9=4.14", "D9=3.45"};
        QTest::newRow("workers-detail") << QStringList{"--report", "workers-detail", "--from", "01.03.2025", "--to", "01.04.2025"}
                                        << QStringList{"Итого: 4.14 3.45"};
    }
    void halfKopecks()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, cells);
        FreshDatabase db;
        halfkopecks::add(db);
        QTemporaryDir dir;
        // A run whose first argument is --report writes a PDF; an --export run writes a workbook.
        const bool pdf = args[0] == "--report";
        const QString out = dir.filePath(pdf ? "out.pdf" : "out.xlsx");
        const Run run = runBatch(db, QStringList{"--login", "5829"} + args + QStringList{"--out", out});
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        if (pdf) {
            QStringList lines;
            // simplified() collapses the spaces that -layout puts between columns, so a line such
            // as "Итого:    4.14    3.45" matches "Итого: 4.14 3.45".
            for (const QString& line : pdfText(out).split('\n')) lines << line.simplified();
            for (const QString& line : cells) QVERIFY2(lines.contains(line), qPrintable(line));
            return;
        }
        const QJsonObject written = cellsOf(out);
        for (const QString& cell : cells) {
            const QJsonArray value = written.value(cell.section('=', 0, 0)).toArray();
            // The expected number is the text after the first '='; element 3 of the cell's array
            // must read "0.00".
            QCOMPARE(value[0].toDouble(), cell.section('=', 1).toDouble());
            QCOMPARE(value[3].toString(), QString("0.00"));
        }
    }

    // A report's pages are those its preview shows: the same text, title and totals included.
    void reportsEqualTheWindows_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("login");
        QTest::newRow("by workers") << QStringList{"--report", "workers", "--from", "01.05.2024", "--to", "01.06.2024"}
                                    << "Отчет по рабочим за период с 01.05.2024 по 01.06.2024" << "planer";
        QTest::newRow("detailed by products, storekeeper") << QStringList{"--report", "products-detail", "--from", "01.05.2024", "--to", "01.06.2024"}
                                                           << "Детальный отчет по продукции за период с 01.05.2024 по 01.06.2024" << "kordo";
        QTest::newRow("hours sheet") << QStringList{"--report", "hours", "--month", "5", "--year", "2024"} << "Май 2024" << "5829";
    }
    void reportsEqualTheWindows()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, title);
        QFETCH(QString, login);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        const QString mine = dir.filePath("window.pdf");
        FreshDatabase db;
        // Each row runs under its own login code, so the storekeeper's row goes through the same
        // restrictions as his window.
        const Run run = runBatch(db, QStringList{"--login", login} + args + QStringList{"--out", out});
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(run.output, "Записан файл " + QFileInfo(out).absoluteFilePath() + "\n");
        const QString text = pdfText(out);
        // On failure, the first 400 characters of the PDF text are shown.
        QVERIFY2(text.contains(title), qPrintable(text.left(400)));
        // The storekeeper's reports are of finished goods only, as the window fixes them for him.
        TDataModule6 data;
        // A data module of its own is made the global DataModule6 and connected to the same
        // database as administrator, so TForm15 and WriteReportPdf write the window's PDF
        // in-process; the global is reset at 591, before data is destroyed.
        DataModule6 = &data;
        data.ADO_DB->setConnectionString(testdb::connectionString(db.name()));
        data.ADO_DB->open();
        data.ADO_DB->setRole(databaseRole(Role::Administrator));
        if (args[1] == "hours") {
            TForm15 sheet;
            sheet.Build(5, 2024);
            sheet.WritePdf(mine);
        } else {
            const auto kind = args[1] == "workers" ? summary::ReportKind::ByWorkers : summary::ReportKind::DetailedByProducts;
            // The third field of the period is 1 for kordo's row and 0 for the others.
            summary::WriteReportPdf(kind, {QDate(2024, 5, 1), QDate(2024, 6, 1), login == "kordo" ? 1 : 0}, mine);
        }
        DataModule6 = nullptr;
        // The two PDFs must give the same text, character for character.
        QCOMPARE(text, pdfText(mine));
    }

    // The command line's statements are the pages the piecework sheet's buttons show ("Листок" and
    // "Все листки"), saved from the preview.
    void statementsEqualTheWindow_data()
    {
        QTest::addColumn<int>("worker");
        // A worker id, or 0 for every worker; 0 passes no --worker to the command line.
        QTest::newRow("one worker") << 2;
        QTest::newRow("every worker") << 0;
    }
    void statementsEqualTheWindow()
    {
        QFETCH(int, worker);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        const QString mine = dir.filePath("window.pdf");
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        // The preview's SavePdf action is triggered and the save dialog is answered with the mine
        // path, so the window's pages land in that file.
        app.script.answerSave(mine);
        app.script.previewAction = [](QWidget* w) { w->findChild<QAction*>("SavePdf")->trigger(); };
        app.script.onModal("Form27", [&](Form* sheet) {
            if (worker) {
                // The sheet's current row is moved to the worker, because Button7 prints the
                // statement of the row stood on.
                QVERIFY(Form27->CurrentQuery()->locate("id", worker));
                Form27->Button7->click();
            } else {
                Form27->Button8->click();
            }
            sheet->reject();
        });
        Form1->N9Click();
        appclock::setToday(QDate());
        QStringList args{"--login", "planer", "--report", "statement", "--month", "5", "--year", "2024", "--out", out};
        if (worker) args << "--worker" << QString::number(worker);
        const Run run = runBatch(app.db, args);
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        const QString text = pdfText(out);
        QVERIFY(text.contains("Выработка за Май 2024 г."));
        // "Мастер смены" appears once per worker's statement: once for one worker and four times
        // for every worker in this month's data.
        QCOMPARE(int(text.count("Мастер смены")), worker ? 1 : 4);
        QCOMPARE(text, pdfText(mine));
    }

    // Each refusal: its status, its message on standard error, and no file where the result would be.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QStringList payroll{"--export", "payroll", "--month", "5", "--year", "2024"};
        // Status 3 comes with wrong codes and refused rights, 2 with wrong arguments; 4, for
        // database failures, is tested further down.
        QTest::newRow("wrong code") << (QStringList{"--login", "12345"} + payroll) << 3 << "Введены неверные данные.";
        QTest::newRow("shift leader asks for the payroll") << (QStringList{"--login", "vostrel"} + payroll) << 3
                                                            << "действие недоступно";
        QTest::newRow("unknown action") << QStringList{"--login", "5829", "--export", "everything"} << 2 << "Неизвестное действие";
        // refusals() appends --out to every row, so this row meets the unknown --nothing; the case
        // of no --out at all is tested in missingOutAndUnwritablePaths.
        QTest::newRow("missing --out") << QStringList{"--login", "5829", "--export", "prices", "--nothing"} << 2
                                       << "Неизвестный параметр";
        QTest::newRow("month 13") << QStringList{"--login", "5829", "--export", "payroll", "--month", "13", "--year", "2024"}
                                  << 2 << "месяц от 1 до 12";
        QTest::newRow("no login") << payroll << 2 << "Не задан код входа";
        const QStringList products{"--export", "products", "--from", "01.05.2024", "--to", "01.06.2024"};
        QTest::newRow("storekeeper asks for blanks")
            << QStringList{"--login", "kordo", "--report", "products-detail", "--from", "01.05.2024", "--to", "01.06.2024", "--kind", "blanks"}
                                                     << 3 << "только готовая продукция";
        QTest::newRow("storekeeper asks for the export") << (QStringList{"--login", "kordo"} + products) << 3 << "действие недоступно";
        QTest::newRow("shift leader asks for the report by workers")
            << QStringList{"--login", "vostrel", "--report", "workers", "--from", "01.05.2024", "--to", "01.06.2024"} << 3
            << "действие недоступно";
        // Pay is changed by the administrator only: the average rate as in the auxiliary works window.
        const QStringList averageRate{"--average-rate", "--month", "5", "--year", "2024"};
        // One row for each of the three login codes, all refused with 3.
        for (const char* code : {"planer", "vostrel", "kordo"})
            QTest::newRow(qPrintable(QString("%1 asks for the average rate").arg(code)))
                << (QStringList{"--login", code} + averageRate) << 3 << "действие недоступно";
        const QStringList statement{"--report", "statement", "--month", "5", "--year", "2024"};
        QTest::newRow("storekeeper asks for statements") << (QStringList{"--login", "kordo"} + statement) << 3 << "действие недоступно";
        QTest::newRow("shift leader asks for statements") << (QStringList{"--login", "vostrel"} + statement) << 3 << "действие недоступно";
        QTest::newRow("statement of no such worker") << (QStringList{"--login", "5829", "--worker", "99"} + statement) << 2
                                                     << "рабочего с номером 99 нет";
        QTest::newRow("--worker of another action") << (QStringList{"--login", "5829", "--worker", "1"} + payroll) << 2
                                                     << "--worker не используется";
        // An impossible date is refused with its own text quoted and is not rolled over into
        // March.
        QTest::newRow("31.02.2026") << QStringList{"--login", "5829", "--export", "products", "--from", "31.02.2026", "--to", "01.03.2026"}
                                    << 2 << "\"31.02.2026\" не дата";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        FreshDatabase db;
        QTemporaryDir dir;
        const QString out = dir.filePath("out.xlsx");
        const Run run = runBatch(db, args + QStringList{"--out", out});
        QCOMPARE(run.status, status);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A refusal must leave no file at the --out path.
        QVERIFY(!QFile::exists(out));
    }

    // The month rebuilds and the average rate from the command line leave what the windows leave,
    // and each says on standard output what it did.
    void monthWork()
    {
        FreshDatabase db;
        // Every h_tabel row gets d20=9 and every average-piecework price is zeroed, so the
        // rebuilds and the rate calculation have visible marks to change.
        db.exec("update accounts_dep.h_tabel set d20=9");
        db.exec("update accounts_dep.fatigue set price=0 where id_o=7778");
        QStringList said;
        for (const char* what : {"hours", "auxiliary"}) {
            const Run run = runBatch(db, {"--login", "5829", "--rebuild", what, "--month", "5", "--year", "2024"});
            QVERIFY2(run.status == 0, qPrintable(run.errors));
            said << run.output;
        }
        // Each action prints exactly one line with its month and its row count.
        QCOMPARE(said, QStringList({"Табель по сменам за Май 2024 перестроен: 5 строк.\n",
                                    "Часы хоз. работ и среднесдельной за Май 2024 перестроены: 3 строки.\n"}));
        // No row keeps a d20 value after the rebuilds.
        QCOMPARE(db.scalar("select count(*) from accounts_dep.h_tabel where d20 is not null").toInt(), 0);
        // The 8 rows of May 2024 are the rebuilt 5 of the hours sheet and 3 of the auxiliary and
        // average-piecework hours.
        QCOMPARE(db.scalar("select count(*) from accounts_dep.h_tabel where month=5 and year=2024").toInt(), 8);
        Run run = runBatch(db, {"--login", "5829", "--average-rate", "--month", "5", "--year", "2024"});
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        QCOMPARE(run.output, QString("Средняя сдельная за Май 2024 рассчитана для 2 записей среднесдельной; цена изменилась в 2 записях.\n"));
        // The two zeroed prices, by id, after the average-rate run.
        QCOMPARE(db.scalar("select string_agg(price::numeric(10,2)::text, ' ' order by id) from accounts_dep.fatigue where id_o=7778").toString(),
                 QString("26.33 54.38"));
        run = runBatch(db, {"--login", "vostrel", "--rebuild", "hours", "--month", "5", "--year", "2024"});
        QCOMPARE(run.status, 3);
        // A refused rebuild prints nothing on standard output.
        QVERIFY(run.output.isEmpty());
    }

    void missingOutAndUnwritablePaths()
    {
        FreshDatabase db;
        Run run = runBatch(db, {"--login", "5829", "--export", "prices"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.errors.contains("не задан файл результата (--out)"), qPrintable(run.errors));
        // A folder that does not exist gives status 2, and no file is created there.
        run = runBatch(db, {"--login", "5829", "--export", "prices", "--out", "/no/such/folder/out.xlsx"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.errors.contains("не может быть записан"), qPrintable(run.errors));
        QVERIFY(!QFile::exists("/no/such/folder/out.xlsx"));
    }

    // Connections cut at random under the month's rebuild: each run ends with its status, 0 done or 4
    // with the Russian message of a lost connection, never with a crash; the grid agrees afterwards.
    void cutConnections()
    {
        FreshDatabase db;
        Forwarder::Options o;
        o.server = testdb::socketDir();
        // About 3% of the forwarded traffic is cut; seed 5 makes the same cuts happen on every run
        // of the test.
        o.cutChance = 0.03;
        o.seed = 5;
        Forwarder forwarder(o);
        forwarder.start();
        QSet<int> statuses;
        for (int run = 1; run <= 10; ++run) {
            // Each run goes through the forwarder's address instead of straight to the database
            // server.
            const Run r = runBatch(db, {"--login", "5829", "--rebuild", "hours", "--month", "5", "--year", "2024"}, forwarder.address());
            statuses << r.status;
            QVERIFY2(r.status == 0 || r.status == 4, qPrintable(QString("status %1: %2").arg(r.status).arg(r.errors)));
            if (r.status == 4)
                QVERIFY2(r.errors.contains("Нет связи с сервером базы данных") || r.errors.contains("Подключение к БД отсутсвует!!!"),
                         qPrintable(r.errors));
        }
        // The forwarder must really have cut something, and the runs must include both finished
        // (0) and cut (4) ones.
        QVERIFY(forwarder.counts().cuts > 0);
        QVERIFY2(statuses.contains(4) && statuses.contains(0), "cuts met some runs and not others");
        // An empty list of differences means the hours grid agrees with its sources after all the
        // cut runs.
        QCOMPARE(hoursGridDifferences(db), QStringList());
    }

    // A database older than the build needs is refused before anything is read or written: no file,
    // no rebuilt month, no build stamp.
    void outdatedSchema()
    {
        FreshDatabase db;
        // Every schema version above 0 is deleted, so the database reports version 0.
        db.exec("delete from accounts_dep.schema_version where version > 0");
        // The d20=9 mark shows whether the refused rebuild touched the grid: all 8 rows must still
        // carry it.
        db.exec("update accounts_dep.h_tabel set d20=9");
        QTemporaryDir dir;
        const QString out = dir.filePath("out.xlsx");
        Run run = runBatch(db, {"--login", "5829", "--export", "payroll", "--month", "5", "--year", "2024", "--out", out});
        QCOMPARE(run.status, 4);
        QVERIFY2(run.errors.contains("База данных устарела (версия схемы 0, нужна"), qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
        run = runBatch(db, {"--login", "5829", "--rebuild", "hours", "--month", "5", "--year", "2024"});
        QCOMPARE(run.status, 4);
        QCOMPARE(db.scalar("select count(*) from accounts_dep.h_tabel where d20 = 9").toInt(), 8);
        // The version stamp stays 0, as no build was recorded.
        QCOMPARE(db.scalar("select d from accounts_dep.ver").toInt(), 0);
    }

    void unreachableDatabase()
    {
        FreshDatabase db;
        QTemporaryDir dir;
        const QString out = dir.filePath("out.xlsx");
        // An empty temporary directory given as the server leaves no database to reach, so the run
        // ends with status 4.
        const Run run = runBatch(db, {"--login", "5829", "--export", "prices", "--out", out}, dir.path());
        QCOMPARE(run.status, 4);
        QVERIFY2(run.errors.contains("Подключение к БД отсутсвует!!!"), qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
    }
};

VARNEK_TEST_MAIN(TestBatch)
#include "test_batch.moc"
