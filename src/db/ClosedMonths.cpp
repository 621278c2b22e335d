// Closed months: what the windows show, the check before the month work, closing and reopening.
#include "ClosedMonths.h"

#include "Unit6.h"
#include "platform/data/SqlText.h"

namespace closedmonths {

using sqltext::integer;

QString noticeSql(int month, int year)
{
    return QStringLiteral("select accounts_dep.month_name(month) || ' ' || year from accounts_dep.month_state "
                          "where year=%1 and month=%2 and closed")
        .arg(integer(year), integer(month));
}

namespace {
QString noticeOf(const QString& name)
{
    return QStringLiteral("Месяц %1 закрыт: записи этого месяца не добавляются, не изменяются, не принимаются и не удаляются.").arg(name);
}
} // namespace

QString noticeFrom(const ResultSet& result)
{
    if (result.rows.isEmpty()) return QString();
    return noticeOf(result.rows[0].value(0).toString());
}

QString notice(Query* control, int month, int year)
{
    const std::optional<QVariant> name = TDataModule6::FirstValue(control, noticeSql(month, year));
    if (!name) return QString();
    return noticeOf(name->toString());
}

QString checkOpenSql(int month, int year)
{
    return QStringLiteral("select accounts_dep.check_month_open(%1, %2)").arg(integer(year), integer(month));
}

void checkOpen(Query* control, int month, int year) { TDataModule6::FirstValue(control, checkOpenSql(month, year)); }

void deferCheckOpen(Connection* db, int month, int year) { db->defer(checkOpenSql(month, year)); }

void setClosed(Connection* db, int month, int year, bool closed)
{
    // The function writes: in a unit, so that a commit whose answer was lost is found by its receipt.
    Transaction unit(db);
    db->exec(QStringLiteral("select accounts_dep.set_month_closed($1::integer, $2::integer, $3::boolean)"), {year, month, closed});
    unit.commit();
}

} // namespace closedmonths
