// The item editor: an item's mark, its factor and its nomenclature group.
#include "Unit7.h"

#include "RefList.h"
#include "db/DbMessages.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

namespace {

// The longest mark the items list can show.
constexpr int kMarkLength = 254; // characters

} // namespace

TForm7::TForm7(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setCaption(QStringLiteral("Изделие"));

    item = new Table(DataModule6->ADO_DB, this);
    item->setObjectName(QStringLiteral("item"));
    item->setTableName(QStringLiteral("cmn_classifier.item"));
    item->setOrderBy(QStringLiteral("s_caption"));
    item->setFilter(QStringLiteral("id_level=2 and b_excluded=0"));
    item->setFiltered(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Данные об изделии"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = reflist::makeEdit(GroupBox1, "Edit1");
    Edit1->setMinimumWidth(300);
    Edit2 = reflist::makeEdit(GroupBox1, "Edit2");
    ui::decimalOnly(Edit2, QStringLiteral("Расценка"));
    cb_item = new LookupCombo(GroupBox1);
    cb_item->setObjectName(QStringLiteral("cb_item"));
    cb_item->setListSource(item, QStringLiteral("id"), QStringLiteral("s_caption"));
    auto* fields = new QFormLayout(GroupBox1);
    fields->addRow(QStringLiteral("Марка"), Edit1);
    fields->addRow(QStringLiteral("Расценка"), Edit2);
    fields->addRow(QString(), cb_item);

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Записать"), true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Отмена"), true);
    ui::layoutEditor(this, GroupBox1, Button1, Button2);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm7::FormActivate() { Edit1->setFocus(); }

void TForm7::ShowToAdd()
{
    Edit1->clear();
    Edit2->clear();
    setCaption(QStringLiteral("Заведение нового изделия (7)"));
    Tag = 1;
    item->open();
    ShowModal();
    item->close();
}

void TForm7::ShowToChange(const QString& mark, const QString& factor, int groupId, const QString& version)
{
    setCaption(QStringLiteral("Изменение данных изделия (7)"));
    Tag = 2;
    FVersion = version;
    Edit1->setText(mark);
    Edit2->setText(factor);
    item->open();
    cb_item->setKeyValue(groupId);
    ShowModal();
    item->close();
}

// "Записать": mark, factor and group are required, and a mark may be used by one item only
// (letters compared in any case).
void TForm7::Button1Click()
{
    const QString mark = Edit1->text().trimmed();
    const QVariant group = cb_item->keyValue();
    if (mark.isEmpty() || Edit2->text().trimmed().isEmpty() || group.isNull() || group.toLongLong() == 0) {
        ui::messageBox(QStringLiteral("Все поля должны быть заполнены!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    // A longer mark would be cut in the items list: refused, never cut.
    if (mark.toUcs4().size() > kMarkLength) {
        ui::messageBox(dbmessages::textTooLong(kMarkLength), QStringLiteral("Ошибка"), 16);
        return;
    }
    // The factor must read as a number, as the database reads it (the box turns a comma into a
    // point, so one point at most, digits around it).
    static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString factor = Edit2->text().trimmed();
    if (!number.match(factor).hasMatch()) {
        ui::messageBox(QStringLiteral("В поле \"Расценка\" должно быть число, например 1.25!"), QStringLiteral("Ошибка"), 16);
        return;
    }
    Query* izdel = DataModule6->Izdel;
    QString count = QStringLiteral("select count(*) as cnt from accounts_dep.izdel where upper(marka)=:upper_mark");
    if (Tag != 1) count += QStringLiteral(" and id<>") + sqltext::integer(reflist::currentInt(izdel, QStringLiteral("id")));
    if (DataModule6->CheckDuplicate(count, {{"upper_mark", mark.toUpper()}}, QStringLiteral("Такая марка изделия уже заведена!"))) return;

    // An item changed or deleted at another workstation since the list was read is not written
    // over: the editor closes, and the list is read again.
    const QVariantMap values{{"mark", mark}, {"factor", factor}, {"group", group.toLongLong()}};
    const bool saved = rowversion::trySave([&] {
        if (Tag == 1) {
            DataModule6->SQL_exec->setSql(QStringLiteral("INSERT INTO cmn_gds_and_srv.gds_and_srv(s_caption, s_description, id_msm_bs, massa, "
                                                         "id_class_item)VALUES(:mark, '', 6, :factor,:group)"),
                                          values);
            DataModule6->SQL_exec->execute();
            return;
        }
        const QString id = sqltext::integer(reflist::currentInt(izdel, QStringLiteral("id")));
        rowversion::change(DataModule6->SQL_exec.get(),
                           QStringLiteral("UPDATE cmn_gds_and_srv.gds_and_srv SET s_caption=:mark, s_description='', id_msm_bs=6, "
                                          "massa=:factor, id_class_item=:group where id=%1")
                               .arg(id),
                           values, FVersion, QStringLiteral("cmn_gds_and_srv.gds_and_srv"), id);
    });
    izdel->refresh();
    if (saved)
        accept();
    else
        reject();
}
