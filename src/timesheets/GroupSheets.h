// The money sheets by nomenclature group: the payroll sheet (each worker's money of the month in
// each group, with and without the regional coefficient) and the time sheet by groups of one kind
// of hourly work. Their statements, the loading of a month and the spreadsheet exports live here,
// below the windows, so that a window's button and the command line run the same code.
#pragma once

#include "MonthSheet.h"

#include <QString>

class Connection;
class Dataset;
class ExcelLink;
class Query;
class QWidget;
struct GroupRange;

namespace groupsheets {

// What an export shows while it runs, both optional: a button or label whose text becomes
// "Excel (k из ...)" until the export ends, and a grid not repainted while the rows are written.
struct ExportView {
    QWidget* progress = nullptr;
    QWidget* suspend = nullptr;
};

// The years the month sheets offer: those of the hours grid's rows (field `year`).
QString yearsSql();

// ---- payroll sheet -------------------------------------------------------------------------

// One row per group, worker and month: fio, s_nom, id_nom, id_p, sum_all (the money of shift and
// auxiliary work records), sum_all_12 (the same divided by 1.2), ordered by group name and worker
// name. Parameters data1, data3 (first day of the month), data2, data4 (first day of the next).
QString payrollSql();
// Reads the month into a query holding payrollSql(): closes it, sets the bounds and opens it.
void loadPayroll(Query& sheet, const monthsheet::MonthRange& range);
// "Сумма без РК" of a group of a loaded sheet: the group's "Сумма" divided by 1.2, rounded once.
double payrollNet(const Dataset& sheet, const GroupRange& group);
// Writes the loaded sheet into a new workbook "Общий табель ЗП {месяц} {год}": the heading, each
// group's name, its workers with their sums, the group's "ИТОГО:" row, and the final "ИТОГО:" row
// with the sums of all groups; each "Сумма без РК" of a sum is that sum divided by 1.2, rounded
// once. Money cells show two decimals. False (nothing written) when the workbook cannot be opened.
// The sheet returns to its row.
bool exportPayroll(ExcelLink& link, Query& sheet, const monthsheet::MonthRange& range, const ExportView& view = {});
// The same on a query of its own over the connection, for a month no window shows.
bool exportPayroll(ExcelLink& link, Connection* db, const monthsheet::MonthRange& range);

// ---- time sheet by nomenclature groups -----------------------------------------------------

// The kinds of hourly work, as their auxiliary work records and hours grid rows are typed.
constexpr int kAuxiliary = 7777;
constexpr int kAveragePiecework = 7778;

// One row per group, worker and night flag of the kind that has an hours grid row in the month:
// s_nom, fio, id_nom, s_night ("дн."/"ноч."), i_night, i_time and f_price (the hours and money of
// the worker's records of the kind, flag and group), average_price (the worker's money per hour
// of the kind and flag over all groups), f_price_nom (the group's money of the kind), d1..d31,
// id, i_type; ordered by group name and worker name. Parameters i_month, i_year, d_date1..8.
QString groupHoursSql(int kind);
// Reads the month into a query holding groupHoursSql(kind).
void loadGroupHours(Query& sheet, const monthsheet::MonthRange& range);
// "ХОЗ. РАБОТЫ" or "СР. СДЕЛЬНАЯ": the sheet's name in its heading.
QString kindHeading(int kind);
// "Табель по ном. гр. хоз. работы" or "... ср. сдельная": the workbook's name before the month.
QString kindTitle(int kind);
// Writes the loaded sheet into a new workbook: each group's name, its rows with the days, hours,
// money and price per hour, the group's "ИТОГО:" row with the group's money, and the final
// "ИТОГО:" row with the money of all groups.
bool exportGroupHours(ExcelLink& link, Query& sheet, int kind, const monthsheet::MonthRange& range,
                      const ExportView& view = {});
bool exportGroupHours(ExcelLink& link, Connection* db, int kind, const monthsheet::MonthRange& range);

} // namespace groupsheets
