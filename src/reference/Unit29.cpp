// The nomenclature group editor: a group's caption and whether it is still in use.
#include "Unit29.h"

#include "RefList.h"
#include "Unit26.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm29* Form29 = nullptr;

TForm29::TForm29(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form29"));
    setCaption(QStringLiteral("Ведение групп (29)"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    GroupBox1 = new QGroupBox(QStringLiteral("Номенклатурная группа"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = reflist::makeEdit(GroupBox1, "Edit1");
    Edit1->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    Edit1->setMinimumWidth(320);
    CheckBox1 = new QCheckBox(QStringLiteral("Не используется"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* fields = new QFormLayout(GroupBox1);
    fields->addRow(QStringLiteral("Наименование"), Edit1);
    fields->addRow(QString(), CheckBox1);

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Записать"), true);
    Button6 = ui::makeButton(this, "Button6", QStringLiteral("Выход"), true);
    ui::layoutEditor(this, GroupBox1, Button1, Button6);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// The caption is where the user starts typing, though Tab passes it by.
void TForm29::FormActivate() { Edit1->setFocus(); }

void TForm29::PrepareAdd()
{
    Edit1->clear();
    Tag = 1;
    FSave.reset();
}

void TForm29::PrepareChange(const QString& name, bool excluded, const QString& version)
{
    Tag = 2;
    FVersion = version;
    Edit1->setText(name);
    CheckBox1->setChecked(excluded);
    FSave.reset();
}

// "Записать": the caption (an empty one too) and the mark of a group not in use.
void TForm29::Button1Click()
{
    const QVariantMap values{{"caption", Edit1->text().trimmed()}, {"excluded", CheckBox1->isChecked() ? 1 : 0}};
    Query* item = Form26->item;
    Command* exec = DataModule6->SQL_exec.get();
    // A group has no duplicate check: pressed again after a lost connection, a save that the
    // earlier press made is not made twice. A group changed or deleted at another workstation since
    // the list was read is not written over: the editor closes, and the list is read again.
    const bool saved = rowversion::trySave([&] {
        FSave.run(DataModule6->ADO_DB, [&] {
            if (Tag == 1) {
                exec->setSql(QStringLiteral("INSERT INTO cmn_classifier.item(s_caption, b_excluded) VALUES(:caption, :excluded)"), values);
                exec->execute();
                return;
            }
            const QString id = sqltext::integer(reflist::currentInt(item, QStringLiteral("id")));
            rowversion::change(exec, QStringLiteral("UPDATE cmn_classifier.item SET s_caption=:caption, b_excluded=:excluded where id=%1").arg(id),
                               values, FVersion, QStringLiteral("cmn_classifier.item"), id);
        });
    });
    item->refresh();
    if (saved)
        accept();
    else
        reject();
}
