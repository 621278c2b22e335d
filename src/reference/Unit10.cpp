// The operation editor: the item, the operation kind and the product kind of one operation.
#include "Unit10.h"

#include "RefList.h"
#include "Unit3.h"
#include "Unit8.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/Seams.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form10"));

    GroupBox1 = new QGroupBox(QStringLiteral("Цена операции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = reflist::makeEdit(GroupBox1, "Edit1");
    Edit2 = reflist::makeEdit(GroupBox1, "Edit2");
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus); // skipped by Tab
        e->setMinimumWidth(300);
    }
    Button3 = ui::makeButton(GroupBox1, "Button3", QStringLiteral("..."), true);
    Button4 = ui::makeButton(GroupBox1, "Button4", QStringLiteral("..."), true);
    for (QPushButton* b : {Button3, Button4}) b->setFixedWidth(28);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")});

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("Марка изделия"), GroupBox1), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Button3, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Операция"), GroupBox1), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Button4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Вид"), GroupBox1), 2, 0);
    grid->addWidget(ComboBox1, 2, 1);
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Записать"), true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Отмена"), true);
    ui::layoutEditor(this, GroupBox1, Button1, Button2);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::on(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm10::FormActivate() { Button3->setFocus(); }

// "Записать": item and kind are required, and one kind, product kind and item make one operation
// only. The operation's price is not written here: its norm rows hold it.
void TForm10::Button1Click()
{
    if (Edit1->text().trimmed().isEmpty() || Edit2->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("Все поля должны быть заполнены!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    Query* oper = DataModule6->Oper;
    const QVariantMap values{{"vid", kind_id}, {"naimen", ComboBox1->currentIndex()}, {"i_id", item_id}};
    const bool add = Tag == 1;
    const QString id = sqltext::integer(reflist::currentInt(oper, QStringLiteral("id")));
    const QString count =
        add ? QStringLiteral("select count(ID) as cnt from accounts_dep.OPER where vid=:vid and naimen=:naimen and i_id=:i_id")
            : QStringLiteral("select count(*) as cnt from accounts_dep.OPER where vid=:vid and naimen=:naimen and i_id=:i_id and id<>%1")
                  .arg(id);
    if (DataModule6->CheckDuplicate(count, values, QStringLiteral("Операция с такими параметрами уже заведена!"))) return;

    // An operation changed or deleted at another workstation since the list was read is not
    // written over: the editor closes, and the list is read again.
    const bool saved = rowversion::trySave([&] {
        if (add) {
            DataModule6->Oper_ins->setSql(
                QStringLiteral("insert into accounts_dep.oper(vid, naimen, i_id, cena_new)values (:vid, :naimen, :i_id, 0)"), values);
            DataModule6->Oper_ins->execute();
            return;
        }
        rowversion::change(DataModule6->Oper_ed.get(),
                           QStringLiteral("update accounts_dep.oper set vid=:vid, naimen=:naimen,  i_id=:i_id where id=%1").arg(id), values,
                           FVersion, QStringLiteral("accounts_dep.oper"), id);
    });
    oper->refresh();
    if (saved)
        accept();
    else
        reject();
}

void TForm10::PrepareAdd()
{
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    setCaption(QStringLiteral("Заведение новой цены за операцию"));
    Tag = 1;
}

void TForm10::PrepareChange(const QString& mark, const QString& kind, int naimen, int itemId, int kindId, const QString& version)
{
    setCaption(QStringLiteral("Изменение данных о цене за операцию"));
    Tag = 2;
    Edit1->setText(mark);
    Edit2->setText(kind);
    Edit1->setCursorPosition(0);
    Edit2->setCursorPosition(0);
    ComboBox1->setCurrentIndex(naimen == 0 ? 0 : 1);
    item_id = itemId;
    kind_id = kindId;
    FVersion = version;
}

// "..." beside the item: the items list as picker; the chosen mark goes into Edit1, its id into
// item_id.
void TForm10::Button3Click()
{
    if (const auto item = Form3->ShowAsPicker()) {
        Edit1->setText(item->text);
        item_id = item->id;
    }
}

// "..." beside the operation: the operation kinds list as picker; the chosen kind goes into Edit2,
// its id into kind_id.
void TForm10::Button4Click()
{
    if (const auto kind = Form8->ShowAsPicker()) {
        Edit2->setText(kind->text);
        kind_id = kind->id;
    }
}
