// Start-up: the connection string from the command line, the connection failure, the build stamp,
// the schema check and the version check with its timers, and the data module's helpers and shared
// statements.
#include "AppFixture.h"
#include "TestBuildStamp.h"
#include "TestMain.h"
#include "core/BuildStamp.h"
#include "core/Startup.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "db/SchemaVersion.h"
#include "db/Unit6.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTimer>

namespace {

// Options appended after the server in every expected connection string, so the built-in string
// and one built from arguments differ only in DATABASE and SERVER.
const QString kOptions =
    ";PORT=5432;UID=sys;PWD=plomvak;SSLmode=allow;ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;"
    "RowVersioning=0;ShowSystemTables=0;Fetch=100;UnknownSizes=0;MaxVarcharSize=255;MaxLongVarcharSize=8190;"
    "Debug=0;CommLog=0;UseDeclareFetch=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;BoolsAsChar=1;Parse=0;"
    "ExtraSysTablePrefixes=;LFConversion=1;UpdatableCursors=1;TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;"
    "UseServerSidePrepare=1;LowerCaseIdentifier=0;D6=-101;OptionalErrors=0;XaOpt=1";

// Overwrites d, t and delim in every row of accounts_dep.ver, which lets a test pretend another
// build stamped the database. The delimiter is placed inside quotes in the SQL, so it must not
// contain a quote itself.
void setVersion(FreshDatabase& db, int d, int t, const QString& delim = ".")
{
    db.exec(QString("update accounts_dep.ver set d=%1, t=%2, delim='%3'").arg(d).arg(t).arg(delim));
}

// Returns the first row as d, t, delim and xmin as text, or an empty list when the table has no
// rows. Comparing xmin before and after a check shows whether the row was rewritten, because
// PostgreSQL gives an updated row a new xmin even when its values stay the same.
QList<QVariant> versionRow(FreshDatabase& db)
{
    const ResultSet rs = db.exec("select d, t, delim, xmin::text from accounts_dep.ver");
    return rs.rows.value(0);
}

// Lets a timer tick now.
void fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }

} // namespace

// Every test function runs after init, so the build stamp the program sees is always
// 20230315.49512.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // The time is stored as seconds since midnight: 13*3600 + 45*60 + 12 = 49512.
    void init() { setTestBuildStamp("Mar 15 2023", "13:45:12"); }

    // The database and server come from the arguments only when both are given and the server is
    // non-empty. Otherwise the built-in database and localhost are used. An empty database name
    // with a server is passed through as an empty DATABASE=.
    void connectionString_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        const QString builtIn = "DRIVER={PostgreSQL UNICODE};DATABASE=varnek_erp;SERVER=localhost" + kOptions;
        QTest::newRow("no arguments") << QStringList{"prog"} << builtIn;
        QTest::newRow("database only") << QStringList{"prog", "other"} << builtIn;
        QTest::newRow("empty server") << QStringList{"prog", "other", ""} << builtIn;
        QTest::newRow("database and server") << QStringList{"prog", "shop", "db.local"}
                                             << "DRIVER={PostgreSQL UNICODE};DATABASE=shop;SERVER=db.local" + kOptions;
        QTest::newRow("empty database") << QStringList{"prog", "", "10.0.0.5"}
                                        << "DRIVER={PostgreSQL UNICODE};DATABASE=;SERVER=10.0.0.5" + kOptions;
    }
    void connectionString()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(TDataModule6::ConnectionStringFor(args), expected);
    }

    // The date becomes YYYYMMDD and the time becomes seconds since midnight, so "23:59:59" gives
    // 23*3600 + 59*60 + 59 = 86399. A space-padded day must parse as 05. The question-mark
    // placeholders fall back to 19000101 and 0.
    void buildStamp_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("t");
        QTest::newRow("example") << "Mar 15 2023" << "13:45:12" << 20230315 << 49512;
        QTest::newRow("padded day") << "Jan  5 2024" << "00:00:00" << 20240105 << 0;
        QTest::newRow("last second") << "Dec 31 1999" << "23:59:59" << 19991231 << 86399;
        QTest::newRow("date not available") << "??? ?? ????" << "??:??:??" << 19000101 << 0;
    }
    void buildStamp()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, d);
        QFETCH(int, t);
        // The parsers take a C string, the same form the compiler's date and time macros have.
        QCOMPARE(buildstamp::parseDate(date.toLatin1().constData()), d);
        QCOMPARE(buildstamp::parseTime(time.toLatin1().constData()), t);
    }

    // The real compiler macros change with every build, so only plausible ranges are checked here.
    void compilerStampParses()
    {
        const int d = buildstamp::parseDate(__DATE__);
        QVERIFY(d > 20200101 && d < 30000101);
        QVERIFY(buildstamp::parseTime(__TIME__) <= 86399);
    }

    // A database that does not exist on the test server makes start-up fail. The result is exactly
    // one error message and one termination request, and no login window is created.
    void connectionFailureEndsTheProgram()
    {
        UiScript script;
        QVERIFY(!CreateApplicationWindows({"prog", "no_such_database", testdb::socketDir()}));
        QCOMPARE(script.messages.size(), 1);
        QCOMPARE(script.messages[0].text, QString("Подключение к БД отсутсвует!!!"));
        QCOMPARE(script.messages[0].caption, QString("Ошибка!"));
        QCOMPARE(script.messages[0].flags, 16);
        QCOMPARE(script.terminations, 1);
        QVERIFY(Form23 == nullptr);
        DestroyApplicationWindows();
    }

    // After a normal start the login window is shown and the journal is hidden. The journal's
    // Timer1 already polls every 30000 ms. The login window's 5000 ms Timer1 stays idle until a
    // newer database is found. The version row then holds this build's stamp, and the decimal
    // delimiter is read from it.
    void startShowsLoginWithStampAndRecordsNewerBuild()
    {
        AppFixture app;
        QVERIFY(app.started);
        QVERIFY(Form23->isVisible());
        QVERIFY(!Form1->isVisible());
        QCOMPARE(Form23->windowTitle(), QString("Авторизация (build: 20230315.49512)"));
        QVERIFY(Form1->Timer1->isActive());
        QCOMPARE(Form1->Timer1->interval(), 30000);
        QVERIFY(!Form23->Timer1->isActive());
        QCOMPARE(Form23->Timer1->interval(), 5000);
        const auto row = versionRow(app.db);
        QCOMPARE(row[0].toInt(), 20230315);
        QCOMPARE(row[1].toInt(), 49512);
        QVERIFY(app.script.messages.isEmpty());
        QCOMPARE(DataModule6->DecimalDelim(), QString("."));
    }

    // The stored (d, t) is compared with 20230315.49512 as a pair, with the date first. So
    // 20230314 with t 86000 is older, and 20230316 with t 0 is newer. An older stamp is
    // overwritten, an equal one is left untouched, and a newer one stops this build.
    void checkVersion_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("t");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("stops");
        QTest::newRow("a day older, later time") << 20230314 << 86000 << true << false;
        QTest::newRow("same day, a second older") << 20230315 << 49511 << true << false;
        QTest::newRow("equal") << 20230315 << 49512 << false << false;
        QTest::newRow("same day, a second newer") << 20230315 << 49513 << false << true;
        QTest::newRow("a day newer, earlier time") << 20230316 << 0 << false << true;
    }
    void checkVersion()
    {
        QFETCH(int, d);
        QFETCH(int, t);
        QFETCH(bool, written);
        QFETCH(bool, stops);
        AppFixture app;
        // The "," delimiter shows that the check reads the delimiter from the row whatever the
        // outcome.
        setVersion(app.db, d, t, ",");
        // The xmin taken before the check changes only if the check writes the row.
        const QString xmin = versionRow(app.db)[3].toString();
        app.script.clear();
        // Activating the login window runs the version check.
        Form23->activate();
        const auto row = versionRow(app.db);
        QCOMPARE(row[3].toString() != xmin, written);
        QCOMPARE(row[0].toInt(), written ? 20230315 : d);
        QCOMPARE(row[1].toInt(), written ? 49512 : t);
        QCOMPARE(DataModule6->DecimalDelim(), QString(","));
        // A newer database starts the login window's 5-second timer and requests termination once
        // at once.
        QCOMPARE(Form23->Timer1->isActive(), stops);
        QCOMPARE(app.script.terminations, stops ? 1 : 0);
        if (stops) {
            QCOMPARE(app.script.messages.size(), 1);
            QCOMPARE(app.script.messages[0].text,
                     QString("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
            QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
            QCOMPARE(app.script.messages[0].flags, 16);
        } else {
            QVERIFY(app.script.messages.isEmpty());
        }
        QCOMPARE(Form23->windowTitle(), QString("Авторизация (build: 20230315.49512)"));
        QVERIFY(!Form1->ver->active());
    }

    // A journal timer tick runs the same check. With 20240101 stored, this build is older, so a
    // termination is requested and the login timer starts. That timer's own tick then requests
    // termination a second time.
    void timerTicksRunTheCheck()
    {
        AppFixture app;
        setVersion(app.db, 20240101, 0);
        app.script.clear();
        fire(Form1->Timer1);
        QVERIFY(Form23->Timer1->isActive());
        QCOMPARE(app.script.terminations, 1);
        fire(Form23->Timer1); // the 5-second timer ends the program on its own
        QCOMPARE(app.script.terminations, 2);
    }

    // With no row at all, CheckVersion inserts one with this build's stamp and a null delimiter.
    // The null reads back as an empty DecimalDelim, and no message is shown.
    void emptyVersionTableGetsTheRow()
    {
        AppFixture app;
        app.db.exec("delete from accounts_dep.ver");
        Form1->CheckVersion();
        const ResultSet rs = app.db.exec("select d, t, coalesce(delim, '') from accounts_dep.ver");
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toInt(), 20230315);
        QCOMPARE(rs.rows[0][1].toInt(), 49512);
        QCOMPARE(rs.rows[0][2].toString(), QString());
        QCOMPARE(DataModule6->DecimalDelim(), QString());
        QVERIFY(app.script.messages.isEmpty());
    }

    // Installations keep the version table with the columns d, t and delim only, without a key:
    // the check reads and writes its row all the same.
    void versionTableWithoutKey()
    {
        AppFixture app;
        app.db.exec("drop table accounts_dep.ver");
        app.db.exec("create table accounts_dep.ver (d integer, t integer, delim varchar(255))");
        app.db.exec("insert into accounts_dep.ver values (20230101, 5, ',')");
        app.script.clear();
        fire(Form1->Timer1);
        QVERIFY(app.script.messages.isEmpty());
        QCOMPARE(app.script.terminations, 0);
        const ResultSet rs = app.db.exec("select d, t, delim from accounts_dep.ver");
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toInt(), 20230315);
        QCOMPARE(rs.rows[0][1].toInt(), 49512);
        QCOMPARE(DataModule6->DecimalDelim(), QString(","));
        // Raising d to 20991231 makes the stored stamp newer, so the next tick refuses this build
        // even in the keyless table.
        app.db.exec("update accounts_dep.ver set d=20991231");
        fire(Form1->Timer1);
        QCOMPARE(app.script.terminations, 1);
        QCOMPARE(app.script.messages.size(), 1);
    }

    void failedCheckIsShownAndRetried()
    {
        AppFixture app;
        app.db.exec("update accounts_dep.ver set d=null, t=null, delim='.'"); // d reads as 0: newer build
        // NOT VALID leaves the existing null row in place but rejects any write of d = 20230315.
        // The database's error text, which names the constraint, is shown and the version query is
        // closed. Once the constraint is dropped, the next tick writes the stamp.
        app.db.exec("alter table accounts_dep.ver add constraint no_writes check (d < 0) not valid");
        app.script.clear();
        fire(Form1->Timer1);
        QCOMPARE(app.script.messages.size(), 1);
        QVERIFY(app.script.messages[0].text.contains("no_writes"));
        QVERIFY(!Form1->ver->active());
        app.db.exec("alter table accounts_dep.ver drop constraint no_writes");
        fire(Form1->Timer1);
        QCOMPARE(versionRow(app.db)[0].toInt(), 20230315);
    }

    // A database whose schema is older than the build needs: the login window says so, nobody gets
    // in, and the build stamp is recorded neither at the start nor by the timer, so the older
    // build's workstations keep working. Once the database is upgraded the next attempt logs in.
    void outdatedSchemaLetsNobodyIn_data()
    {
        QTest::addColumn<QString>("outdate");
        QTest::addColumn<int>("version");
        QTest::newRow("made before the steps were recorded") << "drop table accounts_dep.schema_version" << 0;
        QTest::newRow("an older step") << "delete from accounts_dep.schema_version where version > 1" << 1;
        // Before the roles' step the program's account may not read the record at all.
        QTest::newRow("without the roles' rights") << "revoke select on accounts_dep.schema_version from sys" << -1;
    }
    void outdatedSchemaLetsNobodyIn()
    {
        QFETCH(QString, outdate);
        QFETCH(int, version);
        FreshDatabase db;
        // The stored stamp is older, so any recording of this build would show up as 20230315.
        setVersion(db, 20230101, 0);
        db.exec(outdate);
        UiScript script;
        // Start-up itself still succeeds; only logging in is refused.
        QVERIFY(CreateApplicationWindows(db.programArguments()));
        // The refusal names the schema version found, or "below" the roles version when the record
        // cannot be read (the -1 row), followed by the needed version.
        const QString refusal = QString("База данных устарела (версия схемы %1, нужна %2): обновите её командой "
                                        "scripts/db-upgrade.")
                                    .arg(version < 0 ? QString("ниже %1").arg(schema::kRolesVersion) : QString::number(version))
                                    .arg(schema::kNeededVersion);
        QCOMPARE(script.messageTexts(), QStringList{refusal});
        QCOMPARE(script.messages[0].flags, 16);
        QVERIFY(Form23->LabelSchema->isVisible());
        QCOMPARE(Form23->LabelSchema->text(), refusal);
        QCOMPARE(Form23->windowTitle(), QString("Авторизация (build: 20230315.49512)"));
        // A tick does not record the stamp while the schema is outdated.
        fire(Form1->Timer1);
        QCOMPARE(versionRow(db)[0].toInt(), 20230101);

        // Pressing Return in the code field is a login attempt too. It repeats the refusal and
        // opens no journal.
        Form23->Edit1->setText("5829");
        QTest::keyClick(Form23->Edit1, Qt::Key_Return);
        QCOMPARE(script.messageTexts(), QStringList({refusal, refusal}));
        QVERIFY(script.modalShown.isEmpty());
        QCOMPARE(versionRow(db)[0].toInt(), 20230101);

        // Upgrading recreates the table if it was dropped, grants read access again and records
        // the needed version. The next login re-checks the schema, hides the label, opens the
        // journal and only then stamps the row.
        db.exec("create table if not exists accounts_dep.schema_version (version integer not null, "
                "changed_at timestamptz not null default now())");
        db.exec("grant select on accounts_dep.schema_version to sys");
        db.exec(QString("insert into accounts_dep.schema_version (version) values (%1)").arg(schema::kNeededVersion));
        script.onModal("Form1", [](Form* journal) { journal->close(); });
        Form23->Button1->click();
        QCOMPARE(script.modalShown, QStringList{"Form1"});
        QVERIFY(!Form23->LabelSchema->isVisible());
        QCOMPARE(versionRow(db)[0].toInt(), 20230315);
        // No message beyond the two refusals was added by the successful login.
        QCOMPARE(script.messages.size(), 2);
        DestroyApplicationWindows();
    }

    // The version read through the program's own connection equals the needed one, so the schema
    // is marked current and the label stays hidden.
    void currentSchemaShowsNoRefusal()
    {
        AppFixture app;
        QCOMPARE(schema::versionOf(DataModule6->ADO_DB), schema::kNeededVersion);
        QVERIFY(Form1->FSchemaCurrent);
        QVERIFY(Form23->LabelSchema->isHidden());
    }

    // The real program starts against a database stamped 99991231, so this build is older and must
    // end by itself. The offscreen platform means no display is needed. The 4500 ms lower bound
    // shows the program waited for the 5-second timer rather than quitting at once.
    void olderProgramEndsWithinFiveSecondsWithTheMessageOpen()
    {
        FreshDatabase db;
        setVersion(db, 99991231, 0);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        // mid(1) drops the program-name entry that programArguments carries first.
        program.start(VARNEK_PROGRAM, db.programArguments().mid(1));
        QVERIFY(program.waitForStarted(5000));
        QVERIFY2(program.waitForFinished(20000), "the program did not end by itself");
        // Start-up plus the five seconds of the termination timer, with room for a slow machine.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString("took %1 ms").arg(clock.elapsed())));
        QVERIFY(clock.elapsed() >= 4500);
    }

    // CheckDuplicate runs the statement on Control with the given parameters and reads cnt. A
    // count of 0 returns false silently. A count of 2 (the series 1..2) returns true and shows the
    // given text as an error. Control is left closed with its SQL kept.
    void checkDuplicate()
    {
        AppFixture app;
        app.script.clear();
        QVERIFY(!DataModule6->CheckDuplicate("select 0 as cnt", {}, "Уже есть!"));
        QVERIFY(app.script.messages.isEmpty());
        QVERIFY(DataModule6->CheckDuplicate("select count(*) as cnt from generate_series(1, :n)", {{"n", 2}}, "Уже есть!"));
        QCOMPARE(app.script.messages.size(), 1);
        QCOMPARE(app.script.messages[0].text, QString("Уже есть!"));
        QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
        QCOMPARE(app.script.messages[0].flags, 16);
        QVERIFY(!DataModule6->Control->active());
        QCOMPARE(DataModule6->Control->sql(), QString("select count(*) as cnt from generate_series(1, :n)"));
    }

    // Each shared statement must open against the fixture schema. The four list queries must
    // return rows. Each shift query from SmenaQuery 1 to 4 must carry the full field list and the
    // filter i_id<>7777, which is set but not switched on.
    void sharedStatementsOpenAgainstTheSchema()
    {
        AppFixture app;
        TDataModule6* dm = DataModule6;
        for (Query* q : {dm->Workers, dm->Izdel, dm->Oper, dm->Vid_oper}) {
            q->open();
            QVERIFY(q->recordCount() > 0);
            q->close();
        }
        for (int shift = 1; shift <= 4; ++shift) {
            Query* q = dm->SmenaQuery(shift);
            q->paramByName("DATA").setValue(QDate::currentDate());
            q->open();
            for (const char* f : {"id", "data", "smena", "i_id", "o_id", "w_id", "cena", "fio", "marka", "vid", "nmn",
                                  "naimen", "brak", "kol_vo", "summa", "prize", "color", "time", "ok", "vvod",
                                  "id_doc", "id_doc_item", "f_gds_qty_use", "id_gds_use", "id_cons_use"})
                QVERIFY2(q->fieldIndex(f) >= 0, f);
            QCOMPARE(q->filter(), QString("i_id<>7777"));
            QVERIFY(!q->filtered());
            q->close();
        }
        // The two shift queries differ in their default ok parameter: "ok" for Smena1 and "ta" for
        // Smena2.
        QCOMPARE(dm->Smena1->paramByName("ok").value.toString(), QString("ok"));
        QCOMPARE(dm->Smena2->paramByName("ok").value.toString(), QString("ta"));
        // Each monthly timesheet query is restricted to its own shift.
        QVERIFY(dm->H_Tabel_2->sql().contains("h_tabel.smena=2 and month=:mnth"));
        QVERIFY(dm->H_Tabel_3->sql().contains("h_tabel.smena=3 and month=:mnth"));
        QVERIFY(!dm->H_Tabel_3->sql().contains("h_tabel.smena=1"));
        for (Query* q : {dm->H_Tabel_1, dm->H_Tabel_2, dm->H_Tabel_3}) {
            q->paramByName("mnth").setValue(5);
            q->paramByName("yea").setValue(2024);
            q->paramByName("date1").setValue(QDate(2024, 5, 1));
            q->paramByName("date2").setValue(QDate(2024, 6, 1));
            q->open();
            for (const char* f : {"fio", "summ", "average_price", "cena_all", "w_id", "month", "year", "smena", "d1", "d31"})
                QVERIFY2(q->fieldIndex(f) >= 0, f);
            q->close();
        }
        // Deleting id -1 affects no rows, which shows the statement runs without changing data.
        dm->Oper_del->paramByName("id").setValue(-1);
        QCOMPARE(dm->Oper_del->execute(), 0LL);
        QCOMPARE(dm->Oper_ins->paramByName("cena_new").value.toString(), QString("0"));
    }

    // The operation list counts only operations with norm rows and an item that has a class, and
    // ids below 7777 are used. The count rises by one with the insert and falls back once the
    // operation's norm rows are deleted.
    void operationsWithoutNormsOrGroupAreNotOffered()
    {
        AppFixture app;
        Query* oper = DataModule6->Oper;
        oper->open();
        const int before = oper->recordCount();
        oper->close();
        const int item = app.db.scalar("select min(id) from cmn_gds_and_srv.gds_and_srv where id_class_item is not null and id < 7777").toInt();
        const int kind = app.db.scalar("select min(id) from accounts_dep.vid_oper where id < 7777").toInt();
        const int op = app.db.scalar(QString("insert into accounts_dep.oper(vid, naimen, i_id, cena_new) values(%1, 1, %2, 0) returning id").arg(kind).arg(item)).toInt();
        oper->open();
        QCOMPARE(oper->recordCount(), before + 1); // its first norm row comes with it
        oper->close();
        app.db.exec(QString("delete from accounts_dep.norm where o_id=%1").arg(op));
        oper->open();
        QCOMPARE(oper->recordCount(), before);
        oper->close();
    }

    // Five shift-2 records are stored for one day. Smena2 with ok set to "ta" returns 3 of them,
    // hiding the 'ta' and null rows. The summa of 13.5 matches cena 1.5 times kol_vo 10 less brak
    // 1.
    void journalQueriesHideTaAndNull()
    {
        AppFixture app;
        const int worker = app.db.scalar("select min(id) from accounts_dep.person").toInt();
        const int op = app.db.scalar("select min(id) from accounts_dep.oper where id < 7777").toInt();
        const int item = app.db.scalar(QString("select i_id from accounts_dep.oper where id=%1").arg(op)).toInt();
        const QDate day(2031, 1, 7);
        // Each value is already an SQL literal (null unquoted) and is spliced into the insert as
        // is.
        for (const QString ok : {"'ok'", "'no'", "'да'", "'ta'", "null"}) {
            app.db.exec(QString("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
                                "values(%1, %2, %3, 1.5, 10, 1, '07.01.2031', 2, 0, 8, '07.01.2031', %4)")
                            .arg(worker).arg(item).arg(op).arg(ok));
        }
        Query* q = DataModule6->Smena2;
        q->paramByName("data").setValue(day);
        q->paramByName("ok").setValue(QString("ta"));
        q->open();
        QCOMPARE(q->recordCount(), 3);
        QCOMPARE(q->fieldByName("summa").asFloat(), 13.5);
        q->close();
    }
};

VARNEK_TEST_MAIN(TestStartup)
#include "test_startup.moc"
