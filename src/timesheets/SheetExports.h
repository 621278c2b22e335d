// The spreadsheet exports of the month sheets, callable without their windows (the windows' "Excel"
// buttons and the command line write the same workbooks).
#pragma once

#include "timesheets/MonthSheet.h"

class Dataset;
class ExcelLink;
class Query;
class QWidget;

// The monthly hours of every worker name (all rows of the hours grid, shifts and auxiliary works):
// the month's title, "Фамилия И.О.", the days 1..31 and "Итого", then one line per name with its
// days and month total, numbers as numbers. `progress` shows "Excel (k из N)" and keeps the last.
// False when the workbook could not be opened (the user has been told).
bool ExportHoursSheet(ExcelLink& link, int month, int year, QWidget* progress = nullptr);

// The piecework time sheet's query of a mode (9, 14, 15, 17) with its parameters for the month.
void PreparePieceworkQuery(Query& query, int mode, const monthsheet::MonthRange& range);
// The piecework time sheet over rows of its query as read (the window's, at their current row).
bool ExportPieceworkSheet(ExcelLink& link, Dataset& rows, int mode, const monthsheet::MonthRange& range,
                          QWidget* progress = nullptr, QWidget* suspend = nullptr);
// The same for a month, reading the rows itself.
bool ExportPieceworkSheet(ExcelLink& link, int mode, int month, int year);
