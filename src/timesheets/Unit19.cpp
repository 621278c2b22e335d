// The hours time sheet: a month's rows of the hours grid, one tab per shift, overtime and the
// hourly works.
#include "Unit19.h"

#include "MonthEnd.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "export/ExcelLink.h"
#include "platform/ui/WindowSize.h"
#include "reports/Unit15.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/SheetExports.h"

#include <QComboBox>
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

// The month total of a row: the sum of its day cells, an empty day counting 0.
QString rowTotal()
{
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("coalesce(h.d%1,0)").arg(d);
    return days.join(QLatin1Char('+'));
}

// Every row of the month that is not a shift row (shifts 1 to 4): the auxiliary works and the
// average piecework, one row per worker, kind, night flag and group, with the kind (in the words of
// the menu "Табель") and the group by name.
QString hourlySql()
{
    return QStringLiteral("select person.s_caption fio, case h.i_type when 7777 then 'хоз. работы' when 7778 then 'ср. сдельная' "
                          "else trim(vo.vid) end as vid, trim(i.s_caption) as s_nom, "
                          "case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, (%1) as summ, h.*\n"
                          "from accounts_dep.h_tabel h join cmn_contractor.person person on h.w_id=person.s_code::t_integer\n"
                          "left join accounts_dep.vid_oper vo on vo.id=h.i_type left join cmn_classifier.item i on i.id=h.id_nom\n"
                          "where h.month=:mnth and h.year=:yea and coalesce(h.smena,0) not between 1 and 4\n"
                          "order by fio, h.i_type, h.i_night, s_nom, h.id")
        .arg(rowTotal());
}

GridColumn dayColumn(int day) { return {QStringLiteral("d%1").arg(day), QString::number(day), 24, Qt::AlignCenter}; }

// The name, the 31 days and the total; the hourly works' tab has the kind, the group and the
// night mark after the name.
QList<GridColumn> hoursColumns(bool hourly)
{
    QList<GridColumn> columns{{QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), 215}};
    if (hourly) {
        columns << GridColumn{QStringLiteral("vid"), QStringLiteral("Работа"), 100}
                << GridColumn{QStringLiteral("s_nom"), QStringLiteral("Номенклатура"), 175}
                << GridColumn{QStringLiteral("s_night"), QStringLiteral("!"), 34, Qt::AlignCenter};
    }
    for (int d = 1; d <= 31; ++d) columns << dayColumn(d);
    columns << GridColumn{QStringLiteral("summ"), QStringLiteral("Итого"), 48, Qt::AlignCenter};
    return columns;
}

// The rows a month sheet has room for at the least, however few the month has.
constexpr int kLeastRows = 15;

const char* const kTabCaptions[TForm19::kTabs] = {"Смена №1", "Смена №2", "Смена №3", "Переработка", "Почасовые работы"};

} // namespace

TForm19::TForm19(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form19"));
    setCaption(QStringLiteral("Табель по времени"));

    H_TabelHourly = new Query(DataModule6->ADO_DB, this);
    H_TabelHourly->setObjectName(QStringLiteral("H_TabelHourly"));
    H_TabelHourly->setSql(hourlySql());

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillMonths(ComboBox1, 1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    fillYears(ComboBox2, hoursSheetYears(), hoursSheetYears().first());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget** tabs[kTabs] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5};
    DataGrid** grids[kTabs] = {&DBGrid1, &DBGrid2, &DBGrid3, &DBGrid4, &DBGrid5};
    for (int i = 0; i < kTabs; ++i) {
        const int tab = i + 1;
        QWidget* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(tab));
        auto* grid = new DataGrid(page);
        grid->setObjectName(QStringLiteral("DBGrid%1").arg(tab));
        grid->setColumns(hoursColumns(tab == kTabs));
        grid->setDataset(TabQuery(tab));
        FDayColumns[i] = new DayColumns(grid, PastEnd::Invisible);
        FDayColumns[i]->setHoursRules(true);
        FDayColumns[i]->setColumnShade(QStringLiteral("summ"), kTotalsShade, true);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(grid);
        PageControl1->addTab(page, QString::fromUtf8(kTabCaptions[i]));
        *tabs[i] = page;
        *grids[i] = grid;
    }

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Перестроить"));
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setMinimum(1);
    PB->setValue(1);
    PB->setTextVisible(false);
    PB->hide();
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Excel"));
    Button2->setMinimumWidth(120);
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
    auto* month = new QHBoxLayout();
    month->addWidget(Button1);
    month->addWidget(PB, 1);
    month->addStretch();
    month->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(month);
    ui::makeResizable(this);

    ui::on(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::on(ComboBox2, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::on(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    ui::on(Button4, &QPushButton::clicked, this, [this] { reject(); });
}

DataGrid* TForm19::grid(int tab) const
{
    DataGrid* const grids[kTabs] = {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5};
    return grids[tab - 1];
}

Query* TForm19::TabQuery(int tab) const
{
    switch (tab) {
    case 1: return DataModule6->H_Tabel_1;
    case 2: return DataModule6->H_Tabel_2;
    case 3: return DataModule6->H_Tabel_3;
    case 4: return DataModule6->H_Tabel_4;
    default: return H_TabelHourly;
    }
}

void TForm19::ShowForMonth(int month, int year)
{
    fillMonths(ComboBox1, month);
    fillYears(ComboBox2, hoursSheetYears(), year);
    PageControl1->setCurrentIndex(0);
    ComboBox1Change();
    const auto closeTabs = qScopeGuard([this] {
        for (int tab = 1; tab <= kTabs; ++tab) TabQuery(tab)->close();
    });
    ShowModal();
}

MonthRange TForm19::Month() const { return MonthRange::of(ComboBox1, ComboBox2); }

void TForm19::FormActivate() { Button2->setText(QStringLiteral("Excel")); }

// The tabs' queries for the chosen month (read in one round trip), and the day columns coloured
// for it.
void TForm19::ComboBox1Change()
{
    const MonthRange range = Month();
    QList<Dataset*> tabs;
    for (int tab = 1; tab <= kTabs; ++tab) {
        Query* q = TabQuery(tab);
        q->close();
        q->paramByName(QStringLiteral("mnth")).setValue(range.month);
        q->paramByName(QStringLiteral("yea")).setValue(range.year);
        if (q != H_TabelHourly) setRangeParams(*q, range, {QStringLiteral("date1")}, {QStringLiteral("date2")});
        tabs << q;
    }
    Dataset::openTogether(tabs);
    for (int tab = 1; tab <= kTabs; ++tab) FDayColumns[tab - 1]->setMonth(range);
    // Wide enough for every column of the widest tab and tall enough for the longest, when the
    // screen allows.
    QSize full;
    for (int tab = 1; tab <= kTabs; ++tab) full = full.expandedTo(ui::gridFullSize(grid(tab), kLeastRows));
    ui::fitWindowToGrid(this, grid(PageControl1->currentIndex() + 1), full);
}

void TForm19::OpenTabs()
{
    for (int tab = 1; tab <= kTabs; ++tab) {
        TabQuery(tab)->close();
        TabQuery(tab)->open();
    }
}

// "Перестроить": after the question, the month's shift rows made anew from the shift records, one
// unit (a failure leaves the month and the tabs as they were), and how many rows it made.
void TForm19::Button1Click()
{
    if (monthend::rebuildMonth(PB, monthend::Rows::Shift, Month())) OpenTabs();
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
