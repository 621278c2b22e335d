// The summary reports over a period, without any window: the four printed reports (built, shown in
// the print preview or written to PDF) and the output by products into a spreadsheet. The summary
// reports window's buttons and the command line call the same functions.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

class Connection;
class ExcelLink;
class Query;
class QWidget;
class ReportForm;
namespace report {
struct Document;
}

namespace summary {

enum class ReportKind {
    ByWorkers,          // TForm16 "Отчет по рабочим"
    ByProducts,         // TForm17 "Отчет по продукции"
    DetailedByWorkers,  // TForm20 "Детальный отчет по рабочим"
    DetailedByProducts, // TForm21 "Детальный отчет по продукции"
};

// Product kinds as the window's radio group numbers them.
enum ProductKind { AllProducts = 0, FinishedGoods = 1, Blanks = 2 };

// A half-open period: shift records dated on or after `from` and before `to`.
struct Request {
    QDate from;
    QDate to;
    int productKind = AllProducts;
};

// The report form of a kind that start-up created (Form16, Form17, Form20, Form21); null when
// there is none (the command line creates no windows).
ReportForm* reportForm(ReportKind kind);
// A report form of the kind of its own, on the data module's connection or the one given.
std::unique_ptr<ReportForm> makeReportForm(ReportKind kind, Connection* connection = nullptr);
// "   Отчет по рабочим за период с 01.05.2024 по 01.06.2024" and the like.
QString reportTitle(ReportKind kind, const QDate& from, const QDate& to);

// Sets the report's period and product-kind filter, reads its query, builds the pages under the
// title and closes the query again; database errors stop it before anything is built. Each uses
// the form start-up created, or one of its own for the call when there is none.
report::Document BuildReport(ReportKind kind, const Request& request);
// The built report in the print preview (printing and saving as PDF are offered there).
void PreviewReport(ReportKind kind, const Request& request);
// The built report into a PDF file (ReportError when it cannot be written).
void WriteReportPdf(ReportKind kind, const Request& request, const QString& path);

// The statement of the export of the output by products, parameters data1 and data2.
extern const QString kXlsRepSql;
// A query over that statement (the window holds one as XLS_Rep).
std::unique_ptr<Query> makeXlsRep(Connection* connection = nullptr);
// The operation of an exported line: the kind without its padding, then " (грунт)" for colour 1
// or " (цвет: N)" for any other colour above 0.
QString operationWithColour(const QString& vid, const QVariant& color);
// "Выпуск продукции 01.10.2026-31.10.2026": what the export of a period holds, its last day the
// day before the excluded end.
QString productsTitle(const QDate& from, const QDate& to);
// Writes the output by products of the period into a new workbook named by productsTitle through
// the link: the header, one row per line of the query after the product-kind filter, "Excel (k из
// N)" in the progress widget's text after each row (when one is given) until the export ends, the
// workbook shown at the end. The query is closed afterwards. False when the workbook could not be
// opened (the link has told the user).
bool ExportProducts(Query& XLS_Rep, ExcelLink& link, const Request& request, QWidget* progress = nullptr);

} // namespace summary
