// The spreadsheet exports of the month sheets.
#include "SheetExports.h"

#include "db/Unit6.h"
#include "export/ExcelLink.h"
#include "export/SheetExport.h"
#include "platform/data/Dataset.h"
#include "reports/Unit15.h"
#include "timesheets/SheetSql.h"

#include <QScopeGuard>

using namespace monthsheet;
using namespace sheetexport;

namespace {

// Text of a field of the current row; a null field gives an empty string, which the callers write
// as a blank cell.
QString fieldText(const Dataset& rows, const QString& name)
{
    const Field f = rows.fieldByName(name);
    return f.isNull() ? QString() : f.asString();
}

} // namespace

bool ExportHoursSheet(ExcelLink& link, int month, int year, QWidget* progress)
{
    // A query of its own on the data module's connection, set to the month and year and opened
    // here; it lives only as long as this export.
    Query H_Tabel(DataModule6->ADO_DB);
    H_Tabel.setSql(TForm15::kSql); // the monthly hours report's statement
    H_Tabel.paramByName(QStringLiteral("mnth")).setValue(month);
    H_Tabel.paramByName(QStringLiteral("yea")).setValue(year);
    H_Tabel.open();
    const MonthRange range{year, month};
    int R = 3;
    SheetExport how;
    how.title = QStringLiteral("Табель по времени ") + range.title();
    how.progress = progress;
    how.header = [&] {
        putText(link, 1, 1, range.title(), true);
        putText(link, 1, 2, QStringLiteral("Фамилия И.О."), true);
        putDayNumbers(link, 2, 2);
        putText(link, 33, 2, QStringLiteral("Итого"), true);
    };
    how.row = [&](int) {
        putText(link, 1, R, fieldText(H_Tabel, QStringLiteral("fio")));
        // The month total adds only non-null days, and a null day is written as a blank cell.
        // Example: sd1 = 8, sd2 null and sd3 = 4 give 8, blank and 4 in columns 2 to 4, and 12
        // under «Итого».
        long long total = 0;
        for (int k = 1; k <= 31; ++k) {
            const Field f = H_Tabel.fieldByName(QStringLiteral("sd%1").arg(k));
            if (!f.isNull()) total += f.asLargeInt();
            // Day k goes to column k + 1, so days 1..31 fill columns 2 to 32 and leave column 33
            // for the total.
            putValue(link, k + 1, R, f.isNull() ? QString() : QString::number(f.asLargeInt()));
        }
        putValue(link, 33, R, QString::number(total));
        ++R;
    };
    return runExport(link, H_Tabel, how);
}

QString PieceworkTitle(int mode)
{
    // Any mode other than the three named here, Piecework (9) among them, gets the piecework
    // title.
    switch (mode) {
    case sheetsql::All: return QStringLiteral("Общий табель");
    case sheetsql::Average: return QStringLiteral("Табель ср. сдельная");
    case sheetsql::Auxiliary: return QStringLiteral("Табель хоз. работы");
    default: return QStringLiteral("Табель сделка");
    }
}

void PreparePieceworkQuery(Query& query, int mode, const MonthRange& range)
{
    // The query is closed first, so the parameters below are set on a closed query and are used
    // when the caller opens it.
    query.close();
    query.paramByName(QStringLiteral("i_month")).setValue(range.month);
    query.paramByName(QStringLiteral("i_year")).setValue(range.year);
    // Each sub-select of the statements pairs an odd-numbered next-month parameter with the
    // even-numbered first-day one before it (d_date1 with d_date2, and so on). Only the All
    // statement has a fourth pair, d_date7 and d_date8, for its auxiliary hours.
    QStringList first{QStringLiteral("d_date2"), QStringLiteral("d_date4"), QStringLiteral("d_date6")};
    QStringList next{QStringLiteral("d_date1"), QStringLiteral("d_date3"), QStringLiteral("d_date5")};
    if (mode == sheetsql::All) {
        first << QStringLiteral("d_date8");
        next << QStringLiteral("d_date7");
    }
    setRangeParams(query, range, first, next);
}

bool ExportPieceworkSheet(ExcelLink& link, Dataset& rows, int mode, const MonthRange& range, QWidget* progress, QWidget* suspend)
{
    // Column 2, day or night, is filled only in the two modes whose statement selects s_night. The
    // rate column appears wherever the statement selects average_price, and All's statement does
    // not.
    const bool nightColumn = mode == sheetsql::Average || mode == sheetsql::Auxiliary;
    const bool hourlyColumn = mode != sheetsql::All;
    int R = 3;
    SheetExport how;
    how.title = PieceworkTitle(mode) + QLatin1Char(' ') + range.title();
    how.progress = progress;
    how.suspend = suspend;
    how.header = [&] {
        putText(link, 1, 1, range.title(), true);
        putText(link, 1, 2, QStringLiteral("Фамилия И.О."), true);
        putDayNumbers(link, 2, 3);
        putText(link, 34, 2, QStringLiteral("Итого (ч.)"), true);
        putText(link, 35, 2, QStringLiteral("Итого (р.)"), true);
        if (hourlyColumn) putText(link, 36, 2, QStringLiteral("Час (р.)"), true);
    };
    how.row = [&](int) {
        putText(link, 1, R, fieldText(rows, QStringLiteral("fio")));
        if (nightColumn) putText(link, 2, R, fieldText(rows, QStringLiteral("s_night")));
        // Days go to columns 3..33, one column further right than in the hours sheet, because
        // column 2 holds day or night.
        for (int k = 1; k <= 31; ++k) putValue(link, k + 2, R, fieldText(rows, QStringLiteral("d%1").arg(k)));
        putValue(link, 34, R, fieldText(rows, QStringLiteral("i_time")));
        putMoney(link, 35, R, fieldText(rows, QStringLiteral("f_price")));
        if (hourlyColumn) putMoney(link, 36, R, fieldText(rows, QStringLiteral("average_price")));
        ++R;
    };
    return runExport(link, rows, how);
}

bool ExportPieceworkSheet(ExcelLink& link, int mode, int month, int year)
{
    // Reads its own rows on the data module's connection and exports them with neither a progress
    // widget nor a suspend widget.
    Query rows(DataModule6->ADO_DB);
    rows.setSql(sheetsql::piecework(mode));
    PreparePieceworkQuery(rows, mode, MonthRange{year, month});
    rows.open();
    return ExportPieceworkSheet(link, rows, mode, MonthRange{year, month});
}
