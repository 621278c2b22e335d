// The summary reports over a period, without any window.
#include "SummaryReports.h"

#include "Unit16.h"
#include "Unit17.h"
#include "Unit20.h"
#include "Unit21.h"
#include "db/Unit6.h"
#include "export/ExcelLink.h"
#include "export/SheetExport.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Widgets.h"

#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <optional>

namespace summary {

// Start-up sets these globals, so each is null until then. DetailedByProducts and any value
// outside the four enumerators leave the switch and get Form21.
ReportForm* reportForm(ReportKind kind)
{
    switch (kind) {
    case ReportKind::ByWorkers: return Form16;
    case ReportKind::ByProducts: return Form17;
    case ReportKind::DetailedByWorkers: return Form20;
    case ReportKind::DetailedByProducts: break;
    }
    return Form21;
}

// As in reportForm, DetailedByProducts and any unlisted value end after the switch with TForm21. A
// null connection is passed on to the form's constructor.
std::unique_ptr<ReportForm> makeReportForm(ReportKind kind, Connection* connection)
{
    switch (kind) {
    case ReportKind::ByWorkers: return std::make_unique<TForm16>(connection);
    case ReportKind::ByProducts: return std::make_unique<TForm17>(connection);
    case ReportKind::DetailedByWorkers: return std::make_unique<TForm20>(connection);
    case ReportKind::DetailedByProducts: break;
    }
    return std::make_unique<TForm21>(connection);
}

namespace {

// Builds the report on the form start-up created, or on one made for this call (which goes when
// the call returns, so that nothing outlives the connection it reads through), then hands it on.
void withBuiltReport(ReportKind kind, const Request& request, const std::function<void(ReportForm&)>& use)
{
    // A form made here is held by own, which outlives the call of use and is destroyed when the
    // function returns.
    std::unique_ptr<ReportForm> own;
    ReportForm* form = reportForm(kind);
    if (!form) {
        own = makeReportForm(kind);
        form = own.get();
    }
    // Every dataN parameter gets the period, however many the form's statement has; TForm16's
    // twelve all get the same pair of dates.
    reportform::setPeriodParams(form->query(), request.from, request.to);
    reportform::setProductKindFilter(form->query(), request.productKind);
    // Build opens and closes the query itself; when reading or building throws, use is never
    // called.
    form->Build(reportTitle(kind, request.from, request.to));
    if (use) use(*form);
}

} // namespace

// A kind outside the enumeration leaves the prefix empty. The end date is printed as given, so a
// May report passed from 01.05.2024 and to 01.06.2024 reads "с 01.05.2024 по 01.06.2024".
QString reportTitle(ReportKind kind, const QDate& from, const QDate& to)
{
    QString prefix;
    switch (kind) {
    case ReportKind::ByWorkers: prefix = QStringLiteral("   Отчет по рабочим за период с "); break;
    case ReportKind::ByProducts: prefix = QStringLiteral("   Отчет по продукции за период с "); break;
    case ReportKind::DetailedByWorkers: prefix = QStringLiteral("   Детальный отчет по рабочим за период с "); break;
    case ReportKind::DetailedByProducts: prefix = QStringLiteral("   Детальный отчет по продукции за период с "); break;
    }
    return prefix + dateToStr(from) + QStringLiteral(" по ") + dateToStr(to);
}

report::Document BuildReport(ReportKind kind, const Request& request)
{
    report::Document doc;
    // The document is copied out of the form so that it stays valid after a form made only for
    // this call is destroyed.
    withBuiltReport(kind, request, [&](ReportForm& form) { doc = form.quickRep().document(); });
    return doc;
}

void PreviewReport(ReportKind kind, const Request& request)
{
    // The busy cursor is shown while the query is read and the pages are built. The callback
    // resets it before the preview waits on the user; if building throws, the optional is
    // destroyed and the cursor is still restored.
    std::optional<ui::BusyCursor> busy(std::in_place);
    withBuiltReport(kind, request, [&](ReportForm& form) {
        busy.reset();
        form.Preview();
    });
}

void WriteReportPdf(ReportKind kind, const Request& request, const QString& path)
{
    withBuiltReport(kind, request, [&](ReportForm& form) { form.WritePdf(path); });
}

// Per product, colour, operation name and operation kind, the statement sums the net quantity
// kol_vo minus brak over the half-open period and multiplies it by the item's mass. The naimen
// that the product-kind filter and the third exported column read is oper.naimen.
const QString kXlsRepSql = QStringLiteral(
    "select sum(smena.kol_vo-smena.brak)::numeric as kolvo, vid_oper.vid,\n"
    "izdel.nom, oper.naimen, color,izdel.massa*sum(smena.kol_vo-smena.brak) as mass \n"
    "from accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper, accounts_dep.oper where izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1 \n"
    "group by izdel.nom,color, oper.naimen, vid_oper.vid, izdel.massa order by izdel.nom");

std::unique_ptr<Query> makeXlsRep(Connection* connection)
{
    auto q = std::make_unique<Query>(connection ? connection : DataModule6->ADO_DB);
    q->setObjectName(QStringLiteral("XLS_Rep"));
    q->setSql(kXlsRepSql);
    return q;
}

// With "Покраска   " and colour 5 the result is "Покраска (цвет: 5)". A null colour, 0 or a
// negative colour gives the trimmed kind alone.
QString operationWithColour(const QString& vid, const QVariant& color)
{
    // The kind's column is of fixed width: its padding would stand between the kind and the colour.
    QString text = vid;
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (color.isNull()) return text;
    const int c = color.toInt();
    if (c == 1) return text + QStringLiteral(" (грунт)");
    if (c > 0) return text + QStringLiteral(" (цвет: ") + QString::number(c) + QLatin1Char(')');
    return text;
}

QString productsTitle(const QDate& from, const QDate& to)
{
    // With from 01.10 and to 01.11 the last day is 31.10. When to is on or before from, the title
    // ends on from itself.
    const QDate last = std::max(from, to.addDays(-1)); // the period's last day; an empty one: its first
    return QStringLiteral("Выпуск продукции ") + sqlDateText(from) + QLatin1Char('-') + sqlDateText(last);
}

bool ExportProducts(Query& XLS_Rep, ExcelLink& link, const Request& request, QWidget* progress)
{
    // The query is closed first so that the new dates and the filter take effect when it opens
    // again.
    XLS_Rep.close();
    XLS_Rep.paramByName(QStringLiteral("data1")).setValue(request.from);
    XLS_Rep.paramByName(QStringLiteral("data2")).setValue(request.to);
    reportform::setProductKindFilter(XLS_Rep, request.productKind);
    XLS_Rep.open();
    const auto closeAfter = qScopeGuard([&] { XLS_Rep.close(); });

    sheetexport::SheetExport how;
    how.title = productsTitle(request.from, request.to);
    how.progress = progress;
    how.header = [&] {
        const QStringList titles{QStringLiteral("Наименование"), QStringLiteral("Операция"), QStringLiteral("Вид продукции"),
                                 QStringLiteral("Коробки"), QStringLiteral("Кол-во")};
        // The headings go into row 1, columns 1 to 5; the third argument is the row and the second
        // the column, as the row lambda uses them.
        for (int c = 0; c < titles.size(); ++c) link.ExcelPutCell(1, c + 1, 1, titles[c]);
    };
    how.row = [&](int index) {
        // Row index 0 is written to spreadsheet row 2, just under the headings.
        const int row = index + 2;
        const Field mass = XLS_Rep.fieldByName(QStringLiteral("mass"));
        const Field kolvo = XLS_Rep.fieldByName(QStringLiteral("kolvo"));
        link.ExcelPutCell(1, 1, row, XLS_Rep.fieldByName(QStringLiteral("nom")).asString());
        link.ExcelPutCell(1, 2, row, operationWithColour(XLS_Rep.fieldByName(QStringLiteral("vid")).asString(),
                                                         XLS_Rep.fieldByName(QStringLiteral("color")).value()));
        link.ExcelPutCell(1, 3, row, XLS_Rep.fieldByName(QStringLiteral("naimen")).asInteger() == 0
                                         ? QStringLiteral("Готовая продукция")
                                         : QStringLiteral("Заготовки"));
        // The "Коробки" column gets the mass and "Кол-во" the net quantity rounded half to even,
        // so 2.5 gives 2 and 3.5 gives 4; a null field leaves its cell empty.
        link.ExcelPutCell(1, 4, row, mass.isNull() ? QString() : floatToStr(mass.asFloat()));
        link.ExcelPutCell(1, 5, row, kolvo.isNull() ? QString() : QString::number(qint64(roundHalfEven(kolvo.asFloat(), 0))));
    };
    // runExport drives the header and row callbacks over the open query; the guard above closes
    // the query once it returns or throws.
    return sheetexport::runExport(link, XLS_Rep, how);
}

} // namespace summary
