// The Excel link over the spreadsheet back end: real .xlsx files, read back independently,
// with every failure message of the link; the export loop every export runs, with its progress
// caption, the workbook's name and the saving of the workbooks.
#include "ExportFolder.h"
#include "TestDb.h"
#include "TestMain.h"
#include "UiScript.h"
#include "XlsxReadBack.h"
#include "export/ExcelLink.h"
#include "export/SheetExport.h"
#include "platform/data/Dataset.h"
#include "platform/sheet/Sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace sheetexport;


// Each test gets a fresh export folder through init and cleanup, and builds its own UiScript,
// whose messages and openedFiles lists are what the assertions read: the messages the link shows
// and the files it hands over.
class TestExcel : public QObject {
    Q_OBJECT
    ExportFolder exportDir_;

private slots:
    void init()
    {
        // Saved workbooks must land in this folder: the tests assert that handed-over paths start
        // with exportDir_.path() and build expected paths with filePath.
        exportDir_.start();
    }
    void cleanup() { exportDir_.finish(); }

    void formattingKindWritesARealWorkbook()
    {
        UiScript script;
        ExcelHandle handle;
        // The Formatting kind honours the three trailing flags of ExcelPutCell;
        // plainKindIgnoresTheFlags runs the same kind of calls through the Plain kind for
        // contrast.
        ExcelLink link(ExcelLink::Formatting, handle);
        // Showing with no workbook open still returns 1, because there is simply nothing to show.
        QCOMPARE(link.ExcelShow(false), 1);
        // An empty name creates a new workbook; afterwards the handle holds the application, so
        // later links and the read-back can reach it.
        QCOMPARE(link.ExcelOpen(""), 1);
        QVERIFY(handle.app);
        // Showing hidden does not save: openedFiles stays empty until ExcelShow(true) further
        // down.
        QCOMPARE(link.ExcelShow(false), 1);
        // Arguments are sheet, column, row and text, then three flags; the read-back shows the
        // first flag keeps a value as text ("@" format) and the third sets bold, and the second is
        // set on column A, whose autofitted width is checked below.
        QCOMPARE(link.ExcelPutCell(1, 1, 1, "Фамилия И.О.", false, true, true), 1);
        QCOMPARE(link.ExcelPutCell(1, 2, 1, "Сумма", false, false, true), 1);
        QCOMPARE(link.ExcelPutCell(1, 1, 2, "О'Брайен \"100%\"", false, true, false), 1);
        // The comma is taken as the decimal separator, so "12,5" is stored as the number 12.5
        // (type "n"), while "12.5" in D2 stays a string.
        QCOMPARE(link.ExcelPutCell(1, 2, 2, "12,5"), 1);              // reads as a number
        QCOMPARE(link.ExcelPutCell(1, 3, 2, "0012", true), 1);       // text format keeps it text
        QCOMPARE(link.ExcelPutCell(1, 4, 2, "12.5"), 1);             // not a number with a comma separator
        QCOMPARE(link.ExcelPutCell(1, 5, 2, "7", false, false, true), 1);
        // Rewriting the same cell replaces both value and style: E2 reads back as 8 and not bold.
        QCOMPARE(link.ExcelPutCell(1, 5, 2, "8", false, false, false), 1); // bold off after on
        // Empty text returns success but creates no cell at all, so F2 is absent even though every
        // flag was set.
        QCOMPARE(link.ExcelPutCell(1, 6, 2, "", true, true, true), 1);     // empty: nothing at all
        QVERIFY(script.openedFiles.isEmpty());
        // ExcelShow(true) saves the workbook as .xlsx in the export folder and hands exactly one
        // file over.
        QCOMPARE(link.ExcelShow(true), 1);
        QCOMPARE(script.openedFiles.size(), 1);
        const QString path = script.openedFiles[0];
        QVERIFY(path.startsWith(exportDir_.path()) && path.endsWith(".xlsx"));
        QVERIFY(script.messages.isEmpty());

        // readXlsxBack returns cells keyed by reference such as "A1", each an array of value, type
        // ("n" number, "s" string), bold flag and number format; indexes 0 to 3 below follow that
        // layout.
        const QJsonObject written = readXlsxBack(path);
        const QJsonObject cells = written.value("cells").toObject();
        QVERIFY(!cells.isEmpty());
        // A missing reference gives an empty array, so absence is tested with contains rather than
        // through this lambda.
        auto cell = [&](const char* ref) { return cells.value(ref).toArray(); };
        QCOMPARE(cell("A1")[0].toString(), QString("Фамилия И.О."));
        QCOMPARE(cell("A1")[2].toBool(), true);
        QCOMPARE(cell("A2")[0].toString(), QString("О'Брайен \"100%\""));
        QCOMPARE(cell("A2")[2].toBool(), false);
        QCOMPARE(cell("B2")[1].toString(), QString("n"));
        QCOMPARE(cell("B2")[0].toDouble(), 12.5);
        QCOMPARE(cell("C2")[0].toString(), QString("0012"));
        QCOMPARE(cell("C2")[1].toString(), QString("s"));
        QCOMPARE(cell("C2")[3].toString(), QString("@"));
        QCOMPARE(cell("D2")[1].toString(), QString("s"));
        QCOMPARE(cell("E2")[0].toDouble(), 8.0);
        QCOMPARE(cell("E2")[2].toBool(), false);
        QVERIFY(!cells.contains("F2"));
        // The autofitted column is as wide as its longest text.
        QVERIFY(written.value("widths").toObject().value("A").toDouble() >= QString("О'Брайен \"100%\"").size());

        // Opening a named workbook reads back what was written.
        QCOMPARE(link.ExcelOpen(path), 1);
        // After reopening the saved file it becomes the active workbook, and sheets are numbered
        // from 1.
        Workbook* book = handle.app->activeWorkbook();
        QCOMPARE(book->sheetCount(), 1);
        const Worksheet* ws = book->sheet(1);
        // Worksheet::cell takes row first and column second, the reverse of ExcelPutCell: cell(2,
        // 3) is C2, where "0012" was written.
        QCOMPARE(ws->cell(1, 1)->text, QString("Фамилия И.О."));
        QVERIFY(ws->cell(1, 1)->bold);
        QVERIFY(ws->cell(2, 2)->isNumber);
        QCOMPARE(ws->cell(2, 2)->number, 12.5);
        QVERIFY(ws->cell(2, 3)->textFormat);
        QCOMPARE(ws->cell(2, 3)->text, QString("0012"));
        QVERIFY(!ws->cell(2, 5)->bold);
    }

    void plainKindIgnoresTheFlags()
    {
        UiScript script;
        ExcelHandle handle;
        // The Plain kind gets the same flags as the Formatting test, yet writes value only: "0012"
        // turns into a number, bold stays off and no column widths are written.
        ExcelLink link(ExcelLink::Plain, handle);
        QCOMPARE(link.ExcelOpen(""), 1);
        QCOMPARE(link.ExcelPutCell(1, 1, 1, "0012", true, true, true), 1);
        link.ExcelShow(true);
        // value(0) yields an empty path when nothing was handed over, so a missing save surfaces
        // as a failed read-back rather than an out-of-range access.
        const QJsonObject book = readXlsxBack(script.openedFiles.value(0));
        const QJsonObject cells = book.value("cells").toObject();
        const QJsonArray a1 = cells.value("A1").toArray();
        QCOMPARE(a1[1].toString(), QString("n")); // no text format: it became a number
        QCOMPARE(a1[2].toBool(), false);
        QVERIFY(book.value("widths").toObject().isEmpty());
    }

    void attachesToTheRunningApplication()
    {
        UiScript script;
        ExcelHandle first, second;
        // Two links with separate handles end up on one application object: the second open
        // attaches to the running one instead of starting another, so it holds both workbooks.
        ExcelLink a(ExcelLink::Plain, first), b(ExcelLink::Formatting, second);
        QCOMPARE(a.ExcelOpen(""), 1);
        QCOMPARE(b.ExcelOpen(""), 1);
        QCOMPARE(first.app, second.app);
        QCOMPARE(first.app->workbookCount(), 2);
        // The module-held handles keep their reference between exports.
        ExcelLink reports(ExcelLink::Plain, ReportsExcelHandle());
        QCOMPARE(reports.ExcelOpen(""), 1);
        // The module-level handle attaches to that same application.
        QCOMPARE(ReportsExcelHandle().app, first.app);
    }

    // Each row gives a bad position or text together with the caption expected on the single error
    // message.
    void cellFailures_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        const QString badSheet = "Ошибочный номер листа Microsoft Excel";
        const QString badCell = "Ошибка Microsoft Excel";
        // Sheet 0 and a sheet number past the only sheet get the sheet-number caption; bad rows,
        // columns and text get the general one.
        QTest::newRow("sheet 0") << 0 << 1 << 1 << "x" << badSheet;
        QTest::newRow("sheet beyond") << 2 << 3 << 4 << "x" << badSheet;
        QTest::newRow("row 0") << 1 << 1 << 0 << "x" << badCell;
        // 16385 is one past the 16384 columns an .xlsx worksheet allows.
        QTest::newRow("column beyond the sheet") << 1 << 16385 << 1 << "x" << badCell;
        // 40000 characters exceed the 32767 a single .xlsx cell can hold.
        QTest::newRow("text longer than a cell") << 1 << 1 << 1 << QString(40000, 'x') << badCell;
    }
    void cellFailures()
    {
        QFETCH(int, sheet);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        QCOMPARE(link.ExcelOpen(""), 1);
        // A failed write returns -1 and shows one message naming sheet, column and row in the
        // order passed; for "sheet beyond" that reads sheet 2, column 3, row 4.
        QCOMPARE(link.ExcelPutCell(sheet, column, row, text, true, true, true), -1);
        QCOMPARE(script.messages.size(), 1);
        QCOMPARE(script.messages[0].text,
                 QString("Ошибка при записи: лист %1, столбец %2, строка %3").arg(sheet).arg(column).arg(row));
        QCOMPARE(script.messages[0].caption, caption);
        QCOMPARE(script.messages[0].flags, 16);
        // The next cell is written normally.
        QCOMPARE(link.ExcelPutCell(1, 1, 1, "ok"), 1);
        QCOMPARE(script.messages.size(), 1);
    }

    void withoutSpreadsheetTwoMessagesAndMinusOne()
    {
        UiScript script;
        // /proc/version is a file, so no directory can be created beneath it and the export folder
        // cannot exist.
        qputenv("VARNEK_EXPORT_DIR", "/proc/version/export"); // no folder can be made there
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        // A failed open shows two messages in this order and leaves the handle without an
        // application.
        QCOMPARE(link.ExcelOpen(""), -1);
        QCOMPARE(script.messageTexts(),
                 (QStringList{"Невозможно открыть Microsoft Excel.", "Ошибка открытия файла Microsoft Excel."}));
        QCOMPARE(script.messages[0].caption, QString("Ошибка"));
        QCOMPARE(script.messages[1].flags, 16);
        QVERIFY(!handle.app);
        // Showing with nothing open still succeeds, but writing fails because there is no sheet to
        // write to.
        QCOMPARE(link.ExcelShow(true), 1);
        QCOMPARE(link.ExcelPutCell(1, 1, 1, "x"), -1); // no workbook: the sheet cannot be found
    }

    void openingAFileThatIsNoWorkbook()
    {
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        // A missing file and a file that is not a workbook both return -1 with the same single
        // message each.
        QCOMPARE(link.ExcelOpen(exportDir_.filePath("missing.xlsx")), -1);
        QCOMPARE(link.ExcelOpen("/proc/version"), -1);
        QCOMPARE(script.messageTexts(),
                 (QStringList{"Ошибка открытия файла Microsoft Excel.", "Ошибка открытия файла Microsoft Excel."}));
    }

    // The loop writes the header, every row of the dataset and the footer, shows "Excel (k из N)"
    // while it goes with pending events processed, and puts the caption and the current row back.
    void exportLoop()
    {
        UiScript script;
        FreshDatabase db;
        Query q(&db.connection());
        // Three rows sorted by fio, with a null in sd1 for one and in sd2 for another, to check
        // that empty values leave cells empty.
        q.setSql("select * from (values ('Иванов И.И.', 8, null::int), ('Петров П.П.', null, 9), ('Сидоров С.С.', 4, 4))"
                 " t(fio, sd1, sd2) order by fio");
        q.open();
        // The cursor is moved off the first record so the test can check that runExport puts it
        // back.
        q.setRecNo(2);
        QPushButton button("Excel");
        button.show();
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);

        QStringList captions;
        bool eventsProcessed = false;
        // A zero-delay timer only fires once the event loop runs, so eventsProcessed being true at
        // the first row proves runExport processes pending events before calling row.
        QTimer::singleShot(0, &button, [&] { eventsProcessed = true; });
        QList<bool> processedAtRow;
        SheetExport how;
        how.progress = &button;
        how.header = [&] {
            captions << button.text();
            putText(link, 1, 1, "Январь 2024", true);
            putText(link, 1, 2, "Фамилия И.О.", true);
            // Writes the day numbers from column B in row 2: B2 holds 1 and AF2, column 32, holds
            // 31, both bold.
            putDayNumbers(link, 2, 2);
        };
        how.row = [&](int i) {
            captions << button.text();
            processedAtRow << eventsProcessed;
            // Row indexes start at 0 and the header takes rows 1 and 2, so record 0 lands on row 3
            // and the third record on row 5, leaving row 6 for the footer.
            const int r = i + 3;
            putText(link, 1, r, q.fieldByName("fio").asString());
            putValue(link, 2, r, q.fieldByName("sd1").asString());
            putValue(link, 3, r, q.fieldByName("sd2").asString());
        };
        how.footer = [&] {
            captions << button.text();
            putText(link, 1, 6, "ИТОГО:", true);
        };
        QVERIFY(runExport(link, q, how));
        // The caption shows records done before each call: header and row 0 see "0 из 3", row 2
        // sees "2 из 3", the footer sees "3 из 3".
        QCOMPARE(captions, (QStringList{"Excel (0 из 3)", "Excel (0 из 3)", "Excel (1 из 3)", "Excel (2 из 3)",
                                        "Excel (3 из 3)"}));
        QCOMPARE(processedAtRow, (QList<bool>{true, true, true}));
        QCOMPARE(button.text(), QString("Excel"));
        QCOMPARE(q.recNo(), 2);
        QVERIFY(script.messages.isEmpty());
        QCOMPARE(script.openedFiles.size(), 1);

        const QJsonObject book = readXlsxBack(script.openedFiles[0]);
        const QJsonObject cells = book.value("cells").toObject();
        auto cell = [&](const char* ref) { return cells.value(ref).toArray(); };
        QCOMPARE(cell("A1")[0].toString(), QString("Январь 2024"));
        QVERIFY(cell("A1")[2].toBool());
        QCOMPARE(cell("B2")[0].toDouble(), 1.0);
        QCOMPARE(cell("AF2")[0].toDouble(), 31.0);
        QVERIFY(cell("AF2")[2].toBool());
        QCOMPARE(cell("A3")[0].toString(), QString("Иванов И.И."));
        // putText stores text with the "@" format, while putValue writes numbers and skips empty
        // values: Иванов's null sd2 leaves C3 absent.
        QCOMPARE(cell("A3")[3].toString(), QString("@"));
        QVERIFY(!cell("A3")[2].toBool());
        QCOMPARE(cell("B3")[1].toString(), QString("n"));
        QCOMPARE(cell("B3")[0].toDouble(), 8.0);
        QVERIFY(!cells.contains("C3")); // an empty value leaves its cell empty
        QCOMPARE(cell("C4")[0].toDouble(), 9.0);
        QCOMPARE(cell("A5")[0].toString(), QString("Сидоров С.С."));
        QCOMPARE(cell("A6")[0].toString(), QString("ИТОГО:"));
    }

    // A caption of the caller's own while it runs; an empty set; no workbook: however it ends, the
    // button reads "Excel" again.
    void exportVariants()
    {
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        QPushButton button("Excel");
        SheetExport how;
        how.progress = &button;
        // Each record advances two spreadsheet lines, so after two records excelRow is 7 and the
        // custom caption reads 7 - 3 = 4.
        int excelRow = 3;
        QStringList seen;
        how.row = [&](int i) {
            putValue(link, 1, excelRow, QString::number(i));
            excelRow += 2; // a group's rows take more lines than records
        };
        how.footer = [&] { seen << button.text(); };
        how.progressText = [&](int, int) { return QString("Excel (%1 из ...)").arg(excelRow - 3); };
        // This overload takes a record count instead of a query, calling row for indexes 0 and 1.
        QVERIFY(runExport(link, 2, how));
        QCOMPARE(seen, QStringList{"Excel (4 из ...)"});
        QCOMPARE(button.text(), QString("Excel"));

        // With progressText cleared the default caption returns; an empty set still runs the
        // footer with "0 из 0" and still saves a workbook.
        how.progressText = {};
        seen.clear();
        QVERIFY(runExport(link, 0, how));
        QCOMPARE(seen, QStringList{"Excel (0 из 0)"});
        QCOMPARE(button.text(), QString("Excel"));
        QCOMPARE(script.openedFiles.size(), 2);

        // A row that fails ends the export; the caption is put back all the same.
        how.row = [&](int i) {
            // The exception leaves runExport unhandled by it, yet the button caption is restored
            // before it propagates.
            if (i == 1) throw std::runtime_error("отказ");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runExport(link, 3, how));
        QCOMPARE(button.text(), QString("Excel"));

        qputenv("VARNEK_EXPORT_DIR", "/proc/version/export"); // no workbook can be opened
        // Shutting the shared application down forces the new handle to start one, which fails
        // under the unusable folder; runExport then returns false before calling header or row.
        SheetApplication::shutdown();
        ExcelHandle none;
        ExcelLink failing(ExcelLink::Formatting, none);
        int rows = 0;
        how.row = [&](int) { ++rows; };
        how.header = [&] { ++rows; };
        QVERIFY(!runExport(failing, 3, how));
        QCOMPARE(rows, 0);
        QCOMPARE(button.text(), QString("Excel"));
        QCOMPARE(script.messages.size(), 2);
    }

    // A workbook is saved under what it holds; " (2)", " (3)" only when the name is taken; a
    // name a file cannot bear is mended; without a title it is "Выгрузка".
    void workbookNames()
    {
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        // Runs an empty export under the given title and returns the saved file name, or a marker
        // when not exactly one file was handed over.
        auto exportTitled = [&](const QString& title) {
            SheetExport how;
            how.title = title;
            how.header = [&] { putText(link, 1, 1, title); };
            script.openedFiles.clear();
            if (!runExport(link, 0, how) || script.openedFiles.size() != 1) return QString("(не сохранено)");
            return QFileInfo(script.openedFiles[0]).fileName();
        };
        QCOMPARE(exportTitled("Табель сделка Октябрь 2026"), QString("Табель сделка Октябрь 2026.xlsx"));
        // Repeating a title numbers the new file instead of overwriting: " (2)", then " (3)".
        QCOMPARE(exportTitled("Табель сделка Октябрь 2026"), QString("Табель сделка Октябрь 2026 (2).xlsx"));
        QCOMPARE(exportTitled("Табель сделка Октябрь 2026"), QString("Табель сделка Октябрь 2026 (3).xlsx"));
        QCOMPARE(exportTitled("Выпуск продукции 01.10.2026-31.10.2026"),
                 QString("Выпуск продукции 01.10.2026-31.10.2026.xlsx"));
        // A file already in the folder counts as taken, so this export is saved as " (2)".
        QFile taken(exportDir_.filePath("Общий табель ЗП Октябрь 2026.xlsx"));
        QVERIFY(taken.open(QIODevice::WriteOnly)); // a file the user keeps there is not overwritten
        taken.close();
        QCOMPARE(exportTitled("Общий табель ЗП Октябрь 2026"), QString("Общий табель ЗП Октябрь 2026 (2).xlsx"));
        // Each of / : " ? becomes an underscore: "a/b: \"c\"?" gives "a_b_ _c__", keeping the
        // space.
        QCOMPARE(exportTitled("a/b: \"c\"?"), QString("a_b_ _c__.xlsx"));
        // An empty title falls back to "Выгрузка".
        QCOMPARE(exportTitled(""), QString("Выгрузка.xlsx"));
        // The numbered file holds its own export's content, confirming nothing was overwritten.
        QCOMPARE(readXlsxBack(exportDir_.filePath("Табель сделка Октябрь 2026 (2).xlsx"))
                     .value("cells").toObject().value("A1").toArray()[0].toString(),
                 QString("Табель сделка Октябрь 2026"));
        QVERIFY(script.messages.isEmpty());
    }

    // Money cells read back as numbers with a two-decimal format; the plain kind writes values only.
    void moneyCellsShowTwoDecimals()
    {
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        QCOMPARE(link.ExcelOpen(""), 1);
        // Money cells are numbers with a "0.00" format; "2979,2" reads as 2979.2, and the flags
        // set bold on B1.
        QCOMPARE(link.ExcelPutMoney(1, 1, 1, "2409"), 1);
        QCOMPARE(link.ExcelPutMoney(1, 2, 1, "2979,2", true, true), 1);
        QCOMPARE(link.ExcelPutMoney(1, 3, 1, ""), 1); // nothing, as with any cell
        link.ExcelShow(true);
        // The plain link reuses the same handle; the earlier show left the application with no
        // workbooks, so this open makes a new one, and its money cell keeps the "General" format.
        ExcelLink plain(ExcelLink::Plain, handle);
        QCOMPARE(plain.ExcelOpen(""), 1);
        QCOMPARE(plain.ExcelPutMoney(1, 1, 1, "2409"), 1);
        plain.ExcelShow(true);
        QCOMPARE(script.openedFiles.size(), 2);

        const QJsonObject cells = readXlsxBack(script.openedFiles[0]).value("cells").toObject();
        QCOMPARE(cells.value("A1").toArray(), (QJsonArray{2409, "n", false, "0.00"}));
        QCOMPARE(cells.value("B1").toArray(), (QJsonArray{2979.2, "n", true, "0.00"}));
        QVERIFY(!cells.contains("C1"));
        const QJsonObject plainCells = readXlsxBack(script.openedFiles[1]).value("cells").toObject();
        QCOMPARE(plainCells.value("A1").toArray(), (QJsonArray{2409, "n", false, "General"}));
    }

    // Showing hands the workbooks over: none stays in memory. A workbook that cannot be saved is
    // reported and does not keep the others, then or later, from being saved; a deleted export
    // folder is made again.
    void savingWorkbooks()
    {
        UiScript script;
        ExcelHandle handle;
        ExcelLink link(ExcelLink::Formatting, handle);
        auto fill = [&](const QString& title) {
            QCOMPARE(link.ExcelOpen(""), 1);
            // The title set here becomes the saved file name.
            link.ExcelTitle(title);
            QCOMPARE(link.ExcelPutCell(1, 1, 1, title), 1);
        };
        fill("Первая");
        // 300 copies of a two-byte letter make a name of 600 bytes, beyond the usual 255-byte
        // limit on a file name.
        fill(QString(300, QChar(0x0416))); // a name longer than a file name can be
        fill("Третья");
        QCOMPARE(handle.app->workbookCount(), 3);
        // Show returns 1 even though one save failed; the other two are saved and handed over in
        // order, one message is shown, and every workbook is closed.
        QCOMPARE(link.ExcelShow(true), 1);
        QCOMPARE(QFileInfo(script.openedFiles.value(0)).fileName(), QString("Первая.xlsx"));
        QCOMPARE(QFileInfo(script.openedFiles.value(1)).fileName(), QString("Третья.xlsx"));
        QCOMPARE(script.openedFiles.size(), 2);
        QCOMPARE(script.messages.size(), 1); // the long one, said once
        QCOMPARE(script.messages[0].flags, 16);
        QCOMPARE(handle.app->workbookCount(), 0);
        QVERIFY(!handle.app->activeWorkbook());

        fill("Четвёртая");
        // The export folder is removed between filling and showing; the save creates it again and
        // writes there.
        QVERIFY(QDir(exportDir_.path()).removeRecursively());
        QCOMPARE(link.ExcelShow(true), 1);
        QCOMPARE(script.openedFiles.size(), 3);
        QCOMPARE(script.openedFiles[2], exportDir_.filePath("Четвёртая.xlsx"));
        QVERIFY(QFile::exists(script.openedFiles[2]));
        QCOMPARE(script.messages.size(), 1);
        QCOMPARE(handle.app->workbookCount(), 0);
    }
};

VARNEK_TEST_MAIN(TestExcel)
#include "test_excel.moc"
