// What the printed report forms share.
#include "ReportForm.h"

#include "db/Unit6.h"
#include "platform/data/Dataset.h"

#include <QRegularExpression>
#include <QScopeGuard>

// The form owns its query, which reads through the given connection or, when that is null, through
// DataModule6->ADO_DB; the report takes its rows from that query.
ReportForm::ReportForm(const QString& queryName, const QString& sql, Connection* connection)
    : query_(std::make_unique<Query>(connection ? connection : DataModule6->ADO_DB))
{
    query_->setObjectName(queryName);
    query_->setSql(sql);
    // The report is bound to the query under the same name the query object carries, so report
    // expressions such as "t_Report.fio" in the forms refer to this query.
    QuickRep.setDataset(query_.get(), queryName);
}

ReportForm::~ReportForm() = default;

const report::Document& ReportForm::Build(const QString& title)
{
    // A query left open (by an opener that failed half-way) is read afresh.
    query_->close();
    query_->open();
    // The guard exists only once open has returned; from then on the query is closed whether build
    // returns or throws, so no form keeps its query open between runs.
    const auto closeAfter = qScopeGuard([this] { query_->close(); });
    QuickRep.setTitle(title);
    // The document returned belongs to QuickRep; Preview and WritePdf show these same pages until
    // the next Build.
    return QuickRep.build();
}

void ReportForm::Preview() { QuickRep.preview(); }

void ReportForm::WritePdf(const QString& path) { QuickRep.renderToPdf(path); }

namespace reportform {

// Kind 1 keeps the rows with naimen=0 and kind 2 those with naimen=1; any other value, such as 0
// or 5, turns filtering off so every row passes.
void setProductKindFilter(Dataset& query, int productKind)
{
    if (productKind == 1 || productKind == 2) {
        query.setFilter(productKind == 1 ? QStringLiteral("naimen=0") : QStringLiteral("naimen=1"));
        query.setFiltered(true);
    } else {
        query.setFiltered(false);
    }
}

void setPeriodParams(Query& query, const QDate& from, const QDate& to)
{
    // Names data1, DATA2 and so on match in any letter case; names such as "mnth" or "datax" do
    // not, and are left as they are.
    static const QRegularExpression dataN(QStringLiteral("^data(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    for (const Param& p : query.params().items()) {
        const QRegularExpressionMatch m = dataN.match(p.name);
        if (!m.hasMatch()) continue;
        // With from 01.10 and to 01.11, data1 and data3 get 01.10 while data2 and data4 get 01.11,
        // so each odd/even pair frames the same half-open period.
        query.paramByName(p.name).setValue(m.captured(1).toInt() % 2 == 1 ? from : to);
    }
}

report::Band& titleHeader(report::Report& r, const QString& columns, qreal heightMm, qreal titleHeightMm,
                          qreal titlePoints)
{
    report::Band& header = r.reportHeader(heightMm).shade(kTitleShade);
    header.title(columns).size(titlePoints).bold().at(0, titleHeightMm).name(QStringLiteral("title"));
    // The 1.5 mm child band is the thin spacer under the title.
    header.addChild(1.5);
    return header;
}

void pageNumberFooter(report::Report& r, const QString& columns)
{
    r.pageFooter(6).pageNumber(columns, QStringLiteral("Стр. %1 из %2")).align(Qt::AlignRight).name(QStringLiteral("page"));
}

report::Item& total(report::Band& band, const QString& columns, const QString& expression, const QString& mask,
                    bool shaded)
{
    report::Item& item = band.expression(columns, expression).bold().align(Qt::AlignHCenter);
    if (!mask.isEmpty()) item.mask(mask);
    if (shaded) item.shade(kTotalShade);
    return item;
}

} // namespace reportform
