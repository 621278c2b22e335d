// The hours grid: the recount of one day of a worker's shift row after a shift record changes.
#include "HoursGrid.h"

#include "db/Unit6.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlText.h"

#include <limits>

using sqltext::integer;

namespace {

void execute(Command* command, const QString& sql)
{
    command->setSql(sql);
    command->execute();
}

// The key of one shift row and the day being recounted, as statements write them.
struct DayKey {
    QString W, S, m, y, d, date, monthStart, nextMonthStart;

    DayKey(int worker, const QDate& day, int shift)
        : W(integer(worker)), S(integer(shift)), m(integer(day.month())), y(integer(day.year())),
          d(integer(day.day())), date(sqltext::date(day)),
          monthStart(sqltext::date(QDate(day.year(), day.month(), 1))),
          nextMonthStart(sqltext::date(QDate(day.year(), day.month(), 1).addMonths(1)))
    {
    }

    QString rowCondition() const
    {
        return QStringLiteral("w_id=%1 and smena=%2 and month=%3 and year=%4").arg(W, S, m, y);
    }
};

// Two workstations recounting the same row at once must not both find it missing and insert it
// twice: the count and the write run in one unit that holds a lock on the row's key until the
// transaction ends. Inside a caller's unit (a delete of many records) it is a savepoint of it, and
// the lock is held until the caller commits or rolls back.
template <class F>
void inKeyTransaction(Query* control, const DayKey& key, F work)
{
    Connection* db = control->connection();
    Transaction unit(db);
    db->exec(QStringLiteral("select pg_advisory_xact_lock(hashtextextended('accounts_dep.h_tabel %1 %2 %3 %4', 0))")
                 .arg(key.W, key.S, key.m, key.y));
    work();
    unit.commit();
}

void recount(Query* control, Command* hTabelIns, const DayKey& k, RecountMode mode)
{
    int cnt = 0;
    if (mode == RecountMode::Save) {
        cnt = TDataModule6::FirstValue(control, QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel where %1")
                                                    .arg(k.rowCondition()))
                  ->toInt();
    }
    const QString daySum = QStringLiteral("select sum(time) as tim from accounts_dep.smena where w_id=%1 and smena=%2 "
                                          "and data=to_date('%3', 'DD.MM.YYYY') group by w_id, smena, data")
                               .arg(k.W, k.S, k.date);
    const std::optional<QVariant> daySumValue = TDataModule6::FirstValue(control, daySum);
    const bool recordsLeft = daySumValue.has_value();
    // The day's hours as summed; a sum the cell cannot hold is refused, never cut.
    const long long tim = daySumValue.value_or(QVariant()).toLongLong();
    if (tim > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("Сумма часов за день (%1) не помещается в табель часов.").arg(tim));

    const QString update = QStringLiteral("update accounts_dep.h_tabel set d%1=%2 where %3").arg(k.d, integer(tim), k.rowCondition());
    if (mode == RecountMode::Save) {
        if (cnt != 0) {
            execute(hTabelIns, update);
        } else {
            execute(hTabelIns, QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) values(%2, %3, %4, %5, %6)")
                                   .arg(k.d, k.S, k.W, k.m, k.y, integer(tim)));
        }
        return;
    }
    if (tim != 0 || recordsLeft) {
        execute(hTabelIns, update);
        return;
    }
    // No shift record of the worker, shift and day is left: the cell is empty, as the month rebuild
    // leaves it, and the row goes when its month holds no hours and no shift record any more.
    execute(hTabelIns, QStringLiteral("update accounts_dep.h_tabel set d%1=null where %2").arg(k.d, k.rowCondition()));
    QStringList noHours;
    for (int day = 1; day <= 31; ++day) noHours << QStringLiteral("coalesce(d%1,0)=0").arg(day);
    const QString monthHasRecords = QStringLiteral("select 1 from accounts_dep.smena where w_id=%1 and smena=%2 "
                                                   "and data>=to_date('%3', 'DD.MM.YYYY') and data<to_date('%4', 'DD.MM.YYYY') limit 1")
                                        .arg(k.W, k.S, k.monthStart, k.nextMonthStart);
    if (TDataModule6::FirstValue(control, monthHasRecords)) return;
    execute(hTabelIns, QStringLiteral("delete from accounts_dep.h_tabel where %1 and %2").arg(k.rowCondition(), noHours.join(QStringLiteral(" and "))));
}

} // namespace

void RecountDayHours(Query* control, Command* hTabelIns, int W, const QDate& D, int S, RecountMode mode)
{
    const DayKey key(W, D, S);
    inKeyTransaction(control, key, [&] { recount(control, hTabelIns, key, mode); });
}

void RecountDayHours(int W, const QDate& D, int S, RecountMode mode)
{
    RecountDayHours(DataModule6->Control, DataModule6->H_Tabel_ins.get(), W, D, S, mode);
}

void RecountChangedRecord(int oldW, const QDate& oldD, int oldS, int newW, const QDate& newD, int newS)
{
    if (oldW != newW || oldD != newD || oldS != newS) RecountDayHours(oldW, oldD, oldS, RecountMode::Delete);
    RecountDayHours(newW, newD, newS, RecountMode::Save);
}
