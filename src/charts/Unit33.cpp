// The month at a glance in charts.
#include "Unit33.h"

#include "db/Unit6.h"
#include "platform/FileName.h"
#include "platform/data/Dataset.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "timesheets/SheetSql.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the start-up code's create and cleared on destruction; null before and after.
TForm33* Form33 = nullptr;

// The pickers get the sheets' years and a callback, so any change of month or year reloads every
// chart.
TForm33::TForm33(QWidget* parent) : Form(parent), MonthPickers(this, sheetsql::years(), [this] { ComboBox1Change(); })
{
    setObjectName(QStringLiteral("Form33"));
    setCaption(QStringLiteral("Диаграммы (33)"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint); // the charts grow with the window

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    int n = 0;
    for (monthcharts::Chart chart : monthcharts::kCharts) {
        auto* view = new QChartView(PageControl1);
        // Views are named Chart1 to Chart3 in kCharts order. Charts[i] matches kCharts[i], which
        // ComboBox1Change relies on.
        view->setObjectName(QStringLiteral("Chart%1").arg(++n));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(1000, 560);
        Charts << view;
        PageControl1->addTab(view, monthcharts::chartTitle(chart));
    }
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Сохранить"));
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Печать"));
    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Выход"));

    auto* panel = new QHBoxLayout();
    // ComboBox1 and cb_year belong to MonthPickers.
    panel->addWidget(ComboBox1);
    panel->addWidget(cb_year);
    panel->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3}) {
        b->setMinimumWidth(110);
        panel->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(PageControl1, 1);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // reject closes the modal window.
    ui::on(Button3, &QPushButton::clicked, this, [this] { reject(); });
}

void TForm33::ShowForMonth(int month, int year)
{
    // Sets the pickers first; ComboBox1Change is then called directly so the charts exist before
    // the window shows.
    choose(month, year);
    // closeYears runs when ShowForMonth returns, after the modal loop ends, or if an exception
    // leaves it.
    const auto closeList = qScopeGuard([this] { closeYears(); });
    ComboBox1Change();
    ShowModal();
}

monthcharts::Chart TForm33::ShownChart() const
{
    // currentIndex is -1 with no tab; the clamp then picks the first chart.
    return monthcharts::kCharts[std::max(0, PageControl1->currentIndex())];
}

void TForm33::ComboBox1Change()
{
    ui::BusyCursor busy;
    // Reads through DataModule6's connection under the busy cursor; the figures are kept for
    // saving and printing.
    FFigures = monthcharts::load(DataModule6->ADO_DB, chosen());
    for (int i = 0; i < Charts.size(); ++i) {
        QChart* old = Charts[i]->chart();
        Charts[i]->setChart(monthcharts::makeChart(monthcharts::kCharts[i], FFigures));
        // The old chart is deleted only after setChart has replaced it in the view.
        delete old; // the view gives the previous chart back
    }
}

// "Сохранить": the chart of the shown tab as a picture, where the user says.
void TForm33::Button1Click()
{
    const monthcharts::Chart chart = ShownChart();
    // The suggested name joins the chart's title and the month's title.
    const QString name = fileNameOf(monthcharts::chartTitle(chart) + QLatin1Char(' ') + FFigures.month.title(),
                                    QStringLiteral("Диаграмма"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = ui::saveFileName(QStringLiteral("Сохранить диаграмму"), QDir(folder).filePath(name + QStringLiteral(".png")),
                                          QStringLiteral("Рисунок PNG (*.png)"));
    // An empty path means the dialog was cancelled; nothing is written.
    if (path.isEmpty()) return;
    // Draws a new chart from the kept figures at the default 1600 by 900. A file that cannot be
    // written gets an error box.
    if (!monthcharts::savePng(chart, FFigures, path))
        ui::messageBox(QStringLiteral("Не удалось записать файл %1").arg(path), QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
}

// "Печать": every chart on a page of its own, in the print preview.
void TForm33::Button2Click()
{
    // The pages are built from FFigures with charts of their own, not from the views, so they show
    // the month loaded last.
    const report::Document pages = monthcharts::chartPages(FFigures);
    report::previewDocument(pages);
}
