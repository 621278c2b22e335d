// The piecework time sheet in its four modes.
#include "Unit27.h"

#include "MonthEnd.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "export/ExcelLink.h"
#include "platform/ui/WindowSize.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/SheetExports.h"
#include "timesheets/SheetSql.h"
#include "timesheets/Statements.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace monthsheet;

TForm27* Form27 = nullptr;

namespace {

// Creates a query on the shared connection of DataModule6. The parent owns it, so the form's
// queries go away with the form.
Query* makeQuery(QObject* parent, const char* name, const QString& sql)
{
    auto* q = new Query(DataModule6->ADO_DB, parent);
    q->setObjectName(QString::fromLatin1(name));
    q->setSql(sql);
    return q;
}

// Grid column indices: the name is 0 and the night mark is 1. The days d1 to d31 take 2 to 32,
// f_price 33, i_time 34, so average_price is 35.
enum Column { NameColumn = 0, NightColumn = 1, HourlyColumn = 35 };

// One mode's look: its caption, the name column's width, and whether the night-mark and
// hourly-rate columns are shown.
struct ModeSetup {
    int mode;
    const char* caption;
    int nameWidth;
    bool nightShown, hourlyShown;
};
// ShowMode falls back to the first entry, piecework, for a mode not listed here.
const ModeSetup kModes[] = {
    {sheetsql::Piecework, "Табель сделка (27)", 238, false, true},
    {sheetsql::All, "Общий табель (27)", 304, false, false},
    {sheetsql::Average, "Табель ср. сдельная (27)", 208, true, true},
    {sheetsql::Auxiliary, "Табель хоз. работы (27)", 208, true, true},
};

} // namespace

// MonthPickers supplies the month and year combos (ComboBox1, cb_year) and calls ComboBox1Change
// whenever either changes.
TForm27::TForm27(QWidget* parent) : Form(parent), MonthPickers(this, sheetsql::years(), [this] { ComboBox1Change(); })
{
    setObjectName(QStringLiteral("Form27"));
    setCaption(QStringLiteral("Табель сделка (27)"));

    H_Tabel0 = makeQuery(this, "H_Tabel0", sheetsql::piecework(sheetsql::Piecework));
    H_Tabel_all = makeQuery(this, "H_Tabel_all", sheetsql::piecework(sheetsql::All));
    H_Tabel7778 = makeQuery(this, "H_Tabel7778", sheetsql::piecework(sheetsql::Average));
    H_Tabel7777 = makeQuery(this, "H_Tabel7777", sheetsql::piecework(sheetsql::Auxiliary));
    all_price = makeQuery(this, "all_price", sheetsql::allPrice());
    price = makeQuery(this, "price", sheetsql::price());
    price7 = makeQuery(this, "price7", sheetsql::price7());
    price8 = makeQuery(this, "price8", sheetsql::price8());
    // The piecework sheet stays current until ShowMode chooses the query of the mode asked for.
    FQuery = H_Tabel0;

    QList<GridColumn> columns;
    columns << GridColumn{QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), 208};
    columns << GridColumn{QStringLiteral("s_night"), QStringLiteral(" "), 34, Qt::AlignCenter};
    // Day columns are labelled only by the day number.
    for (int d = 1; d <= 31; ++d) columns << GridColumn{QStringLiteral("d%1").arg(d), QString::number(d), 24, Qt::AlignCenter};
    columns << GridColumn{QStringLiteral("f_price"), QStringLiteral("Итого (р.)"), 76, {}, true, QStringLiteral("#0.00")};
    columns << GridColumn{QStringLiteral("i_time"), QStringLiteral("Итого (ч.)"), 74, Qt::AlignCenter};
    columns << GridColumn{QStringLiteral("average_price"), QStringLiteral("Час (р.)"), 60, Qt::AlignCenter, true, QStringLiteral("#0.00")};
    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setColumns(columns);
    // Hides day columns past the month's end. setMonth reports how many it hid.
    FDayColumns = new DayColumns(DBGrid, PastEnd::Hidden);
    // The three totals columns get the totals shade.
    for (const char* f : {"f_price", "i_time", "average_price"}) FDayColumns->setColumnShade(QString::fromLatin1(f), kTotalsShade);

    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Excel"));
    Button2->setMinimumWidth(120);
    Button5 = ui::makeButton(this, "Button5", QStringLiteral("Обновить"));
    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Перестроить"));
    // The bar starts at 1 and stays hidden. It is handed to the rebuild in Button3Click.
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setMinimum(1);
    PB->setValue(1);
    PB->setTextVisible(false);
    PB->hide();
    // The print button is hidden and has no handler.
    Button6 = ui::makeButton(this, "Button6", QStringLiteral("Печать"));
    Button6->hide();
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Выход"));
    Button7 = ui::makeButton(this, "Button7", QStringLiteral("Листок"));
    Button8 = ui::makeButton(this, "Button8", QStringLiteral("Все листки"));

    // Makes the bold value labels of the four totals row amounts, each at least 90 wide.
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(90);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    Label8 = value("Label8");
    Label7 = value("Label7");
    Label6 = value("Label6");
    Label5 = value("Label5");

    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("Месяц"), this));
    top->addWidget(ComboBox1);
    top->addWidget(new QLabel(QStringLiteral("Год"), this));
    top->addWidget(cb_year);
    top->addSpacing(24);
    top->addWidget(Button3);
    top->addWidget(PB, 1);
    top->addStretch();
    top->addWidget(Button5);
    top->addWidget(Button7);
    top->addWidget(Button8);
    top->addWidget(Button2);
    auto* totals = new QHBoxLayout();
    totals->addWidget(new QLabel(QStringLiteral("Ср. сдел.:"), this));
    totals->addWidget(Label8);
    totals->addWidget(new QLabel(QStringLiteral("Хоз. работы:"), this));
    totals->addWidget(Label7);
    totals->addWidget(new QLabel(QStringLiteral("Сделка:"), this));
    totals->addWidget(Label6);
    totals->addWidget(new QLabel(QStringLiteral("Итого:"), this));
    totals->addWidget(Label5);
    totals->addStretch();
    totals->addWidget(Button6);
    totals->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(totals);
    ui::makeResizable(this);

    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::on(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    ui::on(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { reject(); });
}

// If two entries share a mode the later one wins. Tag keeps the mode for the query's preparation
// and for the export.
void TForm27::ShowMode(int mode)
{
    const ModeSetup* setup = &kModes[0];
    for (const ModeSetup& m : kModes) {
        if (m.mode == mode) setup = &m;
    }
    Tag = setup->mode;
    setCaption(QString::fromUtf8(setup->caption));
    FQuery = setup->mode == sheetsql::All ? H_Tabel_all
           : setup->mode == sheetsql::Average ? H_Tabel7778
           : setup->mode == sheetsql::Auxiliary ? H_Tabel7777 : H_Tabel0;
    FNameWidth = setup->nameWidth;
    DBGrid->setGridColumnVisible(NightColumn, setup->nightShown);
    DBGrid->setGridColumnVisible(HourlyColumn, setup->hourlyShown);
    // Each opening starts on the current month, whatever month was shown before.
    const QDate today = appclock::today();
    choose(today.month(), today.year());
    // Runs when ShowMode returns, after the modal window closes. It closes the sheet and totals
    // queries and puts the grid and the Excel caption back to their defaults. The next opening, in
    // any mode, then starts from these.
    const auto closeQueries = qScopeGuard([this] {
        for (Query* q : {FQuery, q_year, all_price, price, price7, price8}) q->close();
        FNameWidth = 208;
        DBGrid->setGridColumnWidth(NameColumn, FNameWidth);
        DBGrid->setGridColumnVisible(NightColumn, true);
        DBGrid->setGridColumnVisible(HourlyColumn, true);
        Button2->setText(QStringLiteral("Excel"));
    });
    // The sheet is read before the window shows, so it opens already filled.
    ComboBox1Change();
    ShowModal();
}

MonthRange TForm27::Month() const { return chosen(); }

// Binds the grid to the mode's query each time the window is activated.
void TForm27::FormActivate() { DBGrid->setDataset(FQuery); }

// The sheet, its totals (read with it in one round trip) and its day columns for the chosen month.
void TForm27::ComboBox1Change()
{
    const MonthRange range = Month();
    // The sheet query gets the mode and the month. The four totals queries get the month's range
    // under their own parameter names: two pairs for all_price, one pair for each of the others.
    PreparePieceworkQuery(*FQuery, Tag, range);
    all_price->close();
    setRangeParams(*all_price, range, {QStringLiteral("d_date2"), QStringLiteral("d_date4")}, {QStringLiteral("d_date1"), QStringLiteral("d_date3")});
    for (Query* q : {price, price7, price8}) {
        q->close();
        setRangeParams(*q, range, {QStringLiteral("d_date2")}, {QStringLiteral("d_date1")});
    }
    // All five queries are opened in one round trip, so the sheet and its totals come from the
    // same read.
    Dataset::openTogether({FQuery, all_price, price, price7, price8});
    DBGrid->setDataset(FQuery);
    // Each label shows its query's price. It is left empty when the query has no row or the price
    // is null; otherwise it gets thousands groups, e.g. 12345.6 as 12,345.60.
    const std::pair<QLabel*, Query*> totals[] = {{Label5, all_price}, {Label6, price}, {Label7, price7}, {Label8, price8}};
    for (const auto& [label, q] : totals) {
        const Field f = q->fieldByName(QStringLiteral("price"));
        label->setText(q->isEmpty() || f.isNull() ? QString() : formatFloat(QStringLiteral("#,##0.00"), f.asFloat()));
    }
    // The name column takes the room of the hidden days; always from the opener's width.
    const int hidden = FDayColumns->setMonth(range);
    // With a name width of 208, a 30-day month hides one day and the column gets 228. A 28-day
    // February hides three and it gets 268.
    DBGrid->setGridColumnWidth(NameColumn, FNameWidth + 20 * hidden);
    // Every column of the mode shown, and the month's rows, when the screen allows.
    ui::fitWindowToGrid(this, DBGrid, ui::gridFullSize(DBGrid, 15));
}

// "Обновить" reads the sheet again with its current parameters. The totals labels keep their
// values until the month changes.
void TForm27::Button5Click()
{
    FQuery->close();
    FQuery->open();
}

// "Перестроить": after the question, the month's auxiliary-work rows made anew from the records, one
// unit, and how many rows it made.
void TForm27::Button3Click()
{
    // When the rebuild reports false, the sheet is not read again.
    if (!monthend::rebuildMonth(PB, monthend::Rows::Auxiliary, Month())) return;
    FQuery->close();
    FQuery->open();
}

void TForm27::Button2Click()
{
    // The handle is declared before the link, so the link is destroyed first while the handle
    // still exists.
    ExcelHandle handle;
    ExcelLink link(ExcelLink::Formatting, handle);
    ExportPieceworkSheet(link, *FQuery, Tag, Month(), Button2, DBGrid);
}

// "Листок": the month's statement of the worker of the current row, in the print preview.
void TForm27::Button7Click()
{
    // An unread or empty sheet has no current worker whose statement could be shown.
    if (!FQuery->active() || FQuery->isEmpty()) {
        ui::messageBox(QStringLiteral("В табеле нет рабочих за этот месяц."), QStringLiteral("Листок"), ui::MB_ICONSTOP);
        return;
    }
    // The row's id is the worker whose statement is previewed.
    statements::Preview(Month(), FQuery->fieldByName(QStringLiteral("id")).asInteger());
}

// "Все листки": every worker's statement of the month, each from a new page.
void TForm27::Button8Click() { statements::Preview(Month(), statements::kAllWorkers); }
