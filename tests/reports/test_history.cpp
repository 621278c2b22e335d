// The history of changes as the program shows it: the rows the database keeps for what the windows,
// the command line and plain SQL change (an insert, a change of only the changed fields, a delete,
// each with its user), the journal's "История" with names in place of numbers, and the change log
// with its filters, its export and the command line's export.
#include "AppFixture.h"
#include "ExportFolder.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reports/ChangeLog.h"
#include "reports/Unit36.h"
#include "reports/Unit37.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

const QDate kSunday(2024, 5, 5);

// The shown lines of a grid, cells joined by "|".
QStringList shownLines(DataGrid* grid, const QList<int>& columns)
{
    QStringList out;
    for (int r = 1; r <= grid->dataset()->recordCount(); ++r) {
        QStringList cells;
        for (int c : columns) cells << grid->cellText(r, c);
        out << cells.join('|');
    }
    return out;
}

// The rows of a workbook written by the program, cells joined by "|".
QStringList workbookRows(const QString& path)
{
    QStringList out;
    for (const QJsonValue& row : readXlsxBack(path).value("rows").toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray()) cells << cell.toArray().at(0).toVariant().toString();
        out << cells.join('|');
    }
    return out;
}

// The editor opened by "Изменить" on the record: the quantity typed, then "Запись".
void changeQuantity(AppFixture& app, int id, const QString& quantity)
{
    QVERIFY(Form1->FCurQuery->locate("id", id));
    app.script.onModal("Form11", [quantity](Form*) {
        Form11->Edit3->setText(quantity);
        Form11->Button1->click();
    });
    Form1->Button2->click();
}

QString historyOf(FreshDatabase& db, const QString& table, int id)
{
    return db.scalar(QString("select string_agg(action || ':' || coalesce(user_name, db_user) || ':' || "
                             "(select string_agg(k, ',' order by k collate \"C\") from jsonb_object_keys(changes) k), ' / ' order by id) "
                             "from accounts_dep.history where table_name='%1' and record_id='%2'")
                         .arg(table)
                         .arg(id))
        .toString();
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
    ExportFolder exportDir_;

private slots:
    void init()
    {
        exportDir_.start();
        appclock::setToday(kSunday);
    }
    void cleanup()
    {
        appclock::setToday(QDate());
        exportDir_.finish();
    }

    // A record changed through the editor: "История" shows how it was entered (by the database's user,
    // with names for the worker, item and operation) and the change of only the quantity by the user.
    void recordHistoryWithNames()
    {
        AppFixture app;
        QStringList lines;
        QString what;
        app.inJournal([&] {
            changeQuantity(app, 1, "11");
            QVERIFY(Form1->FCurQuery->locate("id", 1));
            app.script.onModal("Form36", [&](Form* window) {
                what = Form36->Label1->text();
                QCOMPARE(Form36->History->recNo(), Form36->History->recordCount()); // the newest change in view
                lines = shownLines(Form36->DBGrid1, {1, 2, 3, 4, 5});
                window->reject();
            });
            Form1->Button9->click();
        });
        QVERIFY2(app.script.messages.isEmpty(), qPrintable(app.script.messageTexts().join("; ")));
        QCOMPARE(what, QString("Запись № 1: Иванов Иван Иванович, 05.05.2024, СТ-100"));
        QCOMPARE(lines, (QStringList{"postgres|Добавлена|№ записи||1",
                                     "postgres|Добавлена|Дата||05.05.2024",
                                     "postgres|Добавлена|Смена||1",
                                     "postgres|Добавлена|Рабочий||Иванов Иван Иванович",
                                     "postgres|Добавлена|Изделие||СТ-100",
                                     "postgres|Добавлена|Операция||СТ-100; РЕЗКА",
                                     "postgres|Добавлена|Цвет||0",
                                     "postgres|Добавлена|Часы||8",
                                     "postgres|Добавлена|Кол-во||10",
                                     "postgres|Добавлена|Брак||0",
                                     "postgres|Добавлена|Цена||20",
                                     "postgres|Добавлена|Принята||ok",
                                     "postgres|Добавлена|Введена||05.05.2024 00:00:00",
                                     "Администратор 2|Изменена|Кол-во|10|11"}));
    }

    // The lines of one kind and record only, with a role and a number as the windows write them.
    void oneRecordsLinesWithTitles()
    {
        AppFixture app;
        FormatSettings::current().decimalSeparator = ',';
        const QString id = app.db.scalar("select min(id)::text from accounts_dep.app_user where role = 'administrator'").toString();
        app.db.exec("update accounts_dep.app_user set role = 'storekeeper' where id = " + id);
        app.db.exec("update accounts_dep.smena set cena = 20.5 where id = 1");
        auto lines = [&](const QString& table, const QString& record, const QString& field) {
            changelog::Filter filter;
            filter.table = table;
            filter.recordId = record;
            Query q(&app.db.connection());
            changelog::prepare(q, filter);
            q.open();
            QStringList out;
            for (q.first(); !q.eof(); q.next())
                if (q.fieldByName("field").asString() == field)
                    out << q.fieldByName("kind").asString() + "|" + q.fieldByName("was").asString() + "|" + q.fieldByName("now").asString();
            return out;
        };
        QCOMPARE(lines("accounts_dep.app_user", id, "Роль"), QStringList{"Пользователь|Администратор|Кладовщик"});
        QCOMPARE(lines("accounts_dep.smena", "1", "Цена"), (QStringList{"Запись табеля||20", "Запись табеля|20|20,5"}));
    }

    // One history row per change, with who made it: the journal's add, change (only the changed field;
    // a save that changes nothing leaves no row) and delete, and plain SQL (no user: the database's user).
    void oneRowPerChange()
    {
        AppFixture app;
        app.inJournal([&] {
            app.script.onModal("Form11", [&app](Form*) {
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
                Form11->Edit3->setText("4");
                Form11->Edit6->setText("8");
                Form11->Button1->click();
            });
            Form1->Button1->click();
            changeQuantity(app, 10, "6");
            changeQuantity(app, 10, "6"); // saved again unchanged: no history row
            QVERIFY(Form1->FCurQuery->locate("id", 10));
            app.script.answer(ui::IDYES);
            Form1->Button3->click();
        });
        QCOMPARE(app.script.messageTexts(), QStringList{"Удалить позицию из списка?"});
        const QString all = "brak,cena,color,data,f_gds_qty_use,i_id,id,id_cons_use,id_doc,id_doc_item,id_gds_use,kol_vo,o_id,ok,"
                            "prize,smena,time,vvod,w_id";
        QCOMPARE(historyOf(app.db, "accounts_dep.smena", 10),
                 QString("insert:Администратор 2:%1 / update:Администратор 2:kol_vo / delete:Администратор 2:%1").arg(all));
        QCOMPARE(app.db.scalar("select changes::text from accounts_dep.history where action='update' and record_id='10'").toString(),
                 QString("{\"kol_vo\": [4, 6]}"));

        app.db.exec("update accounts_dep.fatigue set cnt=5 where id=1");
        QCOMPARE(historyOf(app.db, "accounts_dep.fatigue", 1), QString("insert:postgres:cnt,d_date,i_holiday,i_mnth,i_night,i_smena,i_year,id,id_nom,id_o,id_p,price "
                                                                       "/ update:postgres:cnt"));
    }

    // "Журнал изменений": the period's changes, narrowed to a user or a kind of record; its export
    // holds the lines shown, and the command line's export of the period the same cells.
    void changeLogAndItsExports()
    {
        AppFixture app;
        app.db.exec("update accounts_dep.vid_oper set vid='РЕЗКА ЛАЗЕРНАЯ' where id=1");
        const QDate today = QDate::currentDate();
        QStringList shown, mine, months, kinds;
        QString written;
        app.inJournal([&] {
            changeQuantity(app, 2, "21");
            app.script.onModal("Form37", [&](Form* window) {
                Form37->DTPicker1->setDate(today.addDays(-1));
                Form37->DTPicker2->setDate(today.addDays(2));
                Form37->Button1->click();
                shown = shownLines(Form37->DBGrid1, {1, 3, 4, 5, 6, 7, 8});
                QCOMPARE(Form37->Label1->text(), QString("Строк: %1").arg(shown.size()));
                Form37->ComboBox1->setCurrentIndex(Form37->ComboBox1->findText("Администратор 2"));
                Form37->Button1->click();
                mine = shownLines(Form37->DBGrid1, {1, 3, 4, 5, 6, 7, 8});
                Form37->ComboBox1->setCurrentIndex(0);
                Form37->ComboBox2->setCurrentIndex(Form37->ComboBox2->findText("Вид операции"));
                Form37->Button1->click();
                kinds = shownLines(Form37->DBGrid1, {3});
                kinds.removeDuplicates();
                months = shownLines(Form37->DBGrid1, {1, 4, 5, 6, 7, 8});
                Form37->ComboBox2->setCurrentIndex(0);
                Form37->Button2->click();
                written = app.script.openedFiles.value(0);
                window->reject();
            });
            Form1->N28->trigger();
        });
        QVERIFY2(app.script.messages.isEmpty(), qPrintable(app.script.messageTexts().join("; ")));
        QCOMPARE(mine, QStringList{"Администратор 2|Запись табеля|№ 2|Изменена|Кол-во|20|21"});
        QCOMPARE(kinds, QStringList{"Вид операции"});
        QVERIFY(months.contains("postgres|РЕЗКА ЛАЗЕРНАЯ|Добавлена|Операция||РЕЗКА"));
        QCOMPARE(months.last(), QString("postgres|РЕЗКА ЛАЗЕРНАЯ|Изменена|Операция|РЕЗКА|РЕЗКА ЛАЗЕРНАЯ"));
        QVERIFY(shown.size() > 100); // the test data as it was entered
        QVERIFY(shown.contains("Администратор 2|Запись табеля|№ 2|Изменена|Кол-во|20|21"));
        QVERIFY(shown.contains("postgres|Рабочий|О'Брайен Патрик Иванович|Добавлена|Фамилия И.О.||О'Брайен Патрик Иванович"));

        // The workbook: the heading, then the lines as shown.
        QVERIFY(written.endsWith(QString("Журнал изменений %1-%2.xlsx").arg(today.addDays(-1).toString("dd.MM.yyyy"),
                                                                           today.addDays(1).toString("dd.MM.yyyy"))));
        const QStringList rows = workbookRows(written);
        QCOMPARE(rows.value(0), QString("Когда|Пользователь|Рабочее место|Вид записи|Запись|Действие|Поле|Было|Стало"));
        QCOMPARE(rows.size(), shown.size() + 1);
        QStringList exported;
        for (const QString& row : rows.mid(1)) exported << row.section('|', 1, 1) + '|' + row.section('|', 3);
        QCOMPARE(exported, shown);

        // The command line's export of the period: the same cells.
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        const QString out = exportDir_.filePath("history.xlsx");
        program.start(VARNEK_PROGRAM, app.db.programArguments().mid(1)
                                          + QStringList{"--login", "5829", "--export", "history", "--from",
                                                        today.addDays(-1).toString("dd.MM.yyyy"), "--to",
                                                        today.addDays(2).toString("dd.MM.yyyy"), "--out", out});
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        // (numbers with the decimal separator of each program's settings)
        QCOMPARE(workbookRows(out).join('\n').replace(',', '.'), rows.join('\n').replace(',', '.'));
    }
};

VARNEK_TEST_MAIN(TestHistory)
#include "test_history.moc"
