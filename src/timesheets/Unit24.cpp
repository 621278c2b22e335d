// The auxiliary works entry dialog: one record of auxiliary works or average piecework.
#include "Unit24.h"

#include "db/MonthWork.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "reference/Unit26.h"
#include "reference/Unit5.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <limits>

TForm24* Form24 = nullptr;

// Builds the dialog. type_work lists the two kinds of work with their norm prices: 7777, which the
// hours sheet names "хоз. работы", and 7778, "ср. сдельная". The group box holds the worker, the
// group, the kind, the hours, the price, the amount and the night box. Changing the kind or the
// hours refreshes the price display through ShowPrice.
TForm24::TForm24(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form24"));
    setCaption(QStringLiteral("Хоз. работы/среднесдельная (24)"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    type_work = new Query(DataModule6->ADO_DB, this);
    type_work->setObjectName(QStringLiteral("type_work"));
    type_work->setSql(QStringLiteral("select vo.id, vo.vid, n.price, (n.price*:cnt) as summ from accounts_dep.vid_oper vo,accounts_dep.norm n, "
                                     "accounts_dep.oper o \nwhere n.o_id =o.id and o.vid=vo.id and (vo.id = 7777 or vo.id = 7778)"));
    // The :cnt parameter needs a value before Run opens the query. ShowPrice works out the amount
    // from the hours box itself rather than reading summ.
    type_work->paramByName(QStringLiteral("cnt")).setValue(0);

    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // These boxes are read-only and are filled only by the "..." pickers. This keeps the text
    // shown in step with FWorkerId and FGroupId, which are what Button1Click saves.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setMinimumWidth(300);
        return e;
    };
    auto button = [this](const char* name) {
        auto* b = new QPushButton(QStringLiteral("..."), GroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        return b;
    };
    Edit1 = edit("Edit1");
    Button3 = button("Button3");
    Edit2 = edit("Edit2");
    Button4 = button("Button4");
    cb_type_work = new LookupCombo(GroupBox1);
    cb_type_work->setObjectName(QStringLiteral("cb_type_work"));
    cb_type_work->setListSource(type_work, QStringLiteral("id"), QStringLiteral("vid"));
    Edit6 = new QLineEdit(QStringLiteral("0"), GroupBox1);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setFixedWidth(60);
    // The box accepts digits only, but digits can still overflow an int. Button1Click therefore
    // parses the text again and checks its range.
    ui::digitsOnly(Edit6, QStringLiteral("Кол-во"));
    // These are display-only boxes filled by ShowPrice. Button1Click never reads them back; it
    // takes the price from type_work again.
    auto money = [this](const char* name) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(false);
        e->setFixedWidth(90);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    DBEdit1 = money("DBEdit1");
    DBEdit2 = money("DBEdit2");
    CBox1 = new QCheckBox(QStringLiteral("Ночные"), GroupBox1);
    CBox1->setObjectName(QStringLiteral("CBox1"));

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("ФИО"), GroupBox1), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Button3, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Номенклатура"), GroupBox1), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Button4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Работа"), GroupBox1), 2, 0);
    grid->addWidget(cb_type_work, 2, 1, 1, 2);
    auto* amounts = new QHBoxLayout();
    amounts->addWidget(Edit6);
    amounts->addWidget(new QLabel(QStringLiteral("ч.    Цена"), GroupBox1));
    amounts->addWidget(DBEdit1);
    amounts->addWidget(new QLabel(QStringLiteral("р.    Сумма"), GroupBox1));
    amounts->addWidget(DBEdit2);
    amounts->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Кол-во"), GroupBox1), 3, 0);
    grid->addLayout(amounts, 3, 1, 1, 2);
    grid->addWidget(CBox1, 4, 1);

    Button1 = new QPushButton(QStringLiteral("Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button6 = new QPushButton(QStringLiteral("Выход"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    ui::layoutEditor(this, GroupBox1, Button1, Button6);

    ui::on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::on(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // ShowPrice does nothing while type_work is closed. That is the case when ShowToAdd or
    // ShowToChange set the kind, because Run opens the query only afterwards.
    ui::on(cb_type_work, &QComboBox::currentIndexChanged, this, [this] { ShowPrice(); });
    ui::on(Edit6, &QLineEdit::textChanged, this, [this] { ShowPrice(); });
}

// Shared by both openers. FSave is reset so a previous showing's save state does not carry over.
// The scope guard closes type_work when ShowModal returns, whatever the result. reload comes after
// open so the combo can list the kinds.
int TForm24::Run()
{
    FSave.reset();
    type_work->open();
    const auto closeKinds = qScopeGuard([this] { type_work->close(); });
    cb_type_work->reload();
    Edit6->setFocus();
    return ShowModal();
}

// Tag 0 marks adding. The worker and group ids start at 0, so Button1Click refuses to save until
// both pickers have been used. Returns the new record's id on accept, and nullopt on "Выход" or
// when the save was not written.
std::optional<int> TForm24::ShowToAdd(const AuxiliaryEntryPlace& place)
{
    Tag = 0;
    FPlace = place;
    FRecordId = 0;
    Edit1->clear();
    Edit2->clear();
    Edit6->setText(QStringLiteral("0"));
    CBox1->setChecked(false);
    CBox1->setEnabled(true);
    FGroupId = 0;
    FWorkerId = 0;
    cb_type_work->setKeyValue(kAuxiliaryWorks);
    if (Run() != QDialog::Accepted) return std::nullopt;
    return FRecordId;
}

// Tag 1 marks changing the record with its version. The night box is disabled, so an edit keeps
// the record's night flag. Returns the record id on accept, and 0 otherwise.
int TForm24::ShowToChange(const AuxiliaryEntryPlace& place, const AuxiliaryEntryRecord& record)
{
    Tag = 1;
    FPlace = place;
    FRecordId = record.id;
    FVersion = record.version;
    Edit1->setText(record.workerName);
    Edit2->setText(record.groupName);
    Edit6->setText(QString::number(record.hours));
    FGroupId = record.groupId;
    FWorkerId = record.workerId;
    cb_type_work->setKeyValue(record.kind);
    CBox1->setChecked(record.night != 0);
    CBox1->setEnabled(false);
    return Run() == QDialog::Accepted ? FRecordId : 0;
}

// The chosen kind's base price, and the price times the hours typed.
void TForm24::ShowPrice()
{
    if (!type_work->active()) return;
    const QVariant kind = cb_type_work->keyValue();
    // A kind that is not chosen or not in the list clears both displays instead of showing a stale
    // price.
    if (kind.isNull() || !type_work->locate(QStringLiteral("id"), kind)) {
        DBEdit1->clear();
        DBEdit2->clear();
        return;
    }
    const Field price = type_work->fieldByName(QStringLiteral("price"));
    DBEdit1->setText(price.asString());
    // An empty box reads as 0, giving an amount of 0. For example, a price of 150 and "8" hours
    // shows 1200.
    const double hours = Edit6->text().toDouble();
    DBEdit2->setText(Dataset::valueText(price.asFloat() * hours, FieldType::Float));
}

// "..." after "ФИО": the workers list as picker fills Edit1 and the worker id.
void TForm24::Button3Click()
{
    if (const auto worker = Form5->ShowAsPicker(24)) {
        Edit1->setText(worker->text);
        FWorkerId = worker->id;
    }
}

// "..." after "Номенклатура": the groups in use as picker fill Edit2 and the group id.
void TForm24::Button4Click()
{
    if (const auto group = Form26->ShowAsPicker()) {
        FGroupId = group->id;
        Edit2->setText(group->text);
    }
}

// "Записать": the record with its price, written with its hours-grid cells in one unit.
void TForm24::Button1Click()
{
    // Both ids are set only by the pickers, so 0 means that picker was never used.
    if (FGroupId == 0 || FWorkerId == 0) {
        ui::messageBox(QStringLiteral("Все поля должны быть заполнены!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    // The box holds digits only: a text that does not read as a number is too long for one.
    bool ok = false;
    // Traces: "" fails to parse but is empty, so hours stays 0 and the "Нужно завести количество!"
    // check catches it. "0" is caught by the same check. "99999999999" parses but exceeds the int
    // maximum. "99999999999999999999" does not fit in a long long, so the first message is shown.
    const long long hours = Edit6->text().toLongLong(&ok);
    if (!ok && !Edit6->text().isEmpty()) {
        ui::messageBox(QStringLiteral("Слишком большое количество часов!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    if (hours < 1) {
        ui::messageBox(QStringLiteral("Нужно завести количество!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    if (hours > std::numeric_limits<int>::max()) {
        ui::messageBox(QStringLiteral("Слишком большое количество часов!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    const QVariant kind = cb_type_work->keyValue();
    // Locating again also places type_work on the chosen kind, so the price read below is that
    // kind's.
    if (kind.isNull() || !type_work->locate(QStringLiteral("id"), kind)) {
        ui::messageBox(QStringLiteral("Все поля должны быть заполнены!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    AuxiliaryWork work;
    work.worker = FWorkerId;
    work.group = FGroupId;
    work.kind = kind.toInt();
    work.night = CBox1->isChecked() ? 1 : 0;
    work.dayOff = FPlace.dayOff ? 1 : 0;
    work.hours = int(hours);
    // The stored price is the kind's base price passed through AuxiliaryPrice, together with the
    // place's day-off flag and the night box.
    work.price = AuxiliaryPrice(type_work->fieldByName(QStringLiteral("price")).asFloat(), FPlace.dayOff, CBox1->isChecked());
    work.date = FPlace.date;
    work.shift = FPlace.shift;
    work.version = FVersion;
    // Pressed again after the connection broke while the record was committed: when that press
    // turns out to have written it, it is not written twice. A record changed or deleted at another
    // workstation since the list was read is not written over: the dialog closes, and the list is
    // read again.
    const bool saved = rowversion::trySave([&] {
        FSave.run(DataModule6->ADO_DB, [&] {
            // Tag chooses between adding and changing. When adding, FRecordId receives the new id,
            // which ShowToAdd returns.
            if (Tag == 0)
                FRecordId = AddAuxiliaryWork(MonthStatements::shared(), work);
            else
                ChangeAuxiliaryWork(MonthStatements::shared(), FRecordId, work);
        });
    });
    // A save that was not written closes the dialog with reject. ShowToAdd then gives nullopt and
    // ShowToChange gives 0, so the caller can tell the save did not happen.
    if (saved)
        accept();
    else
        reject();
}
