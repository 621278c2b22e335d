// Named users: the users window adds a user, changes a name, role or code and switches a user off,
// with the database's refusals shown; the login window and the command line know the users by their
// codes; the journal names who is logged in; the session carries the user, after a lost connection
// too.
#include "AppFixture.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "reference/Unit34.h"
#include "reference/Unit35.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>

namespace {

struct Entry {
    QString name, role, code, again;
    bool off = false;
};

// Fills the user editor as a user types.
void fill(const Entry& e)
{
    Form35->Edit1->setText(e.name);
    if (!e.role.isEmpty()) Form35->ComboBox1->setCurrentIndex(Form35->ComboBox1->findText(e.role));
    Form35->Edit2->setText(e.code);
    Form35->Edit3->setText(e.again);
    Form35->CheckBox1->setChecked(e.off);
}

// In the users window (opened from the journal's menu): the current user is the one named, or a new
// one for an empty name; the editor is filled and saved, and left open (cancelled) when it refused.
void edit(AppFixture& app, const QString& who, const Entry& entry)
{
    app.script.onModal("Form34", [&](Form* list) {
        QVERIFY(Form34->Users->active());
        app.script.onModal("Form35", [&](Form* editor) {
            fill(entry);
            Form35->Button1->click();
            if (editor->isVisible()) editor->reject();
        });
        if (who.isEmpty()) {
            Form34->Button1->click();
        } else {
            QVERIFY(Form34->Users->locate("name", who));
            Form34->Button2->click();
        }
        list->reject();
    });
    Form1->N26->trigger();
}

// Logs in with the code: what the journal's status line said.
QString logIn(AppFixture& app, const QString& code)
{
    QString said;
    app.script.onModal("Form1", [&](Form* journal) {
        said = Form1->Label1->text();
        journal->close();
    });
    app.script.clear();
    Form23->Edit1->setText(code);
    Form23->Button1->click();
    return said;
}

// Tries to log in with a code that is refused: the refusal's text (no journal is shown).
QString refusedLogIn(AppFixture& app, const QString& code)
{
    app.script.clear();
    Form23->Edit1->setText(code);
    Form23->Button1->click();
    return app.script.modalShown.isEmpty() ? app.script.messageTexts().join("; ") : QString("journal shown");
}

QString usersTable(FreshDatabase& db)
{
    return db.scalar("select string_agg(name || ':' || role || ':' || active, ' ' order by id) from accounts_dep.app_user").toString();
}

} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    // A user added in the window logs in with its code and its role; its code changed, the old code
    // is refused; switched off, it cannot log in; the journal names who is logged in.
    void addChangeSwitchOff()
    {
        AppFixture app;
        app.inJournal([&] {
            QCOMPARE(Form1->Label1->text(), QString("Пользователь: Администратор 2 (Администратор)"));
            edit(app, "", {"Сидоров П. П.", "Мастер смены", "sid-1", "sid-1"});
            // The list names the role as the windows do.
            app.script.onModal("Form34", [&](Form* list) {
                QVERIFY(Form34->Users->locate("name", "Сидоров П. П."));
                QCOMPARE(Form34->Users->fieldByName("role_title").asString(), QString("Мастер смены"));
                list->reject();
            });
            Form1->N26->trigger();
        });
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        QCOMPARE(logIn(app, " sid-1 "), QString("Пользователь: Сидоров П. П. (Мастер смены)"));
        QVERIFY(!Form1->Button2->isEnabled()); // a shift leader's rights
        QVERIFY(Form1->Button1->isEnabled());

        app.inJournal([&] { edit(app, "Сидоров П. П.", {"Сидоров Пётр", "Кладовщик", "sid-2", "sid-2"}); });
        QCOMPARE(refusedLogIn(app, "sid-1"), QString("Введены неверные данные."));
        QCOMPARE(logIn(app, "sid-2"), QString("Пользователь: Сидоров Пётр (Кладовщик)"));

        // An empty code keeps the code; "Отключить" asks first.
        app.inJournal([&] {
            edit(app, "Сидоров Пётр", {"Сидоров Пётр Петрович", "Кладовщик", "", ""});
            app.script.onModal("Form34", [&](Form* list) {
                QVERIFY(Form34->Users->locate("name", "Сидоров Пётр Петрович"));
                app.script.answer(ui::IDNO);
                Form34->Button3->click();
                QCOMPARE(Form34->Users->fieldByName("s_off").asString(), QString());
                app.script.answer(ui::IDYES);
                Form34->Button3->click();
                QCOMPARE(Form34->Users->fieldByName("name").asString(), QString("Сидоров Пётр Петрович"));
                QCOMPARE(Form34->Users->fieldByName("s_off").asString(), QString("V"));
                list->reject();
            });
            Form1->N26->trigger();
        });
        QCOMPARE(app.script.messages.value(0).text, QString("Отключить пользователя Сидоров Пётр Петрович? Он больше не сможет войти в программу."));
        QCOMPARE(refusedLogIn(app, "sid-2"), QString("Введены неверные данные."));
        QCOMPARE(app.db.scalar("select name || ':' || role || ':' || active from accounts_dep.app_user where id=6").toString(),
                 QString("Сидоров Пётр Петрович:storekeeper:false"));
        // The code is kept only as a salted hash; the history names the user's changes, the code hidden.
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.app_user where code_hash like '%sid%' or code_salt like '%sid%'").toInt(), 0);
        QCOMPARE(app.db.scalar("select string_agg(coalesce(changes->>'code_hash', '-'), ' ' order by id) from accounts_dep.history "
                               "where table_name='accounts_dep.app_user' and record_id='6'").toString(),
                 QString("[\"***\", \"***\"] [\"***\", \"***\"] - -"));
    }

    // The window's and the database's refusals, each shown, nothing saved.
    void refusals_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QString>("message");
        QTest::newRow("a code another user has") << "" << "Второй кладовщик" << "Кладовщик" << "kordo" << "kordo" << false
                                                 << "Этот код входа уже есть у другого пользователя: задайте другой.";
        QTest::newRow("the codes differ") << "" << "Новый" << "Плановик" << "abc" << "abd" << false
                                          << "Коды входа не совпадают: введите код ещё раз в оба поля.";
        QTest::newRow("a new user without a code") << "" << "Новый" << "Плановик" << "  " << "  " << false
                                                   << "Задайте код входа: он нужен новому пользователю и пользователю, которого включают снова.";
        QTest::newRow("no name") << "" << "   " << "Плановик" << "xyz" << "xyz" << false << "Не задано имя пользователя.";
        QTest::newRow("the last administrator switched off") << "Администратор 2" << "Администратор 2" << "Администратор" << ""
                                                              << "" << true
                                                              << "Нельзя отключить последнего администратора или снять с него роль.";
        QTest::newRow("the last administrator made a planner") << "Администратор 2" << "Администратор 2" << "Плановик" << "" << ""
                                                                << false
                                                                << "Нельзя отключить последнего администратора или снять с него роль.";
        QTest::newRow("a quote and a percent sign are a name") << "" << "O'Нил 100%" << "Плановик" << "o'n%" << "o'n%" << false << "";
    }
    void refusals()
    {
        QFETCH(QString, who);
        QFETCH(QString, name);
        QFETCH(QString, role);
        QFETCH(QString, code);
        QFETCH(QString, again);
        QFETCH(bool, off);
        QFETCH(QString, message);
        AppFixture app;
        app.db.exec("update accounts_dep.app_user set active=false where id=1"); // one administrator left
        const QString before = usersTable(app.db);
        app.inJournal([&] { edit(app, who, {name, role, code, again, off}); });
        if (message.isEmpty()) {
            QVERIFY(app.script.messages.isEmpty());
            QCOMPARE(logIn(app, code), QString("Пользователь: %1 (%2)").arg(name, role));
            return;
        }
        QCOMPARE(app.script.messageTexts(), QStringList{message});
        QCOMPARE(app.script.messages[0].caption, QString("Ошибка"));
        QCOMPARE(app.script.messages[0].flags, 16);
        QCOMPARE(usersTable(app.db), before);
    }

    // The session carries the user and the workstation; a session opened after the connection broke
    // carries them again, so that the history names the user of every change.
    void sessionCarriesTheUserAfterAReconnect()
    {
        appclock::setToday(QDate(2024, 5, 6));
        AppFixture app;
        app.inJournal([&] {
            QCOMPARE(DataModule6->Scalar("select current_setting('varnek.user_name') || '|' || current_setting('varnek.user_id') "
                                         "|| '|' || current_setting('varnek.host')").toString(),
                     QString("Кладовщик|5|%1").arg(QSysInfo::machineHostName()));
            app.db.exec("select pg_terminate_backend(pid) from pg_stat_activity "
                        "where datname=current_database() and pid<>pg_backend_pid()");
            // The first statement finds the session gone (the user is told); the next runs on a new one.
            Form1->Button8->click();
            Form1->Button8->click();
            QVERIFY(Form1->FCurQuery->locate("id", 5));
            Form1->DBGrid2DblClick(); // the storekeeper accepts record 5
        }, "kordo");
        appclock::setToday(QDate());
        QCOMPARE(app.script.messages.size(), 1);
        QVERIFY2(app.script.messages[0].text.startsWith("Нет связи с сервером базы данных. Действие не выполнено"),
                 qPrintable(app.script.messages[0].text));
        QCOMPARE(app.db.scalar("select user_id || '|' || user_name || '|' || host || '|' || (changes->>'ok') from accounts_dep.history "
                               "where table_name='accounts_dep.smena' and action='update'").toString(),
                 QString("5|Кладовщик|%1|[\"no\", \"ok\"]").arg(QSysInfo::machineHostName()));
    }

    // The command line knows the users of the database by their codes, and works as the user.
    void commandLineLogsInAUser()
    {
        FreshDatabase db;
        db.exec("select accounts_dep.user_save(null, 'Бухгалтер', 'administrator', 'buh 7', true)");
        db.exec("select accounts_dep.user_save(3, 'Плановик', 'planner', null, false)");
        auto run = [&db](const QString& code) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove("QT_QPA_PLATFORM");
            program.setProcessEnvironment(env);
            program.start(VARNEK_PROGRAM, db.programArguments().mid(1)
                                              + QStringList{"--login", code, "--close-month", "--month", "4", "--year", "2024"});
            program.waitForFinished(60000);
            return QString::number(program.exitCode()) + " " + QString::fromUtf8(program.readAllStandardOutput()).trimmed()
                   + QString::fromUtf8(program.readAllStandardError()).trimmed();
        };
        QCOMPARE(run("planer"), QString("3 Введены неверные данные.")); // switched off
        QCOMPARE(run("buh 7"), QString("0 Месяц Апрель 2024 закрыт."));
        QCOMPARE(db.scalar("select changed_by from accounts_dep.month_state").toString(), QString("Бухгалтер"));
        QCOMPARE(db.scalar("select user_name || '|' || (changes->>'closed') from accounts_dep.history "
                           "where table_name='accounts_dep.month_state'").toString(),
                 QString("Бухгалтер|[null, true]"));
    }
};

VARNEK_TEST_MAIN(TestUsers)
#include "test_users.moc"
