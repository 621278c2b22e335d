// The login window, the application's main window.
#include "Unit23.h"

#include "Unit1.h"
#include "db/Unit6.h"
#include "db/Users.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "reports/Unit18.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TForm23* Form23 = nullptr;

namespace {

// A submenu of the main menu is switched on and off at its entry in the menu bar.
void enableMenu(QMenu* menu, bool enabled) { menu->menuAction()->setEnabled(enabled); }

// The journal queries of the four shifts list every mark except this one.
void excludeMark(const QString& mark)
{
    for (int shift = 1; shift <= 4; ++shift) DataModule6->SmenaQuery(shift)->paramByName(QStringLiteral("ok")).setValue(mark);
}

} // namespace

TForm23::TForm23(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form23"));
    setCaption(QStringLiteral("Авторизация"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMinimumWidth(200);

    Button1 = new QPushButton(QStringLiteral("Вход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    LabelSchema = new QLabel(this);
    LabelSchema->setObjectName(QStringLiteral("LabelSchema"));
    LabelSchema->setWordWrap(true);
    LabelSchema->setMaximumWidth(320);
    LabelSchema->setStyleSheet(QStringLiteral("color: #c00000"));
    LabelSchema->hide();

    auto* form = new QFormLayout();
    form->addRow(new QLabel(QStringLiteral("Код доступа"), this), Edit1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelSchema);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, [] { ui::terminateApplication(); });

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TForm23::SchemaChecked()
{
    const bool current = Form1->CheckSchema();
    LabelSchema->setText(Form1->FSchemaRefusal);
    LabelSchema->setVisible(!current);
    return current;
}

void TForm23::FormActivate()
{
    if (SchemaChecked())
        Form1->CheckVersion();
    else
        ui::messageBox(Form1->FSchemaRefusal, QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
    setCaption(QStringLiteral("Авторизация (build: %1.%2)").arg(Form1->FBuildDate).arg(Form1->FBuildTime));
}

void TForm23::Button1Click()
{
    // Nobody logs in on an outdated schema; once the administrator has upgraded the database, the
    // next attempt checks the build as the window's activation would have.
    if (!Form1->FSchemaCurrent) {
        if (!SchemaChecked()) {
            ui::messageBox(Form1->FSchemaRefusal, QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
            return;
        }
        Form1->CheckVersion();
    }
    const QString T = Edit1->text().trimmed();
    // The code names a user of the database's table of users; from now on the session carries the user.
    const std::optional<users::User> user = users::logIn(DataModule6->ADO_DB, T);
    Form1->FShift = 1;
    Form1->FLoginCode = T;
    // "Табель" is the administrator's; every attempt sets it, a wrong code too.
    enableMenu(Form1->N11, user && user->role == Role::Administrator);
    excludeMark(QStringLiteral("ta"));
    if (!user) {
        ui::messageBox(QStringLiteral("Введены неверные данные."), QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
        return;
    }
    // What the role may not do is switched off in the journal and the summary reports window.
    const Rights rights = rightsOf(user->role);
    Form1->SetUser(*user);
    Form1->SetRights(rights);
    Form18->SetRights(rights);
    OpenJournal();
}

void TForm23::OpenJournal()
{
    hide();
    Form1->ShowModal();
    close();
}

void TForm23::Button2Click() { close(); }

void TForm23::reject() { close(); }

void TForm23::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program.
    event->accept();
    ui::terminateApplication();
}
