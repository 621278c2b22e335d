// The worker's month statement: every worker's lines, subtotals and totals against what the
// piecework time sheet and the payroll sheet show for him (the fixture's month, a month of half
// kopecks, a worker with only auxiliary works), a worker without work, a long month over several
// pages, the PDF read back, and the statements from the piecework sheet's buttons and from the
// planner's window, with the roles that may print them.
#include "AppFixture.h"
#include "HalfKopecks.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit23.h"
#include "db/Money.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"
#include "platform/report/BarChart.h"
#include "platform/ui/DataGrid.h"
#include "timesheets/GroupSheets.h"
#include "timesheets/SheetExports.h"
#include "timesheets/SheetSql.h"
#include "timesheets/Statements.h"
#include "timesheets/Unit27.h"
#include "timesheets/Unit32.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using monthsheet::MonthRange;
using namespace report;

namespace {

const MonthRange kMay{2024, 5};

QString money(double v) { return formatFloat(QStringLiteral("#0.00"), v); }

// What one worker's statement shows, read off the built pages by the items' names.
struct Shown {
    QStringList pages;                      // "Стр. 1 из 2", ...
    QStringList sections;                   // each once, also when repeated on a next page
    QStringList sectionHours, sectionMoney;
    QList<QStringList> amounts;             // each section's lines' amounts
    QString number, hours, money, net, rate;
    QStringList days;                       // "5=8", day by day
    bool none = false;                      // "За месяц работ нет."
    QList<const BarChart*> charts;
    QStringList columnTitles;               // the first column title on each page ("Дата" when repeated)
};

QMap<QString, Shown> shownByWorker(const Document& doc)
{
    QMap<QString, Shown> out;
    for (const Page& page : doc.pages) {
        QString worker;
        for (const TextRun& t : page.texts) {
            if (t.item == "pageWorker") worker = t.text;
        }
        Shown& s = out[worker];
        bool titled = false;
        for (const TextRun& t : page.texts) {
            const QString& n = t.item;
            if (n == "page") s.pages << t.text;
            else if (n == "number") s.number = t.text;
            else if (n == "section") {
                if (s.sections.isEmpty() || s.sections.last() != t.text) {
                    s.sections << t.text;
                    s.amounts << QStringList();
                }
            } else if (n == "amount") s.amounts.last() << t.text;
            else if (n == "sectionHours") s.sectionHours << t.text;
            else if (n == "sectionMoney") s.sectionMoney << t.text;
            else if (n == "month_hours") s.hours = t.text;
            else if (n == "month_money") s.money = t.text;
            else if (n == "money_net") s.net = t.text;
            else if (n == "rate") s.rate = t.text;
            else if (n == "none") s.none = true;
            else if (n.startsWith('d') && n.mid(1).toInt() > 0) s.days << n.mid(1) + '=' + t.text;
            else if (!titled && n.isEmpty() && t.text == "Дата") {
                s.columnTitles << t.text;
                titled = true;
            }
        }
        for (const Picture& p : page.pictures) s.charts << dynamic_cast<const BarChart*>(p.drawing.get());
    }
    return out;
}

// What the sheets show for each worker of the month: "Общий табель" (hours, money), "Табель
// сделка" ("Час (р.)") and the sum of the worker's rows of "Общий табель ЗП".
struct SheetLine {
    QString hours, money, rate = QStringLiteral("0,00");
    qint64 payroll = 0;
};

QMap<QString, SheetLine> sheetLines(Connection& db, const MonthRange& range)
{
    QMap<QString, SheetLine> out;
    Query all(&db);
    all.setSql(sheetsql::piecework(sheetsql::All));
    PreparePieceworkQuery(all, sheetsql::All, range);
    all.open();
    for (all.first(); !all.eof(); all.next()) {
        SheetLine& l = out[all.fieldByName("fio").asString().trimmed()];
        l.hours = all.fieldByName("i_time").asString();
        l.money = money(all.fieldByName("f_price").asFloat());
    }
    Query piece(&db);
    piece.setSql(sheetsql::piecework(sheetsql::Piecework));
    PreparePieceworkQuery(piece, sheetsql::Piecework, range);
    piece.open();
    for (piece.first(); !piece.eof(); piece.next())
        out[piece.fieldByName("fio").asString().trimmed()].rate = money(piece.fieldByName("average_price").asFloat());
    Query payroll(&db);
    payroll.setSql(groupsheets::payrollSql());
    groupsheets::loadPayroll(payroll, range);
    for (payroll.first(); !payroll.eof(); payroll.next())
        out[payroll.fieldByName("fio").asString().trimmed()].payroll += money::kopecks(payroll.fieldByName("sum_all").asFloat());
    return out;
}

qint64 kopecksOf(const QString& shown)
{
    double v = 0;
    if (!tryStrToFloat(shown, v)) qWarning() << "not an amount:" << shown;
    return money::kopecks(v);
}

void auxiliaryWork(FreshDatabase& db, int worker, const QString& date, int hours, const QString& price)
{
    const QDate d = QDate::fromString(date, Qt::ISODate);
    db.exec(QString("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price,"
                    " i_holiday, i_night) values (1, 7777, %1, '%2', %3, %4, 1, %5, %6, 0, 0)")
                .arg(worker).arg(date).arg(d.month()).arg(d.year()).arg(hours).arg(price));
    db.exec(QString("insert into accounts_dep.h_tabel (w_id, month, year, smena, i_type, i_night, id_nom, d%1)"
                    " values (%2, %3, %4, 0, 7777, 0, 1, %5)")
                .arg(d.day()).arg(worker).arg(d.month()).arg(d.year()).arg(hours));
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", QStringList{"-layout", path, "-"});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines of a PDF's text with their blanks made single.
QStringList pdfLines(const QString& path)
{
    QStringList out;
    for (const QString& line : pdfText(path).split('\n')) out << line.simplified();
    return out;
}

// The next preview saves its pages as a PDF file through "Сохранить в PDF"; answers its page count.
void savePreviewTo(UiScript& script, const QString& path, int* pages)
{
    script.answerSave(path);
    script.previewAction = [pages](QWidget* w) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
        QVERIFY(dialog);
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        view->updatePreview();
        *pages = view->pageCount();
        dialog->findChild<QAction*>("SavePdf")->trigger();
    };
}

// Logs in with the code and runs the scene while the journal is shown.
void asUser(AppFixture& app, const QString& code, const std::function<void()>& scene)
{
    app.script.onModal("Form1", [&](Form* journal) {
        scene();
        journal->close();
    });
    Form23->Edit1->setText(code);
    Form23->Button1->click();
}

} // namespace

class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { appclock::setToday(QDate()); }

    // Every worker of the month: his money, hours and hourly rate as "Общий табель" and "Табель
    // сделка" show them and his money as the payroll sheet's rows add up; "без р/к" his money / 1.2
    // rounded once; the sections' subtotals the sums of their lines and together his money.
    void statementsAgreeWithTheSheets_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("extra");
        QTest::newRow("fixture's May") << 5 << 2024 << "";
        QTest::newRow("half kopecks") << halfkopecks::kMonth << halfkopecks::kYear << "half kopecks";
        QTest::newRow("a worker with only auxiliary works") << 5 << 2024 << "auxiliary only";
    }
    void statementsAgreeWithTheSheets()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, extra);
        FreshDatabase db;
        if (extra == "half kopecks") halfkopecks::add(db);
        if (extra == "auxiliary only") auxiliaryWork(db, 5, "2024-05-07", 3, "150.25");
        const MonthRange range{year, month};
        const QMap<QString, Shown> shown = shownByWorker(statements::Build(range, statements::kAllWorkers, &db.connection()));
        const QMap<QString, SheetLine> sheets = sheetLines(db.connection(), range);
        QCOMPARE(shown.keys(), sheets.keys());
        for (auto it = sheets.begin(); it != sheets.end(); ++it) {
            const Shown& s = shown[it.key()];
            QVERIFY2(s.money == it->money, qPrintable(it.key() + ": " + s.money + " / " + it->money));
            QCOMPARE(s.hours, it->hours);
            QCOMPARE(s.rate, it->rate);
            QCOMPARE(kopecksOf(s.money), it->payroll);
            QCOMPARE(kopecksOf(s.net), money::withoutCoefficient(kopecksOf(s.money)));
            qint64 sections = 0;
            for (int i = 0; i < s.sectionMoney.size(); ++i) {
                qint64 lines = 0;
                for (const QString& amount : s.amounts.value(i)) lines += kopecksOf(amount);
                QCOMPARE(lines, kopecksOf(s.sectionMoney[i]));
                sections += lines;
            }
            QCOMPARE(sections, kopecksOf(s.money));
            QCOMPARE(s.pages, QStringList{"Стр. 1 из 1"});
        }
        if (extra == "half kopecks") {
            const Shown& s = shown[halfkopecks::kName];
            QCOMPARE(s.sectionMoney, QStringList({"3,99", "0,13", "0,02"}));
            QCOMPARE(s.money, QString("4,14"));
            QCOMPARE(s.net, QString("3,45"));
        } else if (extra == "auxiliary only") {
            const Shown& s = shown["Авдеев Олег Николаевич"];
            QCOMPARE(s.sections, QStringList{"Хоз. работы"});
            QCOMPARE(s.amounts, QList<QStringList>{{"450,75"}});
            QCOMPARE((QStringList{s.hours, s.money, s.net, s.rate}), QStringList({"3", "450,75", "375,63", "0,00"}));
            QCOMPARE(s.days, QStringList{"7=3"});
        } else {
            // The fixture's Иванов, as the sheets' tests know him.
            const Shown& s = shown["Иванов Иван Иванович"];
            QCOMPARE(s.number, QString("1"));
            QCOMPARE(s.sections, QStringList({"Сдельные работы", "Среднесдельная"}));
            QCOMPARE(s.amounts, (QList<QStringList>{{"200,00", "120,00", "75,00"}, {"78,99"}}));
            QCOMPARE(s.sectionHours, QStringList({"18", "3"}));
            QCOMPARE((QStringList{s.hours, s.money, s.net, s.rate}), QStringList({"21", "473,99", "394,99", "21,94"}));
            QCOMPARE(s.days, QStringList({"5=8", "6=13"}));
            QCOMPARE(s.charts.size(), 1);
            QCOMPARE(s.charts[0]->values.size(), 31);
            QCOMPARE(s.charts[0]->values[5], 13.0);
            QVERIFY(s.charts[0]->marked[4] && !s.charts[0]->marked[5]); // Sunday the 5th
        }
    }

    // A worker without records in the month gets his page all the same: no sections, the note, the
    // totals at 0 and an empty chart; a month without any work prints its title and the note.
    void workerWithoutWork()
    {
        FreshDatabase db;
        const Document doc = statements::Build(kMay, 5, &db.connection());
        QCOMPARE(doc.pages.size(), 1);
        const Shown s = shownByWorker(doc).value("Авдеев Олег Николаевич");
        QVERIFY(s.none);
        QVERIFY(s.sections.isEmpty());
        QCOMPARE((QStringList{s.hours, s.money, s.net, s.rate}), QStringList({"0", "0,00", "0,00", "0,00"}));
        QCOMPARE(s.charts.size(), 1);
        QVERIFY(s.charts[0]->isEmpty());

        const Document empty = statements::Build(MonthRange{2024, 7}, statements::kAllWorkers, &db.connection());
        QCOMPARE(empty.pages.size(), 1);
        QVERIFY(empty.pages[0].lines().contains("Выработка за Июль 2024 г."));
        QVERIFY(empty.pages[0].lines().contains("За месяц работ нет."));
    }

    // A month of 120 lines runs over pages: the worker's pages numbered on their own with the column
    // titles on each, every line printed once, the subtotal their sum; the next worker from a new
    // page, numbered from 1.
    void longMonthOverPages()
    {
        FreshDatabase db;
        db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok)"
                " select 1, 1, 1, 1.5, g, 0, date '2024-06-01' + (g % 30), 1 + g % 3, 0, 1, date '2024-06-01', 'ok'"
                " from generate_series(1, 120) g");
        db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok)"
                " values (2, 1, 1, 2, 3, 0, '2024-06-03', 1, 0, 2, '2024-06-03', 'ok')");
        const Document doc = statements::Build(MonthRange{2024, 6}, statements::kAllWorkers, &db.connection());
        const QMap<QString, Shown> shown = shownByWorker(doc);
        const Shown& ivanov = shown["Иванов Иван Иванович"];
        const int pages = int(ivanov.pages.size());
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        for (int i = 0; i < pages; ++i) QCOMPARE(ivanov.pages[i], QString("Стр. %1 из %2").arg(i + 1).arg(pages));
        QVERIFY(ivanov.columnTitles.size() >= pages - 1); // the last page may hold the footer alone
        QCOMPARE(ivanov.amounts.value(0).size(), 120);
        QCOMPARE(ivanov.sectionMoney, QStringList{"10890,00"}); // 1.5 * (1 + ... + 120)
        QCOMPARE(ivanov.money, QString("10890,00"));
        QCOMPARE(shown["Петрова Анна Сергеевна"].pages, QStringList{"Стр. 1 из 1"});
        QCOMPARE(doc.pages.size(), pages + 1);
    }

    // The statement as the PDF file carries it, read back.
    void readBackFromPdf()
    {
        FreshDatabase db;
        QTemporaryDir dir;
        const QString path = dir.filePath("statement.pdf");
        statements::WritePdf(kMay, 2, path, &db.connection());
        const QStringList lines = pdfLines(path);
        for (const char* line : {"Выработка за Май 2024 г.", "Рабочий: Петрова Анна Сергеевна Таб. № 2",
                                 "05.05.2024 1 СТ-200 ПОКРАСКА (RAL: 5) 20 1 4 15,00 285,00",
                                 "05.05.2024 1 СТ-200 ПОКРАСКА (грунт) 10 0 4 15,00 150,00",
                                 "Итого: Сдельные работы 8 435,00", "06.05.2024 дн. Стеллажи 2 54,38 108,76",
                                 "Итого (ч.): 10", "Итого (р.): 543,76", "Без р/к (р.): 453,13", "Час (р.): 54,38",
                                 "Петрова Анна Сергеевна Стр. 1 из 1"})
            QVERIFY2(lines.contains(QString(line)), line);
        QVERIFY(lines.join(' ').contains("Мастер смены"));
    }

    // "Листок" in each mode of the piecework sheet prints the current row's worker, "Все листки"
    // every worker of the month, each from a new page.
    void pieceworkSheetButtons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("worker");
        QTest::newRow("9") << 9 << 2 << "Иванов Иван Иванович";
        QTest::newRow("17") << 17 << 4 << "Петрова Анна Сергеевна";
        QTest::newRow("15") << 15 << 1 << "Иванов Иван Иванович";
        QTest::newRow("14") << 14 << 1 << "Ёлкин Сергей Петрович";
    }
    void pieceworkSheetButtons()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QString, worker);
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        QTemporaryDir dir;
        int onePages = 0, allPages = 0;
        asUser(app, "5829", [&] {
            app.script.onModal("Form27", [&](Form* sheet) {
                Form27->CurrentQuery()->setRecNo(row);
                savePreviewTo(app.script, dir.filePath("one.pdf"), &onePages);
                Form27->Button7->click();
                savePreviewTo(app.script, dir.filePath("all.pdf"), &allPages);
                Form27->Button8->click();
                sheet->reject();
            });
            QAction* item = mode == 9 ? Form1->N9 : mode == 17 ? Form1->N17 : mode == 15 ? Form1->N18 : Form1->N20;
            item->trigger();
        });
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        QCOMPARE(app.script.previews, 2);
        QCOMPARE(onePages, 1);
        const QStringList names{"Ёлкин Сергей Петрович", "Иванов Иван Иванович", "О'Брайен Патрик Иванович", "Петрова Анна Сергеевна"};
        const QString one = pdfText(dir.filePath("one.pdf"));
        for (const QString& name : names) QCOMPARE(one.contains(name), name == worker);
        QCOMPARE(allPages, 4);
        const QString all = pdfText(dir.filePath("all.pdf"));
        for (const QString& name : names) QVERIFY2(all.contains(name), qPrintable(name));
        QCOMPARE(int(all.count("Стр. 1 из 1")), 4);
    }

    // Only the administrator and the planner see "Листки выработки" and "Диаграммы"; the planner's
    // window prints the chosen worker's statement or every worker's.
    void rolesAndThePlannersWindow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("administrator") << "5829" << true;
        QTest::newRow("planner") << "planer" << true;
        QTest::newRow("shift leader") << "vostrel" << false;
        QTest::newRow("storekeeper") << "kordo" << false;
    }
    void rolesAndThePlannersWindow()
    {
        QFETCH(QString, code);
        QFETCH(bool, allowed);
        AppFixture app;
        appclock::setToday(QDate(2024, 5, 20));
        QTemporaryDir dir;
        int pages = 0;
        QStringList offered;
        asUser(app, code, [&] {
            QCOMPARE(Form1->N24->isEnabled(), allowed);
            QCOMPARE(Form1->N25->isEnabled(), allowed);
            if (!allowed) {
                Form1->N24Click(); // refused even when reached
                Form1->N25Click();
                return;
            }
            app.script.onModal("Form32", [&](Form* window) {
                for (int i = 0; i < Form32->ComboBox2->count(); ++i) offered << Form32->ComboBox2->itemText(i);
                Form32->ComboBox2->setCurrentIndex(Form32->ComboBox2->findData(2));
                savePreviewTo(app.script, dir.filePath("planner.pdf"), &pages);
                Form32->Button1->click();
                window->reject();
            });
            Form1->N24->trigger();
        });
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        if (!allowed) {
            QVERIFY(!app.script.modalShown.contains("Form32") && !app.script.modalShown.contains("Form33"));
            return;
        }
        QCOMPARE(offered, QStringList({"Все рабочие", "Ёлкин Сергей Петрович, таб. № 4", "Иванов Иван Иванович, таб. № 1",
                                       "О'Брайен Патрик Иванович, таб. № 3", "Петрова Анна Сергеевна, таб. № 2"}));
        QCOMPARE(pages, 1);
        const QString text = pdfText(dir.filePath("planner.pdf"));
        QVERIFY(text.contains("Петрова Анна Сергеевна"));
        QVERIFY(!text.contains("Иванов"));
    }
};

VARNEK_TEST_MAIN(TestStatements)
#include "test_statements.moc"
