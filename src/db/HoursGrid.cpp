// The hours grid: the recount of one day of a row after its records change, and the month lock.
#include "HoursGrid.h"

#include "db/Unit6.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlText.h"

#include <limits>
#include <utility>

using sqltext::integer;

namespace {

void execute(Command* command, const QString& sql)
{
    command->setSql(sql);
    command->execute();
}

void advisoryLock(Connection* db, const QString& name, bool shared)
{
    db->exec(QStringLiteral("select %1(hashtextextended($1, 0))")
                 .arg(shared ? QStringLiteral("pg_advisory_xact_lock_shared") : QStringLiteral("pg_advisory_xact_lock")),
             {name});
}

// The shift row of a worker, shift and month, with the day being recounted.
HoursCell shiftCell(int worker, const QDate& day, int shift)
{
    const QString W = integer(worker), S = integer(shift), m = integer(day.month()), y = integer(day.year());
    const QDate first(day.year(), day.month(), 1);
    HoursCell c;
    c.day = day.day();
    c.month = day.month();
    c.year = day.year();
    c.lockName = QStringLiteral("accounts_dep.h_tabel %1 %2 %3 %4").arg(W, S, m, y);
    c.rowCondition = QStringLiteral("w_id=%1 and smena=%2 and month=%3 and year=%4").arg(W, S, m, y);
    c.daySum = QStringLiteral("select sum(time) as tim from accounts_dep.smena where w_id=%1 and smena=%2 "
                              "and data=to_date('%3', 'DD.MM.YYYY') group by w_id, smena, data")
                   .arg(W, S, sqltext::date(day));
    c.insert = QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) values(%2, %3, %4, %5, %6)")
                   .arg(integer(day.day()), S, W, m, y, QStringLiteral("%1"));
    c.monthHasRecords = QStringLiteral("select 1 from accounts_dep.smena where w_id=%1 and smena=%2 "
                                       "and data>=to_date('%3', 'DD.MM.YYYY') and data<to_date('%4', 'DD.MM.YYYY') limit 1")
                            .arg(W, S, sqltext::date(first), sqltext::date(first.addMonths(1)));
    return c;
}

void recount(Query* control, Command* hTabelIns, const HoursCell& k, RecountMode mode)
{
    const QString d = integer(k.day);
    int cnt = 0;
    if (mode == RecountMode::Save) {
        cnt = TDataModule6::FirstValue(control, QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel where %1")
                                                    .arg(k.rowCondition))
                  ->toInt();
    }
    const std::optional<QVariant> daySumValue = TDataModule6::FirstValue(control, k.daySum);
    const bool recordsLeft = daySumValue.has_value();
    // The day's hours as summed; a sum the cell cannot hold is refused, never cut.
    const long long tim = daySumValue.value_or(QVariant()).toLongLong();
    if (tim > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("Сумма часов за день (%1) не помещается в табель часов.").arg(tim));

    const QString update = QStringLiteral("update accounts_dep.h_tabel set d%1=%2 where %3").arg(d, integer(tim), k.rowCondition);
    if (mode == RecountMode::Save) {
        if (cnt != 0) {
            execute(hTabelIns, update);
        } else {
            execute(hTabelIns, k.insert.arg(integer(tim)));
        }
        return;
    }
    if (tim != 0 || recordsLeft) {
        execute(hTabelIns, update);
        return;
    }
    // No record of the key is left on the day: the cell is empty, as the month rebuild leaves it,
    // and the row goes when its month holds no hours and no record of the key any more.
    execute(hTabelIns, QStringLiteral("update accounts_dep.h_tabel set d%1=null where %2").arg(d, k.rowCondition));
    QStringList noHours;
    for (int day = 1; day <= 31; ++day) noHours << QStringLiteral("coalesce(d%1,0)=0").arg(day);
    if (TDataModule6::FirstValue(control, k.monthHasRecords)) return;
    execute(hTabelIns, QStringLiteral("delete from accounts_dep.h_tabel where %1 and %2").arg(k.rowCondition, noHours.join(QStringLiteral(" and "))));
}

} // namespace

void LockHoursMonth(Connection* db, int month, int year, MonthLock mode)
{
    advisoryLock(db, QStringLiteral("accounts_dep.h_tabel month %1 %2").arg(month).arg(year), mode == MonthLock::Shared);
}

void LockHoursKey(Connection* db, const QString& lockName) { advisoryLock(db, lockName, false); }

// Two workstations recounting the same row at once must not both find it missing and insert it
// twice, and a rebuild of the month must not run between the count and the write: the recount is
// one unit holding the month's shared lock and the row's key lock until the transaction ends.
// Inside a caller's unit (a delete of many records) it is a savepoint of it, and the locks are held
// until the caller commits or rolls back.
void RecountHoursCell(Query* control, Command* hTabelIns, const HoursCell& cell, RecountMode mode)
{
    Connection* db = control->connection();
    Transaction unit(db);
    LockHoursMonth(db, cell.month, cell.year, MonthLock::Shared);
    LockHoursKey(db, cell.lockName);
    recount(control, hTabelIns, cell, mode);
    unit.commit();
}

void RecountDayHours(Query* control, Command* hTabelIns, int W, const QDate& D, int S, RecountMode mode)
{
    RecountHoursCell(control, hTabelIns, shiftCell(W, D, S), mode);
}

void RecountDayHours(int W, const QDate& D, int S, RecountMode mode)
{
    RecountDayHours(DataModule6->Control, DataModule6->H_Tabel_ins.get(), W, D, S, mode);
}

// A record moved to another worker or shift touches two rows: their locks are taken first, month
// locks and then key locks each in sorted order, so that two workstations moving records between
// the same two rows in opposite directions never wait on each other for ever.
void RecountChangedRecord(Query* control, Command* hTabelIns, int oldW, const QDate& oldD, int oldS, int newW,
                          const QDate& newD, int newS)
{
    Connection* db = control->connection();
    Transaction unit(db);
    if (oldW != newW || oldD != newD || oldS != newS) {
        const HoursCell left = shiftCell(oldW, oldD, oldS), reached = shiftCell(newW, newD, newS);
        std::pair<int, int> firstMonth{left.year, left.month}, secondMonth{reached.year, reached.month};
        if (secondMonth < firstMonth) std::swap(firstMonth, secondMonth);
        LockHoursMonth(db, firstMonth.second, firstMonth.first, MonthLock::Shared);
        LockHoursMonth(db, secondMonth.second, secondMonth.first, MonthLock::Shared);
        QString firstKey = left.lockName, secondKey = reached.lockName;
        if (secondKey < firstKey) std::swap(firstKey, secondKey);
        LockHoursKey(db, firstKey);
        LockHoursKey(db, secondKey);
        RecountDayHours(control, hTabelIns, oldW, oldD, oldS, RecountMode::Delete);
    }
    RecountDayHours(control, hTabelIns, newW, newD, newS, RecountMode::Save);
    unit.commit();
}

void RecountChangedRecord(int oldW, const QDate& oldD, int oldS, int newW, const QDate& newD, int newS)
{
    RecountChangedRecord(DataModule6->Control, DataModule6->H_Tabel_ins.get(), oldW, oldD, oldS, newW, newD, newS);
}
