// The report engine over real query rows: expressions, groups and totals, masks, page breaks,
// clipping and wrapping, the PDF file read back, and the print preview through its seam.
#include "TestDb.h"
#include "TestMain.h"
#include "UiScript.h"
#include "platform/data/Dataset.h"
#include "platform/report/BarChart.h"
#include "platform/report/Example.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

using namespace report;

namespace {

// Opens the query before returning it, so each test gets a dataset that already holds its rows.
// The object name is set here because tests bind or qualify fields by that name.
std::unique_ptr<Query> openQuery(FreshDatabase& db, const QString& sql, const QString& name)
{
    auto q = std::make_unique<Query>(&db.connection());
    q->setObjectName(name);
    q->setSql(sql);
    q->open();
    return q;
}

// "name:text" of every named run, in printing order over all pages.
QStringList trace(const Document& doc)
{
    QStringList out;
    for (const Page& page : doc.pages) {
        for (const TextRun& t : page.texts) {
            // Runs with an empty item name are skipped, so the expected lists hold only the values
            // a test named, each as "name:text".
            if (!t.item.isEmpty()) out << t.item + QLatin1Char(':') + t.text;
        }
    }
    return out;
}

// Returns pointers into page.texts, so they are valid only while that page and its document live
// and no rebuild replaces them.
QList<const TextRun*> runsNamed(const Page& page, const QString& name)
{
    QList<const TextRun*> out;
    for (const TextRun& t : page.texts) {
        if (t.item == name) out << &t;
    }
    return out;
}

// The texts given here carry the decimal comma the report prints. A text that does not parse is
// warned about and counts as 0, so a later sum comparison fails instead of the test stopping.
double number(const QString& text)
{
    double v = 0;
    if (!tryStrToFloat(text, v)) qWarning() << "not a number:" << text;
    return v;
}

// In row 1, naimen is 0 and colour is 5. In row 2, colour is 1, and in row 3, colour is 0 and the
// text is empty. Every row has nul null and zero 0, which feed the null and division-by-zero
// cases.
const char* kExpressionRows =
    "select * from (values (1, 0, 5, 12.5::numeric, 'abc', null::numeric, 0),"
    " (2, 1, 1, 3::numeric, 'x', null, 0), (3, 2, 0, -1::numeric, '', null, 0))"
    " as t(rec, naimen, color, summa, txt, nul, zero)";

// Rows are already in worker and then item order. Item B-2 belongs to both the first and the
// second worker, so the item group has to restart when only the worker changes.
const char* kWorkRows =
    "select * from (values"
    " ('Иванов', 'A-1', 10.5, 2.0, 'первая'), ('Иванов', 'A-1', 4.5, 1.0, 'вторая'),"
    " ('Иванов', 'B-2', 3.25, 0.0, 'третья'), ('Петров', 'B-2', 7.0, 0.0, 'четвёртая'),"
    " ('Петров', 'C-3', 1.0, 0.0, 'пятая'), ('Сидоров', 'C-3', 2.0, 3.0, 'шестая'))"
    " as t(fio, nom, summa, hours, note)";

// Workers, then items within each worker, with subtotals, a rate that divides by the hours, the
// last row's note in the item footer, and a grand total.
void defineWorkReport(Report& r, Dataset* ds)
{
    // The dataset is registered as "w_Report". The first group key is qualified with that name and
    // the second uses a bare field name, so both forms are exercised.
    r.setDataset(ds, QStringLiteral("w_Report"));
    // Bands place their items by these column names, and "A:E" spans all five columns.
    r.addColumn("A", 50).addColumn("B", 30).addColumn("C", 30).addColumn("D", 30).addColumn("E", 30);
    r.reportHeader(10).title("A:E").name("title");
    Group& fio = r.addGroup("w_Report.fio");
    Group& nom = r.addGroup("nom");
    fio.header(6).field("A", "fio").bold().name("fio");
    nom.header(6).field("A", "nom").name("nom");
    r.detail(5).field("A", "note").wrap(true);
    r.detail(5).field("E", "summa").mask("#0.00");
    Band& nomFooter = nom.footer(6);
    // A plain field in a group footer prints the value from the group's last row, as the expected
    // "last:" entries show.
    nomFooter.field("B", "note").name("last");
    // sum(1) adds 1 per row, so it counts the rows in the item group.
    nomFooter.expression("C", "sum(1)").name("count");
    nomFooter.expression("E", "sum(summa)").mask("#0.00").name("nomTotal");
    Band& fioFooter = fio.footer(6);
    // Total sum over total hours, per worker. For the first worker this is 18.25 / 3 = 6.083,
    // printed "6,08". When the hours add up to 0 the result is undefined and no rate run appears.
    fioFooter.expression("D", "sum(summa)/sum(hours)").mask("#0.00").name("rate");
    fioFooter.expression("E", "sum(summa)").mask("#0.00").name("fioTotal");
    r.reportFooter(6).frame(AllSides).expression("E", "sum(summa)").mask("#0.00").name("grand");
    // "%1" is replaced by the page number.
    r.pageFooter(6).pageNumber("E", "Стр. %1").align(Qt::AlignRight).name("page");
}

// Runs pdftotext in layout mode and writes to standard output ("-"). Extra options such as a page
// range go before the file name. It waits up to 30 s and returns an empty string if the tool does
// not finish, so the assertions fail rather than hang. Each page in the output ends with a form
// feed.
QString pdfText(const QString& path, const QStringList& extra = {})
{
    QProcess p;
    p.start("pdftotext", QStringList{"-layout"} + extra + QStringList{path, "-"});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // ---- expressions ------------------------------------------------------------------------
    void expressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("rec");
        QTest::addColumn<QString>("text");
        // Chooses one label for naimen 0 and the other label for every other value.
        const QString kind = "IF(naimen=0,'Готовая продукция','Заготовки')";
        // A colour above 1 prints its number in the RAL text, colour 1 prints the primer text, and
        // colour 0 prints a single space.
        const QString colour = "if(color>0,if(color=1,' (грунт)',' (RAL: '+STR(color)+')'),' ')";
        QTest::newRow("kind 0") << kind << 1 << "Готовая продукция";
        QTest::newRow("kind other") << kind << 2 << "Заготовки";
        QTest::newRow("colour number") << colour << 1 << " (RAL: 5)";
        QTest::newRow("colour 1") << colour << 2 << " (грунт)";
        QTest::newRow("colour 0") << colour << 3 << " ";
        // "*" and "/" bind tighter than "+" and "-": 1 + 6 - 2 = 5.
        QTest::newRow("precedence") << "1+2*3-4/2" << 1 << "5";
        QTest::newRow("parentheses") << "(1+2)*3" << 1 << "9";
        // The minus applies to summa before the addition: -12.5 + 1 = -11.5, printed with the
        // default decimal comma.
        QTest::newRow("unary minus") << "-summa+1" << 1 << "-11,5";
        // Row 2 has summa 3, so 3 / 1.2 = 2.5.
        QTest::newRow("field with its query's name") << "t.summa/1.2" << 2 << "2,5";
        QTest::newRow("fraction") << "10/4" << 1 << "2,5";
        // Comparisons give 1 for true and 0 for false.
        QTest::newRow("greater") << "summa>12" << 1 << "1";
        QTest::newRow("not greater") << "summa>12" << 2 << "0";
        QTest::newRow("text equal") << "txt='abc'" << 1 << "1";
        QTest::newRow("quote doubled") << "'it''s ' + txt" << 1 << "it's abc";
        // Null acts as 0 in arithmetic but prints as nothing on its own. Division by zero yields
        // an undefined value that carries through later arithmetic and through IF, and it also
        // prints as nothing.
        QTest::newRow("null counts as 0") << "nul+1" << 1 << "1";
        QTest::newRow("null prints as nothing") << "nul" << 1 << "";
        QTest::newRow("division by zero") << "summa/zero" << 1 << "";
        QTest::newRow("undefined spreads") << "summa/zero/1.2+1" << 1 << "";
        QTest::newRow("undefined condition") << "IF(summa/zero>1,'y','n')" << 1 << "";
        // An expression evaluated outside a built report has no rows added into its sum, so sum
        // gives 0.
        QTest::newRow("sum of no rows") << "sum(summa)" << 1 << "0";
        QTest::newRow("other dataset at its row") << "p.caption + ': ' + txt" << 1 << "Май 2024 г.: abc";
        QTest::newRow("function names in any case") << "str(Color) + Str(1)" << 1 << "51";
    }
    void expressions()
    {
        QFETCH(QString, expression);
        QFETCH(int, rec);
        QFETCH(QString, text);
        FreshDatabase db;
        auto rows = openQuery(db, kExpressionRows, "t");
        auto params = openQuery(db, "select 'Май 2024 г.' as caption", "p");
        Expression e(expression);
        // Names are resolved at bind against this map. evaluate(rec) then reads t at record rec,
        // counted from 1, and reads p at its own current row.
        e.bind({{"t", rows.get()}, {"p", params.get()}});
        // An empty mask gives the general form of the value.
        QCOMPARE(formatValue(e.evaluate(rec), QString()), text);
        QCOMPARE(rows->recNo(), 1); // evaluating never moves the dataset
    }

    void expressionErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("missing operand") << "1+";
        QTest::newRow("IF with two arguments") << "IF(1,2)";
        QTest::newRow("sum in sum") << "sum(sum(summa))";
        QTest::newRow("open string") << "'abc";
        QTest::newRow("unknown function") << "foo(1)";
        QTest::newRow("two operands") << "1 2";
        QTest::newRow("unknown field") << "nofield + 1";
        QTest::newRow("unknown dataset") << "other.summa";
    }
    void expressionErrors()
    {
        QFETCH(QString, expression);
        FreshDatabase db;
        auto rows = openQuery(db, kExpressionRows, "t");
        // Each bad expression must throw ReportError either when it is constructed or when it is
        // bound. The block covers both steps, so the test does not depend on which step detects
        // the problem.
        QVERIFY_THROWS_EXCEPTION(ReportError, {
            Expression e(expression);
            e.bind({{"t", rows.get()}});
        });
    }

    void closedDatasetRefused()
    {
        FreshDatabase db;
        auto rows = openQuery(db, kWorkRows, "w_Report");
        Report r;
        defineWorkReport(r, rows.get());
        // The dataset is closed only after the report has been defined, so the refusal has to come
        // from build() itself.
        rows->close();
        try {
            r.build();
            QFAIL("a report over a closed dataset was built");
        } catch (const ReportError& e) {
            // The message must contain the "not open" wording, and it is shown if the check fails.
            QVERIFY2(e.message().contains("не открыт"), qPrintable(e.message()));
        }
    }

    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        QTest::newRow("two decimals") << "#0.00" << 3.14159 << "3,14" << "3.14";
        QTest::newRow("three decimals, padded") << "#0.000" << 2.5 << "2,500" << "2.500";
        QTest::newRow("no decimals") << "#0" << 12.4 << "12" << "12";
        QTest::newRow("leading zero kept") << "#0.00" << 0.5 << "0,50" << "0.50";
        // No grouping separator is added, even in the millions.
        QTest::newRow("no thousands separator") << "#0.00" << 1234567.891 << "1234567,89" << "1234567.89";
        // Rounding -0.001 to two places drops the sign instead of printing "-0,00".
        QTest::newRow("negative zero") << "#0.00" << -0.001 << "0,00" << "0.00";
        QTest::newRow("no mask: general form") << "" << 12.5 << "12,5" << "12.5";
    }
    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        // formatValue reads the shared FormatSettings. The settings are saved here and restored at
        // the end, so later tests still see the comma.
        const FormatSettings saved = FormatSettings::current();
        QCOMPARE(formatValue(Value::ofNumber(value), mask), comma);
        // Changing the separator must change only that one character in the result.
        FormatSettings::current().decimalSeparator = QLatin1Char('.');
        QCOMPARE(formatValue(Value::ofNumber(value), mask), point);
        FormatSettings::current() = saved;
    }

    // ---- groups and totals ------------------------------------------------------------------
    void groupsAndTotals()
    {
        FreshDatabase db;
        auto rows = openQuery(db, kWorkRows, "w_Report");
        // The current row is moved before building, to check that build() puts it back.
        rows->setRecNo(4);
        Report r;
        defineWorkReport(r, rows.get());
        r.setTitle("Отчёт по рабочим");
        const Document& doc = r.build();
        QCOMPARE(doc.pages.size(), 1);
        // One header per group; an item group starts again when its worker changes even if the
        // item stays the same; subtotals restart; the footer's plain field is the group's last row.
        const QStringList expected{
            "title:Отчёт по рабочим",
            "fio:Иванов", "nom:A-1", "last:вторая", "count:2", "nomTotal:15,00",
            "nom:B-2", "last:третья", "count:1", "nomTotal:3,25", "rate:6,08", "fioTotal:18,25",
            "fio:Петров", "nom:B-2", "last:четвёртая", "count:1", "nomTotal:7,00",
            "nom:C-3", "last:пятая", "count:1", "nomTotal:1,00", "fioTotal:8,00", // hours 0: no rate
            "fio:Сидоров", "nom:C-3", "last:шестая", "count:1", "nomTotal:2,00", "rate:0,67", "fioTotal:2,00",
            "grand:28,25", "page:Стр. 1"};
        // The item totals are 10.5 + 4.5 = 15.00 and 3.25. The second worker's hours add up to 0,
        // so he has no rate. The third worker's rate is 2 / 3 = 0.67. The grand total is 18.25 + 8
        // + 2 = 28.25.
        QCOMPARE(trace(doc), expected);
        QCOMPARE(rows->recNo(), 4); // building leaves the current row alone

        // Building again gives the same pages: totals start from zero on every build.
        QCOMPARE(trace(r.build()), expected);
    }

    void emptyDataset_data()
    {
        QTest::addColumn<bool>("printIfEmpty");
        QTest::newRow("printed even when empty") << true;
        QTest::newRow("not printed") << false;
    }
    void emptyDataset()
    {
        QFETCH(bool, printIfEmpty);
        FreshDatabase db;
        // "where false" keeps the columns but returns no rows.
        auto rows = openQuery(db, QString(kWorkRows) + " where false", "w_Report");
        Report r;
        defineWorkReport(r, rows.get());
        r.setPrintIfEmpty(printIfEmpty);
        const Document& doc = r.build();
        if (!printIfEmpty) {
            // Without printIfEmpty an empty dataset yields no pages at all.
            QCOMPARE(doc.pages.size(), 0);
            return;
        }
        QCOMPARE(doc.pages.size(), 1);
        // On an empty report the only named runs are the report footer's sum, which is 0 under its
        // mask, and the page number.
        QCOMPARE(trace(doc), (QStringList{"grand:0,00", "page:Стр. 1"}));
    }

    // ---- pages ------------------------------------------------------------------------------
    void longReportPages()
    {
        FreshDatabase db;
        // The statement is asked for 1000 rows, and the loop below checks that every one of them
        // prints as a detail run.
        auto rows = openQuery(db, exampleStatement(1000), "sample");
        Report r;
        defineExampleReport(r, rows.get());
        const Document& doc = r.build();
        const int count = int(doc.pages.size());
        QVERIFY2(count > 10, qPrintable(QString::number(count)));
        // (10 + 6) mm in points is 16 × 72 / 25.4 ≈ 45.4 pt above the page bottom. Every run
        // except the page number must end above that line, with 0.01 allowed for rounding.
        const qreal footerTop = doc.pageSize.height() - (10 + 6) * 72 / 25.4; // margin, page footer
        double subtotals = 0;
        int rowsPrinted = 0;
        for (int i = 0; i < count; ++i) {
            const Page& page = doc.pages[i];
            const QStringList lines = page.lines();
            // The column header heads every page (after the title on the first).
            QCOMPARE(lines.value(i == 0 ? 1 : 0), QString("Наименование Кол-во Цена Сумма Примечание"));
            const auto pageRuns = runsNamed(page, "page");
            QCOMPARE(pageRuns.size(), 1);
            // "%2" must equal the number of pages actually built, on every page.
            QCOMPARE(pageRuns[0]->text, QString("Стр. %1 из %2").arg(i + 1).arg(count));
            QCOMPARE(lines.last(), pageRuns[0]->text);
            // Nothing runs into the page footer, and no group header is left without a row.
            for (const TextRun& t : page.texts) QVERIFY(t.item == "page" || t.cell.bottom() <= footerTop + 0.01);
            const auto headers = runsNamed(page, "group");
            const auto details = runsNamed(page, "row");
            rowsPrinted += int(details.size());
            // The last group header on a page must lie above the page's last row, so no header is
            // left at the bottom without its rows.
            if (!headers.isEmpty()) QVERIFY(details.last()->origin.y() > headers.last()->origin.y());
            // The subtotals printed on all pages must add up to the grand total on the last page.
            for (const TextRun* t : runsNamed(page, "subtotal")) subtotals += number(t->text);
        }
        QCOMPARE(rowsPrinted, 1000);
        const auto total = runsNamed(doc.pages.last(), "total");
        QCOMPARE(total.size(), 1);
        QCOMPARE(number(total[0]->text), subtotals);
    }

    void longTextStaysInItsColumn()
    {
        FreshDatabase db;
        auto rows = openQuery(db,
                              "select * from (values ('Очень длинное наименование изделия, которое не входит в колонку',"
                              " 123456789.5), ('Коротко', 1.0)) as t(txt, amount)",
                              "t");
        Report r;
        r.setDataset(rows.get());
        // Each column is sized to force one case: clipping in "clip", wrapping in "wrap", and a
        // number too wide for "num". "next" marks the column that follows.
        r.addColumn("clip", 25).addColumn("wrap", 35).addColumn("num", 12).addColumn("next", 20);
        Band& detail = r.detail(5);
        detail.field("clip", "txt").name("clip");
        detail.field("wrap", "txt").wrap(true).name("wrap");
        detail.field("num", "amount").mask("#0.00").name("num");
        detail.label("next", "|").name("next");
        const Page& page = r.build().pages.at(0);

        const auto clipped = runsNamed(page, "clip");
        QCOMPARE(clipped.size(), 2);
        // The clipped text is shorter than the original, starts like it, and ends inside its cell.
        QVERIFY(clipped[0]->text.size() < 20);
        QVERIFY(QString("Очень длинное наименование").startsWith(clipped[0]->text.left(10)));
        QVERIFY(clipped[0]->origin.x() + clipped[0]->width <= clipped[0]->cell.right());
        QCOMPARE(clipped[1]->text, QString("Коротко"));

        // The wrapped text keeps every word, stays in its column, and pushes the next row down.
        const auto wrapped = runsNamed(page, "wrap");
        // At least three wrapped lines come from the long text, and one more run is the second
        // row's short text.
        QVERIFY(wrapped.size() >= 4);
        QStringList words;
        for (int i = 0; i < wrapped.size() - 1; ++i) {
            const TextRun* t = wrapped[i];
            words << t->text;
            QVERIFY(t->origin.x() >= t->cell.left() && t->origin.x() + t->width <= t->cell.right());
            QVERIFY(t->cell.bottom() > t->origin.y());
        }
        QCOMPARE(words.join(' '), QString("Очень длинное наименование изделия, которое не входит в колонку"));
        QCOMPARE(wrapped.last()->text, QString("Коротко"));
        // The second row's cell starts below the first row's last wrapped line, so wrapping grows
        // the band's height.
        QVERIFY(wrapped.last()->cell.top() >= wrapped[wrapped.size() - 2]->cell.bottom());
        QVERIFY(clipped[1]->origin.y() > wrapped[wrapped.size() - 2]->origin.y());

        // A number that does not fit is neither cut into another number nor hidden: it prints
        // whole in a smaller size that fits its column; one that fits keeps its size.
        const auto numbers = runsNamed(page, "num");
        QCOMPARE(numbers[0]->text, QString("123456789,50"));
        QVERIFY(numbers[0]->origin.x() >= numbers[0]->cell.left());
        QVERIFY(numbers[0]->origin.x() + numbers[0]->width <= numbers[0]->cell.right());
        // Runs refer to fonts by their index in the document's font table.
        const qreal usual = r.document().fonts.at(numbers[1]->font).size;
        QVERIFY(r.document().fonts.at(numbers[0]->font).size < usual);
        // The shrunken size must stay at least a third of the usual size.
        QVERIFY(r.document().fonts.at(numbers[0]->font).size >= usual / 3);
        QCOMPARE(numbers[1]->text, QString("1,00"));
    }

    // A report without rows prints its footers' sums and fields under their masks as 0, side by
    // side; without a mask a field of no row prints nothing.
    void emptyReportFooters()
    {
        FreshDatabase db;
        auto rows = openQuery(db, "select 1.5::numeric as amount, 2.5::numeric as other where false", "t");
        Report r;
        r.setDataset(rows.get());
        r.addColumn("a", 30).addColumn("b", 30).addColumn("c", 30).addColumn("d", 30);
        r.detail(5).field("a", "amount");
        Band& footer = r.reportFooter(6);
        footer.expression("a", "sum(amount)").mask("#0.00").name("sum");
        // A field of no row counts as 0 under a mask, including inside arithmetic, as "net" shows.
        footer.expression("b", "other").mask("#0.00").name("field");
        footer.expression("c", "other/1.2").mask("#0.00").name("net");
        footer.expression("d", "other").name("plain");
        const Page& page = r.build().pages.at(0);
        for (const char* name : {"sum", "field", "net"}) {
            const auto runs = runsNamed(page, name);
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs[0]->text, QString("0,00"));
        }
        QVERIFY(runsNamed(page, "plain").isEmpty());
    }

    // Groups that start new pages with page numbers of their own (each worker's statement), the page
    // footer at the row of its own page, a header repeated on the pages its group runs on to, a band
    // printed only where its condition holds, and a picture made per row, in the PDF too.
    void pageGroupsAndPictures()
    {
        FreshDatabase db;
        // Worker А has rows 1–60. Integer division i / 25 puts them in item 0 (1–24), item 1
        // (25–49) and item 2 (50–60). Worker Б has one row and В has two, and odd is i % 2.
        auto rows = openQuery(db,
                              "select w, 'изделие ' || (i / 25) as nom, i, i % 2 as odd from ("
                              " select 'А' as w, generate_series(1, 60) as i union all select 'Б', 1"
                              " union all select 'В', generate_series(1, 2)) t order by w, i",
                              "t");
        Report r;
        r.setDataset(rows.get());
        r.addColumn("A", 60).addColumn("B", 60).addColumn("C", 60);
        Group& worker = r.addGroup("w");
        // Each worker starts a new page, and the page numbers below count within each worker.
        worker.startNewPage(true);
        worker.header(8).field("A", "w").name("worker");
        Group& item = r.addGroup("nom");
        // On every later page of the worker, the item header is printed again above the first row.
        item.repeatHeaderOnNewPage();
        item.header(6).field("A", "nom").name("item");
        Band& detail = r.detail(10);
        detail.field("B", "i").name("row");
        // The child band prints only on rows with odd=1: 30 for А, plus 1 for Б, plus 1 for В
        // gives 32.
        detail.addChild(4).printWhen("odd=1").label("C", "нечётная").name("odd");
        Band& workerFooter = worker.footer(20).keepTogether();
        // The callback receives the record number at which the footer prints, which is the
        // worker's last row. Counted across all rows, that is 60 for А, 61 for Б and 63 for В.
        workerFooter.picture("A:C", [](int recNo) {
            auto chart = std::make_shared<BarChart>();
            chart->labels = QStringList{"1"};
            chart->values = {double(recNo)};
            return chart;
        }).name("chart");
        // The signature is a child of the kept-together footer, so it must land on the same page
        // as the chart.
        workerFooter.addChild(15).label("A", "подпись").name("signature");
        Band& pageFooter = r.pageFooter(6);
        pageFooter.field("A", "w").name("pageWorker");
        pageFooter.pageNumber("C", "Стр. %1 из %2").name("page");
        const Document& doc = r.build();

        // Pages of each worker, in order; numbered within the worker.
        QMap<QString, int> pagesOf;
        QStringList order;
        int odd = 0;
        for (const Page& page : doc.pages) {
            // Every page is expected to have exactly one page-footer run naming its worker.
            const QString w = runsNamed(page, "pageWorker").value(0)->text;
            // A worker is appended only when he differs from the previous page's worker. This
            // checks that each worker's pages are contiguous and come in dataset order.
            if (order.isEmpty() || order.last() != w) order << w;
            ++pagesOf[w];
            QVERIFY(runsNamed(page, "page").value(0)->text.startsWith(QString("Стр. %1 из ").arg(pagesOf[w])));
            odd += int(runsNamed(page, "odd").size());
            // Every page of a worker but his first opens with the item header of its first row.
            const auto items = runsNamed(page, "item");
            const auto details = runsNamed(page, "row");
            QVERIFY(!items.isEmpty() && !details.isEmpty());
            QVERIFY(items[0]->origin.y() < details[0]->origin.y());
            // The repeated item header must match the item of the page's first row, for example
            // row 25 gives "изделие 1".
            QCOMPARE(items[0]->text, QString("изделие %1").arg(details[0]->text.toInt() / 25));
            // The worker header appears only on his first page.
            QCOMPARE(runsNamed(page, "worker").isEmpty(), pagesOf[w] > 1);
        }
        QCOMPARE(order, QStringList({"А", "Б", "В"}));
        QVERIFY(pagesOf["А"] >= 3);
        QCOMPARE(pagesOf["Б"], 1);
        QCOMPARE(pagesOf["В"], 1);
        for (const Page& page : doc.pages) {
            // A second pass is needed because a worker's page count is known only after all his
            // pages have been seen. Then "из N" is checked on each page.
            const QString w = runsNamed(page, "pageWorker").value(0)->text;
            QVERIFY(runsNamed(page, "page").value(0)->text.endsWith(QString(" из %1").arg(pagesOf[w])));
        }
        QCOMPARE(odd, 30 + 1 + 1);

        // One chart per worker, made at his last row, in his footer, kept on one page with the rest
        // of the footer.
        QList<double> charts;
        for (const Page& page : doc.pages) {
            QCOMPARE(runsNamed(page, "signature").size(), page.pictures.size());
            for (const Picture& pic : page.pictures) {
                QCOMPARE(pic.item, QString("chart"));
                QVERIFY(pic.rect.width() > 0 && pic.rect.height() > 0);
                // The drawing is stored as a shared base pointer, and casting it back gives the
                // value the callback stored.
                charts << std::dynamic_pointer_cast<const BarChart>(pic.drawing)->values.value(0);
            }
        }
        QCOMPARE(charts, (QList<double>{60, 61, 63}));
        QTemporaryDir dir;
        r.renderToPdf(dir.filePath("groups.pdf"));
        const QString text = pdfText(dir.filePath("groups.pdf"));
        // pdftotext ends each page with a form feed, so the count must equal the number of pages
        // built.
        QCOMPARE(int(text.count(QLatin1Char('\f'))), int(doc.pages.size()));
        QVERIFY(text.contains("нечётная"));
    }

    // ---- output -----------------------------------------------------------------------------
    void pdfReadsBack()
    {
        FreshDatabase db;
        auto rows = openQuery(db, exampleStatement(150), "sample");
        Report r;
        defineExampleReport(r, rows.get());
        // 150 rows must give at least 3 pages, so that the repeated headers and the last-page
        // checks mean something.
        const int count = int(r.build().pages.size());
        QVERIFY(count >= 3);
        QTemporaryDir dir;
        const QString path = dir.filePath("sample.pdf");
        r.renderToPdf(path);

        const QString text = pdfText(path);
        QCOMPARE(int(text.count(QLatin1Char('\f'))), count);
        QVERIFY(text.contains("Пример отчёта"));
        QVERIFY(text.contains("Примечание к строке 149"));
        // The column header appears exactly once per page.
        QCOMPARE(int(text.count("Наименование")), count);
        // "-f" and "-l" limit the text to the last page alone.
        const QString last = pdfText(path, {"-f", QString::number(count), "-l", QString::number(count)});
        QVERIFY2(last.contains(QString("Стр. %1 из %1").arg(count)), qPrintable(last));
        // The total line is expected to show a whole number, then an amount with two decimals
        // after a comma.
        QVERIFY(last.contains(QRegularExpression("Итого:\\s+[0-9]+\\s+[0-9]+,[0-9]{2}")));

        // A path in a directory that does not exist must throw ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, r.renderToPdf("/nonexistent-dir/x.pdf"));
    }

    void previewThroughSeam_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait: page width") << false;
        QTest::newRow("landscape: whole page") << true;
    }
    void previewThroughSeam()
    {
        QFETCH(bool, landscape);
        FreshDatabase db;
        auto rows = openQuery(db, kWorkRows, "w_Report");
        Report r;
        defineWorkReport(r, rows.get());
        r.setOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
        r.setTitle("Отчёт");
        r.build();
        // A landscape page must come out wider than it is tall, and a portrait page must not.
        QCOMPARE(r.document().pageSize.width() > r.document().pageSize.height(), landscape);

        // While the script lives, preview() hands the dialog to previewAction and counts it in
        // previews, as the asserts below show.
        UiScript script;
        int pages = -1;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        bool maximised = false, canSave = false;
        script.previewAction = [&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            QVERIFY(dialog);
            maximised = dialog->windowState() & Qt::WindowMaximized;
            for (QAction* a : dialog->findChildren<QAction*>()) canSave |= a->text() == "Сохранить в PDF";
            auto* view = dialog->findChild<QPrintPreviewWidget*>();
            // Forces the pages to be laid out, so pageCount gives the real number.
            view->updatePreview();
            pages = view->pageCount();
            zoom = view->zoomMode();
        };
        r.preview();
        QCOMPARE(script.previews, 1);
        QCOMPARE(pages, 1);
        QVERIFY(maximised);
        QVERIFY(canSave);
        // A landscape page is fitted whole into the view, and a portrait page is fitted to the
        // width.
        QCOMPARE(zoom, landscape ? QPrintPreviewWidget::FitInView : QPrintPreviewWidget::FitToWidth);
        QVERIFY(script.errors.isEmpty());
    }

    // "Сохранить в PDF" of the preview writes the file chosen and says where it is.
    void savingAsPdfSaysWhere()
    {
        FreshDatabase db;
        auto rows = openQuery(db, kWorkRows, "w_Report");
        Report r;
        defineWorkReport(r, rows.get());
        r.setTitle("Отчёт");
        r.build();
        QTemporaryDir dir;
        const QString path = dir.filePath("отчёт.pdf");
        UiScript script;
        script.answerSave(path); // the file chosen in the save dialog
        script.previewAction = [&](QWidget* preview) {
            // The save action is found by its object name "SavePdf", not by its text.
            QAction* save = preview->findChild<QAction*>("SavePdf");
            QVERIFY(save);
            save->trigger();
        };
        r.preview();
        QVERIFY(QFileInfo(path).size() > 0);
        // The message gives the path with the platform's native separators.
        QCOMPARE(script.messageTexts(), QStringList{"Отчёт сохранён в файл:\n" + QDir::toNativeSeparators(path)});
        // The flags the box was asked with are checked along with its text.
        QCOMPARE(script.messages[0].flags, 64);
    }
};

VARNEK_TEST_MAIN(TestReport)
#include "test_report.moc"
