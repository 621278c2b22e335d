// The time sheet by nomenclature groups of auxiliary works or average piecework.
#include "Unit31.h"

#include "GroupSheets.h"
#include "db/Unit6.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/Widgets.h"
#include "export/ExcelLink.h"

#include <QPushButton>

TForm31* Form31 = nullptr;

namespace {

// Each kind gets its own query named H_Tabel_ followed by its kind number, with that kind's
// group-hours SQL.
Query* sheetQuery(QObject* owner, int kind)
{
    auto* q = new Query(DataModule6->ADO_DB, owner);
    q->setObjectName(QStringLiteral("H_Tabel_%1").arg(kind));
    q->setSql(groupsheets::groupHoursSql(kind));
    return q;
}

} // namespace

TForm31::TForm31(QWidget* parent)
    : GroupSheetWindow("Form31", QStringLiteral("Табель по номенклатурным группам (31)"), parent)
{
    H_Tabel_7777 = sheetQuery(this, groupsheets::kAuxiliary);
    H_Tabel_7778 = sheetQuery(this, groupsheets::kAveragePiecework);
    // The auxiliary-works query is shown until ShowForMonth chooses a mode.
    FQuery = H_Tabel_7777;

    const QString money = QStringLiteral("#0.00");
    // Column order: s_nom 0, fio 1, s_night 2, the days d1 to d31 at 3 to 33, then the three
    // totals columns.
    QList<GridColumn> columns{Column(QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 150, {}, {}, false),
                              Column(QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 230),
                              Column(QStringLiteral("s_night"), QStringLiteral("!"), 50, Qt::AlignCenter)};
    for (int day = 1; day <= 31; ++day)
        columns << Column(QStringLiteral("d%1").arg(day), QString::number(day), 24, Qt::AlignCenter);
    columns << Column(QStringLiteral("f_price"), QStringLiteral("Итого (р.)"), 80, {}, money)
            << Column(QStringLiteral("i_time"), QStringLiteral("Итого (ч.)"), 72, Qt::AlignCenter)
            << Column(QStringLiteral("average_price"), QStringLiteral("Час (р.)"), 64, Qt::AlignCenter, money);
    DBGridEh1->setColumns(columns);
    // The footer sums only the money total; hours and the hourly rate have none.
    DBGridEh1->setFooterSum(QStringLiteral("f_price"));
    DBGridEh1->setDataset(FQuery);
    // Day columns past the month's end are made invisible on each setMonth.
    FDays = new monthsheet::DayColumns(DBGridEh1, monthsheet::PastEnd::Invisible);
    FitGrid();
}

void TForm31::ShowForMonth(int mode, int month, int year)
{
    // Any mode other than average piecework shows auxiliary works.
    const bool average = mode == groupsheets::kAveragePiecework;
    Tag = average ? groupsheets::kAveragePiecework : groupsheets::kAuxiliary;
    setCaption(average ? QStringLiteral("Табель по ном. гр. ср. сдельная (31)")
                       : QStringLiteral("Табель по ном. гр. хоз. работы (31)"));
    // The grid is rebound before the load, so it shows the query being read.
    FQuery = average ? H_Tabel_7778 : H_Tabel_7777;
    DBGridEh1->setDataset(FQuery);
    ChooseMonth(month, year);
    ComboBox1Change();
    // Column 2 is s_night. Its width is set back to 50 after the load and fit.
    DBGridEh1->setGridColumnWidth(2, 50);
    RunModal(FQuery);
}

void TForm31::ComboBox1Change()
{
    ui::BusyCursor busy;
    const monthsheet::MonthRange range = Range();
    // The month's hours are loaded before the day columns are set for that month and the window is
    // fitted.
    groupsheets::loadGroupHours(*FQuery, range);
    FDays->setMonth(range);
    FitToSheet();
}

void TForm31::Button2Click()
{
    ExcelHandle handle;
    ExcelLink link(ExcelLink::Formatting, handle);
    groupsheets::exportGroupHours(link, *FQuery, Tag, Range(), {Button2, DBGridEh1});
}

// The month shown read again with its parameters, at the row it stood on.
void TForm31::Button5Click()
{
    ui::BusyCursor busy;
    const int row = FQuery->recNo();
    // refresh reads again with the parameters of the last load. Record numbers start at 1, so a
    // row of 0 (no current record) is not restored.
    FQuery->refresh();
    if (row > 0) FQuery->setRecNo(row);
}
