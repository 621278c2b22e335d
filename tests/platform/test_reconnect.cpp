// Lost connections, on a cluster of this test program's own (its server is stopped, killed and
// started again, which the other test programs' shared cluster must never be): a broken session is
// reported once and renewed on the next statement with the same settings; a transaction is never
// carried over to a new session; the running program's windows keep working after a server restart
// with one message; a server killed in the middle of a record save, an item delete or a month
// rebuild leaves records and hours grid as they were; and the password taken from the environment or the password file.
#include "AppFixture.h"
#include "DbState.h"
#include "OwnCluster.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/DbMessages.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/Widgets.h"
#include "reference/Unit3.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit30.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

const QDate kSunday(2024, 5, 5); // shift 1: records 1 (Иванов, 8 h), 2 and 3 (Петрова, 4 h each)

const QString kNoConnection = QStringLiteral("Нет связи с сервером базы данных.");

int count(const QStringList& texts, const QString& start)
{
    int n = 0;
    for (const QString& t : texts) n += t.startsWith(start) ? 1 : 0;
    return n;
}

// An action that a server kill can meet half-way: it opens its windows and calls `attempts` with
// the press that runs the action once; `done` checks what the finished action left.
struct KillableAction {
    std::function<void(AppFixture&, const std::function<void(const std::function<void()>& press)>& attempts)> open;
    std::function<void(FreshDatabase&)> done;
};

QMap<QString, KillableAction> killableActions()
{
    QMap<QString, KillableAction> actions;
    // The record editor's "Запись" on record 1, its hours changed from 8 to 6: the record and its
    // day's cell in one transaction.
    actions.insert("record save", {[](AppFixture& app, const auto& attempts) {
                                       app.inJournal([&] {
                                           QVERIFY(Form1->FCurQuery->locate("id", 1));
                                           app.script.onModal("Form11", [&](Form* editor) {
                                               Form11->Edit6->selectAll();
                                               ui::typeText(Form11->Edit6, "6");
                                               attempts([] { Form11->Button1->click(); });
                                               if (editor->isVisible()) editor->reject();
                                           });
                                           Form1->Button2->click();
                                       });
                                   },
                                   [](FreshDatabase& db) {
                                       QCOMPARE(execAgain(db, "select time from accounts_dep.smena where id=1").rows[0][0].toInt(), 6);
                                   }});
    // The items list's "Удалить" on item 2 with its prices and shift records: the records, the
    // hours of their days, the operations and the item in one transaction.
    actions.insert("item delete", {[](AppFixture& app, const auto& attempts) {
                                       app.script.onModal("Form3", [&](Form* list) {
                                           attempts([&] {
                                               QVERIFY(DataModule6->Izdel->locate("id", 2));
                                               app.script.answer(ui::IDYES);
                                               app.script.answer(ui::IDYES);
                                               Form3->Button3->click();
                                           });
                                           list->reject();
                                       });
                                       Form1->N3Click();
                                   },
                                   [](FreshDatabase& db) {
                                       QCOMPARE(execAgain(db, "select count(*) from cmn_gds_and_srv.gds_and_srv where id=2").rows[0][0].toInt(), 0);
                                       QCOMPARE(execAgain(db, "select count(*) from accounts_dep.smena where i_id=2").rows[0][0].toInt(), 0);
                                   }});
    // The hours sheet's "Перестроить" of May 2024: the month's shift rows of the hours grid rebuilt
    // from the records in one transaction.
    actions.insert("month rebuild", {[](AppFixture& app, const auto& attempts) {
                                         app.script.onModal("Form19", [&](Form* sheet) {
                                             attempts([&app] {
                                                 app.script.answer(ui::IDYES); // "Перестроить табель по сменам ...?"
                                                 Form19->Button1->click();
                                             });
                                             sheet->reject();
                                         });
                                         Form1->N13Click();
                                     },
                                     [](FreshDatabase&) {}});
    return actions;
}

} // namespace

class TestReconnect : public QObject {
    Q_OBJECT

    std::unique_ptr<OwnCluster> cluster;

private slots:
    void initTestCase() { cluster = std::make_unique<OwnCluster>(); }
    void cleanupTestCase() { cluster.reset(); }
    void init() { appclock::setToday(kSunday); }
    void cleanup()
    {
        appclock::setToday(QDate());
        cluster->start(); // a failed case may have left it stopped
    }

    // The statement that meets a broken session reports it; the next one runs on a new session with
    // the session settings; while the server is away each statement tries again and reports.
    void brokenSessionRenewedOnNextStatement()
    {
        FreshDatabase db;
        Connection c;
        c.setConnectionString(testdb::connectionString(db.name()));
        c.open();
        c.setRole(databaseRole(Role::Storekeeper));
        const int pid = c.exec("select pg_backend_pid()").rows[0][0].toInt();
        db.exec(QString("select pg_terminate_backend(%1)").arg(pid));
        try {
            c.exec("select 1");
            QFAIL("a statement on a terminated session succeeded");
        } catch (const DbError& e) {
            QVERIFY(e.connectionLost());
            QCOMPARE(e.sqlState(), QString("08006"));
            QVERIFY2(!e.message().isEmpty(), "the server's text is kept as detail");
        }
        QVERIFY(c.connected());
        QVERIFY(c.exec("select pg_backend_pid()").rows[0][0].toInt() != pid);
        QCOMPARE(c.exec("show DateStyle").rows[0][0].toString(), QString("ISO, DMY"));
        QCOMPARE(c.exec("show standard_conforming_strings").rows[0][0].toString(), QString("on"));
        // The new session works with the role's rights again, not the account's own.
        QCOMPARE(c.exec("select current_user").rows[0][0].toString(), QString("varnek_storekeeper"));
        QCOMPARE(c.exec("select to_date('03.04.2024', 'DD.MM.YYYY') = '03.04.2024'::date").rows[0][0].toBool(), true);

        cluster->stop();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            try {
                c.exec("select 1");
                QFAIL("a statement ran with the server stopped");
            } catch (const DbError& e) {
                QVERIFY(e.connectionLost());
                QCOMPARE(dbErrorShown(e).section('\n', 0, 0).left(kNoConnection.size()), kNoConnection);
            }
        }
        cluster->start();
        QCOMPARE(c.exec("select 2").rows[0][0].toInt(), 2);
    }

    // A statement of a transaction whose session broke is reported and never run on a new session,
    // however often it is tried; the server has rolled the transaction back; after the unit ends,
    // statements run again.
    void transactionNotCarriedOver()
    {
        FreshDatabase db;
        Connection c;
        c.setConnectionString(testdb::connectionString(db.name()));
        c.open();
        c.setRole(databaseRole(Role::Administrator));
        {
            Transaction unit(&c);
            c.exec("update accounts_dep.smena set time=1 where id=1");
            {
                Transaction inner(&c);
                c.exec("update accounts_dep.smena set time=2 where id=2");
                const int pid = c.exec("select pg_backend_pid()").rows[0][0].toInt();
                db.exec(QString("select pg_terminate_backend(%1)").arg(pid));
                for (int attempt = 1; attempt <= 2; ++attempt) {
                    try {
                        c.exec("update accounts_dep.smena set time=3 where id=3");
                        QFAIL("a statement of a broken transaction ran");
                    } catch (const DbError& e) {
                        QVERIFY(e.connectionLost());
                    }
                }
                QVERIFY_THROWS_EXCEPTION(DbError, inner.commit());
            }
            QVERIFY_THROWS_EXCEPTION(DbError, c.exec("select 1"));
            QVERIFY(c.inTransaction());
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.exec("select string_agg(time::text, ' ' order by id) from accounts_dep.smena where id<=3").rows[0][0].toString(),
                 QString("8 4 4"));
        // A new unit on the new session works as ever, savepoints included.
        Transaction unit(&c);
        c.exec("update accounts_dep.smena set time=5 where id=1");
        {
            Transaction inner(&c);
            c.exec("update accounts_dep.smena set time=6 where id=2");
        }
        unit.commit();
        QCOMPARE(db.scalar("select string_agg(time::text, ' ' order by id) from accounts_dep.smena where id<=3").toString(),
                 QString("5 4 4"));
    }

    // The server stopped and started under the running program: the version check stays quiet, the
    // journal's refresh that meets the break says so once, and afterwards the journal, the record
    // editor and a month sheet work without a restart of the program.
    void programKeepsWorkingAfterServerRestart()
    {
        AppFixture app;
        QVERIFY(app.started);
        app.inJournal([&] {
            QCOMPARE(Form1->FCurQuery->recordCount(), 3);
            cluster->stop();
            Form1->Timer1Timer();
            QVERIFY(app.script.messages.isEmpty());
            Form1->Button8->click();
            QCOMPARE(app.script.messages.size(), 1);
            Form1->Timer1Timer();
            cluster->start();
            Form1->Timer1Timer();
            QCOMPARE(app.script.messages.size(), 1);

            Form1->Button8->click();
            QCOMPARE(Form1->FCurQuery->recordCount(), 3);
            QVERIFY(Form1->FCurQuery->locate("id", 1));
            app.script.onModal("Form11", [](Form*) {
                Form11->Edit6->selectAll();
                ui::typeText(Form11->Edit6, "7");
                Form11->Button1->click();
            });
            Form1->Button2->click();

            app.script.onModal("Form30", [](Form* sheet) {
                Form30->ComboBox1->setCurrentIndex(5);
                emit Form30->ComboBox1->activated(5);
                QCOMPARE(Form30->H_Tabel->recordCount(), 0);
                Form30->ComboBox1->setCurrentIndex(4);
                emit Form30->ComboBox1->activated(4);
                QVERIFY(Form30->H_Tabel->recordCount() > 0);
                sheet->reject();
            });
            Form1->N23Click();
        });
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join('\n')));
        const QStringList texts = app.script.messageTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(kNoConnection) && texts[0].contains("\n\nСообщение сервера: "), qPrintable(texts[0]));
        QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
        QCOMPARE(execAgain(app.db, "select time from accounts_dep.smena where id=1").rows[0][0].toInt(), 7);
        QCOMPARE(hoursGridDifferences(app.db), QStringList());
    }

    // The server killed before each statement of the action in turn, from its BEGIN to its COMMIT:
    // the action says "no connection" once, and after the restart records and hours grid are as they
    // were; pressed again, the action completes and leaves them consistent.
    void killedMidAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("record save") << "record save";
        QTest::newRow("item delete") << "item delete";
        QTest::newRow("month rebuild") << "month rebuild";
    }
    void killedMidAction()
    {
        QFETCH(QString, action);
        const KillableAction a = killableActions().value(action);
        AppFixture app;
        QVERIFY(app.started);
        QCOMPARE(hoursGridDifferences(app.db), QStringList());
        const QStringList before = tablesState(app.db);
        int killAt = 0;
        int seen = -1;
        bool killed = false;
        DataModule6->ADO_DB->setStatementHook([&](const QString& sql) {
            // Counted from the unit's BEGIN to its COMMIT; what follows the commit is not the unit.
            if (sql == QLatin1String("BEGIN") && seen == -1) seen = 0;
            if (seen >= 0 && ++seen == killAt) {
                killed = true;
                cluster->kill();
            }
            if (sql == QLatin1String("COMMIT")) seen = -2;
        });
        a.open(app, [&](const std::function<void()>& press) {
            for (killAt = 1;; ++killAt) {
                seen = -1;
                killed = false;
                const int shown = app.script.messages.size();
                press();
                const QStringList texts = app.script.messageTexts().mid(shown);
                if (!killed) {
                    QVERIFY2(count(texts, kNoConnection) == 0, qPrintable(texts.join(" / ")));
                    break;
                }
                QVERIFY2(count(texts, kNoConnection) == 1, qPrintable(QString("killed at statement %1: %2").arg(killAt).arg(texts.join(" / "))));
                cluster->start();
                QCOMPARE(tablesState(app.db), before);
                QCOMPARE(hoursGridDifferences(app.db), QStringList());
            }
        });
        DataModule6->ADO_DB->setStatementHook({});
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join('\n')));
        QVERIFY2(killAt > 3, "the action ran as one unit of several statements");
        a.done(app.db);
        QCOMPARE(hoursGridDifferences(app.db), QStringList());
    }

    // The password of a connection: the environment over the password file over the built-in one.
    void passwordPrecedence_data()
    {
        QTest::addColumn<QString>("varnekEnv");
        QTest::addColumn<QString>("pgEnv");
        QTest::addColumn<QString>("fileLines");
        QTest::addColumn<QString>("chosen");
        const QString host = "/srv/sock";
        QTest::newRow("built-in") << "" << "" << "" << "builtin";
        QTest::newRow("file entry") << "" << "" << "other:5432:db1:u1:wrong\n/srv/sock:5432:db1:u1:fromfile" << "fromfile";
        QTest::newRow("file wildcards and escapes") << "" << "" << "# comment\n*:*:*:u1:a\\:b\\\\c" << "a:b\\c";
        QTest::newRow("file without entry") << "" << "" << "*:*:*:u2:x" << "builtin";
        QTest::newRow("PGPASSWORD over file") << "" << "pg" << "*:*:*:*:fromfile" << "pg";
        QTest::newRow("VARNEK_DB_PASSWORD over all") << "varnek" << "pg" << "*:*:*:*:fromfile" << "varnek";
    }
    void passwordPrecedence()
    {
        QFETCH(QString, varnekEnv);
        QFETCH(QString, pgEnv);
        QFETCH(QString, fileLines);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        const QString file = dir.filePath("pgpass");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fileLines.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EnvironmentVariables env({{"VARNEK_DB_PASSWORD", varnekEnv}, {"PGPASSWORD", pgEnv}, {"PGPASSFILE", file}});
        const QMap<QString, QString> kw{{"host", "/srv/sock"}, {"port", "5432"}, {"dbname", "db1"}, {"user", "u1"},
                                        {"password", "builtin"}};
        QCOMPARE(Connection::chosenPassword(kw), chosen);
        // A file that others may read is not used, as libpq has it.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        if (varnekEnv.isEmpty() && pgEnv.isEmpty()) QCOMPARE(Connection::chosenPassword(kw), QString("builtin"));
    }

    // A server whose password is not the built-in one: the program connects with the password in the
    // environment or in the password file, and not without.
    void passwordOutsideTheProgram()
    {
        FreshDatabase db;
        db.exec("drop role if exists t_other_pw");
        db.exec("create role t_other_pw login password 'новый:пароль'");
        const QString cs = TDataModule6::ConnectionString(db.name(), cluster->socketDir()).replace("UID=sys", "UID=t_other_pw");
        QTemporaryDir dir;
        const QString file = dir.filePath("pgpass");
        auto connects = [&cs] {
            Connection c;
            c.setConnectionString(cs);
            try {
                c.open();
                return c.exec("select current_user").rows[0][0].toString() == "t_other_pw";
            } catch (const DbError&) {
                return false;
            }
        };
        {
            EnvironmentVariables env({{"VARNEK_DB_PASSWORD", ""}, {"PGPASSWORD", ""}, {"PGPASSFILE", file}});
            QVERIFY(!connects());
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("%1:5432:%2:t_other_pw:новый\\:пароль\n").arg(cluster->socketDir(), db.name()).toUtf8());
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QVERIFY(connects());
        }
        {
            EnvironmentVariables env({{"VARNEK_DB_PASSWORD", "новый:пароль"}, {"PGPASSWORD", "wrong"}, {"PGPASSFILE", ""}});
            QVERIFY(connects());
        }
        db.exec("drop role t_other_pw");
    }

private:
    static QString dbErrorShown(const DbError& e) { return dbmessages::describe(e); }

    // Sets environment variables (an empty value removes one) and puts the old values back.
    class EnvironmentVariables {
    public:
        explicit EnvironmentVariables(const QList<QPair<QByteArray, QString>>& values)
        {
            for (const auto& [name, value] : values) {
                saved_.append({name, qEnvironmentVariableIsSet(name.constData()), qgetenv(name.constData())});
                if (value.isEmpty())
                    qunsetenv(name.constData());
                else
                    qputenv(name.constData(), value.toUtf8());
            }
        }
        ~EnvironmentVariables()
        {
            for (const auto& s : saved_) {
                if (s.set)
                    qputenv(s.name.constData(), s.value);
                else
                    qunsetenv(s.name.constData());
            }
        }

    private:
        struct Saved {
            QByteArray name;
            bool set;
            QByteArray value;
        };
        QList<Saved> saved_;
    };
};

VARNEK_TEST_MAIN(TestReconnect)
#include "test_reconnect.moc"
