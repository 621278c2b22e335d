// The month-end actions as they are asked and told: the question before a month's rebuild of the
// hours grid, and the line each action says when it is done (the windows in a message, the command
// line on its standard output).
#pragma once

#include "MonthSheet.h"
#include "db/MonthWork.h"

class QProgressBar;

namespace monthend {

// The rows of the hours grid a rebuild replaces: the shift rows (the hours time sheet) or the rows of
// auxiliary works and average piecework (the piecework time sheet).
enum class Rows { Shift, Auxiliary };

// "Перестроить табель по сменам за Октябрь 2026?" and what is replaced.
QString rebuildQuestion(Rows rows, const monthsheet::MonthRange& month);
// "Табель по сменам за Октябрь 2026 перестроен: 152 строки."
QString rebuildDone(Rows rows, const monthsheet::MonthRange& month, long long count);
// How many average-piecework records were priced and how many of them changed.
QString averageRateDone(const monthsheet::MonthRange& month, const AverageRateResult& result);

// "Перестроить" of a month sheet: asks (Да/Нет); on Да rebuilds the rows with the window's progress
// bar and says how many rows the month has now. False when the answer was Нет (nothing changed).
bool rebuildMonth(QProgressBar* bar, Rows rows, const monthsheet::MonthRange& month);

} // namespace monthend
