// The workers list: maintains the workers and serves as the worker picker.
#include "Unit5.h"

#include "Unit2.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Seams.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent)
    : ListWindow(parent, "Form5", QStringLiteral("Список рабочих"), DataModule6->Workers,
                 {reflist::column(QStringLiteral("fio"), QStringLiteral("ФИО"), 300),
                  reflist::column(QStringLiteral("s_staffpos_hl"), QStringLiteral("Должность"), 300)})
{
    DBGrid1->setMinimumHeight(380);
    Edit1->setMinimumWidth(260);
    Button1 = Button("Button1", QStringLiteral("Добавить"), [this] { Button1Click(); });
    Button1->setDefault(true);
    Button2 = Button("Button2", QStringLiteral("Изменить"), [this] { Button2Click(); });
    Button3 = Button("Button3", QStringLiteral("Удалить"), [this] { Button3Click(); });
    Button4 = ExitButton("Button4");
    SetRoles(Button1, Button2, Button3);
    BindSearch(QStringLiteral("fio"), reflist::SearchKeys::TypingOnly);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(Edit1);
    bottom->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    ui::makeResizable(this);
}

void TForm5::ShowAsList() { RunAsList(); }

std::optional<reflist::Choice> TForm5::ShowAsPicker(int tag) { return RunAsPicker(tag); }

// "Добавить": a new worker; the list then stands on its first row.
void TForm5::Button1Click()
{
    Form2->PrepareAdd();
    Form2->ShowModal();
    rows()->refresh();
}

// "Изменить" changes the current worker and closes the list; "Выбрать" hands the worker back.
void TForm5::Button2Click()
{
    if (Picking()) {
        if (!HasRows()) {
            Choose(std::nullopt);
            return;
        }
        Choose(reflist::Choice{CurrentId(), reflist::currentText(rows(), QStringLiteral("fio"))});
        return;
    }
    KeepingRow([this] {
        Form2->PrepareChange(CurrentId(), reflist::currentText(rows(), QStringLiteral("fio")),
                             reflist::currentText(rows(), QStringLiteral("s_staffpos_hl")), rowversion::of(rows()));
        Form2->ShowModal();
        rows()->refresh();
    });
    accept();
}

// "Удалить": the current worker, after one question; the database refuses a worker still in use.
void TForm5::Button3Click()
{
    if (!HasRows()) return;
    if (ui::messageBox(QStringLiteral("Удалить работника?"), QStringLiteral("Удаление"), 36) != ui::IDYES) return;
    KeepingRow([this] {
        Form2->DeleteWorker(CurrentId());
        rows()->refresh();
    });
}
