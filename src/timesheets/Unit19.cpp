// The hours time sheet: a month's shift rows of the hours grid, one tab per shift.
#include "Unit19.h"

#include "db/MonthWork.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "export/ExcelLink.h"
#include "reports/Unit15.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/SheetExports.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace monthsheet;

TForm19* Form19 = nullptr;

namespace {

QList<GridColumn> hoursColumns()
{
    QList<GridColumn> columns;
    GridColumn fio{QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), 215};
    columns << fio;
    for (int d = 1; d <= 31; ++d) {
        GridColumn c{QStringLiteral("d%1").arg(d), QString::number(d), 24, Qt::AlignCenter};
        columns << c;
    }
    columns << GridColumn{QStringLiteral("summ"), QStringLiteral("Итого"), 48, Qt::AlignCenter};
    return columns;
}

} // namespace

TForm19::TForm19(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form19"));
    setCaption(QStringLiteral("Табель по времени"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillMonths(ComboBox1, 1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    fillYears(ComboBox2, hoursSheetYears(), hoursSheetYears().first());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Query* queries[3] = {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3};
    QWidget** tabs[3] = {&TabSheet1, &TabSheet2, &TabSheet3};
    DataGrid** grids[3] = {&DBGrid1, &DBGrid2, &DBGrid3};
    for (int i = 0; i < 3; ++i) {
        QWidget* tab = new QWidget(PageControl1);
        tab->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        auto* grid = new DataGrid(tab);
        grid->setObjectName(QStringLiteral("DBGrid%1").arg(i + 1));
        grid->setColumns(hoursColumns());
        grid->setDataset(queries[i]);
        // Wide enough for every column and the scroll bar: no sideways scrolling.
        int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
        if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
        for (int c = 0; c < grid->columnCount(); ++c) width += grid->horizontalHeader()->sectionSize(c);
        grid->setMinimumSize(width, 380);
        FDayColumns[i] = new DayColumns(grid, PastEnd::Invisible);
        FDayColumns[i]->setHoursRules(true);
        FDayColumns[i]->setColumnShade(QStringLiteral("summ"), kTotalsShade, true);
        auto* layout = new QVBoxLayout(tab);
        layout->addWidget(grid);
        PageControl1->addTab(tab, QStringLiteral("Смена №%1").arg(i + 1));
        *tabs[i] = tab;
        *grids[i] = grid;
    }

    Button1 = ui::makeButton(TabSheet1, "Button1", QStringLiteral("Перестроить"));
    PB = new QProgressBar(TabSheet1);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setMinimum(1);
    PB->setValue(1);
    PB->setTextVisible(false);
    PB->hide();
    Button2 = ui::makeButton(TabSheet1, "Button2", QStringLiteral("Excel"));
    Button2->setMinimumWidth(120);
    auto* tabButtons = new QHBoxLayout();
    tabButtons->addWidget(Button1);
    tabButtons->addWidget(PB, 1);
    tabButtons->addStretch();
    tabButtons->addWidget(Button2);
    static_cast<QVBoxLayout*>(TabSheet1->layout())->addLayout(tabButtons);

    Button5 = ui::makeButton(this, "Button5", QStringLiteral("Обновить"));
    Button6 = ui::makeButton(this, "Button6", QStringLiteral("Печать"));
    Button4 = ui::makeButton(this, "Button4", QStringLiteral("Выход"));

    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("Месяц"), this));
    top->addWidget(ComboBox1);
    top->addWidget(new QLabel(QStringLiteral("Год"), this));
    top->addWidget(ComboBox2);
    top->addStretch();
    top->addWidget(Button5);
    top->addWidget(Button6);
    top->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::on(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::on(ComboBox2, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::on(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    ui::on(Button4, &QPushButton::clicked, this, [this] { reject(); });
}

void TForm19::ShowForMonth(int month, int year)
{
    fillMonths(ComboBox1, month);
    fillYears(ComboBox2, hoursSheetYears(), year);
    PageControl1->setCurrentIndex(0);
    ComboBox1Change();
    const auto closeTabs = qScopeGuard([] {
        for (Query* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) q->close();
    });
    ShowModal();
}

MonthRange TForm19::Month() const { return MonthRange::of(ComboBox1, ComboBox2); }

void TForm19::FormActivate() { Button2->setText(QStringLiteral("Excel")); }

// The tabs' queries for the chosen month, and the day columns coloured for it.
void TForm19::ComboBox1Change()
{
    const MonthRange range = Month();
    Query* queries[3] = {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3};
    for (int i = 0; i < 3; ++i) {
        queries[i]->close();
        queries[i]->paramByName(QStringLiteral("mnth")).setValue(range.month);
        queries[i]->paramByName(QStringLiteral("yea")).setValue(range.year);
        setRangeParams(*queries[i], range, {QStringLiteral("date1")}, {QStringLiteral("date2")});
        queries[i]->open();
        FDayColumns[i]->setMonth(range);
    }
}

void TForm19::OpenTabs()
{
    for (Query* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) {
        q->close();
        q->open();
    }
}

// "Перестроить": the month's shift rows made anew from the shift records, one unit; a failure
// leaves the month and the tabs as they were.
void TForm19::Button1Click()
{
    const MonthRange range = Month();
    rebuildWithProgress(PB, range, [&](const auto& progress) { RebuildShiftHours(range.month, range.year, progress); });
    OpenTabs();
}

// "Excel": the month's hours of every worker name, all shifts and auxiliary works.
void TForm19::Button2Click()
{
    ExcelLink link(ExcelLink::Formatting, HoursSheetExcelHandle());
    ExportHoursSheet(link, Month().month, Month().year, Button2);
}

void TForm19::Button5Click() { OpenTabs(); }

// "Печать": the monthly hours report of the chosen month in the print preview.
void TForm19::Button6Click() { Form15->ShowForMonth(Month().month, Month().year); }
