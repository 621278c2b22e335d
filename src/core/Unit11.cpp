// The shift record editor: one shift record entered, copied or changed.
#include "Unit11.h"

#include "db/HoursGrid.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "reference/RefList.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm11* Form11 = nullptr;

namespace {

QLineEdit* makeEdit(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus); // no tab stop
    }
    return e;
}

// The largest number the integer columns of a shift record hold.
constexpr long long kMaxColumnValue = 2147483647;
// The most hours one record can hold.
constexpr long long kHoursInDay = 24;

void refuse(const QString& text) { ui::messageBox(text, QStringLiteral("Ошибка"), ui::MB_ICONSTOP); }

// Shows a number the way the price and amount boxes show it: 4 decimals at most, halves to even.
QString amountText(double value) { return floatToStr(roundHalfEven(value, 4)); }

// The values of the record being saved as its statements write them; id and the version the
// record was read with only for a change. All of them, the numbers typed included, reach the
// database as the save function's parameters.
struct RecordTexts {
    bool add = true;
    QString W, I, O, S, P, Q, B, H, C, date, id, version;
};

// Names the duplicate key of a record for its advisory lock.
QString duplicateKey(const RecordTexts& r)
{
    return QStringLiteral("accounts_dep.smena %1 %2 %3 %4 %5 %6").arg(r.W, r.O, r.I, r.date, r.S, r.C);
}

// The save's parameters: a new record is not accepted; a change keeps the record's acceptance,
// marks it entered today and is made only while the record is as the journal showed it.
QList<QVariant> saveParams(const RecordTexts& r, const QDate& day)
{
    const QVariant none;
    return {r.add ? none : QVariant(r.id), r.add ? none : QVariant(r.version), duplicateKey(r), r.W, r.I, r.O, r.P, r.Q, r.B,
            day, r.S, r.C, r.H, appclock::today()};
}

} // namespace

TForm11::TForm11(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setCaption(QStringLiteral("Заведение новой позиции (11)"));

    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    QFont bold = GroupBox1->font();
    bold.setBold(true);
    GroupBox1->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);

    Edit1 = makeEdit(GroupBox1, "Edit1", true);
    Edit1->setMinimumWidth(420); // wide enough for a mark, an operation and a product kind
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Edit2 = makeEdit(GroupBox1, "Edit2", true);
    Button4 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button4->setObjectName(QStringLiteral("Button4"));
    Edit3 = makeEdit(GroupBox1, "Edit3", false);
    Edit6 = makeEdit(GroupBox1, "Edit6", false);
    Edit6->setText(QStringLiteral("0"));
    Edit5 = makeEdit(GroupBox1, "Edit5", false);
    DTimeP = new DatePicker(GroupBox1);
    DTimeP->setObjectName(QStringLiteral("DTimeP"));
    Edit4 = makeEdit(GroupBox1, "Edit4", false);
    Edit4->setText(QStringLiteral("0"));
    Edit8 = makeEdit(GroupBox1, "Edit8", true);
    Edit7 = makeEdit(GroupBox1, "Edit7", true);
    Edit9 = makeEdit(GroupBox1, "Edit9", true);
    ui::digitsOnly(Edit3, QStringLiteral("Кол-во"));
    ui::digitsOnly(Edit4, QStringLiteral("Брак"));
    ui::digitsOnly(Edit6, QStringLiteral("Время"));
    ui::digitsOnly(Edit5, QStringLiteral("Цвет"));
    for (QPushButton* b : {Button3, Button4}) b->setFixedWidth(28);

    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, GroupBox1);
        l->setFont(normal);
        return l;
    };
    Label6 = label(QStringLiteral("Цвет"));
    Label6->setObjectName(QStringLiteral("Label6"));

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(label(QStringLiteral("ФИО")), 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 4);
    grid->addWidget(Button3, 0, 5);
    grid->addWidget(label(QStringLiteral("Операция")), 1, 0);
    grid->addWidget(Edit2, 1, 1, 1, 4);
    grid->addWidget(Button4, 1, 5);
    grid->addWidget(label(QStringLiteral("Кол-во")), 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(label(QStringLiteral("Время")), 2, 2);
    grid->addWidget(Edit6, 2, 3);
    grid->addWidget(Label6, 3, 0);
    grid->addWidget(Edit5, 3, 1);
    grid->addWidget(label(QStringLiteral("Дата")), 3, 2);
    grid->addWidget(DTimeP, 3, 3);
    grid->addWidget(label(QStringLiteral("Брак")), 4, 0);
    grid->addWidget(Edit4, 4, 1);
    grid->addWidget(label(QStringLiteral("Цена база")), 5, 0);
    grid->addWidget(Edit8, 5, 1);
    grid->addWidget(label(QStringLiteral("Цена итог")), 5, 2);
    grid->addWidget(Edit7, 5, 3);
    grid->addWidget(label(QStringLiteral("Сумма")), 6, 2);
    grid->addWidget(Edit9, 6, 3);
    for (QWidget* w : GroupBox1->findChildren<QWidget*>()) {
        if (w != GroupBox1) w->setFont(normal);
    }

    Button1 = new QPushButton(QStringLiteral("Запись"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    ui::layoutEditor(this, GroupBox1, Button1, Button2);

    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Edit3);
    setTabOrder(Edit3, Edit6);
    setTabOrder(Edit6, Edit5);
    setTabOrder(Edit5, DTimeP);
    setTabOrder(DTimeP, Edit4);
    setTabOrder(Edit4, Button1);
    setTabOrder(Button1, Button2);


    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::on(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::onClick(Edit1, [this] { Button3Click(); });
    ui::onClick(Edit2, [this] { Button4Click(); });
    ui::onExit(Edit3, [this] { Amounts(); });
    ui::onExit(Edit6, [this] { Amounts(); });
}

TForm11::~TForm11() = default;

void TForm11::FormActivate() { Button3->setFocus(); }

bool TForm11::IsPainting(const QString& text) { return text.toUpper().contains(QStringLiteral("КРАСКА")); }

void TForm11::ShowColourBox(bool painting)
{
    if (!painting) Edit5->clear();
    Edit5->setEnabled(painting);
    Label6->setEnabled(painting);
}

void TForm11::PrepareAdd(const QDate& date, int shift, bool dayOff)
{
    setCaption(QStringLiteral("Заведение новой позиции (11)"));
    Tag = 1;
    FShift = shift;
    FDayOff = dayOff;
    FJournal = DataModule6->SmenaQuery(shift);
    DTimeP->setDate(date);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, Edit7, Edit8, Edit9}) e->clear();
    Edit4->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    FWorkerId = 0;
    FOperId = 0;
    FItemId = 0;
    FPrice = 0;
    ShowColourBox(false);
    FSave.reset();
}

void TForm11::PrepareChange(Query* journal, int shift, bool dayOff, bool copy)
{
    setCaption(QStringLiteral("Изменение данных о позиции (11)"));
    Tag = copy ? 3 : 2;
    FShift = shift;
    FDayOff = dayOff;
    FJournal = journal;
    auto field = [journal](const char* name) { return journal->fieldByName(QString::fromLatin1(name)); };
    FPrice = field("cena").asFloat();
    Edit7->setText(amountText(FPrice));
    Edit9->setText(amountText(field("kol_vo").asFloat() * FPrice));
    DTimeP->setDate(field("data").asDate());
    Edit1->setText(field("fio").asString().trimmed());
    const QString kind = field("vid").asString().trimmed();
    Edit2->setText(reflist::operationText(field("marka").asString(), kind, field("naimen").asInteger()));
    Edit8->clear(); // the base price is known again once an operation is chosen
    Edit1->setCursorPosition(0); // long texts show their beginning
    Edit2->setCursorPosition(0);
    Edit3->setText(field("kol_vo").asString().trimmed());
    Edit4->setText(field("brak").asString().trimmed());
    FWorkerId = field("w_id").asInteger();
    FItemId = field("i_id").asInteger();
    FOperId = field("o_id").asInteger();
    Edit6->setText(sqltext::integer(field("time").asInteger()));
    FVersion = rowversion::of(journal);
    FSave.reset();

    // The prices are read for the record's operation and closed again, unfiltered.
    Query* oper = DataModule6->Oper;
    oper->setFilter(QStringLiteral("id=") + sqltext::integer(FOperId));
    oper->setFiltered(true);
    oper->open();
    oper->setFiltered(false);
    oper->close();

    const bool painting = IsPainting(kind);
    Edit5->setEnabled(painting);
    Label6->setEnabled(painting);
    Edit5->setText(painting ? sqltext::integer(field("color").asInteger()) : QString());
}

// "..." beside the name, or a click in it: the workers list as picker; the chosen worker's name
// goes into Edit1 and FWorkerId.
void TForm11::Button3Click()
{
    if (const auto worker = Form5->ShowAsPicker(1)) {
        Edit1->setText(worker->text);
        FWorkerId = worker->id;
    }
}

// "..." beside the operation, or a click in it: the prices list as picker, on the record's operation
// (on the first row for a new record); the chosen operation's text goes into Edit2, its item,
// id and price (raised for the journal's day off and shift) into FItemId, FOperId and FPrice.
// The quantity is typed next: it takes the focus (the operation's button keeps it when nothing
// was chosen).
void TForm11::Button4Click()
{
    int operId = 0;
    if (Tag != 1 && FJournal && FJournal->active() && !FJournal->isEmpty())
        operId = FJournal->fieldByName(QStringLiteral("o_id")).asInteger();
    const auto operation = Form4->ShowAsPicker(operId);
    if (operation) {
        FItemId = operation->itemId;
        FOperId = operation->id;
        FPrice = TForm4::RaisedPrice(operation->price, FDayOff, FShift);
        Edit2->setText(operation->text);
        Edit2->setCursorPosition(0);
    }
    ShowColourBox(IsPainting(Edit2->text()));
    Amounts();
    if (operation) {
        Edit3->setFocus(Qt::TabFocusReason);
        Edit3->selectAll();
    } else {
        Button4->setFocus(Qt::TabFocusReason);
    }
}

void TForm11::Amounts()
{
    if (Edit6->text().trimmed().isEmpty()) Edit6->setText(QStringLiteral("0"));
    if (Edit3->text().trimmed().isEmpty()) Edit3->setText(QStringLiteral("0"));
    Edit7->setText(amountText(FPrice));
    // The base price is that of the chosen operation: the row of Oper the picker closed on, when it
    // is the chosen one (a picker left without a choice may stand on another operation).
    Query* oper = DataModule6->Oper;
    double base = 0;
    if (oper->active() && !oper->isEmpty() && FOperId != 0
        && oper->fieldByName(QStringLiteral("id")).asInteger() == FOperId)
        base = oper->fieldByName(QStringLiteral("cena")).asFloat();
    Edit8->setText(amountText(base));
    Edit9->setText(amountText(Edit3->text().trimmed().toDouble() * FPrice));
    for (QLineEdit* e : {Edit7, Edit8, Edit9}) e->setCursorPosition(0);
}

bool TForm11::FieldsComplete() const
{
    auto empty = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
    if (empty(Edit1) || empty(Edit2) || empty(Edit3) || empty(Edit4) || empty(Edit6)) return false;
    return !(IsPainting(Edit2->text()) && empty(Edit5));
}

// Quantity, defects, hours and colour as whole numbers the database columns hold, hours no more
// than a day has; defects no more than the quantity, so that the pay of a record is never
// negative. Refuses with a message.
bool TForm11::ReadNumbers(QList<long long>& values) const
{
    struct Box {
        const QLineEdit* edit;
        QString label;
        long long maximum;
    };
    const QList<Box> boxes{{Edit3, QStringLiteral("Кол-во"), kMaxColumnValue},
                           {Edit4, QStringLiteral("Брак"), kMaxColumnValue},
                           {Edit6, QStringLiteral("Время"), kHoursInDay},
                           {Edit5, QStringLiteral("Цвет"), kMaxColumnValue}};
    values.clear();
    for (const Box& box : boxes) {
        const QString text = box.edit->text().trimmed();
        if (text.isEmpty()) { // only the colour may be empty: 0
            values << 0;
            continue;
        }
        bool ok = false;
        const long long value = text.toLongLong(&ok);
        if (!ok || value < 0 || value > box.maximum) {
            refuse(QStringLiteral("В поле \"%1\" должно быть целое число от 0 до %2!").arg(box.label).arg(box.maximum));
            return false;
        }
        values << value;
    }
    if (values[1] > values[0]) {
        refuse(QStringLiteral("Брак не может быть больше количества!"));
        return false;
    }
    return true;
}

// "Запись": the record is checked, refused when the same worker, operation, item, date, shift and
// colour are already entered, and written; the journal is read again on its row, and the editor
// closes.
void TForm11::Button1Click()
{
    if (!FieldsComplete()) {
        refuse(QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    QList<long long> numbers;
    if (!ReadNumbers(numbers)) return;
    const int shift = FShift;
    Query* journal = DataModule6->SmenaQuery(shift);
    const bool add = Tag == 1 || Tag == 3;
    if (!add && (!journal->active() || journal->isEmpty())) return;

    RecordTexts r;
    r.add = add;
    r.W = sqltext::integer(FWorkerId);
    r.I = sqltext::integer(FItemId);
    r.O = sqltext::integer(FOperId);
    r.S = sqltext::integer(shift);
    r.P = floatToSqlText(roundHalfEven(FPrice, 4)); // a point whatever the separator
    r.Q = sqltext::integer(numbers[0]);
    r.B = sqltext::integer(numbers[1]);
    r.H = sqltext::integer(numbers[2]);
    r.C = sqltext::integer(numbers[3]);
    r.date = sqltext::date(DTimeP->date());
    if (!add) {
        r.id = sqltext::integer(journal->fieldByName(QStringLiteral("id")).asLargeInt());
        r.version = FVersion;
    }
    long long savedId = 0;
    bool duplicate = false;
    bool written = true;
    // Pressed again after the connection broke while the record was committed: when that press
    // turns out to have written it, the record is not written twice. A record changed at another
    // workstation since the journal was read is not written over: the editor closes, and the
    // journal, read again, shows the record as it is now.
    const bool saved = rowversion::trySave([&] {
        FSave.run(DataModule6->ADO_DB, [&] {
            written = WriteRecord(saveParams(r, DTimeP->date()), r.id, savedId, duplicate);
        });
    });
    FSavedId = savedId;
    if (!saved) {
        reject();
        journal->refresh();
        journal->locate(QStringLiteral("id"), r.id.toLongLong());
        return;
    }
    if (duplicate) {
        refuse(QStringLiteral("Позиция с такими параметрами уже заведена!"));
        return;
    }
    if (!written) {
        // Deleted at another workstation since the journal was read. The journal then stands on
        // another record, so the editor closes rather than write onto it.
        refuse(QStringLiteral("Позиция не найдена: она удалена на другом рабочем месте."));
        reject();
        journal->refresh();
        return;
    }
    // The record is written: the editor closes even when reading the journal again fails.
    for (Query* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3, DataModule6->H_Tabel_4}) q->close();
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}) e->clear();
    accept();
    // The list stands on the saved record when it lists it (a record moved to another day or
    // shift is not listed), else on the row it stood on.
    const int row = journal->recNo();
    journal->refresh();
    if (!journal->locate(QStringLiteral("id"), savedId)) reflist::returnToRow(journal, row);
}

// The duplicate check under the key's lock, the write and the recount of the hours of the record's
// day (for a changed record also the day it left) are one unit, done by the database in one call
// sent with the unit's commit: a workstation far from the server waits for one round trip. A
// refusal leaves records and hours as they were. False when the record is a duplicate (duplicate
// set) or the record to change is gone.
bool TForm11::WriteRecord(const QList<QVariant>& params, const QString& id, long long& savedId, bool& duplicate)
{
    Connection* db = DataModule6->ADO_DB;
    Transaction unit(db);
    const auto saved = db->defer(QStringLiteral("select accounts_dep.shift_record_save($1::bigint, $2::text, $3::text, $4::integer, "
                                                "$5::integer, $6::integer, $7::numeric, $8::integer, $9::integer, $10::date, "
                                                "$11::integer, $12::integer, $13::integer, $14::date)"),
                                 params);
    try {
        unit.commit();
    } catch (const DbError& e) {
        if (e.sqlState() == QLatin1String("VA021")) {
            duplicate = true;
            return false;
        }
        if (e.sqlState() == QLatin1String("VA022")) return false;
        if (e.sqlState() == QLatin1String("VA023")) throw rowversion::changedElsewhere(db, QStringLiteral("accounts_dep.smena"), id);
        throw;
    }
    // A commit whose answer was lost and found done by its receipt leaves the id unknown.
    savedId = saved->rows.isEmpty() ? 0 : saved->rows[0].value(0).toLongLong();
    return true;
}
