// The benchmark of everything a user waits on, through the program's own code on a given
// (large) database:
//   varnek-bench DATABASE SERVER [REPEATS]
// Prints one line per measurement, tab-separated: name, median in ms (or the ratio), target, "ok"
// or "SLOW"; then the peak memory of the process. Windows are created without being shown: their
// openers run with a scripted modal loop that times the month changes inside them.
#include "core/BuildStamp.h"
#include "core/Unit11.h"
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
#include "reports/Unit20.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/Unit19.h"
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
#include <sys/resource.h>

const char* buildDateText() { return __DATE__; }
const char* buildTimeText() { return __TIME__; }

namespace {

int g_repeats = 5;
bool g_allOk = true;

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The median time of the repeats of one action, in milliseconds.
double time(const std::function<void()>& run, int repeats = g_repeats)
{
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

void line(const QString& name, double value, const QString& target, bool ok)
{
    g_allOk = g_allOk && ok;
    std::printf("%s\t%.1f\t%s\t%s\n", qPrintable(name), value, qPrintable(target), ok ? "ok" : "SLOW");
    std::fflush(stdout);
}

// A time against its target in milliseconds ("< target ms").
double report(const QString& name, double ms, double targetMs)
{
    line(name, ms, QStringLiteral("< %1 ms").arg(targetMs), ms < targetMs);
    return ms;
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
    const QDate day = DataModule6->Scalar(QStringLiteral(
        "select data from accounts_dep.smena group by data order by count(*) desc limit 1")).toDate();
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
    report(QStringLiteral("journal date switch (4 shifts read, grid filled)"), time([&] {
               // Two days in turn, so that each switch reads a day that is not the last one read.
               const QDate day = b.day.addDays(other++ % 2);
               for (int shift = 1; shift <= 4; ++shift) {
                   Query* q = DataModule6->SmenaQuery(shift);
                   q->close();
                   q->paramByName(QStringLiteral("data")).setValue(day);
                   q->open();
               }
               grid.setDataset(DataModule6->SmenaQuery(1));
           }),
           30);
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
                                .arg(g_repeats),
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
           20);
    // The editor's "Запись" of a change of one of them (opened from the journal beforehand): written
    // only while the record has the version the journal read, with its history row and its recount.
    Query* journal = DataModule6->SmenaQuery(1);
    const long long changed = DataModule6->Scalar(QStringLiteral("select min(id) from accounts_dep.smena where id > %1").arg(before)).toLongLong();
    std::vector<double> ms;
    for (int i = 0; i < g_repeats; ++i) {
        if (!journal->locate(QStringLiteral("id"), changed)) break;
        editor.PrepareChange(journal, 1, false, false);
        editor.Edit3->setText(QString::number(700 + i));
        QElapsedTimer t;
        t.start();
        editor.Button1Click();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    if (!ms.empty()) report(QStringLiteral("shift record change with its version check and hours recount"), median(ms), 20);
    DataModule6->ForEachRow(QStringLiteral("select id, w_id from accounts_dep.smena where id > %1").arg(before), [&](Query* q) {
        const QString id = q->fieldByName(QStringLiteral("id")).asString();
        const int worker = q->fieldByName(QStringLiteral("w_id")).asInteger();
        Transaction unit(DataModule6->ADO_DB);
        DataModule6->DelSmena->setSql(QStringLiteral("delete from accounts_dep.smena where id=") + id);
        DataModule6->DelSmena->execute();
        RecountDayHours(worker, b.day, 1, RecountMode::Delete);
        unit.commit();
    });
}

// ---- the sheets ------------------------------------------------------------------------------

void sheets(const Busiest& b)
{
    TForm19 hours;
    insideWindow([&] { hours.ShowForMonth(b.month.month, b.month.year); }, [&] {
        report(QStringLiteral("hours time sheet month change (three tabs)"), time([&] { hours.ComboBox1Change(); }), 150);
    });
    TForm27 piecework;
    for (const auto& [mode, name] : {std::pair{9, "Табель сделка"}, std::pair{17, "Общий табель"},
                                    std::pair{15, "Табель ср. сдельная"}, std::pair{14, "Табель хоз. работ"}}) {
        insideWindow([&, mode = mode] { piecework.ShowMode(mode); }, [&, mode = mode, name = name] {
            chooseMonth(piecework.ComboBox1, piecework.cb_year, b.month);
            report(QStringLiteral("piecework sheet %1 (%2) month change").arg(mode).arg(QString::fromUtf8(name)),
                   time([&] { piecework.ComboBox1Change(); }), 200);
        });
    }
    TForm31 groups;
    for (int mode : {7777, 7778}) {
        insideWindow([&] { groups.ShowForMonth(mode, b.month.month, b.month.year); }, [&] {
            report(QStringLiteral("sheet by groups %1 month change").arg(mode), time([&] { groups.ComboBox1Change(); }), 200);
        });
    }
    TForm30 payroll;
    insideWindow([&] { payroll.ShowForMonth(b.month.month, b.month.year); }, [&] {
        report(QStringLiteral("payroll sheet month change"), time([&] { payroll.ComboBox1Change(); }), 200);
    });
}

void monthWork(const Busiest& b)
{
    const int m = b.month.month, y = b.month.year;
    const double shift = report(QStringLiteral("month rebuild, shift rows"), time([&] { RebuildShiftHours(m, y); }), 500);
    const double aux = report(QStringLiteral("month rebuild, auxiliary rows"), time([&] { RebuildAuxiliaryHours(m, y); }), 500);
    // The day-by-day loop, run in the same process on the same month (fewer times: it is slow).
    const int slowRepeats = std::max(1, g_repeats / 2);
    const double shiftLoop = time([&] { RebuildShiftHoursDayByDay(MonthStatements::shared(), m, y); }, slowRepeats);
    const double auxLoop = time([&] { RebuildAuxiliaryHoursDayByDay(MonthStatements::shared(), m, y); }, slowRepeats);
    std::printf("month rebuild, shift rows, day by day\t%.1f\t(for the ratio)\tok\n", shiftLoop);
    std::printf("month rebuild, auxiliary rows, day by day\t%.1f\t(for the ratio)\tok\n", auxLoop);
    line(QStringLiteral("ratio day by day / set-based, shift rows"), shiftLoop / shift, QStringLiteral(">= 20x"), shiftLoop / shift >= 20);
    // The auxiliary rows of a month are few (hundreds): both ways take a few milliseconds of fixed
    // cost, so their ratio is shown for information only.
    std::printf("ratio day by day / set-based, auxiliary rows\t%.1f\t(information)\tok\n", auxLoop / aux);
    report(QStringLiteral("average piece rate of the month"), time([&] { ComputeAverageRate(m, y); }), 1000);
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
               time([&, kind = kind] { summary::BuildReport(kind, month); }), 1000);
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
    report(QStringLiteral("report of %1 pages to PDF").arg(pages), ms, 2000);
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
           200);
    report(QStringLiteral("statements of every worker, busiest month, to PDF"), time([&] {
               statements::StatementReport statement(b.month);
               pages = int(statement.Build(statements::kAllWorkers).pages.size());
               statement.WritePdf(path);
           }, std::max(1, g_repeats / 2)),
           5000);
    std::printf("pages of every worker's statements\t%d\t(information)\tok\n", pages);
    TForm33 charts;
    insideWindow([&] { charts.ShowForMonth(b.month.month, b.month.year); }, [&] {
        chooseMonth(charts.ComboBox1, charts.cb_year, b.month);
        report(QStringLiteral("charts window month change"), time([&] { charts.ComboBox1Change(); }), 300);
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

int main(int argc, char** argv)
{
    // Windows and reports need the graphical application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: varnek-bench DATABASE SERVER [REPEATS]\n");
        return 2;
    }
    if (argc > 3) g_repeats = std::max(1, std::atoi(argv[3]));
    FormatSettings::current() = FormatSettings::fromSystemLocale();
    ui::hooks().messageBox = [](const QString& text, const QString& caption, int) {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
        g_allOk = false;
        return ui::IDNO;
    };
    TDataModule6 dm;
    DataModule6 = &dm;
    dm.ADO_DB->setConnectionString(TDataModule6::ConnectionString(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])));
    dm.ADO_DB->open();
    // The measured work is the administrator's: the session takes that role, as after its login.
    dm.ADO_DB->setRole(databaseRole(Role::Administrator));
    const Busiest b = busiest();
    std::printf("# %s, busiest day %s, %d repeats\n", argv[1], qPrintable(b.day.toString(QStringLiteral("dd.MM.yyyy"))), g_repeats);
    std::printf("name\tmedian ms\ttarget\tresult\n");
    journal(b);
    shiftRecordSave(b);
    sheets(b);
    monthWork(b);
    reports(b);
    statementsAndCharts(b);
    bigExport();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    line(QStringLiteral("peak memory, MB"), peakMb, QStringLiteral("< 300 MB"), peakMb < 300);
    DataModule6 = nullptr;
    return g_allOk ? 0 : 1;
}
