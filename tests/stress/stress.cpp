// Several workstations at once against one database. The coordinator starts N client processes of
// this same program; each creates every window as the program does, with a scripted user whose
// message boxes are recorded, and for the given time does what a busy workstation does through the
// windows' own handlers and the month work: shift records added, changed, copied (the editor's
// "Запись"), deleted and accepted (the journal's "Удалить" and double-click), auxiliary works
// added, changed and deleted, now and then the month rebuilt or the average rate computed. The
// operations are random but seeded, on a few workers, operations and days of one month, so that
// the workstations collide often. With --cut or --latency the clients connect through the forwarder
// (a poor network: delays each way, connections cut at random), run in the coordinator's process.
// Afterwards the coordinator checks that the hours grid is what a fresh rebuild makes of the
// records, that no key of the grid has two rows, that every record a client was told was saved
// still exists unless a client deleted it, that every delete a client was told done is gone, and
// that no client saw an error other than the refusals the windows explain (a duplicate, a record
// deleted or changed elsewhere since the client read it) and the lost-connection messages the
// program gives.
//
//   varnek-stress DATABASE SERVER [--seconds N] [--clients N] [--seed N] [--cut P] [--latency MS]
//                 [--listen ADDRESS]
//
// Exit status 0 when every check passes, 1 when one fails, 2 for wrong arguments or no database.
#include "Forwarder.h"
#include "HoursLines.h"
#include "UiScript.h"
#include "core/Startup.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "db/MonthWork.h"
#include "db/Unit6.h"
#include "db/Users.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/data/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Widgets.h"
#include "reference/RefList.h"
#include "reference/Unit4.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

// The refusals the windows explain to the user: expected when workstations collide.
const QString kDuplicate = QStringLiteral("Позиция с такими параметрами уже заведена!");
const QString kShiftRecordGone = QStringLiteral("Позиция не найдена: она удалена на другом рабочем месте.");
const QString kWorkGone = QStringLiteral("удалили"); // "Запись не найдена: её уже удалили на другом рабочем месте."
// A record changed at another workstation since this one read it is not written over.
const QString kChanged = QStringLiteral("Запись изменена на другом рабочем месте");
const QString kAcceptanceChanged = QStringLiteral("Приёмку записи изменили на другом рабочем месте");
// What the user is told when the connection breaks: the action known not done, or its outcome
// unknown. Any other text from a cut (the network's own, in English) is an unexplained error.
const QString kCutNotDone = QStringLiteral("Нет связи с сервером базы данных. Действие не выполнено");
const QString kCutUnknown = QStringLiteral("Нет связи с сервером базы данных. Не удалось узнать");
const QString kCutWritten = QStringLiteral("Нет связи с сервером базы данных. Изменения записаны");

// The operations of a workstation, in the order of the summary table.
const QStringList kOperations = {"add",        "change",          "copy",        "delete",       "accept",
                                 "work add",   "work change",     "work delete", "rebuild",      "average rate"};

void say(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void sayError(const QString& text)
{
    std::fputs(qPrintable(QStringLiteral("stress: ") + text + QLatin1Char('\n')), stderr);
}

QString option(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

QList<int> intList(const QString& text)
{
    QList<int> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) out << part.toInt();
    return out;
}

QString joinInts(const QList<int>& values)
{
    QStringList out;
    for (int v : values) out << QString::number(v);
    return out.join(QLatin1Char(','));
}

// What the workstations work on: one month, a few of its days, workers, operations and groups.
struct Scope {
    int month = 0, year = 0, days = 5;
    QList<int> workers, operations, groups;

    QStringList arguments() const
    {
        return {"--month", QString::number(month), "--year", QString::number(year), "--days", QString::number(days),
                "--workers", joinInts(workers), "--operations", joinInts(operations), "--groups", joinInts(groups)};
    }
    static Scope from(const QStringList& args)
    {
        Scope s;
        s.month = option(args, "--month").toInt();
        s.year = option(args, "--year").toInt();
        s.days = option(args, "--days", "5").toInt();
        s.workers = intList(option(args, "--workers"));
        s.operations = intList(option(args, "--operations"));
        s.groups = intList(option(args, "--groups"));
        return s;
    }
};

// ---- the client: one workstation ----------------------------------------------------------------

struct Operation {
    int id = 0, item = 0;
    double price = 0;
    QString text;
};

class Workstation {
public:
    Workstation(const Scope& scope, int number, const QString& code, unsigned seed, QFile& log)
        : scope_(scope), number_(number), code_(code), random_(seed), log_(log)
    {
    }

    // The program started as a user starts it, and the names and operations read; a connection cut
    // meanwhile makes the workstation start again, as a user would.
    bool start(const QStringList& programArguments)
    {
        for (int attempt = 1; attempt <= 10; ++attempt) {
            if (!Form1 && !CreateApplicationWindows(programArguments)) {
                DestroyApplicationWindows(); // "Подключение к БД отсутсвует!!!": started again
                continue;
            }
            try {
                return readScope();
            } catch (const DbError& e) {
                if (!e.connectionLost()) throw;
                names_.clear();
                operations_.clear();
            }
        }
        return false;
    }

    bool readScope()
    {
        // The workstation's own user (an administrator: may accept work), whom the history names.
        const std::optional<users::User> user = users::logIn(DataModule6->ADO_DB, code_);
        if (!user) return false;
        Form1->FLoginCode = code_;
        Form1->SetUser(*user);
        write(QStringLiteral("user\t%1").arg(user->id));
        for (int id : scope_.workers)
            names_[id] = DataModule6->Scalar(QStringLiteral("select fio from accounts_dep.person where id=%1").arg(id)).toString().trimmed();
        DataModule6->ForEachRow(QStringLiteral("select oper.id, oper.i_id, izdel.marka, vid_oper.vid, oper.naimen, "
                                               "coalesce((select min(price) from accounts_dep.norm where o_id=oper.id), 0) "
                                               "from accounts_dep.oper join accounts_dep.vid_oper on vid_oper.id=oper.vid "
                                               "join accounts_dep.izdel on izdel.id=oper.i_id where oper.id in (%1) order by oper.id")
                                    .arg(joinInts(scope_.operations)),
                                [&](Query* q) {
                                    operations_ << Operation{q->field(0).asInteger(), q->field(1).asInteger(), q->field(5).asFloat(),
                                                             reflist::operationText(q->field(2).asString(), q->field(3).asString().trimmed(),
                                                                                    q->field(4).asInteger())};
                                });
        return !operations_.isEmpty() && !names_.isEmpty();
    }

    void stop() { DestroyApplicationWindows(); }

    // One operation chosen at random, with its outcome logged.
    void step()
    {
        const int roll = pick(100);
        if (roll < 28) return run("add", [&] { return addRecord(); });
        if (roll < 42) return run("change", [&] { return changeRecord(false); });
        if (roll < 50) return run("copy", [&] { return changeRecord(true); });
        if (roll < 62) return run("delete", [&] { return deleteRecord(); });
        if (roll < 70) return run("accept", [&] { return acceptRecord(); });
        if (roll < 80) return run("work add", [&] { return addWork(); });
        if (roll < 86) return run("work change", [&] { return changeWork(); });
        if (roll < 92) return run("work delete", [&] { return deleteWork(); });
        if (roll < 97) return run("rebuild", [&] {
            RebuildShiftHours(scope_.month, scope_.year);
            RebuildAuxiliaryHours(scope_.month, scope_.year);
            return QStringLiteral("done");
        });
        run("average rate", [&] {
            ComputeAverageRate(scope_.month, scope_.year);
            return QStringLiteral("done");
        });
    }

private:
    int pick(int n) { return int(random_() % unsigned(n)); }
    QDate day() { return QDate(scope_.year, scope_.month, 1 + pick(scope_.days)); }
    int worker() { return scope_.workers[pick(scope_.workers.size())]; }
    int shift() { return 1 + pick(4); }

    void write(const QString& line)
    {
        log_.write((line + QLatin1Char('\n')).toUtf8());
        log_.flush();
    }

    // Runs an operation and logs its outcome: done, nothing (no record to work on), duplicate, gone
    // and changed (the explained refusals), cut (told not done) and unknown (told its outcome is unknown)
    // from a broken connection, or an error with its text. The errors are read as the user reads
    // them (the general error display's text); told that its changes are written, an operation is
    // done. A done operation logs what it wrote or deleted (acknowledge_).
    template <class F>
    void run(const QString& name, F work)
    {
        script_.messages.clear();
        script_.errors.clear();
        deleting_.clear();
        acknowledge_ = nullptr;
        QString outcome;
        QStringList shown;
        const WriteMark action;
        try {
            outcome = work();
        } catch (const DbError& e) {
            shown << describeDbError(action.told(e));
        } catch (const std::exception& e) {
            shown << QString::fromUtf8(e.what());
        }
        for (const MessageRecord& m : script_.messages) {
            if (m.text != QStringLiteral("Удалить позицию из списка?")) shown << m.text;
        }
        shown << script_.errors;
        QString error;
        for (const QString& text : shown) {
            if (text == kDuplicate) outcome = QStringLiteral("duplicate");
            else if (text == kShiftRecordGone || text.contains(kWorkGone)) outcome = QStringLiteral("gone");
            else if (text.startsWith(kChanged) || text.startsWith(kAcceptanceChanged)) outcome = QStringLiteral("changed");
            else if (text.startsWith(kCutNotDone)) outcome = QStringLiteral("cut");
            else if (text.startsWith(kCutUnknown)) outcome = QStringLiteral("unknown");
            else if (text.startsWith(kCutWritten)) outcome = QStringLiteral("done");
            else error += QLatin1Char(' ') + text;
        }
        if (!error.isEmpty()) {
            outcome = QStringLiteral("error");
            write(QStringLiteral("error\t%1\t%2").arg(name, error.simplified()));
        }
        if (outcome == QLatin1String("done") && acknowledge_) acknowledge_();
        // A delete whose outcome is unknown may have deleted its record.
        if (outcome == QLatin1String("unknown") && !deleting_.isEmpty()) write(QStringLiteral("maybe deleted\t%1").arg(deleting_));
        write(QStringLiteral("op\t%1\t%2").arg(name, outcome));
    }

    // The journal of a shift on a day, read again now and then (a workstation looks at a list it
    // read a while ago), standing on one of its rows; null when it lists nothing.
    Query* journal(int shift, const QDate& date)
    {
        Query* q = DataModule6->SmenaQuery(shift);
        if (!q->active() || journalDates_.value(shift) != date || pick(3) == 0) {
            journalDates_[shift] = date;
            q->close();
            q->paramByName(QStringLiteral("data")).setValue(date);
            q->open();
        }
        if (q->isEmpty()) return nullptr;
        q->setRecNo(1 + pick(q->recordCount()));
        return q;
    }

    void chooseOperation(int shift)
    {
        const Operation& o = operations_[pick(operations_.size())];
        Form11->FOperId = o.id;
        Form11->FItemId = o.item;
        Form11->FPrice = TForm4::RaisedPrice(o.price, false, shift);
        Form11->Edit2->setText(o.text);
        Form11->Edit5->setText(TForm11::IsPainting(o.text) ? QString::number(1 + pick(2)) : QString());
    }

    void chooseWorker(int w)
    {
        Form11->FWorkerId = w;
        Form11->Edit1->setText(names_.value(w));
    }

    // "Запись" in the editor; the saved record's id, or the refusal the editor showed.
    QString save(long long changedId)
    {
        Form11->setResult(0);
        acknowledge_ = [this, changedId] {
            const long long id = changedId ? changedId : Form11->SavedId();
            if (id) write(QStringLiteral("saved\tsmena\t%1").arg(id));
        };
        Form11->Button1Click();
        if (Form11->result() != QDialog::Accepted) return QStringLiteral("refused");
        return QStringLiteral("done");
    }

    QString addRecord()
    {
        const int s = shift();
        Form11->PrepareAdd(day(), s, false);
        chooseWorker(worker());
        chooseOperation(s);
        Form11->Edit3->setText(QString::number(1 + pick(20)));
        Form11->Edit6->setText(QString::number(1 + pick(8)));
        Form11->Edit4->setText(QString::number(pick(2)));
        return save(0);
    }

    // "Изменить" (hours and quantity, sometimes another worker or day) or "Копия" (a new record
    // from the current one, on another day or with other hours).
    QString changeRecord(bool copy)
    {
        const int s = shift();
        Query* q = journal(s, day());
        if (!q) return QStringLiteral("nothing");
        const long long id = q->fieldByName(QStringLiteral("id")).asLargeInt();
        Form11->PrepareChange(q, s, false, copy);
        const int quantity = 1 + pick(20);
        Form11->Edit6->setText(QString::number(pick(9)));
        Form11->Edit3->setText(QString::number(quantity));
        Form11->Edit4->setText(QString::number(pick(std::min(quantity, 3) + 1))); // defects no more than the quantity
        if (pick(3) == 0) chooseWorker(worker());
        if (pick(3) == 0) Form11->DTimeP->setDate(day());
        return save(copy ? 0 : id);
    }

    QString deleteRecord()
    {
        const int s = shift();
        Query* q = journal(s, day());
        if (!q) return QStringLiteral("nothing");
        const long long id = q->fieldByName(QStringLiteral("id")).asLargeInt();
        Form1->FShift = s;
        script_.answer(ui::IDYES);
        deleting_ = QStringLiteral("smena\t%1").arg(id);
        acknowledge_ = [this] { write(QStringLiteral("deleted\t%1").arg(deleting_)); }; // told done
        Form1->Button3Click();
        return QStringLiteral("done");
    }

    QString acceptRecord()
    {
        const int s = shift();
        Query* q = journal(s, day());
        if (!q) return QStringLiteral("nothing");
        Form1->FShift = s;
        Form1->DBGrid2DblClick();
        return QStringLiteral("done");
    }

    AuxiliaryWork work()
    {
        AuxiliaryWork w;
        w.worker = worker();
        w.kind = pick(3) ? kAuxiliaryWorks : kAveragePiecework;
        w.group = scope_.groups[pick(scope_.groups.size())];
        w.night = pick(2);
        w.hours = 1 + pick(6);
        w.price = w.kind == kAuxiliaryWorks ? AuxiliaryPrice(150, false, w.night) : 0;
        w.date = day();
        return w;
    }

    // A record of the month's auxiliary works with the version it was read with, from a list read
    // now or a while ago; id 0 when there is none.
    struct ReadWork {
        int id = 0;
        QString version;
    };
    ReadWork someWork()
    {
        if (works_.isEmpty() || pick(3) == 0) {
            works_.clear();
            DataModule6->ForEachRow(QStringLiteral("select id, xmin::text from accounts_dep.fatigue where i_mnth=%1 and i_year=%2 and d_date<=to_date('%3', 'DD.MM.YYYY') order by id")
                                        .arg(scope_.month)
                                        .arg(scope_.year)
                                        .arg(QDate(scope_.year, scope_.month, scope_.days).toString(QStringLiteral("dd.MM.yyyy"))),
                                    [&](Query* q) { works_ << ReadWork{q->field(0).asInteger(), q->field(1).asString()}; });
        }
        return works_.isEmpty() ? ReadWork{} : works_[pick(works_.size())];
    }

    QString addWork()
    {
        const int id = AddAuxiliaryWork(MonthStatements::shared(), work());
        // 0: the save's answer was lost and its receipt found it done; its id is unknown.
        acknowledge_ = [this, id] {
            if (id) write(QStringLiteral("saved\tfatigue\t%1").arg(id));
        };
        return QStringLiteral("done");
    }

    QString changeWork()
    {
        const ReadWork read = someWork();
        const int id = read.id;
        if (!id) return QStringLiteral("nothing");
        acknowledge_ = [this, id] { write(QStringLiteral("saved\tfatigue\t%1").arg(id)); };
        AuxiliaryWork w = work();
        w.version = read.version;
        ChangeAuxiliaryWork(MonthStatements::shared(), id, w);
        return QStringLiteral("done");
    }

    QString deleteWork()
    {
        const int id = someWork().id;
        if (!id) return QStringLiteral("nothing");
        deleting_ = QStringLiteral("fatigue\t%1").arg(id);
        acknowledge_ = [this] { write(QStringLiteral("deleted\t%1").arg(deleting_)); }; // told done
        DeleteAuxiliaryWork(MonthStatements::shared(), id);
        return QStringLiteral("done");
    }

    Scope scope_;
    int number_ = 0;
    QString code_; // the login code of the workstation's user
    std::mt19937 random_;
    QFile& log_;
    UiScript script_;
    QMap<int, QString> names_;
    QList<Operation> operations_;
    QList<ReadWork> works_;
    QMap<int, QDate> journalDates_; // the day each shift's journal was read for
    QString deleting_;              // "table<TAB>id" of the record the operation deletes
    std::function<void()> acknowledge_; // logs what a done operation wrote or deleted
};

int runClient(const QStringList& args)
{
    const Scope scope = Scope::from(args);
    const int number = option(args, "--number").toInt();
    QFile log(option(args, "--log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        sayError(QStringLiteral("client %1: cannot write %2").arg(number).arg(log.fileName()));
        return 2;
    }
    const qint64 deadline = option(args, "--until").toLongLong();
    Workstation ws(scope, number, option(args, "--code"), option(args, "--seed").toUInt() * 1000u + unsigned(number), log);
    try {
        // args[2] and args[3]: database and server, as the program takes them.
        if (!ws.start({QStringLiteral("varnek-erp"), args.value(2), args.value(3)})) {
            log.write("error\tstart\tno connection, no user of its code or nothing to work on\n");
            return 2;
        }
        while (QDateTime::currentMSecsSinceEpoch() < deadline) ws.step();
    } catch (const std::exception& e) {
        // Whatever escapes is the workstation's failure, reported as one, never an abort.
        log.write(QStringLiteral("error\tclient\t%1\n").arg(QString::fromUtf8(e.what()).simplified()).toUtf8());
        ws.stop();
        return 1;
    }
    ws.stop();
    log.write("end\n");
    return 0;
}

// ---- the coordinator ------------------------------------------------------------------------------

// The statements of the coordinator's own connection.
struct Statements {
    Connection connection;
    std::unique_ptr<Query> control;
    std::unique_ptr<Command> delSmena, hTabelIns, sqlExec;

    explicit Statements(const QString& connectionString)
    {
        connection.setConnectionString(connectionString);
        connection.open();
        // The coordinator checks and rebuilds with the administrator's rights.
        connection.setRole(databaseRole(Role::Administrator));
        control = std::make_unique<Query>(&connection);
        delSmena = std::make_unique<Command>(&connection);
        hTabelIns = std::make_unique<Command>(&connection);
        sqlExec = std::make_unique<Command>(&connection);
    }
    MonthStatements month() { return {control.get(), delSmena.get(), hTabelIns.get(), sqlExec.get()}; }
    QList<QList<QVariant>> rows(const QString& sql) { return connection.exec(sql).rows; }
};

// The month's rows of the hours grid, one line each, sorted (as the tests read them).
QStringList monthRows(Statements& db, int month, int year) { return monthRowLines(db.rows(monthRowsSql(month, year))); }

// What a fresh rebuild of the month makes of the records, read inside a unit that is rolled back.
QStringList rebuiltRows(Statements& db, int month, int year)
{
    Transaction unit(&db.connection);
    RebuildShiftHours(db.month(), month, year);
    RebuildAuxiliaryHours(db.month(), month, year);
    return monthRows(db, month, year);
}

QList<int> ids(Statements& db, const QString& sql)
{
    QList<int> out;
    for (const auto& row : db.rows(sql)) out << row[0].toInt();
    return out;
}

Scope chooseScope(Statements& db)
{
    Scope s;
    const QVariant last = db.connection.exec(QStringLiteral("select max(data) from accounts_dep.smena")).rows.value(0).value(0);
    // The month after the last records: it starts empty, so that the workstations' records make and
    // remove the grid's rows all the time, not only change cells of rows that are always there.
    const QDate month = (last.isNull() ? QDate::currentDate() : last.toDate()).addMonths(1);
    s.month = month.month();
    s.year = month.year();
    s.workers = ids(db, QStringLiteral("select id from accounts_dep.person where id not in (7777, 7778) order by id limit 4"));
    s.operations = ids(db, QStringLiteral("select oper.id from accounts_dep.oper where id not in (7777, 7778) order by id limit 3"));
    s.groups = ids(db, QStringLiteral("select id from cmn_classifier.item where id<>7777 and b_excluded=0 order by id limit 2"));
    return s;
}

struct Check {
    QString name;
    bool passed = false;
    QString detail;
};

QString workstationName(int k) { return QStringLiteral("Рабочее место %1").arg(k); }
QString workstationCode(int k) { return QStringLiteral("stress-%1").arg(k); }

// A record's fields as the history and to_jsonb write them, without the empty ones.
QJsonObject withoutNulls(QJsonObject fields)
{
    for (const QString& k : fields.keys()) {
        if (fields.value(k).isNull()) fields.remove(k);
    }
    return fields;
}

// The history of the run holds exactly one row per change of a shift record or an auxiliary work
// record, each under the user of the workstation that made it (a session opened after a cut carries
// its user again): replayed in order, each record's rows lead from its insert through every change,
// each row's old values those the row before left, to the record as it is now or to its delete; a
// record the run made has its rows; and every delete a workstation was told done is in the history.
Check historyCheck(Statements& db, long long after, const QSet<int>& users, const QMap<QString, int>& deletedBy)
{
    QStringList problems;
    QMap<QString, QJsonObject> state; // "smena 12": the fields the history has given the record
    QMap<QString, int> deleteUser;    // "smena 12": who deleted it
    int rows = 0;
    for (const auto& r : db.rows(QStringLiteral("select id, table_name, record_id, action, changes::text, user_id from accounts_dep.history "
                                                "where id > %1 and table_name in ('accounts_dep.smena', 'accounts_dep.fatigue') order by id")
                                     .arg(after))) {
        ++rows;
        const QString key = r[1].toString().section(QLatin1Char('.'), 1) + QLatin1Char(' ') + r[2].toString();
        const QString action = r[3].toString();
        const QString where = QStringLiteral("history %1 (%2 %3)").arg(r[0].toString(), action, key);
        if (r[5].isNull() || !users.contains(r[5].toInt())) problems << where + QStringLiteral(": not a workstation's user");
        const QJsonObject changes = QJsonDocument::fromJson(r[4].toString().toUtf8()).object();
        if (action == QLatin1String("insert")) {
            if (state.contains(key) || deleteUser.contains(key)) problems << where + QStringLiteral(": the record was made before");
            QJsonObject fields;
            for (const QString& k : changes.keys()) fields.insert(k, changes.value(k).toArray().at(1));
            state.insert(key, withoutNulls(fields));
            continue;
        }
        if (!state.contains(key)) {
            problems << where + QStringLiteral(": no record to change");
            continue;
        }
        QJsonObject& fields = state[key];
        for (const QString& k : changes.keys()) {
            const QJsonArray oldNew = changes.value(k).toArray();
            if (fields.value(k) != oldNew.at(0) && !(fields.value(k).isUndefined() && oldNew.at(0).isNull()))
                problems << where + QStringLiteral(": %1 was %2, the row says %3")
                                        .arg(k, QJsonDocument(QJsonArray{fields.value(k)}).toJson(QJsonDocument::Compact),
                                             QJsonDocument(QJsonArray{oldNew.at(0)}).toJson(QJsonDocument::Compact));
            fields.insert(k, oldNew.at(1));
        }
        fields = withoutNulls(fields);
        if (action == QLatin1String("delete")) {
            state.remove(key);
            deleteUser.insert(key, r[5].toInt());
        }
    }
    // The records as they are now: each the history's last state; none the history lacks.
    int records = 0;
    for (const QString& table : {QStringLiteral("smena"), QStringLiteral("fatigue")}) {
        for (const auto& r : db.rows(QStringLiteral("select id, to_jsonb(t)::text from accounts_dep.%1 t where id > (select coalesce(min(record_id::integer), 2147483647) "
                                                    "from accounts_dep.history where id > %2 and table_name='accounts_dep.%1' and action='insert') - 1")
                                         .arg(table)
                                         .arg(after))) {
            const QString key = table + QLatin1Char(' ') + r[0].toString();
            ++records;
            const QJsonObject now = withoutNulls(QJsonDocument::fromJson(r[1].toString().toUtf8()).object());
            if (!state.contains(key)) problems << key + QStringLiteral(": exists, but its history does not lead to it");
            else if (state.value(key) != now) problems << key + QStringLiteral(": the history's last state is not the record");
            state.remove(key);
        }
    }
    for (auto it = state.cbegin(); it != state.cend(); ++it) problems << it.key() + QStringLiteral(": in the history, but not in the table");
    // (A record another workstation deleted first is told deleted too.)
    for (auto it = deletedBy.cbegin(); it != deletedBy.cend(); ++it) {
        if (!deleteUser.contains(it.key())) problems << it.key() + QStringLiteral(": told deleted, but the history has no delete of it");
    }
    return {QStringLiteral("the history holds exactly one row per change, under its workstation's user"), problems.isEmpty(),
            problems.isEmpty() ? QStringLiteral("%1 rows, %2 records, %3 deletes told done").arg(rows).arg(records).arg(deletedBy.size())
                               : problems.mid(0, 12).join(QStringLiteral("\n    "))};
}

int runCoordinator(const QStringList& args)
{
    const QString database = args.value(1), server = args.value(2);
    if (database.isEmpty() || server.isEmpty() || database.startsWith(QLatin1String("--"))) {
        sayError(QStringLiteral("usage: varnek-stress DATABASE SERVER [--seconds N] [--clients N] [--seed N] [--cut P] [--latency MS] [--listen ADDRESS]"));
        return 2;
    }
    const int seconds = option(args, "--seconds", "60").toInt();
    const int clients = option(args, "--clients", "8").toInt();
    const QString seed = option(args, "--seed", QString::number(QDateTime::currentSecsSinceEpoch() % 100000));

    // Through the forwarder the workstations' connections are delayed and cut as on a poor network;
    // the coordinator's own connection, which checks, goes straight to the server.
    const double cutChance = option(args, "--cut", "0").toDouble();
    const int latency = option(args, "--latency", "0").toInt();
    std::unique_ptr<Forwarder> forwarder;
    QString clientServer = server;
    if (cutChance > 0 || latency > 0 || args.contains("--listen")) {
        Forwarder::Options fo;
        fo.server = server;
        fo.listenAddress = option(args, "--listen");
        fo.latencyMs = latency;
        fo.cutChance = cutChance;
        fo.seed = seed.toUInt();
        forwarder = std::make_unique<Forwarder>(fo);
        try {
            forwarder->start();
        } catch (const std::exception& e) {
            sayError(QString::fromUtf8(e.what()));
            return 2;
        }
        clientServer = forwarder->address();
    }

    std::unique_ptr<Statements> db;
    Scope scope;
    try {
        db = std::make_unique<Statements>(TDataModule6::ConnectionString(database, server));
        scope = chooseScope(*db);
    } catch (const DbError& e) {
        sayError(QStringLiteral("no database: %1").arg(e.message()));
        return 2;
    }
    if (scope.workers.isEmpty() || scope.operations.isEmpty() || scope.groups.isEmpty()) {
        sayError(QStringLiteral("the database has no workers, operations or groups to work on"));
        return 2;
    }
    // Each workstation logs in as a user of its own; the history from here on is the run's.
    long long historyBefore = 0;
    try {
        for (int k = 1; k <= clients; ++k)
            db->connection.exec(QStringLiteral("select accounts_dep.user_save((select id from accounts_dep.app_user where name=$1::text "
                                               "order by id limit 1), $1::text, 'administrator', $2::text, true)"),
                                {workstationName(k), workstationCode(k)});
        historyBefore = db->rows(QStringLiteral("select coalesce(max(id), 0) from accounts_dep.history")).value(0).value(0).toLongLong();
    } catch (const DbError& e) {
        sayError(QStringLiteral("the workstations' users cannot be made: %1").arg(e.message()));
        return 2;
    }
    // The month starts as a rebuild leaves it, so that what the workstations do is what is checked.
    const bool consistentBefore = monthRows(*db, scope.month, scope.year) == rebuiltRows(*db, scope.month, scope.year);
    RebuildShiftHours(db->month(), scope.month, scope.year);
    RebuildAuxiliaryHours(db->month(), scope.month, scope.year);

    say(QStringLiteral("stress: %1 workstations for %2 s on %3, month %4.%5, days 1-%6, workers %7, operations %8, groups %9, seed %10")
            .arg(clients)
            .arg(seconds)
            .arg(database)
            .arg(scope.month, 2, 10, QLatin1Char('0'))
            .arg(scope.year)
            .arg(scope.days)
            .arg(joinInts(scope.workers), joinInts(scope.operations), joinInts(scope.groups), seed));
    if (forwarder)
        say(QStringLiteral("stress: the workstations connect through a forwarder on %1: latency %2 ms each way, cut chance %3 per message")
                .arg(forwarder->address())
                .arg(latency)
                .arg(cutChance));
    say(QStringLiteral("stress: the hours grid of the month before the run %1 a fresh rebuild; rebuilt to start from it")
            .arg(consistentBefore ? QStringLiteral("equalled") : QStringLiteral("differed from")));

    QTemporaryDir logs;
    const qint64 until = QDateTime::currentMSecsSinceEpoch() + 1000LL * seconds;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int k = 1; k <= clients; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{"--client", database, clientServer, "--number", QString::number(k), "--code", workstationCode(k),
                             "--seed", seed, "--until",
                             QString::number(until), "--log", logs.filePath(QStringLiteral("client%1.log").arg(k))}
                     + scope.arguments());
        processes.push_back(std::move(p));
    }
    QStringList abnormal;
    for (int k = 1; k <= clients; ++k) {
        QProcess& p = *processes[k - 1];
        const qint64 left = until - QDateTime::currentMSecsSinceEpoch() + 120000;
        if (!p.waitForFinished(int(std::max<qint64>(left, 1000)))) {
            p.kill();
            p.waitForFinished();
            abnormal << QStringLiteral("client %1 did not end").arg(k);
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            abnormal << QStringLiteral("client %1 ended with status %2").arg(k).arg(p.exitCode());
        }
    }

    // The clients' logs: outcomes per operation, errors, saved and deleted records.
    QMap<QString, QMap<QString, int>> outcomes;
    QStringList errors;
    QMap<QString, QSet<int>> saved, deleted, maybeDeleted;
    QSet<int> users;                       // the workstations' users
    QMap<QString, int> deletedBy;          // "table id" of a delete told done: the user of its workstation
    int ended = 0;
    for (int k = 1; k <= clients; ++k) {
        QFile f(logs.filePath(QStringLiteral("client%1.log").arg(k)));
        if (!f.open(QIODevice::ReadOnly)) continue;
        int user = 0;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts[0] == QLatin1String("user")) users.insert(user = parts.value(1).toInt());
            if (parts[0] == QLatin1String("deleted")) deletedBy.insert(parts.value(1) + QLatin1Char(' ') + parts.value(2), user);
            if (parts[0] == QLatin1String("op") && parts.size() == 3) ++outcomes[parts[1]][parts[2]];
            else if (parts[0] == QLatin1String("error")) errors << QStringLiteral("client %1, %2: %3").arg(k).arg(parts.value(1), parts.value(2));
            else if (parts[0] == QLatin1String("saved")) saved[parts.value(1)].insert(parts.value(2).toInt());
            else if (parts[0] == QLatin1String("deleted")) deleted[parts.value(1)].insert(parts.value(2).toInt());
            else if (parts[0] == QLatin1String("maybe deleted")) maybeDeleted[parts.value(1)].insert(parts.value(2).toInt());
            else if (parts[0] == QLatin1String("end")) ++ended;
        }
    }

    say(QString());
    say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
            .arg("operation", -14)
            .arg("total", 7)
            .arg("done", 7)
            .arg("duplicate", 10)
            .arg("gone", 7)
            .arg("changed", 8)
            .arg("nothing", 8)
            .arg("cut", 6)
            .arg("unknown", 8)
            .arg("error", 6));
    int total = 0;
    for (const QString& op : kOperations) {
        const QMap<QString, int>& o = outcomes.value(op);
        int sum = 0;
        for (int n : o) sum += n;
        total += sum;
        say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                .arg(op, -14)
                .arg(sum, 7)
                .arg(o.value("done"), 7)
                .arg(o.value("duplicate"), 10)
                .arg(o.value("gone"), 7)
                .arg(o.value("changed"), 8)
                .arg(o.value("nothing"), 8)
                .arg(o.value("cut"), 6)
                .arg(o.value("unknown"), 8)
                .arg(o.value("error"), 6));
    }
    say(QStringLiteral("%1 %2   (%3 per second)").arg("all", -14).arg(total, 7).arg(seconds > 0 ? double(total) / seconds : 0.0, 0, 'f', 1));
    if (forwarder) {
        forwarder->stop();
        const Forwarder::Counts c = forwarder->counts();
        say(QStringLiteral("stress: forwarder: %1 connections, %2 messages, %3 cuts (%4 requests lost, %5 answers lost)")
                .arg(c.connections)
                .arg(c.messages)
                .arg(c.cuts)
                .arg(c.requestsLost)
                .arg(c.answersLost));
    }
    say(QString());

    QList<Check> checks;
    {
        const QStringList grid = monthRows(*db, scope.month, scope.year);
        const QStringList rebuilt = rebuiltRows(*db, scope.month, scope.year);
        Check c{QStringLiteral("the hours grid equals a fresh rebuild"), grid == rebuilt, {}};
        if (!c.passed) {
            QStringList diff;
            for (const QString& l : grid)
                if (!rebuilt.contains(l)) diff << QStringLiteral("grid:    ") + l;
            for (const QString& l : rebuilt)
                if (!grid.contains(l)) diff << QStringLiteral("rebuild: ") + l;
            c.detail = diff.mid(0, 12).join(QStringLiteral("\n    "));
        } else {
            c.detail = QStringLiteral("%1 rows").arg(grid.size());
        }
        checks << c;
    }
    {
        const auto twice = db->rows(QStringLiteral("select smena, i_type, i_night, coalesce(id_nom, 0), w_id, count(*) from accounts_dep.h_tabel "
                                                   "where month=%1 and year=%2 group by 1, 2, 3, 4, 5 having count(*)>1")
                                        .arg(scope.month)
                                        .arg(scope.year));
        QStringList keys;
        for (const auto& r : twice) keys << QStringLiteral("smena %1 type %2 night %3 group %4 worker %5: %6 rows").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString());
        checks << Check{QStringLiteral("no key of the hours grid has two rows"), keys.isEmpty(), keys.mid(0, 12).join(QStringLiteral("\n    "))};
    }
    {
        QStringList missing;
        int kept = 0;
        for (const QString& table : {QStringLiteral("smena"), QStringLiteral("fatigue")}) {
            const QSet<int> ack = saved.value(table);
            const QSet<int> present = [&] {
                QList<int> list = ids(*db, QStringLiteral("select id from accounts_dep.%1").arg(table));
                return QSet<int>(list.begin(), list.end());
            }();
            for (int id : ack) {
                if (present.contains(id)) ++kept;
                else if (!deleted.value(table).contains(id) && !maybeDeleted.value(table).contains(id))
                    missing << QStringLiteral("%1 %2").arg(table).arg(id);
            }
        }
        const int acknowledged = saved.value("smena").size() + saved.value("fatigue").size();
        checks << Check{QStringLiteral("every record saved exists unless deleted"), missing.isEmpty(),
                        missing.isEmpty() ? QStringLiteral("%1 saved, %2 still there, the others deleted by a client").arg(acknowledged).arg(kept)
                                          : QStringLiteral("missing: ") + missing.mid(0, 20).join(QStringLiteral(", "))};
    }
    {
        // A delete a workstation was told done must be done: its record is gone.
        QStringList still;
        int told = 0;
        for (const QString& table : {QStringLiteral("smena"), QStringLiteral("fatigue")}) {
            const QList<int> list = ids(*db, QStringLiteral("select id from accounts_dep.%1").arg(table));
            const QSet<int> present(list.begin(), list.end());
            for (int id : deleted.value(table)) {
                ++told;
                if (present.contains(id)) still << QStringLiteral("%1 %2").arg(table).arg(id);
            }
        }
        checks << Check{QStringLiteral("every delete a workstation was told done is gone"), still.isEmpty(),
                        still.isEmpty() ? QStringLiteral("%1 deletes").arg(told) : QStringLiteral("still there: ") + still.mid(0, 20).join(QStringLiteral(", "))};
    }
    {
        // The editor refuses a record whose worker, operation, item, date, shift and colour are
        // already entered; workstations saving the same record at once must not both get through.
        const QDate first(scope.year, scope.month, 1);
        const int twice = db->rows(QStringLiteral("select count(*) from (select 1 from accounts_dep.smena where data>=to_date('%1', 'DD.MM.YYYY') "
                                                  "and data<to_date('%2', 'DD.MM.YYYY') group by w_id, o_id, i_id, data, smena, color "
                                                  "having count(*)>1) k")
                                       .arg(first.toString(QStringLiteral("dd.MM.yyyy")), first.addDays(scope.days).toString(QStringLiteral("dd.MM.yyyy"))))
                              .value(0)
                              .value(0)
                              .toInt();
        checks << Check{QStringLiteral("no shift record is entered twice"), twice == 0,
                        twice ? QStringLiteral("%1 keys with two records or more").arg(twice) : QString()};
    }
    checks << historyCheck(*db, historyBefore, users, deletedBy);
    checks << Check{QStringLiteral("no client saw an unexplained error"), errors.isEmpty(),
                    errors.mid(0, 12).join(QStringLiteral("\n    "))};
    checks << Check{QStringLiteral("every client ran to the end"), abnormal.isEmpty() && ended == clients,
                    abnormal.isEmpty() ? QStringLiteral("%1 of %2").arg(ended).arg(clients) : abnormal.join(QStringLiteral("; "))};
    checks << Check{QStringLiteral("the workstations did work"), outcomes.value("add").value("done") > 0 && total > clients, {}};

    bool all = true;
    for (const Check& c : checks) {
        all = all && c.passed;
        say(QStringLiteral("%1 %2%3").arg(c.passed ? "PASS" : "FAIL", c.name, c.detail.isEmpty() ? QString() : QStringLiteral(": ") + c.detail));
    }
    say(all ? QStringLiteral("stress: all checks passed") : QStringLiteral("stress: CHECKS FAILED"));
    return all ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.value(1) == QLatin1String("--client")) {
        // The platform's notes on the offscreen screen are not the workstation's errors: those go
        // to its log.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) sayError(text);
        });
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        Application app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
        return runClient(args);
    }
    QCoreApplication app(argc, argv);
    return runCoordinator(args);
}
