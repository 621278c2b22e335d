// The benchmark of everything a user waits on, through the program's own code on a given
// (large) database:
//   varnek-bench DATABASE SERVER [REPEATS] [--latency MS] [--tenfold DATABASE] [--only PART,...]
// Prints one line per measurement, tab-separated: name, round trips, median in ms (or the ratio),
// with --latency the median through the forwarder, with --tenfold the best times on both databases
// (measured in three rounds, the databases in turn) and their ratio, target, "ok" or "SLOW"; then
// the peak memory of the process. Windows are created without being shown: their openers run with
// a scripted modal loop that times the month changes inside them.
#include "core/BuildStamp.h"
#include "core/Unit11.h"
#include "Forwarder.h"
#include "db/HoursGrid.h"
#include "db/MonthWork.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "platform/Format.h"
#include "platform/data/SqlText.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Seams.h"
#include "export/ExcelLink.h"
#include "export/SheetExport.h"
#include "reports/SummaryReports.h"
#include "reference/Unit26.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reference/Unit8.h"
#include "reports/Unit20.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit25.h"
#include "timesheets/Unit27.h"
#include "timesheets/Unit30.h"
#include "timesheets/Unit31.h"
#include "timesheets/Statements.h"
#include "charts/Unit33.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <sys/resource.h>

const char* buildDateText() { return __DATE__; }
const char* buildTimeText() { return __TIME__; }

namespace {

int g_repeats = 5;
bool g_allOk = true;
int g_pass = 0;      // 0: straight to the server; 1: through the forwarder, with the latency; 2: the tenfold database
int g_latencyMs = 0; // 0: no second pass
QString g_tenfold;   // the tenfold database measured in a third pass; empty: none
QStringList g_only;  // the parts measured (--only journal,sheets,...); empty: every part
constexpr double kTenfoldLimit = 1.3; // an action's time on the tenfold database over the standard one
long long g_lastTrips = 0; // round trips of the last timed action (the median of its repeats)
double g_lastBest = -1;    // the best (least) time of the last timed action's repeats
int g_round = 0;           // with the tenfold database: the round of the part being measured

// What an action is held to besides its own time: the round trips it makes, and what the latency
// may add to it.
enum class Kind {
    Other,       // its time only
    Interactive, // at most 2 round trips; under 50 ms at the latency
    Sheet,       // a month change: at most 2 round trips; at most 25 ms above its direct time
    MonthWork,   // a report, an export, a rebuild, the average rate: at most 3 round trips
    Report,      // as MonthWork, and under 1 s at the latency
    Floor,       // a ratio program / floor: at most 1.5 at the latency too
};

// One measurement of a pass: with the tenfold database each part is measured in rounds, the two
// databases in turn, so that what the machine does meanwhile weighs on both alike.
struct Sample {
    double value = 0;
    bool ok = true;        // its own target met
    long long trips = -1;  // round trips; -1 when not counted
    double best = -1;      // a time's best repeat; -1 for other values
};

struct Measure {
    QString name;
    QString target;
    Kind kind = Kind::Other;
    QList<Sample> samples[3]; // per pass, one per round

    // The median of the pass's samples; none (value -1) when the pass did not measure it.
    Sample of(int pass) const
    {
        QList<Sample> all = samples[pass];
        if (all.isEmpty()) return Sample{-1, true, -1};
        std::sort(all.begin(), all.end(), [](const Sample& a, const Sample& b) { return a.value < b.value; });
        Sample mid = all[all.size() / 2];
        std::vector<long long> trips;
        for (const Sample& x : all) trips.push_back(x.trips);
        std::sort(trips.begin(), trips.end());
        mid.trips = trips[trips.size() / 2];
        return mid;
    }
    double ms(int pass) const { return of(pass).value; }
    // The best repeat of every round of the pass: the time the machine's own pauses (which come
    // and go in phases on a shared machine) did not touch; -1 when none.
    double best(int pass) const
    {
        double out = -1;
        for (const Sample& x : samples[pass]) {
            if (x.best >= 0 && (out < 0 || x.best < out)) out = x.best;
        }
        return out;
    }
    // The tenfold database's time over the standard one: their best times'.
    double tenfoldRatio() const { return best(0) > 0 && best(2) >= 0 ? best(2) / best(0) : -1; }
    long long trips(int pass) const { return of(pass).trips; }
    bool ok() const { return of(0).ok; } // its own target, met straight
};
QList<Measure> g_measures;

Measure& measure(const QString& name)
{
    for (Measure& m : g_measures) {
        if (m.name == name) return m;
    }
    g_measures.append(Measure{name});
    return g_measures.last();
}

long long trips() { return DataModule6->ADO_DB->roundTrips(); }

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The median of measured times, with the median of their round trips in g_lastTrips and the best
// time in g_lastBest.
double medianOf(const std::vector<double>& ms, const std::vector<double>& counts)
{
    g_lastTrips = (long long)median(counts);
    g_lastBest = *std::min_element(ms.begin(), ms.end());
    return median(ms);
}

// The median time of the repeats of one action, in milliseconds; its round trips in g_lastTrips.
double time(const std::function<void()>& run, int repeats = g_repeats)
{
    std::vector<double> ms, counts;
    for (int i = 0; i < repeats; ++i) {
        const long long before = trips();
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
        counts.push_back(double(trips() - before));
    }
    return medianOf(ms, counts);
}

// One measurement of this pass; lines are printed at the end, the passes side by side.
void line(const QString& name, double value, const QString& target, bool ok, Kind kind = Kind::Other, long long roundTrips = -1,
          double best = -1)
{
    Measure& m = measure(name);
    m.target = target;
    m.kind = kind;
    m.samples[g_pass].append(Sample{value, ok, roundTrips, best});
}

// A time against its target in milliseconds ("< target ms"), with the round trips just counted.
double report(const QString& name, double ms, double targetMs, Kind kind = Kind::Other)
{
    line(name, ms, QStringLiteral("< %1 ms").arg(targetMs), ms < targetMs, kind, g_lastTrips, g_lastBest);
    return ms;
}

// What must stay as fast on the tenfold database: the interactive actions, the sheets, the reports
// and the month's work.
bool tenfoldHeld(const Measure& m)
{
    return m.kind == Kind::Interactive || m.kind == Kind::Sheet || m.kind == Kind::Report || m.kind == Kind::MonthWork;
}

// The limits of an action's kind: round trips, its time through the forwarder, and its time on
// the tenfold database.
QStringList missed(const Measure& m)
{
    QStringList out;
    const int tripLimit = m.kind == Kind::Interactive || m.kind == Kind::Sheet ? 2 : m.kind == Kind::Other ? -1 : 3;
    for (int pass = 0; pass < 3; ++pass) {
        if (tripLimit >= 0 && m.trips(pass) > tripLimit) out << QStringLiteral("%1 trips > %2").arg(m.trips(pass)).arg(tripLimit);
    }
    if (g_latencyMs > 0 && m.ms(1) >= 0) {
        if (m.kind == Kind::Interactive && m.ms(1) >= 50) out << QStringLiteral(">= 50 ms at the latency");
        // What the wire adds: the best times of the rounds, taken in turns, so that the shared
        // machine's slow phases do not count as the network's.
        if (m.kind == Kind::Sheet && m.best(1) - m.best(0) > 25) out << QStringLiteral("latency adds > 25 ms");
        if (m.kind == Kind::Report && m.ms(1) >= 1000) out << QStringLiteral(">= 1 s at the latency");
        if (m.kind == Kind::Floor && m.ms(1) > 1.5) out << QStringLiteral("> 1.5 at the latency");
    }
    // A time under a few milliseconds changes by tenths of one from run to run (the clock, the
    // scheduler): a ratio counts only when the tenfold database is also a millisecond slower.
    if (!g_tenfold.isEmpty() && tenfoldHeld(m) && m.tenfoldRatio() > kTenfoldLimit && m.best(2) - m.best(0) > 1)
        out << QStringLiteral("tenfold > %1x").arg(kTenfoldLimit);
    return out;
}

// A number of the table with the tab after it; "-" when it was not measured.
QString cell(double value, int decimals = 1) { return (value < 0 ? QStringLiteral("-") : QString::number(value, 'f', decimals)) + QLatin1Char('\t'); }

// The table: name, round trips, median ms straight (and at the latency); with the latency or the
// tenfold database the best times of each and the tenfold one's ratio; target, result.
void printTable()
{
    const bool latency = g_latencyMs > 0, tenfold = !g_tenfold.isEmpty();
    QString head = QStringLiteral("name\tround trips\tmedian ms\t");
    if (latency) head += QStringLiteral("ms at %1 ms latency\t").arg(g_latencyMs);
    if (latency || tenfold) head += QStringLiteral("best ms\t");
    if (latency) head += QStringLiteral("best ms at the latency\t");
    if (tenfold) head += QStringLiteral("best ms tenfold\ttenfold / standard\t");
    std::printf("%starget\tresult\n", qPrintable(head));
    for (const Measure& m : g_measures) {
        const QStringList failed = missed(m);
        const bool ok = m.ok() && failed.isEmpty();
        g_allOk = g_allOk && ok;
        QString row = m.name + QLatin1Char('\t') + (m.trips(0) < 0 ? QStringLiteral("-") : QString::number(m.trips(0))) + QLatin1Char('\t') + cell(m.ms(0));
        if (latency) row += cell(m.ms(1));
        if (latency || tenfold) row += cell(m.best(0));
        if (latency) row += cell(m.best(1));
        if (tenfold) row += cell(m.best(2)) + cell(tenfoldHeld(m) ? m.tenfoldRatio() : -1, 2);
        const QString result = ok ? QStringLiteral("ok") : QStringLiteral("SLOW") + (failed.isEmpty() ? QString() : QStringLiteral(" (") + failed.join(QStringLiteral(", ")) + QLatin1Char(')'));
        std::printf("%s%s\t%s\n", qPrintable(row), qPrintable(m.target), qPrintable(result));
    }
    std::fflush(stdout);
}

// ---- the floor: the same statements straight through libpq -----------------------------------------

pg_conn* g_raw = nullptr; // a plain libpq connection to the same server, the same way (direct or forwarded)

void openRaw(const QString& connectionString)
{
    if (g_raw) PQfinish(g_raw);
    QMap<QString, QString> kw = Connection::libpqKeywords(connectionString);
    kw.insert(QStringLiteral("password"), Connection::chosenPassword(kw));
    // The administrator's role from the start, as the program's session has it after its login.
    kw.insert(QStringLiteral("options"), QStringLiteral("-c standard_conforming_strings=on -c jit=off -c DateStyle=ISO,DMY -c role=%1")
                                             .arg(databaseRole(Role::Administrator)));
    g_raw = Connection::connectWith(kw);
}

struct Statement {
    QString sql;
    QList<QVariant> params;
};

// The statements an action sends, as the connection sends them.
QList<Statement> statementsOf(const std::function<void()>& action)
{
    QList<Statement> out;
    DataModule6->ADO_DB->setStatementRecorder([&](const QString& sql, const QList<QVariant>& params) { out << Statement{sql, params}; });
    action();
    DataModule6->ADO_DB->setStatementRecorder({});
    return out;
}

// The statements sent in one round trip (pipeline), every answer read and dropped.
void sendRaw(const QList<Statement>& statements)
{
    PQenterPipelineMode(g_raw);
    for (const Statement& st : statements) {
        QList<QByteArray> texts;
        std::vector<const char*> values;
        for (const QVariant& p : st.params) texts << Connection::paramText(p).toUtf8();
        for (int i = 0; i < texts.size(); ++i) values.push_back(st.params[i].isNull() ? nullptr : texts[i].constData());
        PQsendQueryParams(g_raw, st.sql.toUtf8().constData(), int(values.size()), nullptr, values.empty() ? nullptr : values.data(),
                          nullptr, nullptr, 0);
    }
    PQpipelineSync(g_raw);
    for (;;) {
        PGresult* res = PQgetResult(g_raw);
        if (!res) continue;
        const ExecStatusType st = PQresultStatus(res);
        PQclear(res);
        if (st == PGRES_PIPELINE_SYNC) break;
    }
    PQexitPipelineMode(g_raw);
}

// The action against its floor: its median time over the floor's, at most 1.5.
void floorRatio(const QString& name, double programMs, const std::function<void()>& action)
{
    const QList<Statement> statements = statementsOf(action);
    const double floorMs = time([&] { sendRaw(statements); });
    const double ratio = programMs / std::max(floorMs, 0.001);
    line(name + QStringLiteral(": floor, the same statements in one round trip"), floorMs, QStringLiteral("(for the ratio)"), true);
    line(name + QStringLiteral(": ratio program / floor"), ratio, QStringLiteral("<= 1.5"), ratio <= 1.5, Kind::Floor);
}

// Runs a window's opener with a modal loop that runs `inside` once the window stands shown.
void insideWindow(const std::function<void()>& open, const std::function<void()>& inside)
{
    ui::Hooks& h = ui::hooks();
    const auto before = h.runModal;
    h.runModal = [&](Form*) {
        inside();
        return 0;
    };
    open();
    h.runModal = before;
}

// Chooses a month and year in a window's pickers (the year put into the list when missing).
void chooseMonth(QComboBox* months, QComboBox* years, const monthsheet::MonthRange& m)
{
    const QSignalBlocker quietMonths(months);
    const QSignalBlocker quietYears(years);
    months->setCurrentIndex(m.month - 1);
    if (years->findText(QString::number(m.year)) < 0) years->addItem(QString::number(m.year));
    years->setCurrentIndex(years->findText(QString::number(m.year)));
}

struct Busiest {
    QDate day;
    monthsheet::MonthRange month;
};

Busiest busiest()
{
    // Many days tie (the years are copies): the day of the busiest month among them, the latest of
    // those, so that every run (and the tenfold database, whose newest years are the same) measures
    // the same day and month.
    const QDate day = DataModule6->Scalar(QStringLiteral(
        "with days as (select data, count(*) n from accounts_dep.smena group by data), "
        "months as (select date_trunc('month', data) m, count(*) n from accounts_dep.smena group by 1) "
        "select d.data from days d join months m on m.m = date_trunc('month', d.data) "
        "order by d.n desc, m.n desc, d.data desc limit 1")).toDate();
    return {day, monthsheet::MonthRange{day.year(), day.month()}};
}

// ---- the journal ------------------------------------------------------------------------------

void journal(const Busiest& b)
{
    DataGrid grid;
    grid.setColumns({GridColumn{QStringLiteral("fio")}, GridColumn{QStringLiteral("marka")}, GridColumn{QStringLiteral("vid")},
                     GridColumn{QStringLiteral("kol_vo")}, GridColumn{QStringLiteral("cena")}, GridColumn{QStringLiteral("ok")}});
    for (int shift = 1; shift <= 4; ++shift) DataModule6->SmenaQuery(shift)->paramByName(QStringLiteral("ok")).setValue(QStringLiteral("ta"));
    int other = 0;
    const auto switchDay = [&] {
        // Two days in turn, so that each switch reads a day that is not the last one read.
        const QDate day = b.day.addDays(other++ % 2);
        for (int shift = 1; shift <= 4; ++shift) DataModule6->SmenaQuery(shift)->close();
        DataModule6->OpenJournal(day);
        grid.setDataset(DataModule6->SmenaQuery(1));
    };
    const double ms = report(QStringLiteral("journal date switch (4 shifts read, grid filled)"), time(switchDay), 30, Kind::Interactive);
    floorRatio(QStringLiteral("journal date switch"), ms, switchDay);
}

// The journal's "Удалить" answered "Да": the record and its day's recount, the list read again.
void deleteJournalRecord(Query* journal)
{
    DeleteShiftRecord(journal->fieldByName(QStringLiteral("id")).asLargeInt());
    journal->refresh();
}

// The editor's "Запись" of new records on the busiest day, each with its day recount; the records
// are deleted again afterwards as the journal deletes them.
void shiftRecordSave(const Busiest& b)
{
    TForm11 editor;
    const int oper = DataModule6->Scalar(QStringLiteral("select o_id from accounts_dep.smena where data='%1' limit 1")
                                             .arg(b.day.toString(Qt::ISODate))).toInt();
    const int item = DataModule6->Scalar(QStringLiteral("select i_id from accounts_dep.oper where id=%1").arg(oper)).toInt();
    QList<int> workers;
    // Workers without a record of that operation on the day, so that no save is refused as a duplicate.
    DataModule6->ForEachRow(QStringLiteral("select p.id from accounts_dep.person p where not exists (select 1 from accounts_dep.smena s "
                                           "where s.w_id=p.id and s.o_id=%1 and s.data='%2') order by p.id limit %3")
                                .arg(oper)
                                .arg(b.day.toString(Qt::ISODate))
                                .arg(3 * g_repeats),
                            [&](Query* q) { workers << q->fieldByName(QStringLiteral("id")).asInteger(); });
    DataModule6->SmenaQuery(1)->paramByName(QStringLiteral("data")).setValue(b.day);
    DataModule6->SmenaQuery(1)->close();
    DataModule6->SmenaQuery(1)->open();
    int next = 0;
    const long long before = DataModule6->Scalar(QStringLiteral("select coalesce(max(id), 0) from accounts_dep.smena")).toLongLong();
    report(QStringLiteral("shift record save with its hours recount"), time([&] {
               editor.PrepareAdd(b.day, 1, false);
               editor.FWorkerId = workers.value(next++ % workers.size());
               editor.FOperId = oper;
               editor.FItemId = item;
               editor.FPrice = 10;
               editor.Edit1->setText(QStringLiteral("рабочий"));
               editor.Edit2->setText(QStringLiteral("операция"));
               editor.Edit3->setText(QStringLiteral("777"));
               editor.Edit6->setText(QStringLiteral("1"));
               editor.Button1Click();
           }),
           20, Kind::Interactive);
    // The editor's "Запись" of a change of one of them (opened from the journal beforehand): written
    // only while the record has the version the journal read, with its history row and its recount.
    Query* journal = DataModule6->SmenaQuery(1);
    const long long changed = DataModule6->Scalar(QStringLiteral("select min(id) from accounts_dep.smena where id > %1").arg(before)).toLongLong();
    for (const bool copy : {false, true}) {
        std::vector<double> ms, counts;
        for (int i = 0; i < g_repeats; ++i) {
            if (!journal->locate(QStringLiteral("id"), changed)) break;
            editor.PrepareChange(journal, 1, false, copy);
            editor.Edit3->setText(QString::number(700 + i));
            if (copy) editor.FWorkerId = workers.value((next++) % workers.size());
            const long long before = trips();
            QElapsedTimer t;
            t.start();
            editor.Button1Click();
            ms.push_back(t.nsecsElapsed() / 1e6);
            counts.push_back(double(trips() - before));
        }
        if (ms.empty()) continue;
        report(copy ? QStringLiteral("shift record copy with its duplicate check and hours recount")
                    : QStringLiteral("shift record change with its version check and hours recount"),
               medianOf(ms, counts), 20, Kind::Interactive);
    }
    // The journal's delete of each of them, with the recount of its day, and the list read again.
    QList<long long> made;
    DataModule6->ForEachRow(QStringLiteral("select id from accounts_dep.smena where id > %1 order by id").arg(before),
                            [&](Query* q) { made << q->fieldByName(QStringLiteral("id")).asLargeInt(); });
    int at = 0;
    report(QStringLiteral("shift record delete with its hours recount"), time([&] {
               if (at >= made.size()) return;
               journal->locate(QStringLiteral("id"), made[at++]);
               deleteJournalRecord(journal);
           }, std::min<int>(g_repeats, made.size())),
           20, Kind::Interactive);
    while (at < made.size()) {
        journal->refresh();
        if (journal->locate(QStringLiteral("id"), made[at++])) deleteJournalRecord(journal);
    }
}

// ---- the auxiliary works and the reference lists ------------------------------------------------

// The auxiliary works list of the busiest day: "Добавить" and "Изменить" as the user saves them,
// each from the dialog's "Записать" until the list stands read again; the records added are
// deleted afterwards.
void auxiliaryWorks(const Busiest& b)
{
    TForm24 dialog;
    Form24 = &dialog;
    TForm25 list;
    const int worker = DataModule6->Scalar(QStringLiteral("select min(id) from accounts_dep.person")).toInt();
    const long long group = DataModule6->Scalar(QStringLiteral("select min(id_nom) from accounts_dep.fatigue")).toLongLong();
    const long long before = DataModule6->Scalar(QStringLiteral("select coalesce(max(id), 0) from accounts_dep.fatigue")).toLongLong();
    std::vector<double> ms[2], counts[2];
    bool adding = true;
    QElapsedTimer t;
    long long tripsAtSave = 0;
    ui::Hooks& h = ui::hooks();
    const auto runModal = h.runModal;
    h.runModal = [&](Form* f) {
        if (f == &dialog) {
            if (adding) {
                dialog.FWorkerId = worker;
                dialog.Edit1->setText(QStringLiteral("рабочий"));
                dialog.FGroupId = group;
                dialog.Edit2->setText(QStringLiteral("группа"));
            }
            dialog.Edit6->setText(QString::number(adding ? 3 : 4));
            tripsAtSave = trips();
            t.start();
            dialog.Button1Click();
            return dialog.result();
        }
        for (int i = 0; i < 2 * g_repeats; ++i) {
            adding = i < g_repeats;
            adding ? list.Button5Click() : list.Button6Click();
            ms[adding ? 0 : 1].push_back(t.nsecsElapsed() / 1e6);
            counts[adding ? 0 : 1].push_back(double(trips() - tripsAtSave));
        }
        return 0;
    };
    list.ShowForDate(b.day, rightsOf(Role::Administrator));
    h.runModal = runModal;
    Form24 = nullptr;
    report(QStringLiteral("auxiliary work save, list read again"), medianOf(ms[0], counts[0]), 20, Kind::Interactive);
    report(QStringLiteral("auxiliary work change, list read again"), medianOf(ms[1], counts[1]), 20, Kind::Interactive);
    QList<int> made;
    DataModule6->ForEachRow(QStringLiteral("select id from accounts_dep.fatigue where id > %1 order by id").arg(before),
                            [&](Query* q) { made << q->fieldByName(QStringLiteral("id")).asInteger(); });
    for (int id : made) DeleteAuxiliaryWork(MonthStatements::shared(), id);
}

// A reference list from the menu, until it stands shown with its rows.
template <typename List>
void referenceList(const char* name)
{
    List list;
    std::vector<double> ms, counts;
    for (int i = 0; i < g_repeats; ++i) {
        const long long before = trips();
        QElapsedTimer t;
        t.start();
        insideWindow([&] { list.ShowAsList(); }, [&] {
            ms.push_back(t.nsecsElapsed() / 1e6);
            counts.push_back(double(trips() - before));
        });
    }
    report(QStringLiteral("reference list opened: %1").arg(QString::fromUtf8(name)), medianOf(ms, counts), 50, Kind::Interactive);
}

void referenceLists()
{
    referenceList<TForm5>("Рабочие");
    referenceList<TForm3>("Изделия");
    referenceList<TForm4>("Расценки");
    referenceList<TForm8>("Виды операций");
    referenceList<TForm26>("Номенклатурные группы");
}

// ---- the sheets ------------------------------------------------------------------------------

void sheets(const Busiest& b)
{
    TForm19 hours;
    insideWindow([&] { hours.ShowForMonth(b.month.month, b.month.year); }, [&] {
        const double ms = report(QStringLiteral("hours time sheet month change (five tabs)"), time([&] { hours.ComboBox1Change(); }), 150, Kind::Sheet);
        floorRatio(QStringLiteral("hours time sheet"), ms, [&] { hours.ComboBox1Change(); });
    });
    TForm27 piecework;
    for (const auto& [mode, name] : {std::pair{9, "Табель сделка"}, std::pair{17, "Общий табель"},
                                    std::pair{15, "Табель ср. сдельная"}, std::pair{14, "Табель хоз. работ"}}) {
        insideWindow([&, mode = mode] { piecework.ShowMode(mode); }, [&, mode = mode, name = name] {
            chooseMonth(piecework.ComboBox1, piecework.cb_year, b.month);
            const double ms = report(QStringLiteral("piecework sheet %1 (%2) month change").arg(mode).arg(QString::fromUtf8(name)),
                                     time([&] { piecework.ComboBox1Change(); }), 200, Kind::Sheet);
            floorRatio(QStringLiteral("piecework sheet %1").arg(mode), ms, [&] { piecework.ComboBox1Change(); });
        });
    }
    TForm31 groups;
    for (int mode : {7777, 7778}) {
        insideWindow([&] { groups.ShowForMonth(mode, b.month.month, b.month.year); }, [&] {
            const double ms = report(QStringLiteral("sheet by groups %1 month change").arg(mode), time([&] { groups.ComboBox1Change(); }), 200,
                                     Kind::Sheet);
            floorRatio(QStringLiteral("sheet by groups %1").arg(mode), ms, [&] { groups.ComboBox1Change(); });
        });
    }
    TForm30 payroll;
    insideWindow([&] { payroll.ShowForMonth(b.month.month, b.month.year); }, [&] {
        const double ms = report(QStringLiteral("payroll sheet month change"), time([&] { payroll.ComboBox1Change(); }), 200, Kind::Sheet);
        floorRatio(QStringLiteral("payroll sheet"), ms, [&] { payroll.ComboBox1Change(); });
    });
}

void monthWork(const Busiest& b)
{
    const int m = b.month.month, y = b.month.year;
    const double shift = report(QStringLiteral("month rebuild, shift rows"), time([&] { RebuildShiftHours(m, y); }), 500, Kind::MonthWork);
    const double aux = report(QStringLiteral("month rebuild, auxiliary rows"), time([&] { RebuildAuxiliaryHours(m, y); }), 500, Kind::MonthWork);
    report(QStringLiteral("average piece rate of the month"), time([&] { ComputeAverageRate(m, y); }), 1000, Kind::MonthWork);
    // The day-by-day loop, run in the same process on the same month (fewer times: it is slow), and
    // only straight to the server: through the forwarder it would wait minutes.
    if (g_pass != 0 || g_round != 0) return;
    const int slowRepeats = std::max(1, g_repeats / 2);
    const double shiftLoop = time([&] { RebuildShiftHoursDayByDay(MonthStatements::shared(), m, y); }, slowRepeats);
    line(QStringLiteral("month rebuild, shift rows, day by day"), shiftLoop, QStringLiteral("(for the ratio)"), true, Kind::Other, g_lastTrips);
    const double auxLoop = time([&] { RebuildAuxiliaryHoursDayByDay(MonthStatements::shared(), m, y); }, slowRepeats);
    line(QStringLiteral("month rebuild, auxiliary rows, day by day"), auxLoop, QStringLiteral("(for the ratio)"), true, Kind::Other, g_lastTrips);
    line(QStringLiteral("ratio day by day / set-based, shift rows"), shiftLoop / shift, QStringLiteral(">= 20x"), shiftLoop / shift >= 20);
    // The auxiliary rows of a month are few (hundreds): both ways take a few milliseconds of fixed
    // cost, so their ratio is shown for information only.
    line(QStringLiteral("ratio day by day / set-based, auxiliary rows"), auxLoop / aux, QStringLiteral("(information)"), true);
}

// ---- reports and exports ----------------------------------------------------------------------

void reports(const Busiest& b)
{
    const summary::Request month{b.month.first(), b.month.next(), summary::AllProducts};
    for (const auto& [kind, name] : {std::pair{summary::ReportKind::ByWorkers, "by workers"},
                                    std::pair{summary::ReportKind::ByProducts, "by products"},
                                    std::pair{summary::ReportKind::DetailedByWorkers, "detailed by workers"},
                                    std::pair{summary::ReportKind::DetailedByProducts, "detailed by products"}}) {
        report(QStringLiteral("report %1, month, query to pages").arg(QString::fromLatin1(name)),
               time([&, kind = kind] { summary::BuildReport(kind, month); }), 1000, Kind::Report);
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    const double ms = time([&] {
        TForm20 form;
        reportform::setPeriodParams(form.query(), month.from, month.to);
        pages = int(form.Build(summary::reportTitle(summary::ReportKind::DetailedByWorkers, month.from, month.to)).pages.size());
        form.WritePdf(path);
    });
    report(QStringLiteral("report of %1 pages to PDF").arg(pages), ms, 2000, Kind::MonthWork);
    if (pages < 100) line(QStringLiteral("pages of the PDF report"), pages, QStringLiteral(">= 100"), false);
}

// The workers' month statements of the busiest month: the busiest worker's, and every worker's
// (each from a new page) to PDF; and the charts window's month change.
void statementsAndCharts(const Busiest& b)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("statements.pdf"));
    const int worker = DataModule6->Scalar(QStringLiteral("select w_id from accounts_dep.smena where data>='%1' and data<'%2' "
                                                          "group by w_id order by count(*) desc limit 1")
                                               .arg(b.month.first().toString(Qt::ISODate), b.month.next().toString(Qt::ISODate)))
                           .toInt();
    int pages = 0;
    report(QStringLiteral("statement of one worker, busiest month, to PDF"), time([&] {
               statements::StatementReport statement(b.month);
               pages = int(statement.Build(worker).pages.size());
               statement.WritePdf(path);
           }),
           200, Kind::Report);
    report(QStringLiteral("statements of every worker, busiest month, to PDF"), time([&] {
               statements::StatementReport statement(b.month);
               pages = int(statement.Build(statements::kAllWorkers).pages.size());
               statement.WritePdf(path);
           }, std::max(1, g_repeats / 2)),
           5000, Kind::MonthWork);
    line(QStringLiteral("pages of every worker's statements"), pages, QStringLiteral("(information)"), true);
    TForm33 charts;
    insideWindow([&] { charts.ShowForMonth(b.month.month, b.month.year); }, [&] {
        chooseMonth(charts.ComboBox1, charts.cb_year, b.month);
        report(QStringLiteral("charts window month change"), time([&] { charts.ComboBox1Change(); }), 300, Kind::Sheet);
    });
}

// 10 000 shift records through the export loop every sheet uses and the Excel link, into .xlsx.
void bigExport()
{
    QTemporaryDir dir;
    qputenv("VARNEK_EXPORT_DIR", QFile::encodeName(dir.path()));
    ui::hooks().openFile = [](const QString&) { return true; };
    Query rows(DataModule6->ADO_DB);
    rows.setSql(QStringLiteral("select s.id, p.fio, s.data, s.kol_vo, s.cena, s.time from accounts_dep.smena s "
                               "join accounts_dep.person p on p.id = s.w_id order by s.id limit 10000"));
    rows.open();
    ExcelHandle handle;
    report(QStringLiteral("export of %1 rows to .xlsx").arg(rows.recordCount()), time([&] {
               ExcelLink link(ExcelLink::Formatting, handle);
               sheetexport::SheetExport how;
               how.header = [&] {
                   for (int c = 0; c < rows.fieldCount(); ++c) sheetexport::putText(link, c + 1, 1, rows.fieldName(c), true);
               };
               how.row = [&](int r) {
                   for (int c = 0; c < rows.fieldCount(); ++c) sheetexport::putValue(link, c + 1, r + 1, rows.field(c).asString());
               };
               sheetexport::runExport(link, rows, how);
               SheetApplication::shutdown();
           }),
           1000);
}

} // namespace

// A database a pass measures, and the server address it is reached at.
struct Target {
    int pass = 0;
    QString database;
    QString server;
};

// The data module's connection and the floor's to the pass's database; the session takes the
// administrator's role, as after its login (the measured work is the administrator's).
void use(const Target& t)
{
    g_pass = t.pass;
    const QString wanted = TDataModule6::ConnectionString(t.database, t.server);
    if (DataModule6->ADO_DB->connected() && DataModule6->ADO_DB->connectionString() == wanted) return;
    DataModule6->ADO_DB->close();
    DataModule6->ADO_DB->setConnectionString(wanted);
    DataModule6->ADO_DB->open();
    DataModule6->ADO_DB->setRole(databaseRole(Role::Administrator));
    openRaw(DataModule6->ADO_DB->connectionString());
}

// Every measurement of the passes given, part by part; with more than one database each part is
// measured in rounds, the databases in turn.
void measureAll(const Busiest& b, const QList<Target>& targets)
{
    const std::pair<const char*, std::function<void()>> parts[] = {
        {"journal", [&] { journal(b); }},
        {"saves", [&] { shiftRecordSave(b); }},
        {"auxiliary", [&] { auxiliaryWorks(b); }},
        {"lists", [&] { referenceLists(); }},
        {"sheets", [&] { sheets(b); }},
        {"month", [&] { monthWork(b); }},
        {"reports", [&] { reports(b); }},
        {"statements", [&] { statementsAndCharts(b); }},
        {"export", [&] { bigExport(); }},
    };
    const int rounds = targets.size() > 1 ? 3 : 1;
    for (const auto& [name, run] : parts) {
        if (!g_only.isEmpty() && !g_only.contains(QString::fromLatin1(name))) continue;
        for (g_round = 0; g_round < rounds; ++g_round) {
            for (const Target& t : targets) {
                use(t);
                run();
            }
        }
    }
    g_round = 0;
}

int main(int argc, char** argv)
{
    // Windows and reports need the graphical application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const int latencyAt = args.indexOf(QStringLiteral("--latency"));
    if (latencyAt >= 0) {
        g_latencyMs = std::max(0, args.value(latencyAt + 1).toInt());
        args.remove(latencyAt, 2);
    }
    const int onlyAt = args.indexOf(QStringLiteral("--only"));
    if (onlyAt >= 0) {
        g_only = args.value(onlyAt + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        args.remove(onlyAt, 2);
    }
    const int tenfoldAt = args.indexOf(QStringLiteral("--tenfold"));
    if (tenfoldAt >= 0) {
        g_tenfold = args.value(tenfoldAt + 1);
        args.remove(tenfoldAt, 2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: varnek-bench DATABASE SERVER [REPEATS] [--latency MS] [--tenfold DATABASE] [--only PART,...]\n"
                             "parts: journal saves auxiliary lists sheets month reports statements export\n");
        return 2;
    }
    if (args.size() > 2) g_repeats = std::max(1, args[2].toInt());
    const QString database = args[0], server = args[1];
    FormatSettings::current() = FormatSettings::fromSystemLocale();
    ui::hooks().messageBox = [](const QString& text, const QString& caption, int) {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
        g_allOk = false;
        return ui::IDNO;
    };
    TDataModule6 dm;
    DataModule6 = &dm;
    const Target standard{0, database, server};
    use(standard);
    const Busiest b = busiest();
    QStringList with;
    if (g_latencyMs > 0) with << QStringLiteral("through the forwarder with %1 ms each way").arg(g_latencyMs);
    if (!g_tenfold.isEmpty()) with << QStringLiteral("on %1 (ten times the years)").arg(g_tenfold);
    std::printf("# %s, busiest day %s, %d repeats%s\n", qPrintable(database), qPrintable(b.day.toString(QStringLiteral("dd.MM.yyyy"))),
                g_repeats, with.isEmpty() ? "" : qPrintable(QStringLiteral(", in three rounds taking turns straight, ") + with.join(QStringLiteral(", "))));
    std::fflush(stdout);
    QList<Target> targets{standard};
    // As a workstation far from the server has it: through the forwarder, which adds the latency
    // to every piece of data each way.
    Forwarder::Options o;
    o.server = server;
    o.latencyMs = g_latencyMs;
    Forwarder forwarder(o);
    if (g_latencyMs > 0) {
        forwarder.start();
        targets << Target{1, database, forwarder.address()};
    }
    // The same day and month on the database with ten times the years of history, straight.
    if (!g_tenfold.isEmpty()) targets << Target{2, g_tenfold, server};
    measureAll(b, targets);
    dm.ADO_DB->close();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    g_pass = 0;
    line(QStringLiteral("peak memory, MB"), peakMb, QStringLiteral("< 300 MB"), peakMb < 300);
    printTable();
    PQfinish(g_raw);
    DataModule6 = nullptr;
    return g_allOk ? 0 : 1;
}
