// Times the statements the windows run most, on a given database:
//   varnek-bench DATABASE SERVER [REPEATS]
// Prints, per statement, the rows it returns and the median and worst time of the repeats
// (each opening reads the whole result into memory, as the windows do), and the time of the
// longest printed report from its query to a PDF file.
#include "core/BuildStamp.h"
#include "db/MonthWork.h"
#include "db/Unit6.h"
#include "platform/data/Filter.h"
#include "reports/SummaryReports.h"
#include "reports/Unit20.h"
#include "timesheets/GroupSheets.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

const char* buildDateText() { return __DATE__; }
const char* buildTimeText() { return __TIME__; }

namespace {

int g_repeats = 7;

// Prints the median and the worst time of the repeats; returns the median in milliseconds.
double measure(const char* name, const std::function<int()>& run, const char* unit = "rows")
{
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < g_repeats; ++i) {
        QElapsedTimer t;
        t.start();
        rows = run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s %8d %-5s median %8.2f ms  worst %8.2f ms\n", name, rows, unit, ms[ms.size() / 2], ms.back());
    return ms[ms.size() / 2];
}

int reopen(Query* q)
{
    q->close();
    q->open();
    return q->recordCount();
}

// The detailed report by workers of a month, from reading its query to the written PDF file: the
// longest printed report (over a hundred pages on the large database). Counts pages.
void measureReportToPdf(Connection* connection, const QDate& first)
{
    TForm20 form(connection);
    const summary::Request month{first, first.addMonths(1), summary::AllProducts};
    reportform::setPeriodParams(form.query(), month.from, month.to);
    const QString path = QDir::temp().filePath(QStringLiteral("varnek-bench-report.pdf"));
    const QString title = summary::reportTitle(summary::ReportKind::DetailedByWorkers, month.from, month.to);
    measure("report to PDF: detailed by workers, month", [&] {
        const int pages = int(form.Build(title).pages.size());
        form.WritePdf(path);
        return pages;
    }, "pages");
    QFile::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
    // Reports measure their texts with the fonts, which need the graphical application (no window).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: varnek-bench DATABASE SERVER [REPEATS]\n");
        return 2;
    }
    if (argc > 3) g_repeats = std::max(1, std::atoi(argv[3]));
    TDataModule6 dm;
    dm.ADO_DB->setConnectionString(TDataModule6::ConnectionString(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])));
    QElapsedTimer t;
    t.start();
    dm.ADO_DB->open();
    std::printf("%-44s %24.2f ms\n", "connect", t.nsecsElapsed() / 1e6);

    // The busiest day of the database stands for the journal's date.
    dm.Control->setSql("select data from accounts_dep.smena group by data order by count(*) desc limit 1");
    dm.Control->open();
    const QDate day = dm.Control->fieldByName("data").asDate();
    dm.Control->close();
    const QDate first(day.year(), day.month(), 1);

    for (int shift = 1; shift <= 4; ++shift) {
        Query* q = dm.SmenaQuery(shift);
        q->paramByName("data").setValue(day);
        q->paramByName("ok").setValue(QStringLiteral("ta"));
        const QByteArray name = QStringLiteral("journal Smena%1 (%2)").arg(shift).arg(day.toString("dd.MM.yyyy")).toUtf8();
        measure(name.constData(), [&] { return reopen(q); });
    }
    measure("prices Oper", [&] { return reopen(dm.Oper); });
    measure("prices Oper, search filter on rows read", [&] {
        dm.Oper->setFilter(filtertext::contains("marka", "1"));
        dm.Oper->setFiltered(true);
        const int n = dm.Oper->recordCount();
        dm.Oper->setFiltered(false);
        return n;
    });
    measure("workers Workers", [&] { return reopen(dm.Workers); });
    measure("items Izdel", [&] { return reopen(dm.Izdel); });
    measure("operation kinds Vid_oper", [&] { return reopen(dm.Vid_oper); });
    for (Query* q : {dm.H_Tabel_1, dm.H_Tabel_2, dm.H_Tabel_3}) {
        q->paramByName("mnth").setValue(day.month());
        q->paramByName("yea").setValue(day.year());
        q->paramByName("date1").setValue(first);
        q->paramByName("date2").setValue(first.addMonths(1));
    }
    measure("hours sheet H_Tabel_1", [&] { return reopen(dm.H_Tabel_1); });
    measure("hours sheet H_Tabel_2", [&] { return reopen(dm.H_Tabel_2); });
    measure("hours sheet H_Tabel_3", [&] { return reopen(dm.H_Tabel_3); });
    measure("editor duplicate check", [&] {
        dm.Control->setSql(QStringLiteral("select count(id) as cnt from accounts_dep.SMENA where w_id=1 and o_id=1 and "
                                          "i_id=1 and data=to_date('%1', 'DD.MM.YYYY') and smena=1 and color=0")
                               .arg(day.toString("dd.MM.yyyy")));
        dm.Control->open();
        const int n = dm.Control->fieldByName("cnt").asInteger();
        dm.Control->close();
        return n;
    });
    // The sheets by nomenclature group of the busiest day's month.
    const monthsheet::MonthRange month{first.year(), first.month()};
    Query payroll(dm.ADO_DB);
    payroll.setSql(groupsheets::payrollSql());
    measure("payroll sheet H_Tabel", [&] {
        groupsheets::loadPayroll(payroll, month);
        return payroll.recordCount();
    });
    for (int kind : {groupsheets::kAuxiliary, groupsheets::kAveragePiecework}) {
        Query groups(dm.ADO_DB);
        groups.setSql(groupsheets::groupHoursSql(kind));
        const QByteArray name = QStringLiteral("time sheet by groups H_Tabel_%1").arg(kind).toUtf8();
        measure(name.constData(), [&] {
            groupsheets::loadGroupHours(groups, month);
            return groups.recordCount();
        });
    }
    measureReportToPdf(dm.ADO_DB, first);

    // The month rebuilds of the busiest month: the set-based ones the windows run beside the
    // day-by-day count-then-write loop, on the same month in the same process (both leave the same
    // rows, so each run starts from the same month).
    const MonthStatements st{dm.Control, dm.DelSmena.get(), dm.H_Tabel_ins.get(), dm.SQL_exec.get()};
    const int rebuildMonth = day.month(), rebuildYear = day.year();
    auto rows = [&] {
        return dm.Scalar(QStringLiteral("select count(*) from accounts_dep.h_tabel where month=%1 and year=%2").arg(rebuildMonth).arg(rebuildYear)).toInt();
    };
    const int fullRepeats = g_repeats;
    g_repeats = std::min(g_repeats, 3);
    const double slowShift = measure("month rebuild shift rows, day by day", [&] {
        RebuildShiftHoursDayByDay(st, rebuildMonth, rebuildYear);
        return rows();
    });
    const double slowAux = measure("month rebuild auxiliary rows, day by day", [&] {
        RebuildAuxiliaryHoursDayByDay(st, rebuildMonth, rebuildYear);
        return rows();
    });
    g_repeats = fullRepeats;
    const double fastShift = measure("month rebuild shift rows", [&] {
        RebuildShiftHours(st, rebuildMonth, rebuildYear);
        return rows();
    });
    const double fastAux = measure("month rebuild auxiliary rows", [&] {
        RebuildAuxiliaryHours(st, rebuildMonth, rebuildYear);
        return rows();
    });
    std::printf("month rebuild %02d.%d: shift rows %.1f times faster, auxiliary rows %.1f times faster than day by day\n", rebuildMonth,
                rebuildYear, slowShift / fastShift, slowAux / fastAux);
    return 0;
}
