// The operation kinds list: maintains the kinds and serves as the kind picker of the operation
// editor.
#include "Unit8.h"

#include "RefList.h"
#include "Unit9.h"
#include "db/Unit6.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Seams.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent)
    : ListWindow(parent, "Form8", QStringLiteral("Виды операций (8)"), DataModule6->Vid_oper,
                 {reflist::column(QStringLiteral("vid"), QStringLiteral("Операции"), 309)})
{
    DBGrid1->setMinimumHeight(380);
    Edit1->setVisible(false);
    Button1 = Button("Button1", QStringLiteral("Добавить"), [this] { Button1Click(); });
    Button1->setDefault(true);
    Button2 = Button("Button2", QStringLiteral("Изменить"), [this] { Button2Click(); });
    Button3 = Button("Button3", QStringLiteral("Удалить"), [this] { Button3Click(); });
    Button4 = ExitButton("Button4");
    SetRoles(Button1, Button2, Button3);
    BindSearch(QStringLiteral("vid"), reflist::SearchKeys::TypingOnly);

    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {Button1, Button2, Button3}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button4);
    auto* top = new QHBoxLayout();
    top->addWidget(DBGrid1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Edit1);
    ui::makeResizable(this);
}

void TForm8::ShowAsList()
{
    rows()->setFiltered(false);
    RunAsList();
}

std::optional<reflist::Choice> TForm8::ShowAsPicker()
{
    auto choice = RunAsPicker(1);
    Edit1->setVisible(false);
    return choice;
}

// "Добавить": a new kind.
void TForm8::Button1Click()
{
    Form9->PrepareAdd();
    Form9->ShowModal();
}

// "Изменить" changes the current kind; "Выбрать" hands it back to the operation editor (an empty
// name and 0 from an empty list). Reserved kinds are left alone.
void TForm8::Button2Click()
{
    Query* kinds = DataModule6->Vid_oper;
    const int id = CurrentId();
    if (reflist::isReserved(id)) return;
    if (Picking()) {
        Choose(reflist::Choice{id, reflist::currentText(kinds, QStringLiteral("vid"))});
        return;
    }
    Form9->PrepareChange(reflist::currentText(kinds, QStringLiteral("vid")));
    Form9->ShowModal();
}

// "Удалить": the current kind, after one question; the database refuses a kind still in use.
void TForm8::Button3Click()
{
    if (!HasRows() || reflist::isReserved(CurrentId())) return;
    Query* kinds = DataModule6->Vid_oper;
    if (ui::messageBox(QStringLiteral("Удалить вид операции?"), QStringLiteral("Удаление"), 36) != ui::IDYES) return;
    kinds->deleteRecord();
    kinds->refresh();
}
