// The summary reports window: the period, the product kind, and the report and export buttons.
#include "Unit18.h"

#include "export/ExcelLink.h"
#include "platform/data/Dataset.h"

#include "platform/ui/Guard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm18* Form18 = nullptr;


TForm18::TForm18(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form18"));
    setCaption(QStringLiteral("Отчеты (8)"));

    // The group captions are bold, their contents regular.
    QFont bold = font();
    bold.setBold(true);
    // Copied from the bold font and then unbolded, so both fonts keep the same family and size.
    QFont normal = bold;
    normal.setBold(false);

    RadioGroup1 = new RadioGroup(QStringLiteral("Вид продукции"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Все"), QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")});
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setFont(bold);
    // A font set on a Qt widget passes to its children. Each button is therefore reset to the
    // regular font after the group is made bold.
    for (int i = 0; i < RadioGroup1->count(); ++i) RadioGroup1->button(i)->setFont(normal);

    GroupBox1 = new QGroupBox(QStringLiteral("Период отбора"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(bold);
    Label1 = new QLabel(QStringLiteral("с"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DTPicker1 = new DatePicker(GroupBox1);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    Label2 = new QLabel(QStringLiteral("по"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    DTPicker2 = new DatePicker(GroupBox1);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    // The casts give the braced list a single element type, QWidget*, so that it can be iterated.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(DTPicker1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(DTPicker2)})
        w->setFont(normal);
    auto* period = new QGridLayout(GroupBox1);
    period->addWidget(Label1, 0, 0);
    period->addWidget(DTPicker1, 0, 1);
    period->addWidget(Label2, 1, 0);
    period->addWidget(DTPicker2, 1, 1);

    Button4 = ui::makeButton(this, "Button4", QStringLiteral("Отчет по рабочим"));
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Отчет по продукции"));
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Детальный отчет по рабочим"));
    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Детальный отчет по продукции"));
    Button6 = ui::makeButton(this, "Button6", QStringLiteral("Excel")); // "Excel (k из N)" while an export runs
    Button5 = ui::makeButton(this, "Button5", QStringLiteral("Выход"));

    auto* left = new QVBoxLayout();
    left->addWidget(RadioGroup1);
    left->addWidget(GroupBox1);
    left->addStretch();
    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {Button4, Button2, Button1, Button3, Button6, Button5}) {
        b->setMinimumWidth(230);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
    // SetFixedSize makes the window take its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(RadioGroup1->button(0), RadioGroup1->button(1));
    setTabOrder(RadioGroup1->button(1), RadioGroup1->button(2));
    setTabOrder(RadioGroup1->button(2), DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Button4);
    setTabOrder(Button4, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, Button3);
    // The tab order visits "Выход" before "Excel", although the Excel button is placed above it.
    setTabOrder(Button3, Button5);
    setTabOrder(Button5, Button6);

    // The export query is made once here and reused by every Button6Click.
    XLS_Rep = summary::makeXlsRep();

    // "Выход" and Escape close the window.
    ui::on(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::on(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

TForm18::~TForm18() = default;

void TForm18::SetRights(const Rights& rights)
{
    // The two reports, their detailed variant by workers and the export share the summaryReports
    // right. The detailed report by products has a right of its own.
    for (QPushButton* b : {Button1, Button2, Button4, Button6}) b->setEnabled(rights.summaryReports);
    Button3->setEnabled(rights.detailedReportByProducts);
    // Finished goods is chosen before the group is switched off, so a restricted role keeps that
    // choice fixed. When every kind is allowed, the current choice is left as it is.
    if (!rights.everyProductKind) RadioGroup1->setItemIndex(1); // finished goods
    RadioGroup1->setEnabled(rights.everyProductKind);
}

summary::Request TForm18::Selection() const
{
    // Read at click time. The index is 0 for all kinds, 1 for finished goods and 2 for blanks, and
    // the second date is the excluded day after the period.
    return summary::Request{DTPicker1->date(), DTPicker2->date(), RadioGroup1->itemIndex()};
}

void TForm18::Button4Click() { summary::PreviewReport(summary::ReportKind::ByWorkers, Selection()); }

void TForm18::Button2Click() { summary::PreviewReport(summary::ReportKind::ByProducts, Selection()); }

void TForm18::Button1Click() { summary::PreviewReport(summary::ReportKind::DetailedByWorkers, Selection()); }

void TForm18::Button3Click() { summary::PreviewReport(summary::ReportKind::DetailedByProducts, Selection()); }

void TForm18::Button6Click()
{
    // A plain link, unlike the change journal's Formatting one. The button is passed so that the
    // export can write its progress into the caption.
    ExcelLink link(ExcelLink::Plain, ReportsExcelHandle());
    summary::ExportProducts(*XLS_Rep, link, Selection(), Button6);
}

// Closes the window, which is the same as pressing Escape.
void TForm18::Button5Click() { close(); }
