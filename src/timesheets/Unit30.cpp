// The payroll sheet: each worker's money of the month in each nomenclature group.
#include "Unit30.h"

#include "GroupSheets.h"
#include "db/Unit6.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/Widgets.h"
#include "export/ExcelLink.h"

#include <QPushButton>

TForm30* Form30 = nullptr;

// The base window gets the object name and caption, and supplies the grid, month pickers and
// buttons.
TForm30::TForm30(QWidget* parent) : GroupSheetWindow("Form30", QStringLiteral("Общий табель ЗП (30)"), parent)
{
    H_Tabel = new Query(DataModule6->ADO_DB, this);
    H_Tabel->setObjectName(QStringLiteral("H_Tabel"));
    H_Tabel->setSql(groupsheets::payrollSql());

    const QString money = QStringLiteral("#0.00");
    // Money columns use two decimals.
    DBGridEh1->setColumns({Column(QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 280),
                Column(QStringLiteral("sum_all"), QStringLiteral("Сумма"), 110, {}, money),
                Column(QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 150, {}, {}, false),
                Column(QStringLiteral("sum_all_12"), QStringLiteral("Сумма без РК"), 120, {}, money)});
    DBGridEh1->setFooterSum(QStringLiteral("sum_all"));
    // The footer of "Сумма без РК" is computed per group from the loaded sheet by payrollNet,
    // rather than summed like sum_all.
    DBGridEh1->setFooterValue(QStringLiteral("sum_all_12"),
                              [this](const GroupRange& group) { return groupsheets::payrollNet(*H_Tabel, group); });
    DBGridEh1->setDataset(H_Tabel);
    FitGrid();
}

void TForm30::ShowForMonth(int month, int year)
{
    // The month is chosen and the sheet loaded before the modal run, so it opens filled.
    ChooseMonth(month, year);
    ComboBox1Change();
    RunModal(H_Tabel);
}

void TForm30::ComboBox1Change()
{
    ui::BusyCursor busy;
    // Loads the payroll for the chosen month under a busy cursor, then fits the window to the
    // sheet.
    groupsheets::loadPayroll(*H_Tabel, Range());
    FitToSheet();
}

void TForm30::Button2Click()
{
    // The handle outlives the link, which is destroyed first.
    ExcelHandle handle;
    ExcelLink link(ExcelLink::Formatting, handle);
    groupsheets::exportPayroll(link, *H_Tabel, Range(), {Button2, DBGridEh1});
}

// The sheet is read again for the month shown, at the row it stood on.
void TForm30::Button5Click()
{
    ui::BusyCursor busy;
    // Loads again with the range shown now, not a plain refresh. Record numbers start at 1, so a
    // row of 0 (no current record) is not restored.
    const int row = H_Tabel->recNo();
    groupsheets::loadPayroll(*H_Tabel, Range());
    if (row > 0) H_Tabel->setRecNo(row);
}
