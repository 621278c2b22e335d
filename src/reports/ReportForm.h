// What the printed report forms share: a report definition bound to a query of its own, the run of
// a report (open the query, build the pages, close the query again), and the look and the common
// expressions of the summary reports.
#pragma once

#include "platform/report/Report.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <memory>

class Connection;
class Dataset;
class Query;

class ReportForm {
public:
    // The query reads through the given connection, or the data module's when none is given.
    ReportForm(const QString& queryName, const QString& sql, Connection* connection = nullptr);
    virtual ~ReportForm();
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    Query& query() const { return *query_; }
    report::Report& quickRep() { return QuickRep; }

    // Opens the query with its parameters and filter as they stand, builds the pages under the
    // title, and closes the query again, also when reading or building fails. The built pages stay
    // for the preview, the printer and PDF files.
    const report::Document& Build(const QString& title);
    // The pages built last, in the print preview.
    void Preview();
    // The pages built last, into a PDF file.
    void WritePdf(const QString& path);

protected:
    std::unique_ptr<Query> query_;
    report::Report QuickRep;
};

namespace reportform {

// Colours of the summary reports.
inline const QColor kTitleShade{0xF4, 0xF4, 0xF4};   // report header
inline const QColor kGroupShade{0xE0, 0xE0, 0xE0};   // group headers
inline const QColor kTotalShade{0xEF, 0xEF, 0xEF};   // subtotal and total values
inline const QColor kFooterShade{0xDC, 0xDC, 0xDC};  // the report footer's box

// "Готовая продукция" for product kind 0, "Заготовки" otherwise.
inline const QString kProductKindText = QStringLiteral("IF(naimen=0,'Готовая продукция','Заготовки')");
// " (грунт)" for colour 1, " (RAL: N)" for any other colour above 0, a blank otherwise.
inline const QString kColourSuffix = QStringLiteral("if(color>0,if(color=1,' (грунт)',' (RAL: '+STR(color)+')'),' ')");

// Product-kind choices of the reports and the export: 0 all rows, 1 finished goods (naimen = 0),
// 2 blanks (naimen = 1). Anything else reads as all rows.
void setProductKindFilter(Dataset& query, int productKind);
// Every parameter dataN of the query: odd N the first day of the period (included), even N the
// day after it (excluded).
void setPeriodParams(Query& query, const QDate& from, const QDate& to);

// The report header of the summary reports: shaded, the bold title across the given columns, a
// thin spacer band after it. Returns the header band for labels under the title.
report::Band& titleHeader(report::Report& r, const QString& columns, qreal heightMm, qreal titleHeightMm,
                          qreal titlePoints = 10);
// The page number at the right of every page's footer, under the given columns.
void pageNumberFooter(report::Report& r, const QString& columns);
// A subtotal or total: centred, bold, with the mask when one is given, optionally on light grey.
report::Item& total(report::Band& band, const QString& columns, const QString& expression,
                    const QString& mask = QString(), bool shaded = true);

} // namespace reportform
