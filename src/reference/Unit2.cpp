// The worker editor: a worker's name and the department, position and role chosen for him.
#include "Unit2.h"

#include "RefList.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

TForm2* Form2 = nullptr;

namespace {

Table* referenceTable(QObject* owner, const char* name, const QString& table)
{
    auto* t = new Table(DataModule6->ADO_DB, owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setTableName(table);
    t->setOrderBy(QStringLiteral("id"));
    return t;
}

LookupCombo* lookup(QWidget* parent, const char* name, Table* table)
{
    auto* box = new LookupCombo(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(10);
    box->setListSource(table, QStringLiteral("id"), QStringLiteral("s_caption"));
    box->setMinimumWidth(300);
    return box;
}

} // namespace

TForm2::TForm2(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setCaption(QStringLiteral("Работники"));

    roles = referenceTable(this, "roles", QStringLiteral("adm_role.roles"));
    staffpos = referenceTable(this, "staffpos", QStringLiteral("hrms_staffpos.staffpos"));
    department = referenceTable(this, "department", QStringLiteral("cmn_department.department"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о работнике"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = reflist::makeEdit(GroupBox1, "Edit1");
    Edit1->setMinimumWidth(300);
    LCB_department = lookup(GroupBox1, "LCB_department", department);
    LCB_staffpos = lookup(GroupBox1, "LCB_staffpos", staffpos);
    LCB_roles = lookup(GroupBox1, "LCB_roles", roles);
    auto* fields = new QFormLayout(GroupBox1);
    fields->addRow(QStringLiteral("ФИО"), Edit1);
    fields->addRow(QStringLiteral("Подразделение"), LCB_department);
    fields->addRow(QStringLiteral("Должность"), LCB_staffpos);
    fields->addRow(QStringLiteral("Роль"), LCB_roles);

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Записать"), true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Отмена"), true);
    ui::layoutEditor(this, GroupBox1, Button1, Button2);

    cmd_person = std::make_unique<Command>(DataModule6->ADO_DB);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TForm2::~TForm2() = default;

void TForm2::PrepareAdd()
{
    Edit1->clear();
    setCaption(QStringLiteral("Заведение данных нового работника"));
    Tag = 1;
    FStoredDepartment.clear();
    FSave.reset();
    ReopenLookups();
}

void TForm2::PrepareChange(int id, const QString& name, const QString& department, const QString& version)
{
    setCaption(QStringLiteral("Изменение данных работника"));
    Tag = 2;
    FSave.reset();
    ReopenLookups();
    Edit1->setText(name);
    worker_id = id;
    FStoredDepartment = department;
    FVersion = version;
    LCB_department->setCurrentIndex(LCB_department->findText(department.trimmed()));
}

void TForm2::DeleteWorker(int id)
{
    cmd_person->setSql(QStringLiteral("delete from accounts_dep.person where id =") + sqltext::integer(id));
    cmd_person->execute();
}

void TForm2::ReopenLookups()
{
    for (Table* t : {staffpos, roles, department}) t->refresh();
}

void TForm2::FormActivate() { Edit1->setFocus(); }

// The wheel steps through the list of the lookup box that has the focus, as its arrow keys do.
void TForm2::wheelEvent(QWheelEvent* event)
{
    QWidget* focused = focusWidget();
    if (focused != LCB_department && focused != LCB_staffpos && focused != LCB_roles) {
        Form::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        QKeyEvent key(QEvent::KeyPress, delta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(focused, &key);
    }
    event->accept();
}

// "Записать": the name (required) and the chosen department's caption; position and role are
// not stored.
void TForm2::Button1Click()
{
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("ФИО нужно заполнить!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    // A department the box does not list (none chosen in change mode) stays as it was stored.
    const QString dep = LCB_department->currentIndex() >= 0 ? LCB_department->currentText()
                        : Tag == 2                          ? FStoredDepartment
                                                            : QString();
    // A worker has no duplicate check: pressed again after a lost connection, a save that the
    // earlier press made is not made twice. A worker changed or deleted at another workstation
    // since the list was read is not written over: the editor closes, and the list is read again.
    const bool saved = rowversion::trySave([&] {
        FSave.run(DataModule6->ADO_DB, [&] {
            const QVariantMap values{{"fio", name}, {"dep", dep}};
            if (Tag == 1) {
                cmd_person->setSql(QStringLiteral("INSERT INTO accounts_dep.person (fio, s_staffpos_hl)VALUES(:fio, :dep)"), values);
                cmd_person->execute();
                return;
            }
            rowversion::change(cmd_person.get(),
                               QStringLiteral("UPDATE accounts_dep.person SET fio=:fio, s_staffpos_hl=:dep where accounts_dep.person.id=%1")
                                   .arg(sqltext::integer(worker_id)),
                               values, FVersion, QStringLiteral("accounts_dep.person"), sqltext::integer(worker_id));
        });
    });
    if (saved)
        accept();
    else
        reject();
}
