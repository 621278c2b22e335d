// The hours grid: the recount of one day of a row after its records change, and the month lock.
#include "HoursGrid.h"

#include "db/Unit6.h"
#include "platform/data/SqlText.h"

#include <utility>

using sqltext::integer;

namespace {

// Sent with the unit's next statement (or its commit): a lock needs no answer of its own.
void advisoryLock(Connection* db, const QString& name, bool shared)
{
    db->defer(QStringLiteral("select %1(hashtextextended($1, 0))")
                  .arg(shared ? QStringLiteral("pg_advisory_xact_lock_shared") : QStringLiteral("pg_advisory_xact_lock")),
              {name});
}

// Names the key of the shift row of a worker, shift and month for its advisory lock.
QString shiftLockName(int worker, const QDate& day, int shift)
{
    return QStringLiteral("accounts_dep.h_tabel %1 %2 %3 %4")
        .arg(integer(worker), integer(shift), integer(day.month()), integer(day.year()));
}

} // namespace

void LockHoursMonth(Connection* db, int month, int year, MonthLock mode)
{
    advisoryLock(db, QStringLiteral("accounts_dep.h_tabel month %1 %2").arg(month).arg(year), mode == MonthLock::Shared);
}

void LockHoursKey(Connection* db, const QString& lockName) { advisoryLock(db, lockName, false); }

// The database recounts a shift row's cell in one call (accounts_dep.recount_shift_cell: the same
// locks, the same statements), sent with the unit's next statement or its commit.
void RecountDayHours(Query* control, Command*, int W, const QDate& D, int S, RecountMode mode)
{
    Connection* db = control->connection();
    Transaction unit(db);
    db->defer(QStringLiteral("select accounts_dep.recount_shift_cell($1::integer, $2::date, $3::integer, $4::boolean)"),
              {W, D, S, mode == RecountMode::Delete});
    unit.commit();
}

void RecountDayHours(int W, const QDate& D, int S, RecountMode mode)
{
    RecountDayHours(DataModule6->Control, DataModule6->H_Tabel_ins.get(), W, D, S, mode);
}

void DeleteShiftRecord(long long id)
{
    Connection* db = DataModule6->ADO_DB;
    Transaction unit(db);
    db->defer(QStringLiteral("select accounts_dep.shift_record_delete($1::bigint)"), {id});
    unit.commit();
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
        std::pair<int, int> firstMonth{oldD.year(), oldD.month()}, secondMonth{newD.year(), newD.month()};
        if (secondMonth < firstMonth) std::swap(firstMonth, secondMonth);
        LockHoursMonth(db, firstMonth.second, firstMonth.first, MonthLock::Shared);
        LockHoursMonth(db, secondMonth.second, secondMonth.first, MonthLock::Shared);
        QString firstKey = shiftLockName(oldW, oldD, oldS), secondKey = shiftLockName(newW, newD, newS);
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
