// The export loop every spreadsheet export runs, and the cells the exports write.
#include "SheetExport.h"

#include "ExcelLink.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Widgets.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QVariant>
#include <QWidget>

namespace sheetexport {

namespace {

// The progress caption and the suspended grid of one export, put back however it ends.
class Progress {
public:
    Progress(const SheetExport& how, int total) : how_(how), total_(total)
    {
        if (how_.progress) caption_ = how_.progress->property("text").toString();
        if (how_.suspend) how_.suspend->setUpdatesEnabled(false);
    }
    ~Progress()
    {
        if (how_.suspend) how_.suspend->setUpdatesEnabled(true);
        if (how_.progress) how_.progress->setProperty("text", caption_);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Shows that `done` rows are written and lets the caption repaint; the user's clicks and keys
    // wait until the export ends, so that none starts a second export into this one's workbook.
    void show(int done) const
    {
        if (!how_.progress) return;
        const QString text = how_.progressText ? how_.progressText(done, total_)
                                               : QStringLiteral("Excel (%1 из %2)").arg(done).arg(total_);
        how_.progress->setProperty("text", text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    const SheetExport& how_;
    int total_;
    QString caption_;
};

bool exportLoop(ExcelLink& link, int total, const SheetExport& how, const std::function<void(int)>& eachRow)
{
    ui::BusyCursor busy;
    if (link.ExcelOpen(QString()) == -1) return false;
    link.ExcelTitle(how.title);
    link.ExcelShow(false);
    Progress progress(how, total);
    progress.show(0);
    if (how.header) how.header();
    for (int i = 0; i < total; ++i) {
        eachRow(i);
        progress.show(i + 1);
    }
    if (how.footer) how.footer();
    link.ExcelShow(true);
    return true;
}

} // namespace

bool runExport(ExcelLink& link, int rowCount, const SheetExport& how)
{
    return exportLoop(link, rowCount, how, [&](int i) {
        if (how.row) how.row(i);
    });
}

bool runExport(ExcelLink& link, Dataset& rows, const SheetExport& how)
{
    const int back = rows.recNo();
    const auto returnToRow = qScopeGuard([&] {
        if (rows.active() && back > 0) rows.setRecNo(back);
    });
    return exportLoop(link, rows.recordCount(), how, [&](int i) {
        if (i == 0)
            rows.first();
        else
            rows.next();
        if (how.row) how.row(i);
    });
}

void putText(ExcelLink& link, int column, int row, const QString& text, bool bold)
{
    link.ExcelPutCell(1, column, row, text, true, true, bold);
}

void putValue(ExcelLink& link, int column, int row, const QString& text, bool bold)
{
    link.ExcelPutCell(1, column, row, text, false, true, bold);
}

void putMoney(ExcelLink& link, int column, int row, const QString& text, bool bold)
{
    link.ExcelPutMoney(1, column, row, text, true, bold);
}

void putDayNumbers(ExcelLink& link, int row, int firstColumn)
{
    for (int day = 1; day <= 31; ++day) putValue(link, firstColumn + day - 1, row, QString::number(day), true);
}

} // namespace sheetexport
