// The spreadsheet back end: application, workbooks, worksheets, cells.
#include "Sheet.h"

#include "platform/FileName.h"
#include "platform/Format.h"
#include "platform/ui/Seams.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>
#include <utility>

namespace {

// A function-local static, so the process holds at most one application. start() replaces it and
// shutdown() destroys it.
std::unique_ptr<SheetApplication>& instance()
{
    static std::unique_ptr<SheetApplication> app;
    return app;
}

// A number as a user types it: sign, digits, the current decimal separator, an exponent.
bool readsAsNumber(const QString& text, double& value)
{
    // The separator is escaped so that a "." separator matches only a literal dot.
    const QString sep = QRegularExpression::escape(QString(FormatSettings::current().decimalSeparator));
    // The pattern is compiled again only when the decimal separator in the format settings
    // changes.
    static QString lastSep;
    static QRegularExpression re;
    if (sep != lastSep) {
        // With "," as the separator this accepts "12", "-3,5", ",5", "12," and "1e3", and rejects
        // "1 000".
        re = QRegularExpression(QStringLiteral("^\\s*[-+]?(\\d+(%1\\d*)?|%1\\d+)([eE][-+]?\\d+)?\\s*$").arg(sep));
        lastSep = sep;
    }
    if (!re.match(text).hasMatch()) return false;
    QString t = text.trimmed();
    t.replace(FormatSettings::current().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    // A result that is not finite is refused, so the cell stays text.
    return ok && std::isfinite(value);
}

} // namespace

// ---------------------------------------------------------------------------------------------

SheetCell& Worksheet::at(int row, int column)
{
    // The bounds check runs before the map lookup, so an out-of-range call creates no cell.
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw SheetError(QStringLiteral("Ячейка (%1, %2) вне листа").arg(row).arg(column));
    // operator[] creates an empty cell on first use; every setter therefore leaves a cell behind.
    return cells_[{row, column}];
}

void Worksheet::setValue(int row, int column, const QString& text)
{
    // The length is checked before at(), so text that is too long creates no cell.
    if (text.size() > kMaxText) throw SheetError(QStringLiteral("Текст длиннее %1 знаков").arg(kMaxText));
    SheetCell& c = at(row, column);
    c.text = text;
    double v = 0;
    // Text format wins: in a text-formatted cell "0123" stays text. setTextFormat has to come
    // before setValue, because it does not turn a number already stored back into text.
    c.isNumber = !c.textFormat && readsAsNumber(text, v);
    c.number = c.isNumber ? v : 0;
}

void Worksheet::setTextFormat(int row, int column)
{
    SheetCell& c = at(row, column);
    c.textFormat = true;
}

void Worksheet::setMoneyFormat(int row, int column) { at(row, column).money = true; }

void Worksheet::setBold(int row, int column, bool bold) { at(row, column).bold = bold; }

void Worksheet::autofitColumn(int column)
{
    if (column < 1 || column > kMaxColumn) throw SheetError(QStringLiteral("Столбец %1 вне листа").arg(column));
    autofit_.insert(column);
}

const SheetCell* Worksheet::cell(int row, int column) const
{
    // Unlike at(), this never creates a cell; an unwritten cell gives null.
    auto it = cells_.constFind({row, column});
    return it == cells_.cend() ? nullptr : &it.value();
}

double Worksheet::autofitWidth(int column) const
{
    double width = 0;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        if (it.key().second != column) continue;
        // Width is the character count plus one, times 1.1 when bold: 20 bold characters give
        // 23.1. The result is clamped to 8.43–255, so a column with no cells gets 8.43.
        double w = it.value().text.size() + 1.0;
        if (it.value().bold) w *= 1.1;
        width = std::max(width, w);
    }
    return std::clamp(width, 8.43, 255.0);
}

// ---------------------------------------------------------------------------------------------

Workbook::Workbook() = default;

Worksheet* Workbook::sheet(int number)
{
    // Numbers count from 1; 0 or anything past the count gives null.
    if (number < 1 || number > sheets_.size()) return nullptr;
    return sheets_[number - 1].get();
}

Worksheet* Workbook::addSheet()
{
    // The name takes the number the new sheet will have, so the first sheet is "Лист1".
    sheets_.append(std::make_shared<Worksheet>(QStringLiteral("Лист%1").arg(sheets_.size() + 1)));
    return sheets_.last().get();
}

// ---------------------------------------------------------------------------------------------

SheetApplication* SheetApplication::running() { return instance().get(); }

QString SheetApplication::exportDir()
{
    const QString env = qEnvironmentVariable("VARNEK_EXPORT_DIR");
    if (!env.isEmpty()) return env;
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    return QDir(docs).filePath(QStringLiteral("Экспорт"));
}

SheetApplication* SheetApplication::start()
{
    const QString dir = exportDir();
    // The check comes before the reset, so a failed start leaves any running application in place.
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isWritable())
        throw SheetError(QStringLiteral("Нет папки для выгрузки: %1").arg(dir));
    // Replacing the instance destroys the previous application and the workbooks it held.
    instance().reset(new SheetApplication());
    return instance().get();
}

void SheetApplication::shutdown() { instance().reset(); }

Workbook* SheetApplication::addWorkbook()
{
    auto book = std::make_shared<Workbook>();
    book->addSheet();
    books_.append(book);
    active_ = book.get();
    return active_;
}

Workbook* SheetApplication::openWorkbook(const QString& fileName)
{
    auto book = std::make_shared<Workbook>();
    xlsxfile::read(fileName, *book);
    // A workbook that has just been opened is marked unchanged, so showing it does not save it
    // again unless it is edited.
    book->setDirty(false);
    books_.append(book);
    active_ = book.get();
    return active_;
}

QString SheetApplication::freeFileName(const QString& dir, const QString& title)
{
    const QString name = fileNameOf(title, QStringLiteral("Выгрузка"));
    const QDir folder(dir);
    QString path = folder.filePath(name + QStringLiteral(".xlsx"));
    // When "Табель.xlsx" and "Табель (2).xlsx" both exist, the result is "Табель (3).xlsx".
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QStringLiteral("%1 (%2).xlsx").arg(name).arg(n));
    return path;
}

void SheetApplication::setVisible(bool visible)
{
    visible_ = visible;
    // Hiding only records the flag; nothing is saved or released.
    if (!visible) return;
    // The workbooks go to the desktop now; they are freed whatever happens to their files.
    const QList<std::shared_ptr<Workbook>> books = std::exchange(books_, {});
    // Cleared because it would point at a workbook that is about to be freed.
    active_ = nullptr;
    const QString dir = exportDir();
    std::optional<SheetError> failed;
    for (const auto& book : books) {
        // Unchanged workbooks are dropped without being written.
        if (!book->dirty()) continue;
        try {
            // The folder is made again for each workbook in case it was removed while earlier
            // files were being saved.
            if (!QDir().mkpath(dir)) throw SheetError(QStringLiteral("Нет папки для выгрузки: %1").arg(dir));
            const QString path = freeFileName(dir, book->title());
            xlsxfile::write(*book, path);
            book->setFileName(path);
            book->setDirty(false);
            ui::openWithDesktop(path);
        } catch (const SheetError& e) {
            // Only the first error is kept, and the loop goes on to the remaining workbooks.
            if (!failed) failed = e;
        }
    }
    if (failed) throw *failed;
}
