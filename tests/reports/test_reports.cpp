// The printed reports over the shared test data: the four summary reports and the monthly hours
// sheet built into pages, written to PDF and read back with pdftotext; the summary reports
// window's buttons with their previews; the export of the output by products read back with
// openpyxl.
#include "AppFixture.h"
#include "CaptionLog.h"
#include "ExportFolder.h"
#include "HalfKopecks.h"
#include "TestMain.h"
#include "XlsxReadBack.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "platform/data/Dataset.h"
#include "platform/report/Report.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "export/ExcelLink.h"
#include "reports/SummaryReports.h"
#include "reports/Unit15.h"
#include "reports/Unit16.h"
#include "reports/Unit17.h"
#include "reports/Unit18.h"
#include "reports/Unit20.h"
#include "reports/Unit21.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QGraphicsView>
#include <QScrollBar>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryDir>

using summary::ReportKind;

// Lets QTest data columns and QFETCH carry summary::ReportKind, as the data functions below do.
// Without it the enum cannot be stored in the test data's variants, and the rows do not build.
Q_DECLARE_METATYPE(summary::ReportKind)

namespace {

// The period's second date is excluded, as the "one day" rows of productKindAndPeriod show. So
// kMay to kJune covers all of May, while the titles still print "по 01.06.2024".
const QDate kMay(2024, 5, 1);
const QDate kJune(2024, 6, 1);

// Texts of the runs with one of the names, "name:text", in printing order over all pages.
QStringList trace(const report::Document& doc, const QStringList& names)
{
    // Walks the pages in order and each page's runs in order, keeping only runs whose item is one
    // of the names. For example, trace(doc, {"fio", "nom"}) yields "fio:Ёлкин Сергей Петрович",
    // then "nom:Стеллажи", and so on, so both order and nesting can be compared at once.
    QStringList out;
    for (const report::Page& page : doc.pages) {
        for (const report::TextRun& t : page.texts) {
            if (names.contains(t.item)) out << t.item + QLatin1Char(':') + t.text;
        }
    }
    return out;
}

QStringList texts(const report::Document& doc, const QString& name)
{
    QStringList out;
    // Drops the "name:" prefix that trace adds. For "nom summa:120,000" the name is 9 characters
    // long, so mid(10) leaves "120,000".
    for (const QString& t : trace(doc, {name})) out << t.mid(name.size() + 1);
    return out;
}

double number(const QString& text)
{
    // A text that does not parse is reported with a warning and counts as 0. A bad figure then
    // surfaces as a failed comparison instead of stopping the run.
    double v = 0;
    if (!tryStrToFloat(text, v)) qWarning() << "not a number:" << text;
    return v;
}

double sumOf(const QStringList& numbers)
{
    // Adds the parsed figures. Any unparsable text adds 0 after its warning in number.
    double s = 0;
    for (const QString& n : numbers) s += number(n);
    return s;
}

// The text of a PDF file, pages separated by form feeds.
QString pdfText(const QString& path)
{
    // "-layout" keeps the cells of one printed row on one text line, which pdfLines relies on to
    // compare whole rows. "-" sends the text to standard output.
    QProcess p;
    p.start("pdftotext", QStringList{"-layout", path, "-"});
    // If pdftotext does not finish within 30 s, the text is empty. pdfPages then returns no pages,
    // so every page-count check fails.
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfPages(const QString& path)
{
    // pdftotext ends each page with a form feed, which leaves an empty piece after the last one.
    // For example, "p1\fp2\f" splits into "p1", "p2" and "", and dropping the last piece leaves
    // two pages.
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The lines of a PDF's text with their runs of blanks made single, for comparing rows.
QStringList pdfLines(const QString& text)
{
    // Blank lines are skipped so that value(0) is the first printed line and last() is the page
    // number. simplified() also strips leading blanks, so a title printed with three leading
    // spaces compares without them.
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) out << simple;
    }
    return out;
}

// Defaults to every product kind. Callers narrow it with summary::FinishedGoods or
// summary::Blanks.
summary::Request may(int productKind = summary::AllProducts) { return summary::Request{kMay, kJune, productKind}; }

// Auxiliary work of a worker who has no shift records in May 2024: 5 h at 100.00.
void addAuxiliaryWorkWithoutShifts(FreshDatabase& db)
{
    // One row dated 10 May 2024 with cnt 5 and price 100.00, holiday and night flags 0. Its 5 ×
    // 100.00 = 500 lifts the period's auxiliary works from 1200,00 to the 1700,00 checked below.
    db.exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price, i_holiday, i_night)"
            " values (1, 7777, 5, '2024-05-10', 5, 2024, 5, 100.00, 0, 0)");
}

} // namespace

// Each case builds its own AppFixture, and the PDFs of all cases go into dir_.
class TestReports : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Started before each case and finished after it, so every case's exported files go to the
    // same kind of folder and are cleared between cases.
    ExportFolder exportDir_;

    // The files lie in dir_, which QTemporaryDir removes when the test object is destroyed.
    QString pdfPath(const QString& name) const { return dir_.filePath(name + ".pdf"); }

private slots:
    void init()
    {
        exportDir_.start();
        ReportsExcelHandle().app = nullptr; // the application of the previous case is gone
    }
    // Finishes the export folder started in init.
    void cleanup() { exportDir_.finish(); }

    // ---- every report: title, its rows' texts, one page numbered, the query closed -----------

    void eachReport_data()
    {
        // One row per report kind, all over the May period from may().
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("title");
        // Each entry must match a printed line exactly or be its start followed by a blank (see
        // eachReport).
        QTest::addColumn<QStringList>("lines"); // rows of the PDF's text, blanks made single
        QTest::newRow("by workers") << ReportKind::ByWorkers << "Отчет по рабочим за период с 01.05.2024 по 01.06.2024"
                                    << QStringList{"Ёлкин Сергей Петрович Сумма без Р/К",
                                                   "Заготовки РЕЗКА 8 120,000",
                                                   "Готовая продукция ПОКРАСКА (грунт) 10 150,000",
                                                   "Готовая продукция ПОКРАСКА (RAL: 5) 19 285,000",
                                                   "Хоз.р.: 1200 Ср. сд.: 0 8 120,000 100,00",
                                                   "Итого: 1320,000 1100,00",
                                                   "Хоз.р.: 0 Ср. сд.: 78,99 3 120,000 100,00"};
        // Quantities add up across groups: the Стеллажи subtotal of 60 plus Шкафы's 5 gives the 65
        // in the total line.
        QTest::newRow("by products") << ReportKind::ByProducts << "Отчет по продукции за период с 01.05.2024 по 01.06.2024"
                                     << QStringList{"Коробки Количество", "Стеллажи",
                                                    "Заготовки РЕЗКА 9 18",
                                                    "Готовая продукция ПОКРАСКА (грунт) 12,5 10",
                                                    "Готовая продукция ПОКРАСКА (RAL: 5) 23,75 19",
                                                    "51,75 60", "Шкафы", "10 5", "Итого: 62 65"};
        // The net total is the gross total divided once, 473,99 / 1.2 = 394,99, rather than 65,83
        // + 329,17 = 395,00. The price per hour is the piece amount over the piece hours: 395,00 /
        // 18 = 21,94 and 329,17 / 18 = 18,29. The last line is 1430 + 1200 + 187,75 = 2817,75.
        QTest::newRow("detailed by workers")
            << ReportKind::DetailedByWorkers << "Детальный отчет по рабочим за период с 01.05.2024 по 01.06.2024"
            << QStringList{"Иванов Иван Иванович Часы Брак Количество Сумма",
                           "СТ-100 РЕЗКА 0 Заготовки 8 0 10 200,00",
                           "СТ-200 ПОКРАСКА 1 Готовая продукция 4 0 10 150,00",
                           "СТ-200 ПОКРАСКА 5 Готовая продукция 4 1 20 285,00",
                           "Часы Сумма с р/к (р.) Сумма без р/к (р.)",
                           "Ср. сд. (нч.) 3 78,99 65,83", // 65.825 rounded once, a half up
                           "Сдел. 18,00 395,00 329,17",
                           "Итого: 21,00 473,99 394,99",
                           "Цена ср. сд. за 1 ч.: 21,94 18,29",
                           "Хоз.р.: 1200,00 1000,00", "Ср.сд.: 187,75 156,46", "Итого: 2817,75"};
        // The total adds the Шкафы row to the Стеллажи subtotal: 1230,00 + 200,000 = 1430,00 and
        // 61 + 5 = 66.
        QTest::newRow("detailed by products")
            << ReportKind::DetailedByProducts << "Детальный отчет по продукции за период с 01.05.2024 по 01.06.2024"
            << QStringList{"Брак Коробки Кол-во Сумма", "Стеллажи",
                           "СТ-100 РЕЗКА 0 Заготовки 0 9 18 320,000",
                           "СТ-200 ПОКРАСКА 1 Готовая продукция 0 12,5 10 150,000",
                           "СТ-200 ПОКРАСКА 5 Готовая продукция 1 25 20 285,000",
                           "1 53,00 61 1230,00", "Шкафы", "ШК-10 РЕЗКА 0 Готовая продукция 0 10 5 200,000",
                           "Итого: 1 63 66 1430,00"};
    }
    void eachReport()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        AppFixture app;
        QVERIFY(app.started);
        const QString path = pdfPath(QStringLiteral("report%1").arg(int(kind)));
        // Builds the report for May and writes it as a PDF in one call.
        summary::WriteReportPdf(kind, may(), path);
        // The report's form must have closed its query once the PDF is written.
        QVERIFY(!summary::reportForm(kind)->query().active());
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QStringList printed = pdfLines(pages[0]);
        // The first printed line is the title, its leading blanks removed by pdfLines.
        QCOMPARE(printed.value(0), title);
        // Each expected row is printed (rows given by their start where the end is a long fraction).
        for (const QString& line : lines) {
            // A printed row may carry further columns after the expected text, so a prefix match
            // followed by a blank also counts.
            const bool found = std::any_of(printed.begin(), printed.end(), [&](const QString& p) {
                return p == line || p.startsWith(line + QLatin1Char(' '));
            });
            // On a miss, the whole page is logged to show what was printed instead.
            if (!found) qWarning().noquote() << printed.join('\n');
            QVERIFY2(found, qPrintable(line));
        }
        // The report fits one page, and the last line numbers it.
        QCOMPARE(printed.last(), QString("Стр. 1 из 1"));
        QVERIFY(app.script.messages.isEmpty());
    }

    // ---- the report by workers: groups, subtotals, totals, auxiliary works ---------------------

    void workersReportGroupsAndTotals()
    {
        AppFixture app;
        QVERIFY(app.started);
        addAuxiliaryWorkWithoutShifts(app.db);
        // BuildReport lays out the pages without writing a file, so the document's runs can be
        // checked by item name.
        const report::Document& doc = summary::BuildReport(ReportKind::ByWorkers, may());
        // One header per worker, and per worker one header per nomenclature group.
        QCOMPARE(trace(doc, {"fio", "nom"}),
                 (QStringList{"fio:Ёлкин Сергей Петрович", "nom:Стеллажи", "fio:Иванов Иван Иванович", "nom:Стеллажи",
                              "nom:Шкафы", "fio:О'Брайен Патрик Иванович", "nom:Стеллажи", "nom:Шкафы",
                              "fio:Петрова Анна Сергеевна", "nom:Стеллажи"}));
        // Subtotals restart for each group.
        QCOMPARE(texts(doc, "nom summa"),
                 (QStringList{"120,000", "275,000", "120,000", "400,000", "80,000", "435,000"}));
        // These are the same six groups in the order given by the headers above.
        QCOMPARE(texts(doc, "nom kolvo"), (QStringList{"8", "12", "3", "11", "2", "29"}));
        QCOMPARE(texts(doc, "nom f_sum8"), (QStringList{"0", "0", "78,99", "0", "0", "108,76"}));
        // A group total is its summa plus f_sum8 plus the worker's auxiliary amount where he has
        // one. For Ёлкин, 120 + 1200 = 1320,000. For Иванов's Шкафы, 120 + 78,99 = 198,990. For
        // Петрова, 435 + 108,76 = 543,760.
        QCOMPARE(texts(doc, "nom total"),
                 (QStringList{"1320,000", "275,000", "198,990", "400,000", "80,000", "543,760"}));
        const QStringList workers = texts(doc, "worker summa");
        // The worker sums are the group summas added up, for example Иванов 275 + 120 = 395.
        QCOMPARE(workers, (QStringList{"120,00", "395,00", "480,00", "435,00"}));
        QCOMPARE(texts(doc, "worker total"), (QStringList{"1320,000", "473,990", "480,000", "543,760"}));
        // Each is the worker's summa divided by 1.2: 395 / 1.2 = 329,17 and 435 / 1.2 = 362,50.
        QCOMPARE(texts(doc, "worker summa rk"), (QStringList{"100,00", "329,17", "400,00", "362,50"}));
        // The grand total is the sum of the workers' subtotals; the worker with auxiliary work but
        // no shift records is not listed, yet counts in the period's auxiliary works.
        QCOMPARE(number(texts(doc, "all summa").value(0)), sumOf(workers));
        // 1200 from the shared data plus the 500 added by addAuxiliaryWorkWithoutShifts.
        QCOMPARE(texts(doc, "all f_sum7"), QStringList{"1700,00"});
        // 1700 / 1.2 = 1416,67.
        QCOMPARE(texts(doc, "all f_sum7 rk"), QStringList{"1416,67"});
        // The per-worker amounts added: 78,99 + 108,76 = 187,75.
        QCOMPARE(texts(doc, "all f_sum8"), QStringList{"187,75"});
        // 1430 + 1700 + 187,75 = 3317,75.
        QCOMPARE(texts(doc, "all total"), QStringList{"3317,75"});
        // 3317,75 / 1.2 = 2764,79.
        QCOMPARE(texts(doc, "all total rk"), QStringList{"2764,79"});
        // Only the first page's lines are searched, and that name appears on none of them.
        QVERIFY(!doc.pages[0].lines().join('\n').contains("Авдеев"));
        // The run's own text keeps three leading spaces, which pdfLines would drop.
        QCOMPARE(texts(doc, "title"), QStringList{"   Отчет по рабочим за период с 01.05.2024 по 01.06.2024"});
    }

    // ---- the detailed report by workers: the block, no hours, no price per hour ---------------

    void detailedWorkersReportWithoutHours()
    {
        // The same May data as the shared set, plus the auxiliary row without shifts and one
        // record set to zero hours.
        AppFixture app;
        QVERIFY(app.started);
        addAuxiliaryWorkWithoutShifts(app.db);
        app.db.exec("update accounts_dep.smena set time = 0 where id = 7"); // Ёлкин's only record
        const report::Document& doc = summary::BuildReport(ReportKind::DetailedByWorkers, may());
        // Ёлкин has no hours: his price per hour prints nothing; the others' print.
        QCOMPARE(trace(doc, {"fio", "rate", "rate rk"}),
                 (QStringList{"fio:Ёлкин Сергей Петрович", "fio:Иванов Иван Иванович", "rate:21,94", "rate rk:18,29",
                              "fio:О'Брайен Патрик Иванович", "rate:30,00", "rate rk:25,00",
                              "fio:Петрова Анна Сергеевна", "rate:54,38", "rate rk:45,31"}));
        QCOMPARE(texts(doc, "piece hours"), (QStringList{"0,00", "18,00", "16,00", "8,00"}));
        // The amounts "без р/к" are the amounts divided by 1.2.
        const QStringList amounts = texts(doc, "worker total"), net = texts(doc, "worker total rk");
        QCOMPARE(amounts, (QStringList{"1320,00", "473,99", "480,00", "543,76"}));
        // Checks every worker against the same formula. For example, 1320,00 / 1.2 = 1100,00 and
        // 473,99 / 1.2 = 394,99, formatted as "#0.00".
        for (int i = 0; i < amounts.size(); ++i) QCOMPARE(net[i], formatFloat("#0.00", number(amounts[i]) / 1.2));
        QCOMPARE(texts(doc, "aux day"), (QStringList{"1200", "0", "0", "0"}));
        QCOMPARE(texts(doc, "aux day hours"), (QStringList{"6", "0", "0", "0"}));
        QCOMPARE(texts(doc, "aux day rk"), (QStringList{"1000,00", "0,00", "0,00", "0,00"})); // to the kopeck
        // The colour runs are compared as a sorted multiset, since their print order is not what
        // is checked.
        QStringList colours = texts(doc, "colour");
        colours.sort();
        QCOMPARE(colours, (QStringList{"0", "0", "0", "0", "0", "0", "1", "5"})); // the plain numbers
        QCOMPARE(texts(doc, "all summa"), QStringList{"1430,00"});
        // The period's summa must equal the workers' summas added.
        QCOMPARE(number(texts(doc, "all summa").value(0)), sumOf(texts(doc, "worker summa")));
        QCOMPARE(texts(doc, "all f_sum7"), QStringList{"1700,00"});
        // It matches the report by workers, including the added 500 of auxiliary work.
        QCOMPARE(texts(doc, "all total"), QStringList{"3317,75"});
    }

    // ---- the product-kind filter and the period's bounds --------------------------------------

    void productKindAndPeriod_data()
    {
        // Each row picks a report, a period and a product kind (0 all, 1 finished goods, 2 blanks,
        // as the row names read), then names the footer run and its expected text.
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("productKind");
        QTest::addColumn<QString>("totalName");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("kinds");
        const QStringList finished{"Готовая продукция"}, blanks{"Заготовки"};
        // Finished goods are the full 65 less the blanks' 18, which gives 47.
        QTest::newRow("products, finished goods") << ReportKind::ByProducts << kMay << kJune << 1 << "all kolvo" << "47"
                                                  << finished;
        QTest::newRow("products, blanks") << ReportKind::ByProducts << kMay << kJune << 2 << "all kolvo" << "18" << blanks;
        // 1430,00 less the blanks' 320,00 from the row below leaves 1110,00.
        QTest::newRow("workers, finished goods") << ReportKind::ByWorkers << kMay << kJune << 1 << "all summa" << "1110,00"
                                                 << finished;
        QTest::newRow("detailed products, blanks") << ReportKind::DetailedByProducts << kMay << kJune << 2 << "all summa"
                                                   << "320,00" << blanks;
        // 5 May included, 6 May (the second date) excluded.
        QTest::newRow("one day") << ReportKind::DetailedByProducts << QDate(2024, 5, 5) << QDate(2024, 5, 6) << 0
                                 << "all kolvo" << "45" << (QStringList{"Заготовки", "Готовая продукция"});
        // A period starting on the previous row's excluded second date, checking that those
        // records are not lost.
        QTest::newRow("the second date alone") << ReportKind::ByProducts << QDate(2024, 5, 6) << QDate(2024, 5, 7) << 0
                                               << "all kolvo" << "21" << (QStringList{"Готовая продукция", "Заготовки"});
    }
    void productKindAndPeriod()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, productKind);
        QFETCH(QString, totalName);
        QFETCH(QString, total);
        QFETCH(QStringList, kinds);
        AppFixture app;
        QVERIFY(app.started);
        // The period is given directly to cover the one-day rows, not through may().
        const report::Document& doc = summary::BuildReport(kind, summary::Request{from, to, productKind});
        QCOMPARE(texts(doc, totalName), QStringList{total});
        // Duplicates are removed and both lists are sorted, so only the set of kinds shown is
        // compared.
        QStringList shown = texts(doc, "kind");
        shown.removeDuplicates();
        std::sort(shown.begin(), shown.end());
        std::sort(kinds.begin(), kinds.end());
        QCOMPARE(shown, kinds);
    }

    // A month of half kopecks (HalfKopecks.h): the reports that show money print the worker's and
    // the period's money as the sum of the records' money, each rounded to the kopeck, and the
    // amounts without the coefficient as that sum divided by 1.2, rounded once.
    void halfKopecks_data()
    {
        // Only the runs named in each row are traced, in the order they print.
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QStringList>("printed"); // "item:text" in printing order
        // Examples: 3,99 / 1.2 = 3,325, printed 3,33 for the worker. The period's total is 3,99 +
        // 0,13 + 0,02 = 4,14, and 4,14 / 1.2 = 3,45.
        QTest::newRow("by workers") << ReportKind::ByWorkers
                                    << QStringList{"worker summa:3,99", "worker summa rk:3,33", "worker total:4,140",
                                                   "worker total rk:3,45", "all summa:3,99", "all f_sum7:0,13",
                                                   "all f_sum8:0,02", "all total:4,14", "all total rk:3,45"};
        QTest::newRow("detailed by workers") << ReportKind::DetailedByWorkers
                                             << QStringList{"worker summa:3,99", "aux day:0,13", "avg day:0,02",
                                                            "worker total:4,14", "worker total rk:3,45", "all summa:3,99",
                                                            "all total:4,14", "all total rk:3,45"};
        QTest::newRow("detailed by products") << ReportKind::DetailedByProducts << QStringList{"all summa:3,99"};
    }
    void halfKopecks()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QStringList, printed);
        AppFixture app;
        QVERIFY(app.started);
        // Adds the month of records described in HalfKopecks.h.
        halfkopecks::add(app.db);
        const QDate first(halfkopecks::kYear, halfkopecks::kMonth, 1);
        QStringList names;
        // The item names are taken from the expected entries, so trace picks exactly those runs.
        for (const QString& p : printed) names << p.section(':', 0, 0);
        // The period is that month's whole range, with the first day of the next month as the
        // excluded second date.
        const report::Document doc = summary::BuildReport(kind, summary::Request{first, first.addMonths(1), 0});
        QCOMPARE(trace(doc, names), printed);
    }

    // ---- an empty period, a long report ------------------------------------------------------

    // Every footer line prints its amounts, 0,00 beside 0,00 (the period's auxiliary works too).
    void emptyPeriodStillGivesAPage_data()
    {
        // Each entry must appear as a whole printed line.
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("by workers") << ReportKind::ByWorkers
                                    << QStringList{"0,00 0,00", "Хоз.р.: 0,00 0,00", "Ср.сд.: 0,00 0,00", "Итого: 0,00 0,00"};
        QTest::newRow("by products") << ReportKind::ByProducts << QStringList{"Итого: 0 0"};
        QTest::newRow("detailed by workers") << ReportKind::DetailedByWorkers
                                             << QStringList{"0 0,00", "Хоз.р.: 0,00 0,00", "Ср.сд.: 0,00 0,00", "Итого: 0,00 0,00"};
        QTest::newRow("detailed by products") << ReportKind::DetailedByProducts << QStringList{"Итого: 0 0 0 0,00"};
    }
    void emptyPeriodStillGivesAPage()
    {
        QFETCH(ReportKind, kind);
        QFETCH(QStringList, totals);
        AppFixture app;
        QVERIFY(app.started);
        const QDate day(2024, 5, 5); // both dates equal: nothing is selected
        const QString path = pdfPath("empty");
        // A period whose two dates are equal selects nothing, yet the report is still written.
        summary::WriteReportPdf(kind, summary::Request{day, day, 0}, path);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pdfLines(pages[0]);
        // The title ends with the period as given, both dates the same.
        QVERIFY(lines.value(0).endsWith("за период с 05.05.2024 по 05.05.2024"));
        // On a miss, the message shows the missing line and every printed line.
        for (const QString& total : totals) QVERIFY2(lines.contains(total), qPrintable(total + " in " + lines.join(" | ")));
        QCOMPARE(lines.last(), QString("Стр. 1 из 1"));
    }

    void longReportNumbersEveryPage()
    {
        AppFixture app;
        QVERIFY(app.started);
        // 300 colours of one painting operation: 300 rows of the detailed report by products.
        app.db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok,"
                    " prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)"
                    " select 2, 2, 3, 1, 1, 0, '2024-05-20', 1, g, 1, now(), 'no', 0, 0, 0, 0, 0, 0"
                    " from generate_series(1001, 1300) g");
        const QString path = pdfPath("long");
        summary::WriteReportPdf(ReportKind::DetailedByProducts, may(), path);
        const QStringList pages = pdfPages(path);
        // 300 extra rows cannot fit a single page.
        QVERIFY(pages.size() >= 5);
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList lines = pdfLines(pages[i]);
            // Every page's last line numbers it out of the page count, for example "Стр. 2 из 5".
            QCOMPARE(lines.last(), QString("Стр. %1 из %2").arg(i + 1).arg(pages.size()));
        }
        // Every row printed once, the total over all pages.
        QCOMPARE(pdfText(path).count("ПОКРАСКА"), 300 + 2);
        // Adding 300 × 1 to the quantity and the sum gives 66 + 300 = 366 and 1430 + 300 =
        // 1730,00, while the defect total stays 1.
        QVERIFY(pdfLines(pages.last()).contains("Итого: 1 438 366 1730,00"));
    }

    // A grand total wider than its column prints whole, smaller, within the column: "Коробки" of
    // the detailed report by products with a heavy item, in the pages and in the PDF.
    void wideTotalsPrintWhole()
    {
        AppFixture app;
        QVERIFY(app.started);
        // Makes item 2's masses so large that their total exceeds 1e6 and no longer fits the
        // column at the usual size.
        app.db.exec("update cmn_gds_and_srv.gds_and_srv set massa = 123456.789 where id = 2");
        const report::Document& doc = summary::BuildReport(ReportKind::DetailedByProducts, may());
        const QStringList masses = texts(doc, "all mass");
        QCOMPARE(masses.size(), 1);
        QVERIFY2(number(masses[0]) > 1e6, qPrintable(masses[0]));
        // The printed total must still be the exact sum of the row masses, not a rounded or cut
        // form.
        QCOMPARE(number(masses[0]), sumOf(texts(doc, "mass")));
        qreal usual = 0, shrunk = 0; // the footer's size, and that of the wide total
        for (const report::Page& page : doc.pages) {
            for (const report::TextRun& t : page.texts) {
                // No run anywhere may print "###" in place of its value.
                QVERIFY2(!t.text.contains("###"), qPrintable(t.item));
                // The size used by the footer's quantity is the usual footer size to compare
                // against.
                if (t.item == "all kolvo") usual = doc.fonts.at(t.font).size;
                if (t.item != "all mass") continue;
                // The shrunk text starts and ends within its cell horizontally.
                QVERIFY(t.origin.x() >= t.cell.left() && t.origin.x() + t.width <= t.cell.right());
                shrunk = doc.fonts.at(t.font).size;
            }
        }
        // The wide total must have been drawn in a smaller, non-zero font size.
        QVERIFY(shrunk > 0 && shrunk < usual);
        const QString path = pdfPath("wide");
        summary::WriteReportPdf(ReportKind::DetailedByProducts, may(), path);
        // The PDF must print the same full text as the document.
        QVERIFY2(pdfText(path).contains(masses[0]), qPrintable(masses[0]));
    }

    // ---- without windows, as the command line runs them ------------------------------------

    void withoutWindows()
    {
        // No AppFixture here, so no windows: only a script for messages and opened files, a fresh
        // database and a data module.
        UiScript script;
        FreshDatabase db;
        TDataModule6 data;
        DataModule6 = &data;
        // DataModule6 points at a local object, so it is reset on every exit path and later cases
        // do not reach the destroyed module.
        const auto reset = qScopeGuard([] { DataModule6 = nullptr; });
        data.ADO_DB->setConnectionString(testdb::connectionString(db.name()));
        data.ADO_DB->open();
        // The connection takes the administrator role before any report query runs.
        data.ADO_DB->setRole(databaseRole(Role::Administrator));
        // Checked before and after: writing the reports must not create the report windows.
        QVERIFY(!Form16 && !Form21);
        // Each report on a form of its own for the call.
        summary::WriteReportPdf(ReportKind::ByWorkers, may(summary::FinishedGoods), pdfPath("batch-workers"));
        summary::WriteReportPdf(ReportKind::DetailedByProducts, may(), pdfPath("batch-products"));
        QVERIFY(!Form16 && !Form21);
        // 1110,00 / 1.2 = 925,00, the finished goods' total with and without the coefficient.
        QVERIFY(pdfLines(pdfText(pdfPath("batch-workers"))).contains("1110,00 925,00"));
        QVERIFY(pdfLines(pdfText(pdfPath("batch-products"))).contains("Итого: 1 63 66 1430,00"));
        QCOMPARE(texts(summary::BuildReport(ReportKind::ByProducts, may(summary::Blanks)), "all kolvo"), QStringList{"18"});
        // The hours sheet and the export likewise.
        TForm15 hours;
        // The same totals per worker as hoursSheetOfAMonth checks with windows.
        QCOMPARE(texts(hours.Build(5, 2024), "total"), (QStringList{"9", "21", "16", "10"}));
        std::unique_ptr<Query> xlsRep = summary::makeXlsRep();
        ExcelLink link(ExcelLink::Plain, ReportsExcelHandle());
        QVERIFY(summary::ExportProducts(*xlsRep, link, may(summary::Blanks)));
        // The export of May's blanks gives the header row and one data row.
        QCOMPARE(readXlsxBack(script.openedFiles.value(0)).value("rows").toArray().size(), 2);
        QVERIFY(script.messages.isEmpty());
    }

    // ---- the preview -----------------------------------------------------------------------

    // The summary reports open maximised at the page's width at the top of the first page; the
    // monthly hours sheet shows its whole (landscape) page.
    void previewOpensAtTheFirstPage_data()
    {
        QTest::addColumn<bool>("hoursSheet");
        QTest::newRow("detailed by products") << false;
        QTest::newRow("hours sheet") << true;
    }
    void previewOpensAtTheFirstPage()
    {
        QFETCH(bool, hoursSheet);
        AppFixture app;
        QVERIFY(app.started);
        // The same 300 one-colour records as in longReportNumbersEveryPage, so the summary preview
        // has several pages to scroll.
        app.db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok,"
                    " prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)"
                    " select 2, 2, 3, 1, 1, 0, '2024-05-20', 1, g, 1, now(), 'no', 0, 0, 0, 0, 0, 0"
                    " from generate_series(1001, 1300) g");
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        int page = 0, pages = 0, scrolled = -1;
        bool maximised = false;
        // The script calls this with the preview window in place of running it. Each reading is
        // taken after the window is shown and laid out.
        app.script.previewAction = [&](QWidget* preview) {
            preview->show();
            QTest::qWait(100); // the window takes its size and lays out its pages
            auto* view = preview->findChild<QPrintPreviewWidget*>();
            auto* scene = preview->findChild<QGraphicsView*>();
            QVERIFY(view && scene);
            zoom = view->zoomMode();
            page = view->currentPage();
            pages = view->pageCount();
            // Measured from the scroll bar's minimum, so 0 means the view is at its very top.
            scrolled = scene->verticalScrollBar()->value() - scene->verticalScrollBar()->minimum();
            maximised = preview->windowState() & Qt::WindowMaximized;
            // Once the user scrolls, a later resize leaves the view where he put it.
            QScrollBar* bar = scene->verticalScrollBar();
            // Scrolls one page down as a user would, then shrinks the window to check that the
            // resize does not scroll back.
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            const int put = bar->value();
            preview->resize(preview->width() - 40, preview->height() - 40);
            QTest::qWait(50);
            // Both the scrolled position and the position after the resize must stay away from the
            // top. Only the multi-page summary report has room to scroll this far.
            if (!hoursSheet) QVERIFY(bar->value() > bar->minimum() + 20 && put > bar->minimum() + 20);
            preview->close();
        };
        // The hours sheet opens through its form, the summary report through PreviewReport.
        if (hoursSheet) Form15->ShowForMonth(5, 2024);
        else summary::PreviewReport(ReportKind::DetailedByProducts, may());
        QCOMPARE(app.script.previews, 1);
        QVERIFY(maximised);
        // The landscape hours sheet is fitted whole, the summary report to the page's width.
        QCOMPARE(zoom, hoursSheet ? QPrintPreviewWidget::FitInView : QPrintPreviewWidget::FitToWidth);
        QCOMPARE(page, 1);
        if (!hoursSheet) QVERIFY(pages >= 5);
        // On failure the message gives how far the view was scrolled.
        QVERIFY2(scrolled < 20, qPrintable(QString::number(scrolled))); // the top of the first page
    }

    // ---- the window's buttons --------------------------------------------------------------

    void windowButtonsPreview_data()
    {
        // Each button is found by its object name in the summary reports window.
        QTest::addColumn<QString>("button");
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("Button4") << "Button4" << ReportKind::ByWorkers << "   Отчет по рабочим за период с 01.05.2024 по 01.06.2024";
        QTest::newRow("Button2") << "Button2" << ReportKind::ByProducts
                                 << "   Отчет по продукции за период с 01.05.2024 по 01.06.2024";
        QTest::newRow("Button1") << "Button1" << ReportKind::DetailedByWorkers
                                 << "   Детальный отчет по рабочим за период с 01.05.2024 по 01.06.2024";
        QTest::newRow("Button3") << "Button3" << ReportKind::DetailedByProducts
                                 << "   Детальный отчет по продукции за период с 01.05.2024 по 01.06.2024";
    }
    void windowButtonsPreview()
    {
        QFETCH(QString, button);
        QFETCH(ReportKind, kind);
        QFETCH(QString, title);
        AppFixture app;
        QVERIFY(app.started);
        Form18->DTPicker1->setDate(kMay);
        Form18->DTPicker2->setDate(kJune);
        // Item index 2 selects blanks, as the "kind" check at the end confirms.
        Form18->RadioGroup1->setItemIndex(2);
        QString shownTitle;
        // Records only the title and does not keep the preview open.
        app.script.previewAction = [&](QWidget* preview) { shownTitle = preview->windowTitle(); };
        Form18->findChild<QPushButton*>(button)->click();
        QCOMPARE(app.script.previews, 1);
        QCOMPARE(shownTitle, title);
        QVERIFY(app.script.messages.isEmpty());
        // The form that printed the report keeps its document after the preview.
        ReportForm& form = *summary::reportForm(kind);
        // By the time the preview returns, the report's query is closed.
        QVERIFY(!form.query().active()); // closed once the preview returned
        // Blanks only.
        const report::Document& doc = form.quickRep().document();
        QVERIFY(!texts(doc, "kind").isEmpty());
        for (const QString& k : texts(doc, "kind")) QCOMPARE(k, QString("Заготовки"));
    }

    void databaseErrorStopsBeforeThePreview()
    {
        AppFixture app;
        QVERIFY(app.started);
        // Renaming the table makes the report's query fail on opening.
        app.db.exec("alter table accounts_dep.fatigue rename to fatigue_away");
        Form18->DTPicker1->setDate(kMay);
        Form18->DTPicker2->setDate(kJune);
        Form18->Button4->click();
        // The failed query ends in a single message naming the missing table, and no preview
        // opens.
        QCOMPARE(app.script.previews, 0);
        QCOMPARE(app.script.messages.size(), 1);
        QVERIFY(app.script.messages[0].text.contains("fatigue"));
        // The failed query is left closed, so the next click starts from a closed query.
        QVERIFY(!Form16->t_Report->active());
        // The next report works once the table is back.
        app.db.exec("alter table accounts_dep.fatigue_away rename to fatigue");
        Form18->Button4->click();
        QCOMPARE(app.script.previews, 1);
    }

    // ---- the export ------------------------------------------------------------------------

    void exportThroughTheWindow_data()
    {
        QTest::addColumn<int>("productKind");
        // Numbers are written with QString::number, so they use a dot, as in "2.5".
        QTest::addColumn<QStringList>("rows"); // "name|operation|kind|boxes|quantity" after the header
        // 5 May only: the records of 6 May (the second date) stay out.
        QTest::newRow("all") << 0
                             << QStringList{"Стеллажи|РЕЗКА|Заготовки|5|10", "Стеллажи|СВАРКА|Готовая продукция|2.5|5",
                                            "Стеллажи|ПОКРАСКА (грунт)|Готовая продукция|12.5|10",
                                            "Стеллажи|ПОКРАСКА (цвет: 5)|Готовая продукция|23.75|19"};
        QTest::newRow("finished goods") << 1
                                        << QStringList{"Стеллажи|СВАРКА|Готовая продукция|2.5|5",
                                                       "Стеллажи|ПОКРАСКА (грунт)|Готовая продукция|12.5|10",
                                                       "Стеллажи|ПОКРАСКА (цвет: 5)|Готовая продукция|23.75|19"};
        QTest::newRow("blanks") << 2 << QStringList{"Стеллажи|РЕЗКА|Заготовки|5|10"};
    }
    void exportThroughTheWindow()
    {
        QFETCH(int, productKind);
        QFETCH(QStringList, rows);
        AppFixture app;
        QVERIFY(app.started);
        // 5 May to 6 May: only 5 May's records, since the second date is excluded.
        Form18->DTPicker1->setDate(QDate(2024, 5, 5));
        Form18->DTPicker2->setDate(QDate(2024, 5, 6));
        Form18->RadioGroup1->setItemIndex(productKind);
        // The button's caption carries the progress count only while an export runs.
        QCOMPARE(Form18->Button6->text(), QString("Excel")); // not "Excel (0 из 0)" before any export
        Form18->Button6->click();
        QVERIFY(app.script.messages.isEmpty());
        QCOMPARE(Form18->Button6->text(), QString("Excel")); // again once it is done
        // The export's query is closed once the file is written.
        QVERIFY(!Form18->XLS_Rep->active());
        QCOMPARE(app.script.openedFiles.size(), 1);
        // The file name shows the last day included. A second date of 6 May gives
        // "05.05.2024-05.05.2024".
        QCOMPARE(QFileInfo(app.script.openedFiles[0]).fileName(), QString("Выпуск продукции 05.05.2024-05.05.2024.xlsx"));

        // readXlsxBack gives each cell as [value, type]. Row 0 is the header.
        const QJsonArray sheet = readXlsxBack(app.script.openedFiles[0]).value("rows").toArray();
        QCOMPARE(sheet.size(), rows.size() + 1);
        QStringList header;
        for (const QJsonValue& c : sheet[0].toArray()) header << c.toArray()[0].toString();
        QCOMPARE(header, (QStringList{"Наименование", "Операция", "Вид продукции", "Коробки", "Кол-во"}));
        QStringList written;
        for (int r = 1; r < sheet.size(); ++r) {
            const QJsonArray cells = sheet[r].toArray();
            QCOMPARE(cells.size(), 5);
            QStringList row;
            for (int c = 0; c < 3; ++c) {
                // The first three columns are text cells.
                QCOMPARE(cells[c].toArray()[1].toString(), QString("s"));
                row << cells[c].toArray()[0].toString();
            }
            for (int c = 3; c < 5; ++c) {
                QCOMPARE(cells[c].toArray()[1].toString(), QString("n")); // numbers stay numbers
                // The double is turned back into text, so 23.75 reads "23.75" and compares with
                // the data row.
                row << QString::number(cells[c].toArray()[0].toDouble());
            }
            written << row.join('|');
        }
        // Both lists are sorted, since only the rows written are checked, not their order.
        written.sort();
        rows.sort();
        QCOMPARE(written, rows);
    }

    void exportRoundsHalvesToEven()
    {
        AppFixture app;
        QVERIFY(app.started);
        // The writer of the rows over a statement with fractional quantities and odd texts.
        Query rows(DataModule6->ADO_DB);
        rows.setSql("select * from (values (2.5::numeric, 'РЕЗКА'::char(128), 'Группа ''А'' 100%'::varchar, 0::smallint,"
                    " 0, 1.25::float8), (3.5, 'ПОКРАСКА', 'Группа', 1, 7035, null), (-0.5, 'СВАРКА', null, 0, null, 0.1))"
                    " t(kolvo, vid, nom, naimen, color, mass) where :data1::date < :data2::date");
        ExcelLink link(ExcelLink::Plain, ReportsExcelHandle());
        CaptionLog progress;
        // The progress log receives each caption the exporter sets on its button.
        QVERIFY(summary::ExportProducts(rows, link, summary::Request{kMay, kJune, 0}, &progress));
        // The last caption counts all three rows, and the caption is then cleared to empty.
        QCOMPARE(progress.texts.mid(progress.texts.size() - 2), (QStringList{"Excel (3 из 3)", ""}));
        QCOMPARE(QFileInfo(app.script.openedFiles.value(0)).fileName(), QString("Выпуск продукции 01.05.2024-31.05.2024.xlsx"));
        const QJsonObject cells = readXlsxBack(app.script.openedFiles.value(0)).value("cells").toObject();
        auto cell = [&](const char* ref) { return cells.value(ref).toArray()[0]; };
        // Halves round to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -0.5 becomes 0.
        QCOMPARE(cell("E2").toDouble(), 2.0);
        QCOMPARE(cell("E3").toDouble(), 4.0);
        QCOMPARE(cell("E4").toDouble(), 0.0);
        // The doubled quotes of the SQL literal arrive as single quotes, and the percent sign is
        // kept.
        QCOMPARE(cell("A2").toString(), QString("Группа 'А' 100%"));
        // The char(128) value is written without its padding blanks.
        QCOMPARE(cell("B2").toString(), QString("РЕЗКА"));
        // A colour of 7035 is added to the operation name, while the first row's colour 0 and the
        // third row's null leave the name plain.
        QCOMPARE(cell("B3").toString(), QString("ПОКРАСКА (цвет: 7035)"));
        QCOMPARE(cell("B4").toString(), QString("СВАРКА"));
        // In these rows naimen 1 is written as "Заготовки".
        QCOMPARE(cell("C3").toString(), QString("Заготовки"));
        QCOMPARE(cell("D2").toDouble(), 1.25);
        QCOMPARE(cell("D4").toDouble(), 0.1);
        // Data rows start at sheet row 2, so the third values row is row 4. Its null nom leaves A4
        // empty, and the second row's null mass leaves D3 empty.
        QVERIFY(!cells.contains("A4") && !cells.contains("D3")); // empty values leave their cells empty
        // The exporter closes the statement it was given.
        QVERIFY(!rows.active());
    }

    void exportWithoutSpreadsheet()
    {
        AppFixture app;
        QVERIFY(app.started);
        // The export folder cannot be created, so the exporter cannot start its workbook.
        qputenv("VARNEK_EXPORT_DIR", "/proc/version/export"); // no folder can be made there
        Form18->DTPicker1->setDate(kMay);
        Form18->DTPicker2->setDate(kJune);
        const QString before = Form18->Button6->text();
        Form18->Button6->click();
        // Both messages are shown, one after the other.
        QCOMPARE(app.script.messageTexts(),
                 (QStringList{"Невозможно открыть Microsoft Excel.", "Ошибка открытия файла Microsoft Excel."}));
        // The caption is put back as it was before the click.
        QCOMPARE(Form18->Button6->text(), before);
        QVERIFY(!Form18->XLS_Rep->active());
        QVERIFY(app.script.openedFiles.isEmpty());
    }

    // ---- the monthly hours sheet -----------------------------------------------------------

    void hoursSheetOfAMonth()
    {
        // The hours sheet for May 2024 from the shared data.
        AppFixture app;
        QVERIFY(app.started);
        const QString path = pdfPath("hours");
        const report::Document& doc = Form15->Build(5, 2024);
        // The sheet is laid out on landscape pages.
        QVERIFY(doc.landscape);
        // Building the sheet leaves its query closed.
        QVERIFY(!Form15->H_Tabel->active());
        QCOMPARE(texts(doc, "QRLabel33"), QStringList{"Май 2024 г."});
        // Each worker once with the sums of all his rows; empty days print nothing.
        QCOMPARE(texts(doc, "fio"), (QStringList{"Ёлкин Сергей Петрович", "Иванов Иван Иванович",
                                                 "О'Брайен Патрик Иванович", "Петрова Анна Сергеевна"}));
        QCOMPARE(texts(doc, "d5"), (QStringList{"2", "8", "8", "8"}));
        QCOMPARE(texts(doc, "d6"), (QStringList{"7", "13", "8", "2"}));
        QVERIFY(texts(doc, "d1").isEmpty() && texts(doc, "d31").isEmpty());
        // Each total is the worker's days added: 2 + 7 = 9, 8 + 13 = 21, 8 + 8 = 16 and 8 + 2 =
        // 10.
        QCOMPARE(texts(doc, "total"), (QStringList{"9", "21", "16", "10"}));

        Form15->WritePdf(path);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pdfLines(pages[0]);
        // The header line names the month, then the days 1 to 31, then Итого.
        QCOMPARE(lines.value(0), QString("Май 2024 г. 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 "
                                         "28 29 30 31 Итого"));
        // Only days 5 and 6 print for Иванов, followed by his total: 8 + 13 = 21.
        QVERIFY(lines.contains("Иванов Иван Иванович 8 13 21"));
        QCOMPARE(lines.last(), QString("Стр. 1 из 1"));
    }

    void hoursSheetEmptyAndLong()
    {
        AppFixture app;
        QVERIFY(app.started);
        // A month without rows still prints its page with the column header.
        Form15->Build(1, 2020);
        Form15->WritePdf(pdfPath("hours-empty"));
        QStringList pages = pdfPages(pdfPath("hours-empty"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pdfLines(pages[0]).value(0).startsWith("Январь 2020 г. 1 2 3"));

        // Eighty workers with a very long name each, and two sharing a name: the column header and
        // the page number on every page; the names are cut at their column; the namesakes keep a
        // line each, by name and then by number.
        app.db.exec("insert into accounts_dep.person (fio, s_staffpos_hl) select 'Работник ' || lpad(g::text, 3, '0') ||"
                    " ' Длиннофамильный-Многосложнофамильный Константин Константинович', '' from generate_series(1, 80) g");
        // Each new worker gets day 1 = 8 and day 31 = 4 in May 2024, so the sheet grows past one
        // page.
        app.db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d1, d31) select id, 5, 2024, 1, 8, 4"
                    " from accounts_dep.person where fio like 'Работник%'");
        // Worker 2 now shares Иванов's name, making two namesakes.
        app.db.exec("update accounts_dep.person set fio = 'Иванов Иван Иванович' where id = 2");
        const report::Document& doc = Form15->Build(5, 2024);
        QVERIFY(doc.pages.size() >= 2);
        const QStringList names = texts(doc, "fio");
        // The 80 added workers plus the shared data's 4.
        QCOMPARE(names.size(), 80 + 4);
        QCOMPARE(names.count("Иванов Иван Иванович"), 2);
        QCOMPARE(texts(doc, "d6").mid(1, 2), (QStringList{"13", "2"})); // Иванов's own, then Петрова's as renamed
        for (const report::Page& page : doc.pages) {
            for (const report::TextRun& t : page.texts) {
                // Each name run ends within its cell, with a 0.01 tolerance for rounding.
                if (t.item == "fio") QVERIFY(t.origin.x() + t.width <= t.cell.right() + 0.01);
            }
        }
        Form15->WritePdf(pdfPath("hours-long"));
        pages = pdfPages(pdfPath("hours-long"));
        // The PDF has as many pages as the document laid out.
        QCOMPARE(pages.size(), doc.pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList lines = pdfLines(pages[i]);
            // Every page repeats the column header, from the month through day 31 and Итого.
            QVERIFY(lines.value(0).startsWith("Май 2024 г. 1 2 3") && lines.value(0).endsWith("31 Итого"));
            QCOMPARE(lines.last(), QString("Стр. %1 из %2").arg(i + 1).arg(pages.size()));
        }
    }

    void hoursSheetPreview()
    {
        AppFixture app;
        QVERIFY(app.started);
        QString title;
        app.script.previewAction = [&](QWidget* preview) { title = preview->windowTitle(); };
        // The preview window is titled with the month and year, and the query is closed once the
        // preview returns.
        Form15->ShowForMonth(12, 2024);
        QCOMPARE(app.script.previews, 1);
        QCOMPARE(title, QString("Декабрь 2024 г."));
        QVERIFY(!Form15->H_Tabel->active());
    }
};

VARNEK_TEST_MAIN(TestReports)
#include "test_reports.moc"
