// The month's figures as Qt Charts, on screen, on report pages and in PNG files.
#include "ChartPictures.h"

#include "db/Money.h"
#include "platform/Format.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <functional>

namespace monthcharts {

namespace {

constexpr qreal kPointsPerMm = 72.0 / 25.4;
// The landscape page's printable area, in points.
const QSizeF kPageArea(277 * kPointsPerMm, 190 * kPointsPerMm);
// The size a chart is laid out at for that area: as a window on a screen shows it (the chart's
// fonts are a screen's), then scaled to the page.
const QSizeF kPageChart(1100, 1100 * 190 / 277.0);

double roubles(qint64 kopecks) { return money::roubles(kopecks); }

// The value axis of money from 0, with whole roubles on its labels.
QValueAxis* moneyAxis(const QString& title)
{
    auto* axis = new QValueAxis();
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setMin(0);
    return axis;
}

// Fits the value axis to the highest value; an empty chart keeps axes of 0 to 100.
void fitAxis(QValueAxis* axis, double highest)
{
    axis->setRange(0, highest > 0 ? highest * 1.08 : 100);
    axis->applyNiceNumbers();
}

// The note across the plot of a chart with nothing to show, on a white ground in the plot's middle.
void addEmptyNote(QChart* chart)
{
    auto* ground = new QGraphicsRectItem(chart);
    ground->setBrush(Qt::white);
    ground->setPen(Qt::NoPen);
    auto* note = new QGraphicsSimpleTextItem(emptyNote(), ground);
    QFont font = note->font();
    font.setPointSizeF(14);
    note->setFont(font);
    note->setBrush(QColor(0x60, 0x60, 0x60));
    const QRectF text = note->boundingRect();
    ground->setRect(text.adjusted(-8, -4, 8, 4));
    const auto place = [ground, text](const QRectF& plot) {
        ground->setPos(plot.center() - QPointF(text.width() / 2, text.height() / 2));
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place); // the ground is the chart's child
    place(chart->plotArea());
}

QChart* daysChart(const MonthFigures& f)
{
    auto* series = new QStackedBarSeries();
    auto* piecework = new QBarSet(QStringLiteral("Сдельные работы"));
    auto* auxiliary = new QBarSet(QStringLiteral("Хоз. работы"));
    auto* average = new QBarSet(QStringLiteral("Ср. сдельная"));
    QStringList days;
    double highest = 0;
    for (int i = 0; i < f.days.size(); ++i) {
        const DayMoney& d = f.days[i];
        *piecework << roubles(d.piecework);
        *auxiliary << roubles(d.auxiliary);
        *average << roubles(d.average);
        days << QString::number(i + 1);
        highest = std::max(highest, roubles(d.piecework + d.auxiliary + d.average));
    }
    series->append(piecework);
    series->append(auxiliary);
    series->append(average);
    auto* chart = new QChart();
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis();
    x->append(days);
    x->setTitleText(QStringLiteral("День месяца"));
    QValueAxis* y = moneyAxis(QStringLiteral("Сумма, р."));
    fitAxis(y, highest);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    return chart;
}

// Horizontal bars, the largest at the top, each with its amount at its end.
QChart* sharesChart(const QList<Share>& shares, const QString& setName, const std::function<QString(const Share&)>& label)
{
    auto* series = new QHorizontalBarSeries();
    auto* set = new QBarSet(setName);
    set->setLabelColor(Qt::black);
    QStringList names;
    double highest = 0;
    for (qsizetype i = shares.size() - 1; i >= 0; --i) {
        *set << roubles(shares[i].money);
        names << label(shares[i]);
        highest = std::max(highest, roubles(shares[i].money));
    }
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(12);
    auto* chart = new QChart();
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis();
    y->append(names);
    QValueAxis* x = moneyAxis(QStringLiteral("Сумма, р."));
    fitAxis(x, highest * 1.1); // room for the amounts at the bars' ends
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(y);
    series->attachAxis(x);
    chart->legend()->hide();
    return chart;
}

// A chart laid out in a scene of its own, painted into the pages' rectangles.
class ChartDrawing : public report::Drawing {
public:
    ChartDrawing(QChart* chart, const QSizeF& size)
    {
        chart->setGeometry(QRectF(QPointF(0, 0), size));
        scene_.addItem(chart);
        scene_.setSceneRect(QRectF(QPointF(0, 0), size));
    }

    void paint(QPainter& painter, const QRectF& target, qreal) const override
    {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const_cast<QGraphicsScene&>(scene_).render(&painter, target, scene_.sceneRect(), Qt::KeepAspectRatio);
    }

private:
    QGraphicsScene scene_;
};

} // namespace

QString chartTitle(Chart chart)
{
    switch (chart) {
    case Chart::Days: return QStringLiteral("Сумма по дням");
    case Chart::Groups: return QStringLiteral("Сумма по номенклатурным группам");
    case Chart::Workers: return QStringLiteral("%1 рабочих с наибольшей суммой").arg(kTopWorkers);
    }
    return QString();
}

QString emptyNote() { return QStringLiteral("Нет данных за месяц"); }

QChart* makeChart(Chart kind, const MonthFigures& f)
{
    QChart* chart = nullptr;
    bool empty = false;
    switch (kind) {
    case Chart::Days:
        chart = daysChart(f);
        empty = f.piecework() == 0 && f.auxiliary() == 0 && f.average() == 0;
        break;
    case Chart::Groups:
        chart = sharesChart(f.groups, QStringLiteral("Сумма, р."), [](const Share& s) { return s.name; });
        empty = f.groups.isEmpty();
        break;
    case Chart::Workers:
        chart = sharesChart(f.workers, QStringLiteral("Сумма, р."), [](const Share& s) {
            return QStringLiteral("%1 (%2 ч)").arg(s.name).arg(s.hours);
        });
        empty = f.workers.isEmpty();
        break;
    }
    chart->setTitle(QStringLiteral("%1: %2").arg(chartTitle(kind), f.month.title()));
    QFont title = chart->titleFont();
    title.setPointSizeF(12);
    title.setBold(true);
    chart->setTitleFont(title);
    if (empty) addEmptyNote(chart);
    return chart;
}

std::shared_ptr<const report::Drawing> chartPicture(Chart chart, const MonthFigures& figures)
{
    return std::make_shared<ChartDrawing>(makeChart(chart, figures), kPageChart);
}

report::Document chartPages(const MonthFigures& figures)
{
    report::Document doc;
    doc.pageSize = QSizeF(297 * kPointsPerMm, 210 * kPointsPerMm);
    doc.landscape = true;
    doc.title = QStringLiteral("Диаграммы %1").arg(figures.month.title());
    const qreal margin = 10 * kPointsPerMm;
    for (Chart chart : kCharts) {
        report::Page page;
        page.pictures << report::Picture{QRectF(QPointF(margin, margin), kPageArea), chartPicture(chart, figures),
                                         chartTitle(chart)};
        doc.pages << page;
    }
    return doc;
}

bool savePng(Chart chart, const MonthFigures& figures, const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // Laid out at a screen's size and scaled to the picture, so that its text keeps to scale.
        ChartDrawing drawing(makeChart(chart, figures), QSizeF(size) / 1.5);
        QPainter painter(&image);
        drawing.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), 1);
    }
    return image.save(path, "PNG");
}

} // namespace monthcharts
