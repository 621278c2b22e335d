// The export loop every spreadsheet export runs: it opens a new workbook named by what it holds,
// writes the heading, the rows and what follows them with "Excel (k из N)" shown as it goes, and
// shows the workbook; and the cells the exports write.
#pragma once

#include <QString>
#include <functional>

class Dataset;
class ExcelLink;
class QWidget;

namespace sheetexport {

// One sheet export: the caller's writers put the cells, the loop opens the workbook, shows the
// progress and shows the workbook at the end.
struct SheetExport {
    QString title;                           // what the workbook holds: "Табель сделка Октябрь 2026"
    QWidget* progress = nullptr;             // a button or label whose text shows "Excel (k из N)"
    std::function<void()> header;            // writes the heading cells
    std::function<void(int index)> row;      // writes row `index` (from 0); of a dataset, the current row
    std::function<void()> footer;            // writes what follows the last row
    std::function<QString(int done, int total)> progressText; // default "Excel ({done} из {total})"
    QWidget* suspend = nullptr;              // not repainted while the rows are written (the grid)
};

// Opens a new workbook (false, nothing written, when it cannot be opened), names it by the title,
// hides the application while it is filled, writes the header, each row and the footer, and shows
// the workbook. After each row the progress text changes and pending window events are processed
// so that it is repainted (not the user's input: the window stays as it is until the export ends).
// However the export ends, the progress widget reads again what it read before ("Excel").
bool runExport(ExcelLink& link, int rowCount, const SheetExport& how);
// The same over the rows of a dataset, each current in turn; the dataset returns to its row.
bool runExport(ExcelLink& link, Dataset& rows, const SheetExport& how);

// Cells of worksheet 1, each with its column autofitted: a text (text format), a value (stored as
// a number when it reads as one), an amount of money (a number shown with two decimals), bold or
// not, and the day numbers 1..31 of a heading row.
void putText(ExcelLink& link, int column, int row, const QString& text, bool bold = false);
void putValue(ExcelLink& link, int column, int row, const QString& text, bool bold = false);
void putMoney(ExcelLink& link, int column, int row, const QString& text, bool bold = false);
void putDayNumbers(ExcelLink& link, int row, int firstColumn);

} // namespace sheetexport
