// The month's charts: their figures against the sheets' sums (the fixture's month and a month of
// half kopecks), the series the charts are given, an empty month drawn as empty axes with a note,
// and the window: month change, "Сохранить" through the save dialog, "Печать" one page per chart.
#include "AppFixture.h"
#include "HalfKopecks.h"
#include "TestMain.h"
#include "charts/ChartPictures.h"
#include "charts/Unit33.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "db/Money.h"
#include "platform/Clock.h"
#include "platform/data/Dataset.h"
#include "timesheets/GroupSheets.h"
#include "timesheets/SheetExports.h"
#include "timesheets/SheetSql.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using monthsheet::MonthRange;
using namespace monthcharts;

namespace {

// The one-value totals under the piecework sheet ("Сделка:", "Хоз. работы:", "Ср. сдел.:"), in kopecks.
qint64 sheetTotal(Connection& db, const QString& sql, const MonthRange& range)
{
    Query q(&db);
    q.setSql(sql);
    monthsheet::setRangeParams(q, range, {"d_date2"}, {"d_date1"});
    q.open();
    return money::kopecks(q.fieldByName("price").asFloat());
}

// "name=money" of the payroll sheet's groups (the sums of their rows), most money first.
QStringList payrollGroups(Connection& db, const MonthRange& range)
{
    Query q(&db);
    q.setSql(groupsheets::payrollSql());
    groupsheets::loadPayroll(q, range);
    QMap<QString, qint64> sums;
    for (q.first(); !q.eof(); q.next()) sums[q.fieldByName("s_nom").asString().trimmed()] += money::kopecks(q.fieldByName("sum_all").asFloat());
    QList<std::pair<qint64, QString>> order;
    for (auto it = sums.begin(); it != sums.end(); ++it) order << std::pair{-it.value(), it.key()};
    std::sort(order.begin(), order.end());
    QStringList out;
    for (const auto& [m, name] : order) out << QString("%1=%2").arg(name).arg(-m);
    return out;
}

// "name=money/hours" of "Общий табель", most money first.
QStringList allSheetWorkers(Connection& db, const MonthRange& range)
{
    Query q(&db);
    q.setSql(sheetsql::piecework(sheetsql::All));
    PreparePieceworkQuery(q, sheetsql::All, range);
    q.open();
    QList<std::tuple<qint64, QString, qint64>> rows;
    for (q.first(); !q.eof(); q.next())
        rows << std::tuple{-money::kopecks(q.fieldByName("f_price").asFloat()), q.fieldByName("fio").asString().trimmed(),
                           q.fieldByName("i_time").value().toLongLong()};
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const auto& [m, name, hours] : rows) out << QString("%1=%2/%3").arg(name).arg(-m).arg(hours);
    return out;
}

QStringList shares(const QList<Share>& list, bool hours)
{
    QStringList out;
    for (const Share& s : list) out << (hours ? QString("%1=%2/%3").arg(s.name).arg(s.money).arg(s.hours) : QString("%1=%2").arg(s.name).arg(s.money));
    return out;
}

// The sums of each bar set of a chart's first series, in kopecks.
QList<qint64> setSums(QChart* chart)
{
    QList<qint64> out;
    auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
    for (QBarSet* set : series->barSets()) {
        qint64 sum = 0;
        for (int i = 0; i < set->count(); ++i) sum += money::kopecks(set->at(i));
        out << sum;
    }
    return out;
}

bool showsEmptyNote(QGraphicsItem* item)
{
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->text() == emptyNote()) return true;
    const QList<QGraphicsItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](QGraphicsItem* child) { return showsEmptyNote(child); });
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { appclock::setToday(QDate()); }

    // The days' money split by kind adds up to the piecework sheet's totals; the groups' money is
    // the payroll sheet's groups; the workers with the most money are "Общий табель"'s, with their
    // hours; the charts are given the same figures.
    void figuresEqualTheSheets_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("halfKopecks");
        QTest::newRow("fixture's May") << 5 << 2024 << false;
        QTest::newRow("half kopecks") << halfkopecks::kMonth << halfkopecks::kYear << true;
    }
    void figuresEqualTheSheets()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(bool, halfKopecks);
        FreshDatabase db;
        if (halfKopecks) halfkopecks::add(db);
        const MonthRange range{year, month};
        const MonthFigures f = load(&db.connection(), range);
        QCOMPARE(f.days.size(), range.days());
        QCOMPARE(f.piecework(), sheetTotal(db.connection(), sheetsql::price(), range));
        QCOMPARE(f.auxiliary(), sheetTotal(db.connection(), sheetsql::price7(), range));
        QCOMPARE(f.average(), sheetTotal(db.connection(), sheetsql::price8(), range));
        QCOMPARE(shares(f.groups, false), payrollGroups(db.connection(), range));
        QCOMPARE(shares(f.workers, true), allSheetWorkers(db.connection(), range));
        if (halfKopecks) {
            QCOMPARE(f.piecework(), 399);
            QCOMPARE(shares(f.groups, false), QStringList({"Стеллажи=374", "Шкафы=40"}));
        } else {
            // 5 May: records 1 to 4; 6 May: records 5 to 9 and the auxiliary works of the day.
            QCOMPARE(f.days[4].piecework, 88500);
            QCOMPARE(f.days[4].auxiliary, 60000);
            QCOMPARE(f.days[5].piecework, 54500);
            QCOMPARE(f.days[5].average, 18775);
        }
        std::unique_ptr<QChart> days(makeChart(Chart::Days, f));
        QCOMPARE(setSums(days.get()), (QList<qint64>{f.piecework(), f.auxiliary(), f.average()}));
        std::unique_ptr<QChart> groups(makeChart(Chart::Groups, f));
        qint64 groupSum = 0;
        for (const Share& s : f.groups) groupSum += s.money;
        QCOMPARE(setSums(groups.get()), QList<qint64>{groupSum});
        QVERIFY(!showsEmptyNote(days.get()) && !showsEmptyNote(groups.get()));
    }

    // A month without work: every chart keeps its axes and says there is nothing to show.
    void emptyMonth()
    {
        FreshDatabase db;
        const MonthFigures f = load(&db.connection(), MonthRange{2024, 7});
        QVERIFY(f.isEmpty());
        QCOMPARE(f.days.size(), 31);
        for (Chart kind : kCharts) {
            std::unique_ptr<QChart> chart(makeChart(kind, f));
            QCOMPARE(chart->axes().size(), 2);
            QVERIFY(showsEmptyNote(chart.get()));
            QVERIFY(chart->title().contains("Июль 2024"));
        }
        const report::Document pages = chartPages(f);
        QCOMPARE(pages.pages.size(), 3);
    }

    // The window: its charts follow the month; "Сохранить" writes the shown chart where the save
    // dialog says (nothing when it is cancelled); "Печать" previews one page per chart.
    void window()
    {
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        QTemporaryDir dir;
        const QString png = dir.filePath("chart.png");
        int previewPages = 0;
        app.script.onModal("Form1", [&](Form* journal) {
            app.script.onModal("Form33", [&](Form* window) {
                QCOMPARE(Form33->PageControl1->count(), 3);
                QCOMPARE(Form33->Figures().piecework(), 143000);
                QVERIFY(Form33->Charts[0]->chart()->title().contains("Май 2024"));
                Form33->PageControl1->setCurrentIndex(2);
                app.script.answerSave(png);
                Form33->Button1->click();
                Form33->Button1->click(); // cancelled: no answer
                app.script.previewAction = [&](QWidget* w) {
                    auto* view = w->findChild<QPrintPreviewWidget*>();
                    view->updatePreview();
                    previewPages = view->pageCount();
                };
                Form33->Button2->click();
                monthsheet::fillMonths(Form33->ComboBox1, 7);
                Form33->ComboBox1Change();
                QVERIFY(Form33->Figures().isEmpty());
                QVERIFY(Form33->Charts[0]->chart()->title().contains("Июль 2024"));
                window->reject();
            });
            Form1->N25->trigger();
            journal->close();
        });
        Form23->Edit1->setText("planer");
        Form23->Button1->click();
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        QCOMPARE(app.script.saveDialogs, QStringList({"Сохранить диаграмму", "Сохранить диаграмму"}));
        QCOMPARE(QImage(png).size(), QSize(1600, 900));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.png"});
        QCOMPARE(previewPages, 3);
    }
};

VARNEK_TEST_MAIN(TestCharts)
#include "test_charts.moc"
