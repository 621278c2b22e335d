// The hours grid: the recount of one day of a row after the records it sums change, and the month
// lock that keeps recounts and month rebuilds apart.
#pragma once

#include <QDate>
#include <QString>

class Command;
class Connection;
class Query;

enum class RecountMode {
    Save,   // after a record was inserted or changed: the row is created when missing
    Delete, // after a record was deleted: never creates a row
};

// Locking rule of the hours grid. A month rebuild holds its month's lock exclusively for its whole
// transaction; every recount of a day holds it shared (then its row's own key lock) until its
// transaction ends. So a save or delete at one workstation and a rebuild at another never
// interleave: whichever comes second reads what the first committed.
enum class MonthLock { Shared, Exclusive };
void LockHoursMonth(Connection* db, int month, int year, MonthLock mode);

// Recomputes the cell of day D in the shift row (worker W, shift S, month and year of D) from the
// shift records, in a unit (a savepoint inside the caller's) under the month's shared lock and the
// row's key lock. Save: the day's sum is written, the row made when missing. Delete: a day left
// without records gets an empty cell, and a row left without hours and records goes. The database
// does it in one call (accounts_dep.recount_hours_cell), sent with the unit's next statement or
// its commit, so the recount adds no round trip; a sum the cell cannot hold is refused (VA020).
void RecountDayHours(int W, const QDate& D, int S, RecountMode mode);

// The same on other statements (another connection: each workstation has its own).
void RecountDayHours(Query* control, Command* hTabelIns, int W, const QDate& D, int S, RecountMode mode);

// Deletes a shift record and recounts the hours of the day it has in the database now (another
// workstation may have moved it to another worker, day or shift since it was read), in one unit
// sent in one round trip; nothing when it was deleted elsewhere already.
void DeleteShiftRecord(long long id);

// After a shift record was changed: when its worker, date or shift changed, the cell it left is
// recounted as after a delete (so a cell left without records is emptied), then the cell it went to
// as after a save.
void RecountChangedRecord(int oldW, const QDate& oldD, int oldS, int newW, const QDate& newD, int newS);
// The same on other statements (another connection).
void RecountChangedRecord(Query* control, Command* hTabelIns, int oldW, const QDate& oldD, int oldS, int newW,
                          const QDate& newD, int newS);

// Takes the row's key lock (in the caller's transaction, sent with its next statement): for taking
// several in a fixed order.
void LockHoursKey(Connection* db, const QString& lockName);
