// The worker's month statement ("Выработка за {месяц} {год} г."): what the worker did in a month and
// what it earned, to hand him on a page. Its piecework lines, its auxiliary works and average
// piecework with their subtotals, the hours of each day in one row with a small chart of them,
// the totals (hours, money, money without the regional coefficient, the piecework hourly rate)
// and the signature lines. Built below the windows, so that the piecework time sheet, the window
// of statements and the command line print the same pages.
#pragma once

#include "MonthSheet.h"
#include "reports/ReportForm.h"

class Connection;

namespace statements {

// One worker's statement, or (kAllWorkers) every worker with records in the month, each from a
// new page with page numbers of his own; a month without work prints its title and a note.
constexpr int kAllWorkers = 0;

// The statement's rows, one per line of work, ordered by worker name, worker, section, date:
// w_id, fio, section (1 piecework, 2 auxiliary works, 3 average piecework; 0 a worker without
// records, who gets a page all the same), d_date, shift ("1".."3", "пер.", "дн.", "ноч."), what
// (item mark or nomenclature group), vid and color (piecework), qty, brak, hours, price, amount
// (each record's money by the rule of money), section_hours and section_money, and the worker's
// month: month_hours and month_money as "Общий табель" counts them, money_net (the money / 1.2,
// rounded once), rate ("Час (р.)" of "Табель сделка"), lines (the worker's records), d1..d31 (the
// hours of each day).
// Parameters: first (the month's first day), next (the next month's first day), worker (0 all).
QString sql();

// "Выработка за Октябрь 2026 г."
QString title(const monthsheet::MonthRange& range);

// The statement report of a month: its layout follows the month's days.
class StatementReport : public ReportForm {
public:
    explicit StatementReport(const monthsheet::MonthRange& range, Connection* connection = nullptr);
    // Reads the month's lines of one worker or of all and builds the pages; the query is closed again.
    const report::Document& Build(int worker);

private:
    monthsheet::MonthRange range_;
};

// What the windows' buttons and the command line call: the pages, the print preview (printing
// and "Сохранить в PDF" are offered there), a PDF file (ReportError when it cannot be written).
report::Document Build(const monthsheet::MonthRange& range, int worker, Connection* connection = nullptr);
void Preview(const monthsheet::MonthRange& range, int worker);
void WritePdf(const monthsheet::MonthRange& range, int worker, const QString& path, Connection* connection = nullptr);

} // namespace statements
