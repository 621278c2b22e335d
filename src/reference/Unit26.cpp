// The nomenclature groups list: maintains the groups and serves as the group picker of the
// auxiliary works entry dialog.
#include "Unit26.h"

#include "RefList.h"
#include "Unit29.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Seams.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm26* Form26 = nullptr;

namespace {

// The designed width of the window, and its width while it serves as the picker.
constexpr int kListWidth = 585;
constexpr int kPickerWidth = 460;

} // namespace

TForm26::TForm26(QWidget* parent)
    : ListWindow(parent, "Form26", QStringLiteral("Номенклатура (26)"),
                 new Query(DataModule6->ADO_DB),
                 {reflist::column(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 407),
                  reflist::column(QStringLiteral("s_excl"), QStringLiteral("Не используется"), 125, Qt::AlignCenter)})
{
    item = static_cast<Query*>(rows());
    item->setParent(this);
    item->setObjectName(QStringLiteral("item"));
    item->setSql(QStringLiteral("select *, case when b_excluded=1  then 'V' else '' end as s_excl, %1 from "
                                "cmn_classifier.item where id_level=2 order by s_caption")
                     .arg(rowversion::column()));
    item_gds = new Query(DataModule6->ADO_DB, this);
    item_gds->setObjectName(QStringLiteral("item_gds"));
    item_gds->setSql(QStringLiteral(
        "select (select count(gds.*) cnt_gds from cmn_gds_and_srv.gds_and_srv gds where gds.id_class_item = :id_nom3),\n"
        "(select count(f.*) cnt_f from accounts_dep.fatigue f where f.id_nom = :id_nom1),\n"
        "(select count(s.*) cnt_s from accounts_dep.smena s,cmn_gds_and_srv.gds_and_srv gds where gds.id = s.i_id and "
        "gds.id_class_item = :id_nom2)"));

    DBGrid1->setMinimumWidth(0);
    Button1 = Button("Button1", QStringLiteral("Удалить"), [this] { Button1Click(); });
    Button2 = Button("Button2", QStringLiteral("Добавить"), [this] { Button2Click(); });
    Button3 = Button("Button3", QStringLiteral("Изменить"), [this] { Button3Click(); });
    Button4 = ExitButton("Button4");
    // No default button in list mode: Enter in the search box or the grid does nothing there.
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setAutoDefault(false);
    SetRoles(Button2, Button3, Button1);
    BindSearch(QStringLiteral("s_caption"), reflist::SearchKeys::TypingOnly);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Edit1, 1);
    for (QPushButton* b : {Button2, Button3, Button1, Button4}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    ui::makeResizable(this);
    resize(kListWidth, 460);
}

void TForm26::ShowAsList() { RunAsList(false); }

// The picker offers the groups in use (typing into the search box offers every group); the
// column "Не используется" is hidden and the window narrower meanwhile. The search box is cleared
// before and after, so that what it shows always agrees with the rows listed.
std::optional<reflist::Choice> TForm26::ShowAsPicker()
{
    Edit1->clear();
    item->setFilter(QStringLiteral("b_excluded=0"));
    item->setFiltered(true);
    DBGrid1->setGridColumnVisible(1, false);
    resize(kPickerWidth, height());
    auto choice = RunAsPicker(24, [this] {
        // "Выбрать" is the default button: Enter chooses, as in the worker picker. Clearing the
        // search box switched the filter off: the picker starts on the groups in use.
        item->setFilter(QStringLiteral("b_excluded=0"));
        item->setFiltered(true);
        item->open();
    });
    Button1->setVisible(true);
    Button2->setVisible(true);
    DBGrid1->setGridColumnVisible(1, true);
    Edit1->clear();
    resize(kListWidth, height());
    item->setFiltered(false);
    return choice;
}

// "Удалить": only a group nothing refers to, after one question.
void TForm26::Button1Click()
{
    if (!item->active() || item->isEmpty()) return;
    const int id = reflist::currentInt(item, QStringLiteral("id"));
    item_gds->close();
    for (const char* p : {"id_nom1", "id_nom2", "id_nom3"}) item_gds->paramByName(QString::fromLatin1(p)).setValue(id);
    item_gds->open();
    const long long goods = item_gds->fieldByName(QStringLiteral("cnt_gds")).asLargeInt();
    const long long records = item_gds->fieldByName(QStringLiteral("cnt_f")).asLargeInt()
                              + item_gds->fieldByName(QStringLiteral("cnt_s")).asLargeInt();
    item_gds->close();
    const QString caption = QStringLiteral("Удаление");
    if (goods > 0) {
        ui::messageBox(QStringLiteral("В номенклатурной группе есть изделия."), caption, 16);
        return;
    }
    if (records > 0) {
        ui::messageBox(QStringLiteral("В номенклатурной группе есть операции."), caption, 16);
        return;
    }
    if (ui::messageBox(QStringLiteral("Удалить позицию из списка?"), caption, 36) == ui::IDYES) {
        DataModule6->DelSmena->setSql(QStringLiteral("DELETE FROM cmn_classifier.item WHERE id=") + sqltext::integer(id));
        DataModule6->DelSmena->execute();
    }
    const int row = item->recNo();
    item->refresh();
    reflist::returnToRow(item, row);
}

// "Добавить": a new group; the list returns to the row it was on.
void TForm26::Button2Click()
{
    KeepingRow([] {
        Form29->PrepareAdd();
        Form29->ShowModal();
    });
}

// "Изменить" changes the current group; "Выбрать" hands it back to the auxiliary works entry (as
// stored, blanks included; nothing from an empty list).
void TForm26::Button3Click()
{
    if (Picking()) {
        if (!HasRows()) {
            Choose(std::nullopt);
            return;
        }
        Choose(reflist::Choice{CurrentId(), item->fieldByName(QStringLiteral("s_caption")).asString()});
        return;
    }
    KeepingRow([this] {
        Form29->PrepareChange(reflist::currentText(item, QStringLiteral("s_caption")),
                              reflist::currentInt(item, QStringLiteral("b_excluded")) != 0, rowversion::of(item));
        Form29->ShowModal();
    });
}
