// The auxiliary works of one date.
#include "Unit25.h"

#include "MonthEnd.h"
#include "Unit24.h"
#include "db/ClosedMonths.h"
#include "db/MonthWork.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TForm25* Form25 = nullptr;

namespace {

const QColor kDayOffColour{255, 0, 0};

bool isWeekend(const QDate& day) { return day.dayOfWeek() >= Qt::Saturday; }

} // namespace

TForm25::TForm25(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form25"));
    setCaption(QStringLiteral("Хоз. работы (25)"));

    fatigue = new Query(DataModule6->ADO_DB, this);
    fatigue->setObjectName(QStringLiteral("fatigue"));
    fatigue->setSql(QStringLiteral(
        "select distinct vo.vid, p.fio, i.s_caption, (f.cnt*f.price) as summ,  f.*, case when f.i_holiday=0 then '' else '+' end as s_holiday, "
        "case when f.i_night=0 then '' else '+' end as s_night, %1\n"
        "from accounts_dep.fatigue f, cmn_classifier.item i, accounts_dep.person p,accounts_dep.vid_oper vo, accounts_dep.oper o \n"
        "where f.id_nom =i.id and p.id=f.id_p and vo.id = f.id_o and o.i_id >=7777 and o.vid >=7777 and f.d_date = :d_date\n"
        "order by p.fio, f.id").arg(rowversion::column(QStringLiteral("f"))));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("ФИО"), 200},
        {QStringLiteral("s_caption"), QStringLiteral("Номенклатура"), 170},
        {QStringLiteral("vid"), QStringLiteral("Работа"), 150},
        {QStringLiteral("price"), QStringLiteral("Цена"), 70, {}, true, QStringLiteral("#0.00")},
        {QStringLiteral("cnt"), QStringLiteral("Кол-во"), 55},
        {QStringLiteral("summ"), QStringLiteral("Итого"), 80, {}, true, QStringLiteral("#0.00")},
        {QStringLiteral("s_holiday"), QStringLiteral("Вых."), 40, Qt::AlignCenter},
        {QStringLiteral("s_night"), QStringLiteral("Ноч."), 40, Qt::AlignCenter},
    });
    DBGrid1->setDataset(fatigue);
    DBGrid1->setMinimumSize(850, 320);

    DTPcker1 = new DatePicker(this);
    DTPcker1->setObjectName(QStringLiteral("DTPcker1"));
    DTPcker1->setMinimumWidth(110);
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setContentsMargins(6, 3, 6, 3);
    ui::showFocusFrame(CBox1);
    Button5 = ui::makeButton(this, "Button5", QStringLiteral("Добавить"));
    Button6 = ui::makeButton(this, "Button6", QStringLiteral("Изменить"));
    Button7 = ui::makeButton(this, "Button7", QStringLiteral("Удалить"));
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Расчитать ср.сд."));
    Button8 = ui::makeButton(this, "Button8", QStringLiteral("Выход"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette warning = Label1->palette();
    warning.setColor(QPalette::WindowText, kDayOffColour);
    Label1->setPalette(warning);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    auto* top = new QHBoxLayout();
    top->addWidget(DTPcker1);
    top->addSpacing(12);
    top->addWidget(CBox1);
    top->addStretch();
    top->addWidget(Button1);
    auto* buttons = new QHBoxLayout();
    for (QPushButton* b : {Button5, Button6, Button7}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button8);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    layout->addWidget(Label1);
    ui::makeResizable(this);
    CBox1Click();

    // Every change of the date (calendar, arrow keys, typed digits, Enter) reads the list for it and
    // sets "Выходной" by it, so that a record is never priced by another day than the one shown.
    ui::on(DTPcker1, &QDateEdit::dateChanged, this, [this] { DTPcker1Change(); });
    ui::on(DTPcker1, &DatePicker::closeUp, this, [this] { DTPcker1Change(); });
    ui::on(DTPcker1, &DatePicker::enterPressed, this, [this] { DTPcker1Change(); });
    ui::on(CBox1, &QCheckBox::toggled, this, [this] { CBox1Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::on(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    ui::on(DBGrid1, &DataGrid::dblClick, this, [this] {
        if (Button6->isEnabled()) Button6Click(); // the role may change records, and the month is open
    });
    ui::on(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button8, &QPushButton::clicked, this, [this] { reject(); });
}

void TForm25::ShowForDate(const QDate& date, const Rights& rights)
{
    FRights = rights;
    {
        const QSignalBlocker quiet(DTPcker1); // the activation reads the list
        DTPcker1->setDate(date);
    }
    CBox1->setChecked(isWeekend(date));
    ShowModal();
    fatigue->close();
}

void TForm25::FormActivate()
{
    ReadList();
    FShift = 1;
}

// The date's list and its month's state, read together in one round trip.
void TForm25::ReadList()
{
    const QDate day = DTPcker1->date();
    ++FReads;
    fatigue->close();
    fatigue->paramByName(QStringLiteral("d_date")).setValue(day);
    const QList<ResultSet> state = Dataset::openTogether({fatigue}, {{closedmonths::noticeSql(day.month(), day.year()), {}}});
    ShowMonthState(closedmonths::noticeFrom(state.value(0)));
}

void TForm25::ShowMonthState(const QString& closedNotice)
{
    FClosedMonth = closedNotice;
    Label1->setText(FClosedMonth);
    Label1->setVisible(!FClosedMonth.isEmpty());
    const bool open = FClosedMonth.isEmpty();
    Button5->setEnabled(FRights.addRecords && open);
    Button6->setEnabled(FRights.changeRecords && open);
    Button7->setEnabled(FRights.deleteRecords && open);
    Button1->setEnabled(FRights.averageRate && open);
}

// The date chosen by the user: a Saturday or Sunday ticks "Выходной", another day unticks it.
void TForm25::DTPcker1Change()
{
    CBox1->setChecked(isWeekend(DTPcker1->date()));
    Reload(0);
}

void TForm25::CBox1Click()
{
    const bool on = CBox1->isChecked();
    QPalette p = CBox1->palette();
    p.setColor(QPalette::Window, on ? kDayOffColour : QApplication::palette().color(QPalette::Button));
    CBox1->setPalette(p);
    CBox1->setBackgroundRole(QPalette::Window);
    CBox1->setAutoFillBackground(true);
    QFont f = CBox1->font();
    f.setBold(on);
    CBox1->setFont(f);
}

// Re-reads the list and stands on the record saved, when there is one and the list shows it, else
// on the row number it stood on before the action. A list read since `readsBefore` (the window's
// activation when a dialog closes reads it) is not read twice.
void TForm25::Reload(int row, int id, int readsBefore)
{
    if (readsBefore < 0 || FReads == readsBefore) ReadList();
    if (id > 0 && fatigue->locate(QStringLiteral("id"), id)) return;
    if (row > 0 && !fatigue->isEmpty()) fatigue->setRecNo(row);
}

void TForm25::Button5Click()
{
    if (!FRights.addRecords) return;
    const int row = fatigue->recNo(), reads = FReads;
    if (const auto id = Form24->ShowToAdd({DTPcker1->date(), CBox1->isChecked(), FShift})) Reload(row, *id, reads);
}

void TForm25::Button6Click()
{
    if (!FRights.changeRecords || fatigue->isEmpty()) return;
    AuxiliaryEntryRecord r;
    r.id = fatigue->fieldByName(QStringLiteral("id")).asInteger();
    r.workerName = fatigue->fieldByName(QStringLiteral("fio")).asString().trimmed();
    r.groupName = fatigue->fieldByName(QStringLiteral("s_caption")).asString();
    r.hours = fatigue->fieldByName(QStringLiteral("cnt")).asInteger();
    r.groupId = fatigue->fieldByName(QStringLiteral("id_nom")).asLargeInt();
    r.workerId = fatigue->fieldByName(QStringLiteral("id_p")).asInteger();
    r.kind = fatigue->fieldByName(QStringLiteral("id_o")).asInteger();
    r.night = fatigue->fieldByName(QStringLiteral("i_night")).asInteger();
    r.version = rowversion::of(fatigue);
    const int row = fatigue->recNo(), reads = FReads;
    // Read again also when nothing was saved: a record changed elsewhere then shows as it is now.
    const int saved = Form24->ShowToChange({DTPcker1->date(), CBox1->isChecked(), FShift}, r);
    Reload(row, saved, reads);
}

void TForm25::Button7Click()
{
    if (!FRights.deleteRecords || fatigue->isEmpty()) return;
    if (ui::messageBox(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"), 36) != 6) return;
    const int row = fatigue->recNo();
    DeleteAuxiliaryWork(MonthStatements::shared(), fatigue->fieldByName(QStringLiteral("id")).asInteger());
    Reload(row);
}

// "Расчитать ср.сд.": the average piece rate of the date's month into its average-piecework records;
// says how many records were priced and how many prices changed.
void TForm25::Button1Click()
{
    if (!FRights.averageRate) return;
    const monthsheet::MonthRange month{DTPcker1->date().year(), DTPcker1->date().month()};
    AverageRateResult result;
    {
        ui::BusyCursor busy;
        const int row = fatigue->recNo();
        result = ComputeAverageRate(month.month, month.year);
        Reload(row);
    }
    ui::messageBox(monthend::averageRateDone(month, result), QStringLiteral("Расчитать ср.сд."), ui::MB_ICONINFORMATION);
}
