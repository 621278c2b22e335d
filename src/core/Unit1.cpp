// The daily work journal, the working window of the system.
#include "Unit1.h"

#include "BuildStamp.h"
#include "db/ClosedMonths.h"
#include "db/HoursGrid.h"
#include "db/SchemaVersion.h"
#include "Unit11.h"
#include "Unit23.h"
#include "db/Unit6.h"
#include "db/RowVersion.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "reference/RefList.h"
#include "reports/Unit36.h"
#include "timesheets/Unit25.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

TForm1* Form1 = nullptr;

namespace {

const QColor kCurrentShiftColor(0, 128, 0);
const QColor kDayOffColor(255, 0, 0);
const QColor kAcceptedColor(0, 128, 0);
const QColor kNotAcceptedColor(255, 0, 0);

bool isWeekend(const QDate& day) { return day.dayOfWeek() >= Qt::Saturday; }

// A control stands out (a background colour and a bold caption) or looks like the rest.
void markControl(QWidget* w, bool marked, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, marked ? colour : QApplication::palette().color(QPalette::Window));
    w->setPalette(p);
    w->setBackgroundRole(QPalette::Window); // buttons paint on the Button role otherwise
    w->setAutoFillBackground(true);
    QFont f = w->font();
    f.setBold(marked);
    w->setFont(f);
}

// An item of the main menu, connected to its handler through the guard.
template <class F>
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, QObject* context, F handler)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    ui::on(a, &QAction::triggered, context, handler);
    return a;
}

QMenu* subMenu(QWidget* parent, const char* name, const QString& caption)
{
    auto* m = new QMenu(caption, parent);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

const int kDefaultWidth = 64;

GridColumn gridColumn(const char* field, const char* title, int width = kDefaultWidth, Qt::Alignment alignment = {},
                      bool visible = true)
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.alignment = alignment;
    c.visible = visible;
    return c;
}

// Puts the editor's mode back however the action that set it ends.
class TagReset {
public:
    explicit TagReset(Form* form) : form_(form) {}
    ~TagReset() { form_->Tag = 0; }
    TagReset(const TagReset&) = delete;
    TagReset& operator=(const TagReset&) = delete;

private:
    Form* form_;
};

} // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent) : Form(parent)
{
    Form1 = this; // the windows created from here reach the journal through it at once
    FBuildDate = buildstamp::date(); // the login window's caption names the build before any check
    FBuildTime = buildstamp::time();
    setObjectName(QStringLiteral("Form1"));
    setCaption(QStringLiteral("Табель"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    ui::on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    FormCreate(arguments);
    if (FStarted) Timer1->start();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(const QStringList& arguments)
{
    DataModule6 = new TDataModule6();
    // The first version row as the server returns the table, written back by its row position:
    // installations keep the table with the columns d, t and delim only, without a key.
    ver = new Query(DataModule6->ADO_DB, this);
    ver->setObjectName(QStringLiteral("ver"));
    ver->setSql(QStringLiteral("select ctid, d, t, delim from accounts_dep.ver limit 1"));
    ver->setUpdateTable(QStringLiteral("accounts_dep.ver"), {QStringLiteral("ctid")});
    CreateControls();
    try {
        DataModule6->ADO_DB->close();
        DataModule6->ADO_DB->setConnectionString(TDataModule6::ConnectionStringFor(arguments));
        DataModule6->ADO_DB->open();
        Form23 = new TForm23();
        FStarted = true;
        Form23->ShowMain();
    } catch (const std::exception&) {
        if (!FStarted) {
            ui::messageBox(QStringLiteral("Подключение к БД отсутсвует!!!"), QStringLiteral("Ошибка!"), ui::MB_ICONSTOP);
            ui::terminateApplication();
        } else {
            throw;
        }
    }
}

void TForm1::SetRights(const Rights& rights)
{
    FRights = rights;
    EnableRecordButtons();
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, CBox1,
                                                      Button8, DBGrid2, DateT})
        w->setEnabled(rights.chooseDayAndShift);
    N2->menuAction()->setEnabled(rights.referenceData);
    N11->menuAction()->setEnabled(rights.monthSheets);
    for (QAction* a : {N26, N27, N28}) a->setEnabled(rights.administration);
}

void TForm1::SetUser(const users::User& user)
{
    Label1->setText(QStringLiteral("Пользователь: %1 (%2)").arg(user.name, roleTitle(user.role)));
}

// Add (and copy), change and delete as the role allows them, and only while the month is open.
void TForm1::EnableRecordButtons()
{
    const bool open = FClosedMonth.isEmpty();
    Button1->setEnabled(FRights.addRecords && open);
    Button2->setEnabled(FRights.changeRecords && open);
    Button3->setEnabled(FRights.deleteRecords && open);
}

void TForm1::ShowMonthState(const QString& notice)
{
    FClosedMonth = notice;
    Label2->setText(FClosedMonth);
    EnableRecordButtons();
}

bool TForm1::CheckSchema()
{
    FSchemaCurrent = false;
    FSchemaRefusal = schema::outdated(DataModule6->ADO_DB).value_or(QString());
    FSchemaCurrent = FSchemaRefusal.isEmpty();
    return FSchemaCurrent;
}

void TForm1::CheckVersion()
{
    FBuildDate = buildstamp::date();
    FBuildTime = buildstamp::time();
    try {
        ver->open();
        ver->first();
        DataModule6->SetDecimalDelim(ver->fieldByName(QStringLiteral("delim")).asString());
        int d = ver->fieldByName(QStringLiteral("d")).asInteger();
        int t = ver->fieldByName(QStringLiteral("t")).asInteger();
        if (ver->isEmpty() || d < FBuildDate || (d == FBuildDate && t < FBuildTime)) {
            ver->edit(); // an empty table gets its row here
            ver->fieldByName(QStringLiteral("d")).setValue(FBuildDate);
            ver->fieldByName(QStringLiteral("t")).setValue(FBuildTime);
            ver->post();
        }
        d = ver->fieldByName(QStringLiteral("d")).asInteger();
        t = ver->fieldByName(QStringLiteral("t")).asInteger();
        if (d > FBuildDate || (d == FBuildDate && t > FBuildTime)) {
            Form23->Timer1->start();
            ui::messageBox(QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин."),
                           QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
            ui::terminateApplication();
        }
    } catch (...) {
        // A failed check leaves nothing open, so the next check reads the row afresh.
        ver->cancel();
        ver->close();
        throw;
    }
    ver->close();
}

void TForm1::Timer1Timer()
{
    if (FCheckingVersion || !FSchemaCurrent) return;
    FCheckingVersion = true;
    try {
        CheckVersion();
    } catch (const DbError& e) {
        if (!e.connectionLost()) ui::showError(describeDbError(e));
    } catch (const std::exception& e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
    FCheckingVersion = false;
}

// ---------------------------------------------------------------------------------------------
// The window

void TForm1::CreateControls()
{
    // Tahoma 8, the size the grid's column widths were laid out for.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    RadioButton1 = new QRadioButton(QStringLiteral("Смена №1"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Смена №2"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("Смена №3"), this);
    RadioButton4 = new QRadioButton(QStringLiteral("Переработка"), this);
    RadioButton1->setChecked(true);
    auto* shifts = new QHBoxLayout();
    for (int shift = 1; shift <= 4; ++shift) {
        QRadioButton* b = ShiftButton(shift);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(shift));
        b->setContentsMargins(6, 3, 6, 3);
        b->setMinimumWidth(120);
        markControl(b, shift == 1, kCurrentShiftColor);
        ui::showFocusFrame(b);
        shifts->addWidget(b);
        ui::on(b, &QRadioButton::toggled, this, [this, shift] { RadioButtonClick(shift); });
    }

    DateT = new DatePicker(this);
    DateT->setObjectName(QStringLiteral("DateT"));
    DateT->setMinimumWidth(110);
    ui::on(DateT, &DatePicker::closeUp, this, [this] { DateTChange(); });
    ui::on(DateT, &DatePicker::enterPressed, this, [this] { DateTChange(); });
    // Every other change of the date (arrow keys, typed digits) reads the list for it as well, so
    // the list never shows one date while the box holds another.
    ui::on(DateT, &QDateEdit::dateChanged, this, [this] { DateTFollow(); });

    CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    markControl(CBox1, false, kDayOffColor);
    ui::showFocusFrame(CBox1);
    ui::on(CBox1, &QCheckBox::toggled, this, [this] { CBox1Click(); });

    shifts->addSpacing(24);
    shifts->addWidget(DateT);
    shifts->addSpacing(12);
    shifts->addWidget(CBox1);
    shifts->addStretch();

    DBGrid2 = new DataGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setShowGrid(true);
    const QList<GridColumn> columns = {
        gridColumn("fio", "Фамилия И.О.", 250),
        gridColumn("marka", "Марка изделия", 260),
        gridColumn("vid", "Операция", 155),
        gridColumn("nmn", "Вид", 157),
        gridColumn("color", "Цвет", kDefaultWidth, Qt::AlignCenter),
        gridColumn("time", "Часы"),
        gridColumn("kol_vo", "Кол-во", 57),
        gridColumn("brak", "Брак", 49),
        gridColumn("summa", "Итого (р.)", 78),
        gridColumn("prize", "Премия (%)", kDefaultWidth, {}, false),
        gridColumn("ok", "OK", 37, Qt::AlignCenter),
        gridColumn("vvod", "Заведен", 72, Qt::AlignCenter),
    };
    DBGrid2->setColumns(columns);
    // Every column shown at the least; the records take the room the window is given.
    int width = 0;
    for (const GridColumn& c : columns) width += c.visible ? c.width : 0;
    const int gridWidth = width + DBGrid2->verticalScrollBar()->sizeHint().width() + 2 * DBGrid2->frameWidth() + 2;
    DBGrid2->setMinimumSize(gridWidth, 200);
    DBGrid2->setDataset(DataModule6->Smena1);
    DBGrid2->setDrawHook([this](int recNo, const GridColumn& column, QStyleOptionViewItem& option) {
        DBGrid2DrawColumnCell(recNo, column, option);
    });
    ui::on(DBGrid2, &DataGrid::dblClick, this, [this] { DBGrid2DblClick(); });
    FCurQuery = DataModule6->Smena1;

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Добавить"));
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Изменить"));
    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Удалить"));
    Button8 = ui::makeButton(this, "Button8", QStringLiteral("Обновить"));
    Button9 = ui::makeButton(this, "Button9", QStringLiteral("История"));
    Button5 = ui::makeButton(this, "Button5", QStringLiteral("Ср.сд./хоз. работы"));
    Button4 = ui::makeButton(this, "Button4", QStringLiteral("Выход"));
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::on(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    ui::on(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::on(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N21 = menuItem(PopupMenu1, "N21", QStringLiteral("Копия"), this, [this] { N21Click(); });
    Button1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Button1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Button1->mapToGlobal(pos)); });

    auto* buttons = new QHBoxLayout();
    for (QPushButton* b : {Button1, Button2, Button3, Button8, Button9}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    Button5->setMinimumWidth(150);
    Button4->setMinimumWidth(110);
    buttons->addWidget(Button5);
    buttons->addWidget(Button4);

    updtOK = std::make_unique<Command>(DataModule6->ADO_DB);
    // The acceptance the user saw is set to its opposite (:ok 'no' un-accepts an accepted record),
    // and only while the record still has it: never toggled back after another workstation's click.
    updtOK->setSql(QStringLiteral("update accounts_dep.smena set ok=:ok where id=:id "
                                  "and coalesce(btrim(ok) in ('ok', 'да'), false) = (:ok = 'no')"));

    CreateMainMenu();

    // The status line: who is logged in, and why the records of the date cannot be changed.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QPalette warning = Label2->palette();
    warning.setColor(QPalette::WindowText, kDayOffColor);
    Label2->setPalette(warning);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    auto* status = new QHBoxLayout();
    status->addWidget(Label1);
    status->addSpacing(24);
    status->addWidget(Label2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(shifts);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(buttons);
    layout->addLayout(status);
    ui::makeResizable(this);
    ui::fitWindowToGrid(this, DBGrid2, QSize(gridWidth, 440));
}

void TForm1::CreateMainMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    N2 = subMenu(this, "N2", QStringLiteral("Справочники"));
    N1 = menuItem(N2, "N1", QStringLiteral("Рабочие"), this, [this] { N1Click(); });
    N3 = menuItem(N2, "N3", QStringLiteral("Изделия"), this, [this] { N3Click(); });
    N4 = menuItem(N2, "N4", QStringLiteral("Цены"), this, [this] { N4Click(); });
    N6 = menuItem(N2, "N6", QStringLiteral("Операции"), this, [this] { N6Click(); });
    N8 = menuItem(N2, "N8", QStringLiteral("Ном. группы"), this, [this] { N8Click(); });
    N26 = menuItem(N2, "N26", QStringLiteral("Пользователи"), this, [this] { N26Click(); });
    MainMenu1->addMenu(N2);

    N11 = subMenu(this, "N11", QStringLiteral("Табель"));
    N9 = menuItem(N11, "N9", QStringLiteral("Табель сделка"), this, [this] { N9Click(); });
    N13 = menuItem(N11, "N13", QStringLiteral("Табель по сменам"), this, [this] { N13Click(); });
    N14 = subMenu(this, "N14", QStringLiteral("Табель хоз. работ"));
    N20 = menuItem(N14, "N20", QStringLiteral("По людям"), this, [this] { N20Click(); });
    N22 = menuItem(N14, "N22", QStringLiteral("По номенклатуре"), this, [this] { N22Click(); });
    N11->addMenu(N14);
    N15 = subMenu(this, "N15", QStringLiteral("Табель ср. сдельная"));
    N18 = menuItem(N15, "N18", QStringLiteral("По людям"), this, [this] { N18Click(); });
    N19 = menuItem(N15, "N19", QStringLiteral("По номенклатуре"), this, [this] { N19Click(); });
    N11->addMenu(N15);
    N17 = menuItem(N11, "N17", QStringLiteral("Общий табель"), this, [this] { N17Click(); });
    N23 = menuItem(N11, "N23", QStringLiteral("Общий табель ЗП"), this, [this] { N23Click(); });
    N27 = menuItem(N11, "N27", QStringLiteral("Закрытие месяца"), this, [this] { N27Click(); });
    MainMenu1->addMenu(N11);

    N7 = subMenu(this, "N7", QStringLiteral("Отчеты"));
    N10 = menuItem(N7, "N10", QStringLiteral("Сводные отчеты"), this, [this] { N10Click(); });
    N24 = menuItem(N7, "N24", QStringLiteral("Листки выработки"), this, [this] { N24Click(); });
    N25 = menuItem(N7, "N25", QStringLiteral("Диаграммы"), this, [this] { N25Click(); });
    N28 = menuItem(N7, "N28", QStringLiteral("Журнал изменений"), this, [this] { N28Click(); });
    MainMenu1->addMenu(N7);

    N5 = MainMenu1->addAction(QStringLiteral("Выход"));
    N5->setObjectName(QStringLiteral("N5"));
    ui::on(N5, &QAction::triggered, this, [this] { N5Click(); });
}

QRadioButton* TForm1::ShiftButton(int shift) const
{
    switch (shift) {
    case 2: return RadioButton2;
    case 3: return RadioButton3;
    case 4: return RadioButton4;
    default: return RadioButton1;
    }
}

// ---------------------------------------------------------------------------------------------
// Date, shift and day off

void TForm1::FormActivate()
{
    // Every return to the journal starts again from today; the shift stays as chosen.
    const QDate today = appclock::today();
    {
        const QSignalBlocker quiet(DateT); // read once below, not again for the date change
        DateT->setDate(today);
    }
    if (isWeekend(today)) CBox1->setChecked(true);
    N24->setEnabled(MayPrintStatements());
    N25->setEnabled(MayPrintStatements());
    for (int shift = 1; shift <= 4; ++shift) DataModule6->SmenaQuery(shift)->setFiltered(false);
    ReopenJournal();
}

// Each list is read again for the date of the box and stands on the record it stood on, when the
// record is still listed, or else on the row that took its place; the four lists and the month's
// state come in one round trip.
void TForm1::ReopenJournal()
{
    QList<QVariant> ids;
    QList<int> rows;
    for (int shift = 1; shift <= 4; ++shift) {
        Query* q = DataModule6->SmenaQuery(shift);
        const bool wasOpen = q->active() && !q->isEmpty();
        ids << (wasOpen ? q->fieldByName(QStringLiteral("id")).value() : QVariant());
        rows << (wasOpen ? q->recNo() : 0);
        q->close();
    }
    const QString notice = DataModule6->OpenJournal(DateT->date());
    for (int shift = 1; shift <= 4; ++shift) {
        Query* q = DataModule6->SmenaQuery(shift);
        if (ids[shift - 1].isValid() && !q->locate(QStringLiteral("id"), ids[shift - 1])) reflist::returnToRow(q, rows[shift - 1]);
    }
    ShowMonthState(notice);
}

void TForm1::DateTFollow()
{
    ui::BusyCursor busy;
    ReopenJournal();
    CBox1->setChecked(isWeekend(DateT->date()));
}

void TForm1::DateTChange()
{
    {
        ui::BusyCursor busy;
        ReopenJournal();
        CBox1->setChecked(isWeekend(DateT->date()));
    }
    DBGrid2->setFocus();
}

void TForm1::RadioButtonClick(int shift)
{
    if (!ShiftButton(shift)->isChecked()) return;
    // All four queries are open for the date: the grid only changes the one it shows.
    DBGrid2->setDataset(DataModule6->SmenaQuery(shift));
    for (int other = 1; other <= 4; ++other) markControl(ShiftButton(other), other == shift, kCurrentShiftColor);
    FShift = shift;
    FCurQuery = DataModule6->SmenaQuery(shift);
}

void TForm1::CBox1Click() { markControl(CBox1, CBox1->isChecked(), kDayOffColor); }

// ---------------------------------------------------------------------------------------------
// Records

void TForm1::Button1Click()
{
    FCurQuery = DataModule6->SmenaQuery(FShift);
    Form11->PrepareAdd(DateT->date(), FShift, CBox1->isChecked());
    Form11->ShowModal();
}

void TForm1::N21Click()
{
    const TagReset reset(Form11);
    EditRecord(true); // the editor saves a new record from a copy of the current one
}

void TForm1::Button2Click() { EditRecord(false); }

void TForm1::EditRecord(bool copy)
{
    FCurQuery = DataModule6->SmenaQuery(FShift);
    const int row = FCurQuery->recNo();
    if (FCurQuery->isEmpty()) return;
    Form11->PrepareChange(FCurQuery, FShift, CBox1->isChecked(), copy);
    // A saved record is the current one afterwards; otherwise the list stays where it was.
    if (Form11->ShowModal() != QDialog::Accepted) FCurQuery->setRecNo(row);
}

void TForm1::Button3Click()
{
    FCurQuery = DataModule6->SmenaQuery(FShift);
    const QString id = FCurQuery->fieldByName(QStringLiteral("id")).asString();
    if (id.isEmpty()) return;
    const bool yes = ui::messageBox(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                                    ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDYES;
    if (yes) DeleteShiftRecord(id.toLongLong());
    // The list stands on the row that took the deleted record's place.
    const int row = FCurQuery->recNo();
    FCurQuery->refresh();
    reflist::returnToRow(FCurQuery, row);
}

void TForm1::Button8Click()
{
    ui::BusyCursor busy;
    ReopenJournal();
}

void TForm1::Button9Click()
{
    FCurQuery = DataModule6->SmenaQuery(FShift);
    if (FCurQuery->isEmpty()) return;
    const QString what = QStringLiteral("Запись № %1: %2, %3, %4")
                             .arg(FCurQuery->fieldByName(QStringLiteral("id")).asString(),
                                  FCurQuery->fieldByName(QStringLiteral("fio")).asString().trimmed(),
                                  dateToStr(FCurQuery->fieldByName(QStringLiteral("data")).asDate()),
                                  FCurQuery->fieldByName(QStringLiteral("marka")).asString().trimmed());
    Form36->ShowForRecord(QStringLiteral("accounts_dep.smena"), FCurQuery->fieldByName(QStringLiteral("id")).asLargeInt(), what);
}

void TForm1::DBGrid2DblClick()
{
    if (!FRights.acceptRecords) return; // the shift leader does not accept work
    FCurQuery = DataModule6->SmenaQuery(FShift);
    if (FCurQuery->isEmpty()) return;
    const QString ok = FCurQuery->fieldByName(QStringLiteral("ok")).asString().trimmed();
    const bool accepted = ok == QStringLiteral("да") || ok == QStringLiteral("ok");
    updtOK->paramByName(QStringLiteral("ok")).setValue(accepted ? QStringLiteral("no") : QStringLiteral("ok"));
    const int id = FCurQuery->fieldByName(QStringLiteral("id")).asInteger();
    updtOK->paramByName(QStringLiteral("id")).setValue(id);
    const bool refused = updtOK->execute() == 0 && DataModule6->Exists(QStringLiteral("select 1 from accounts_dep.smena where id=%1").arg(id));
    const int row = FCurQuery->recNo();
    FCurQuery->refresh();
    FCurQuery->setRecNo(row);
    if (refused) {
        const QString who = rowversion::lastChange(DataModule6->ADO_DB, QStringLiteral("accounts_dep.smena"), QString::number(id));
        ui::messageBox(QStringLiteral("Приёмку записи изменили на другом рабочем месте%1: журнал обновлён, проверьте запись.")
                           .arg(who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(who)),
                       QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
    }
}

void TForm1::DBGrid2DrawColumnCell(int recNo, const GridColumn& column, QStyleOptionViewItem& option)
{
    if (column.field != QLatin1String("ok")) return;
    const Dataset* ds = DBGrid2->dataset();
    const QString ok = ds->valueAt(recNo, ds->fieldIndex(QStringLiteral("ok"))).toString().trimmed();
    const QColor colour = ok == QStringLiteral("ok") || ok == QStringLiteral("да") ? kAcceptedColor : kNotAcceptedColor;
    option.font.setBold(true);
    option.palette.setColor(QPalette::Text, colour);
    option.palette.setColor(QPalette::HighlightedText, colour);
}

// "Ср.сд./хоз. работы": the auxiliary works of the journal's date, with what the role may do there.
void TForm1::Button5Click() { Form25->ShowForDate(DateT->date(), FRights); }

// ---------------------------------------------------------------------------------------------
// Leaving the journal ends the program: every way out asks first, and "Нет" keeps the journal as
// it was. The program itself closes it without a question (the end of the program, tests).

bool TForm1::ConfirmExit()
{
    return ui::messageBox(QStringLiteral("Завершить работу?"), QStringLiteral("Выход"), ui::MB_ICONQUESTION | ui::MB_YESNO)
           == ui::IDYES;
}

void TForm1::Button4Click()
{
    if (ConfirmExit()) close();
}

void TForm1::N5Click()
{
    if (ConfirmExit()) close();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui::guarded([this] {
            if (ConfirmExit()) close();
        });
        return;
    }
    Form::keyPressEvent(event);
}

// The close box (or the window manager's close) is a spontaneous close; close() is not.
void TForm1::closeEvent(QCloseEvent* event)
{
    bool leave = true;
    if (event->spontaneous()) ui::guarded([&] { leave = ConfirmExit(); });
    if (!leave) {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}
