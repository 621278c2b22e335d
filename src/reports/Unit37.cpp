// The history of every change: the selection, the lines and their export.
#include "Unit37.h"

#include "db/Unit6.h"
#include "export/ExcelLink.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/WindowSize.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm37* Form37 = nullptr;

TForm37::TForm37(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form37"));
    setCaption(QStringLiteral("Журнал изменений (37)"));
    // The journal's size of letters: the change log's many columns fit a workstation's screen.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    Lines = new Query(DataModule6->ADO_DB, this);
    Lines->setObjectName(QStringLiteral("Lines"));

    DTPicker1 = new DatePicker(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new DatePicker(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(260);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // A null string as data leaves Selection's table empty, which stands for every kind.
    ComboBox2->addItem(QStringLiteral("Все записи"), QString());
    // Each kind shows its title and carries its table name as data.
    for (const changelog::Kind& k : changelog::kinds()) ComboBox2->addItem(k.title, k.table);
    ComboBox2->setMaxVisibleItems(20);
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Показать"), true);
    Button1->setDefault(true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Excel"), true);
    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Выход"), true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumns({
        {QStringLiteral("at"), QStringLiteral("Когда"), 140},
        {QStringLiteral("who"), QStringLiteral("Пользователь"), 130},
        {QStringLiteral("host"), QStringLiteral("Рабочее место"), 100},
        {QStringLiteral("kind"), QStringLiteral("Вид записи"), 140},
        {QStringLiteral("record"), QStringLiteral("Запись"), 170},
        {QStringLiteral("action"), QStringLiteral("Действие"), 70},
        {QStringLiteral("field"), QStringLiteral("Поле"), 100},
        {QStringLiteral("was"), QStringLiteral("Было"), 160},
        {QStringLiteral("now"), QStringLiteral("Стало"), 160},
    });
    DBGrid1->setDataset(Lines);
    DBGrid1->setMinimumHeight(200);

    auto* period = new QHBoxLayout();
    period->addWidget(new QLabel(QStringLiteral("с"), this));
    period->addWidget(DTPicker1);
    period->addSpacing(8);
    period->addWidget(new QLabel(QStringLiteral("по (не включая)"), this));
    period->addWidget(DTPicker2);
    period->addStretch();
    auto* fields = new QFormLayout();
    fields->addRow(QStringLiteral("Период"), period);
    fields->addRow(QStringLiteral("Пользователь"), ComboBox1);
    fields->addRow(QStringLiteral("Вид записи"), ComboBox2);
    auto* top = new QHBoxLayout();
    top->addLayout(fields);
    top->addStretch();
    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {Button1, Button2, Button3}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label1);
    ui::makeResizable(this);
    ui::fitWindowToGrid(this, DBGrid1, ui::gridFullSize(DBGrid1, 25));

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

// The dates are set and the users filled before Button1Click, so the window opens with the lines
// already loaded. The lines are closed once it returns.
void TForm37::ShowForPeriod(const QDate& from, const QDate& to)
{
    DTPicker1->setDate(from);
    DTPicker2->setDate(to);
    FillUsers();
    Button1Click();
    ShowModal();
    Lines->close();
}

// The users who may have made changes, switched off ones too, and the changes made outside the program.
void TForm37::FillUsers()
{
    // Keeps the chosen user across refills. If the combo box is empty, or "Все пользователи" is
    // chosen, the data is invalid and index 0 is chosen. If the user is no longer listed, findData
    // gives -1 and max turns it into 0.
    const QVariant chosen = ComboBox1->currentData();
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("Все пользователи"), QVariant());
    DataModule6->ForEachRow(QStringLiteral("select id, name, active from accounts_dep.app_user order by name, id"), [this](Query* q) {
        const QString name = q->fieldByName(QStringLiteral("name")).asString();
        // Users that are switched off stay in the list so that their old changes can still be
        // selected, and their names are marked.
        ComboBox1->addItem(q->fieldByName(QStringLiteral("active")).value().toBool() ? name : name + QStringLiteral(" (отключён)"),
                           q->fieldByName(QStringLiteral("id")).asInteger());
    });
    // Added after every user, so it stays last whatever the names are.
    ComboBox1->addItem(QStringLiteral("Без пользователя (другие программы)"), changelog::kNoUser);
    ComboBox1->setCurrentIndex(std::max(0, chosen.isValid() ? ComboBox1->findData(chosen) : 0));
}

changelog::Filter TForm37::Selection() const
{
    changelog::Filter f;
    f.from = DTPicker1->date();
    f.to = DTPicker2->date();
    // "Все пользователи" carries no data, so the filter's user stays unset for it.
    if (ComboBox1->currentData().isValid()) f.user = ComboBox1->currentData().toInt();
    // The "Все записи" item gives an empty table name.
    f.table = ComboBox2->currentData().toString();
    return f;
}

void TForm37::Button1Click()
{
    ui::BusyCursor busy;
    changelog::prepare(*Lines, Selection());
    Lines->open();
    // The row count is shown under the grid once the query has opened.
    Label1->setText(QStringLiteral("Строк: %1").arg(Lines->recordCount()));
}

void TForm37::Button2Click()
{
    // Runs the query again first, so the export matches what the selection shows now, even if it
    // was changed without pressing "Показать".
    Button1Click(); // the selection as the window shows it now
    ExcelLink link(ExcelLink::Formatting, ReportsExcelHandle());
    // The title is built from the period's two dates, and the button is passed to the export along
    // with the lines.
    changelog::Export(link, *Lines, changelog::title(DTPicker1->date(), DTPicker2->date()), Button2);
}
