// The items list: maintains the items and serves as the item picker of the operation editor.
#include "Unit3.h"

#include "RefList.h"
#include "Unit7.h"
#include "db/HoursGrid.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent)
    : ListWindow(parent, "Form3", QStringLiteral("Изделия (3)"), DataModule6->Izdel,
                 {reflist::column(QStringLiteral("marka"), QStringLiteral("Марка изделия"), 315),
                  reflist::column(QStringLiteral("nom"), QStringLiteral("Номенклатурная группа"), 162),
                  reflist::column(QStringLiteral("massa"), QStringLiteral("Коробки"), 67, Qt::AlignLeft)})
{
    DBGrid1->setMinimumHeight(380);
    Button1 = Button("Button1", QStringLiteral("Добавить"), [this] { Button1Click(); });
    Button1->setDefault(true);
    Button2 = Button("Button2", QStringLiteral("Изменить"), [this] { Button2Click(); });
    Button3 = Button("Button3", QStringLiteral("Удалить"), [this] { Button3Click(); });
    Button4 = ExitButton("Button4");
    SetRoles(Button1, Button2, Button3);
    BindSearch(QStringLiteral("marka"), reflist::SearchKeys::ArrowsOnly);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    ui::makeResizable(this);

    Izdel_Smena = new Query(DataModule6->ADO_DB, this);
    Izdel_Smena->setObjectName(QStringLiteral("Izdel_Smena"));
    Izdel_Smena->setSql(QStringLiteral(
        "select count(*) as cnt from accounts_dep.smena s where s.i_id =:id_ii and s.\"data\">=:dt"));
    ii_oper = new Query(DataModule6->ADO_DB, this);
    ii_oper->setObjectName(QStringLiteral("ii_oper"));
    ii_oper->setSql(QStringLiteral("select count(*) as cnt from accounts_dep.oper o where o.i_id =:id_ii"));
}

void TForm3::ShowAsList() { RunAsList(); }

std::optional<reflist::Choice> TForm3::ShowAsPicker()
{
    auto choice = RunAsPicker(1);
    // The box goes away with its text, so that the list shown from the menu afterwards is not
    // narrowed by a search the user can no longer see.
    Edit1->clear();
    Edit1->setVisible(false);
    return choice;
}

// "Добавить": a new item; the list returns to the row it was on.
void TForm3::Button1Click()
{
    KeepingRow([] { Form7->ShowToAdd(); });
}

// "Изменить" changes the current item; "Выбрать" hands it back. Reserved items are left alone.
void TForm3::Button2Click()
{
    if (reflist::isReserved(CurrentId())) return;
    if (Picking()) {
        Choose(reflist::Choice{CurrentId(), reflist::currentText(rows(), QStringLiteral("marka"))});
        return;
    }
    KeepingRow([this] {
        Form7->ShowToChange(reflist::currentText(rows(), QStringLiteral("marka")),
                            reflist::currentText(rows(), QStringLiteral("massa")),
                            reflist::currentInt(rows(), QStringLiteral("id_class_item")), rowversion::of(rows()));
    });
}

QString TForm3::CutOffText(const QDate& today)
{
    const int m = today.month() == 1 ? 13 : today.month();
    return QStringLiteral("01.%1.2000").arg(m - 1);
}

// "Удалить": the current item, with its prices and its shift records when the user agrees to each.
// The questions come first; the deletes then run in the order the database needs (shift records,
// operations, the item) as one unit, so that a refusal leaves everything as it was. The hours grid
// is recounted for the days the deleted shift records occupied.
void TForm3::Button3Click()
{
    if (!HasRows()) return;
    const int id = CurrentId();
    if (reflist::isReserved(id)) return;

    Izdel_Smena->close();
    Izdel_Smena->paramByName(QStringLiteral("id_ii")).setValue(id);
    Izdel_Smena->paramByName(QStringLiteral("dt")).setValue(CutOffText(appclock::today()));
    Izdel_Smena->open();
    const int records = Izdel_Smena->fieldByName(QStringLiteral("cnt")).asInteger();
    Izdel_Smena->close();
    ii_oper->close();
    ii_oper->paramByName(QStringLiteral("id_ii")).setValue(id);
    ii_oper->open();
    const int operations = ii_oper->fieldByName(QStringLiteral("cnt")).asInteger();
    ii_oper->close();

    const QString caption = QStringLiteral("Удаление");
    bool deleteOperations = false;
    if (operations > 0)
        deleteOperations = ui::messageBox(QStringLiteral("По изделию есть расценки они будут удалены!!!"), caption, 36)
                           == ui::IDYES;
    bool deleteItem = false;
    if (records > 0)
        deleteItem = ui::messageBox(QStringLiteral("По изделию есть операции в текущем, предыдущем месяцах и ранее, "
                                                   "они будут удалены. Удалить изделие? "),
                                    caption, 36)
                     == ui::IDYES;
    else
        deleteItem = ui::messageBox(QStringLiteral("Удалить изделие? "), caption, 36) == ui::IDYES;

    DeleteItem(id, deleteOperations, records > 0 && deleteItem, deleteItem);
    rows()->refresh();
}

void TForm3::DeleteItem(int id, bool operations, bool records, bool item)
{
    if (!operations && !records && !item) return;
    Command* del = DataModule6->DelSmena.get();
    const QString key = sqltext::integer(id);
    Transaction unit(DataModule6->ADO_DB);
    if (records) {
        // The days the records occupied in the hours grid, as the delete found them (a record
        // another workstation moved meanwhile is recounted where it was), each once, in one order.
        QList<std::tuple<int, int, QDate>> days;
        DataModule6->ForEachRow(QStringLiteral("delete from accounts_dep.smena s where s.i_id =") + key
                                    + QStringLiteral(" returning w_id, data, smena"),
                                [&days](Query* row) {
                                    days.append({row->fieldByName(QStringLiteral("w_id")).asInteger(),
                                                 row->fieldByName(QStringLiteral("smena")).asInteger(),
                                                 row->fieldByName(QStringLiteral("data")).asDate()});
                                });
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        for (const auto& [worker, shift, date] : days) RecountDayHours(worker, date, shift, RecountMode::Delete);
    }
    if (operations) {
        del->setSql(QStringLiteral("delete from accounts_dep.oper o where o.i_id =") + key);
        del->execute();
    }
    if (item) {
        del->setSql(QStringLiteral("delete from cmn_gds_and_srv.gds_and_srv  where id=") + key);
        del->execute();
    }
    unit.commit();
}
