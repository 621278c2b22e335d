// The history of one record.
#include "Unit36.h"

#include "ChangeLog.h"
#include "db/Unit6.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/WindowSize.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm36* Form36 = nullptr;

TForm36::TForm36(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form36"));
    setCaption(QStringLiteral("История (36)"));

    // Runs on DataModule6's connection, and the form is its parent.
    History = new Query(DataModule6->ADO_DB, this);
    History->setObjectName(QStringLiteral("History"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumns({
        {QStringLiteral("at"), QStringLiteral("Когда"), 150},
        {QStringLiteral("who"), QStringLiteral("Кто"), 150},
        {QStringLiteral("action"), QStringLiteral("Действие"), 85},
        {QStringLiteral("field"), QStringLiteral("Поле"), 110},
        {QStringLiteral("was"), QStringLiteral("Было"), 200},
        {QStringLiteral("now"), QStringLiteral("Стало"), 200},
    });
    DBGrid1->setDataset(History);
    DBGrid1->setMinimumHeight(200);
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Выход"), true);
    // As the default button it is pressed by Enter, and reject also makes Escape close the dialog.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    ui::makeResizable(this);
    ui::fitWindowToGrid(this, DBGrid1, ui::gridFullSize(DBGrid1, 15));
}

void TForm36::ShowForRecord(const QString& table, long long id, const QString& what)
{
    Label1->setText(what);
    changelog::Filter filter;
    filter.table = table;
    // The number is passed as text, so 42 becomes "42".
    filter.recordId = QString::number(id);
    changelog::prepare(*History, filter);
    {
        // The busy cursor lasts only while the query opens, and it is gone before the modal window
        // appears.
        ui::BusyCursor busy;
        History->open();
    }
    // Moves to the last row once the query has opened.
    History->last(); // the newest change in view
    ShowModal();
    // Runs after the modal window returns and releases the rows. The next call prepares the query
    // again.
    History->close();
}
