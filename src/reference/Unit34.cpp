// The users: the list, and adding, changing and switching off a user.
#include "Unit34.h"

#include "RefList.h"
#include "Unit35.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "db/Users.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowSize.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm34* Form34 = nullptr;

namespace {

// The users, those who may log in first, each with the role as the windows name it.
QString usersSql()
{
    // Users who may log in come first (active desc), then by name, with id breaking ties so that
    // equal names keep one order; s_off is 'V' only for a user switched off, and role_title is the
    // role column put through roleTitleSql.
    return QStringLiteral("select id, name, role, %1 as role_title, active,\n"
                          " case when active then '' else 'V' end as s_off, created_at\n"
                          "from accounts_dep.app_user order by active desc, name, id")
        .arg(roleTitleSql(QStringLiteral("role")));
}

} // namespace

TForm34::TForm34(QWidget* parent)
    : ListWindow(parent, "Form34", QStringLiteral("Пользователи (34)"), new Query(DataModule6->ADO_DB),
                 {reflist::column(QStringLiteral("name"), QStringLiteral("Имя"), 260),
                  reflist::column(QStringLiteral("role_title"), QStringLiteral("Роль"), 130),
                  reflist::column(QStringLiteral("s_off"), QStringLiteral("Отключён"), 80, Qt::AlignCenter),
                  reflist::column(QStringLiteral("created_at"), QStringLiteral("Заведён"), 150)})
{
    // The base class got a fresh Query; it is taken back here as Users and given this window as
    // its Qt parent, so that it goes away with the window.
    Users = static_cast<Query*>(rows());
    Users->setParent(this);
    Users->setObjectName(QStringLiteral("Users"));
    // roleTitleValues() supplies the values for the placeholders that roleTitleSql puts into the
    // text.
    Users->setSql(usersSql(), roleTitleValues());
    DBGrid1->setMinimumHeight(300);
    Edit1->setVisible(false); // never a picker
    Button1 = Button("Button1", QStringLiteral("Добавить"), [this] { Button1Click(); });
    Button2 = Button("Button2", QStringLiteral("Изменить"), [this] { Button2Click(); });
    Button3 = Button("Button3", QStringLiteral("Отключить"), [this] { Button3Click(); });
    Button4 = ExitButton("Button4");
    SetRoles(Button1, Button2, Button3);

    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {Button1, Button2, Button3}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button4);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    ui::makeResizable(this);
}

void TForm34::ShowAsList() { RunAsList(); }

void TForm34::Edit(const std::function<int()>& editor)
{
    // The row number is taken before the editor runs, because the refresh can move the cursor. The
    // editor answers the saved user's id, or 0 when nothing was saved. With a non-zero id that the
    // refreshed list holds, the list stands on that user; otherwise, for example after a cancel
    // returning 0, it goes back to the remembered row.
    const int row = Users->recNo();
    const int id = editor();
    Users->refresh();
    if (!(id && Users->locate(QStringLiteral("id"), id))) reflist::returnToRow(Users, row);
}

// "Добавить": a new user with a role and a code.
void TForm34::Button1Click()
{
    Edit([] { return Form35->ShowToAdd(); });
}

// "Изменить": the name, role, code or state of the current user.
void TForm34::Button2Click()
{
    if (!HasRows()) return;
    // The role is read from the query's role column, which the grid does not show. A name that
    // roleNamed does not know falls back to Role::ShiftLeader.
    const std::optional<Role> role = roleNamed(reflist::currentText(Users, QStringLiteral("role")));
    const int id = CurrentId();
    const QString name = Users->fieldByName(QStringLiteral("name")).asString();
    const bool active = Users->fieldByName(QStringLiteral("active")).value().toBool();
    // Capturing by reference holds because Edit calls the editor before returning.
    Edit([&] { return Form35->ShowToChange(id, name, role.value_or(Role::ShiftLeader), active); });
}

void TForm34::Button3Click()
{
    // For a user already switched off the button does nothing, and no question is asked.
    if (!HasRows() || !Users->fieldByName(QStringLiteral("active")).value().toBool()) return;
    const QString name = Users->fieldByName(QStringLiteral("name")).asString();
    if (ui::messageBox(QStringLiteral("Отключить пользователя %1? Он больше не сможет войти в программу.").arg(name),
                       QStringLiteral("Отключение"), ui::MB_ICONQUESTION | ui::MB_YESNO)
        != ui::IDYES)
        return;
    // The change keeps the current name and role and sets only active to false; no code is given.
    // Edit then stands on the id that users::save answers.
    users::Change change;
    change.id = CurrentId();
    change.name = name;
    change.role = roleNamed(reflist::currentText(Users, QStringLiteral("role"))).value_or(Role::ShiftLeader);
    change.active = false;
    Edit([&] { return users::save(DataModule6->ADO_DB, change); });
}
