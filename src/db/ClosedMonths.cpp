// Closed months: what the windows show, the check before the month work, closing and reopening.
#include "ClosedMonths.h"

#include "Unit6.h"

namespace closedmonths {

QString notice(Query* control, int month, int year)
{
    const std::optional<QVariant> name = TDataModule6::FirstValue(
        control, QStringLiteral("select accounts_dep.month_name(month) || ' ' || year from accounts_dep.month_state "
                                "where year=:year and month=:month and closed"),
        {{"year", year}, {"month", month}});
    if (!name) return QString();
    return QStringLiteral("Месяц %1 закрыт: записи этого месяца не добавляются, не изменяются, не принимаются и не удаляются.")
        .arg(name->toString());
}

void checkOpen(Query* control, int month, int year)
{
    TDataModule6::FirstValue(control, QStringLiteral("select accounts_dep.check_month_open(:year::integer, :month::integer)"),
                             {{"year", year}, {"month", month}});
}

void setClosed(Connection* db, int month, int year, bool closed)
{
    // The function writes: in a unit, so that a commit whose answer was lost is found by its receipt.
    Transaction unit(db);
    db->exec(QStringLiteral("select accounts_dep.set_month_closed($1::integer, $2::integer, $3::boolean)"), {year, month, closed});
    unit.commit();
}

} // namespace closedmonths
