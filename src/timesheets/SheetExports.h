// The spreadsheet exports of the month sheets, callable without their windows (the windows' "Excel"
// buttons and the command line write the same workbooks).
#pragma once

#include "timesheets/MonthSheet.h"

class Dataset;
class ExcelLink;
class Query;
class QWidget;

// The monthly hours of every worker (all rows of the hours grid, shifts and auxiliary works) into
// the workbook "Табель по времени {месяц} {год}": the month's title, "Фамилия И.О.", the days 1..31
// and "Итого", then one line per worker with its days and month total, numbers as numbers.
// `progress` shows "Excel (k из N)" while it runs.
// False when the workbook could not be opened (the user has been told).
bool ExportHoursSheet(ExcelLink& link, int month, int year, QWidget* progress = nullptr);

// What the piecework time sheet of a mode (9, 14, 15, 17) is called: "Табель сделка", "Табель хоз.
// работы", "Табель ср. сдельная", "Общий табель"; its workbook is named so, then the month.
QString PieceworkTitle(int mode);
// The piecework time sheet's query of a mode (9, 14, 15, 17) with its parameters for the month.
void PreparePieceworkQuery(Query& query, int mode, const monthsheet::MonthRange& range);
// The piecework time sheet over rows of its query as read (the window's, at their current row);
// "Итого (р.)" and "Час (р.)" show two decimals.
bool ExportPieceworkSheet(ExcelLink& link, Dataset& rows, int mode, const monthsheet::MonthRange& range,
                          QWidget* progress = nullptr, QWidget* suspend = nullptr);
// The same for a month, reading the rows itself.
bool ExportPieceworkSheet(ExcelLink& link, int mode, int month, int year);
