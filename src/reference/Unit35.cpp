// The user editor.
#include "Unit35.h"

#include "RefList.h"
#include "db/Unit6.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm35* Form35 = nullptr;

TForm35::TForm35(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form35"));
    // Without the minimize and maximize buttons the editor is a plain dialog.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    GroupBox1 = new QGroupBox(QStringLiteral("Пользователь"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = reflist::makeEdit(GroupBox1, "Edit1");
    Edit1->setMinimumWidth(300);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Each item shows the role's title and carries the role's name as its data; ShowToAdd and
    // ShowToChange select items by that name through findData.
    for (Role r : kRoles) ComboBox1->addItem(roleTitle(r), roleName(r));
    Edit2 = reflist::makeEdit(GroupBox1, "Edit2");
    Edit3 = reflist::makeEdit(GroupBox1, "Edit3");
    for (QLineEdit* e : {Edit2, Edit3}) e->setEchoMode(QLineEdit::Password);
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Отключён: не может войти в программу"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* fields = new QFormLayout(GroupBox1);
    fields->addRow(QStringLiteral("Имя"), Edit1);
    fields->addRow(QStringLiteral("Роль"), ComboBox1);
    fields->addRow(QStringLiteral("Код входа"), Edit2);
    fields->addRow(QStringLiteral("Код ещё раз"), Edit3);
    fields->addRow(QString(), Label1);
    fields->addRow(QString(), CheckBox1);

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Записать"), true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Отмена"), true);
    ui::layoutEditor(this, GroupBox1, Button1, Button2);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm35::FormActivate() { Edit1->setFocus(); }

void TForm35::Prepare(int tag, const QString& caption)
{
    // Each opening clears both codes, the saved id and FSave, so a save from an earlier opening is
    // neither reported nor treated as a repeat.
    Tag = tag;
    setCaption(caption);
    Edit2->clear();
    Edit3->clear();
    FSavedId = 0;
    FSave.reset();
}

int TForm35::ShowToAdd()
{
    Prepare(1, QStringLiteral("Новый пользователь (35)"));
    FId = 0;
    Edit1->clear();
    // A new user starts as a shift leader who is not switched off.
    ComboBox1->setCurrentIndex(ComboBox1->findData(roleName(Role::ShiftLeader)));
    CheckBox1->setChecked(false);
    Label1->setText(QStringLiteral("Код входа, который знает только этот пользователь."));
    ShowModal();
    // FSavedId stays 0 unless Button1Click got as far as storing the saved id.
    return FSavedId;
}

int TForm35::ShowToChange(int id, const QString& name, Role role, bool active)
{
    Prepare(2, QStringLiteral("Изменение пользователя (35)"));
    FId = id;
    Edit1->setText(name);
    ComboBox1->setCurrentIndex(ComboBox1->findData(roleName(role)));
    // The box means switched off, so it shows the inverse of active.
    CheckBox1->setChecked(!active);
    Label1->setText(QStringLiteral("Пустой код оставляет прежний. Включённому снова пользователю нужен новый код."));
    ShowModal();
    return FSavedId;
}

void TForm35::Button1Click()
{
    // When the codes differ the dialog stays open with the focus on the first code. Two empty
    // codes agree and pass this check.
    if (Edit2->text() != Edit3->text()) {
        ui::messageBox(QStringLiteral("Коды входа не совпадают: введите код ещё раз в оба поля."), QStringLiteral("Ошибка"),
                       ui::MB_ICONSTOP);
        Edit2->setFocus();
        return;
    }
    users::Change change;
    // In add mode change.id keeps its default, so users::save receives no existing user's number.
    if (Tag == 2) change.id = FId;
    // Only the name is trimmed; the code is taken exactly as typed.
    change.name = Edit1->text().trimmed();
    change.role = roleNamed(ComboBox1->currentData().toString()).value_or(Role::ShiftLeader);
    change.code = Edit2->text();
    change.active = !CheckBox1->isChecked();
    // saved starts as FId and keeps that value if FSave.run does not call the lambda.
    int saved = FId;
    // Pressed again after a lost connection, a save the earlier press made is not made twice.
    FSave.run(DataModule6->ADO_DB, [&] { saved = users::save(DataModule6->ADO_DB, change); });
    FSavedId = saved;
    accept();
}
