// The Excel link: the one way the system produces a spreadsheet.
#include "ExcelLink.h"

#include "platform/sheet/Sheet.h"
#include "platform/ui/Seams.h"

namespace {

// Shows the text in an error-icon message box; each failure path below tells the user this way
// before returning -1.
void stop(const QString& text, const QString& caption) { ui::messageBox(text, caption, ui::MB_ICONSTOP); }

} // namespace

// One handle per module, created on the first call and kept for the whole process, so ExcelLink
// objects made with the same handle share the application they attached to.
ExcelHandle& ReportsExcelHandle()
{
    static ExcelHandle h;
    return h;
}

ExcelHandle& HoursSheetExcelHandle()
{
    static ExcelHandle h;
    return h;
}

// If starting the application fails, the user sees "cannot open" and app stays null; the try block
// below then throws too, so a second message about opening the file follows before -1.
int ExcelLink::ExcelOpen(const QString& fileName)
{
    // Attach to the application this process already has, or start one.
    if (SheetApplication* running = SheetApplication::running()) {
        handle_.app = running;
    } else {
        try {
            handle_.app = SheetApplication::start();
        } catch (const SheetError&) {
            stop(QStringLiteral("Невозможно открыть Microsoft Excel."), QStringLiteral("Ошибка"));
        }
    }
    try {
        if (!handle_.app) throw SheetError(QStringLiteral("no application"));
        if (fileName.isEmpty())
            handle_.app->addWorkbook();
        else
            handle_.app->openWorkbook(fileName);
    } catch (const SheetError&) {
        stop(QStringLiteral("Ошибка открытия файла Microsoft Excel."), QStringLiteral("Ошибка"));
        return -1;
    }
    return 1;
}

// Without an application nothing happens; a SheetError while showing is reported, yet 1 is still
// returned.
int ExcelLink::ExcelShow(bool visible)
{
    if (!handle_.app) return 1;
    try {
        handle_.app->setVisible(visible);
    } catch (const SheetError& e) {
        // Nothing of the export may be lost without a word: say why the file was not written.
        ui::showError(e.message());
    }
    return 1;
}

int ExcelLink::ExcelPutCell(int sheet, int column, int row, const QString& text, bool textFormat, bool autofit,
                            bool bold)
{
    return putCell(sheet, column, row, text, textFormat ? Format::Text : Format::General, autofit, bold);
}

int ExcelLink::ExcelPutMoney(int sheet, int column, int row, const QString& text, bool autofit, bool bold)
{
    return putCell(sheet, column, row, text, Format::Money, autofit, bold);
}

// Does nothing when there is no application or no active workbook, and still answers 1.
int ExcelLink::ExcelTitle(const QString& title)
{
    if (Workbook* book = handle_.app ? handle_.app->activeWorkbook() : nullptr) book->setTitle(title);
    return 1;
}

int ExcelLink::putCell(int sheet, int column, int row, const QString& text, Format format, bool autofit, bool bold)
{
    // An empty text returns 1 before the application or sheet is checked, so it succeeds even with
    // nothing open.
    if (text.isEmpty()) return 1;
    const QString error = QStringLiteral("Ошибка при записи: лист %1, столбец %2, строка %3").arg(sheet).arg(column).arg(row);
    Workbook* book = handle_.app ? handle_.app->activeWorkbook() : nullptr;
    Worksheet* ws = book ? book->sheet(sheet) : nullptr;
    if (!ws) {
        stop(error, QStringLiteral("Ошибочный номер листа Microsoft Excel"));
        return -1;
    }
    // In the Formatting kind the text or money format is set before the value is written, so the
    // value lands in a cell that is already formatted; Plain writes only the value. Every
    // successful write marks the workbook dirty.
    try {
        if (kind_ == Formatting && format == Format::Text) ws->setTextFormat(row, column);
        if (kind_ == Formatting && format == Format::Money) ws->setMoneyFormat(row, column);
        ws->setValue(row, column, text);
        if (kind_ == Formatting && autofit) ws->autofitColumn(column);
        if (kind_ == Formatting) ws->setBold(row, column, bold);
        book->setDirty(true);
    } catch (const SheetError&) {
        stop(error, QStringLiteral("Ошибка Microsoft Excel"));
        return -1;
    }
    return 1;
}
