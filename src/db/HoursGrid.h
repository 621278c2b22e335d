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
// shift records, through the data module's Control and H_Tabel_ins.
void RecountDayHours(int W, const QDate& D, int S, RecountMode mode);

// The same on other statements (another connection: each workstation has its own).
void RecountDayHours(Query* control, Command* hTabelIns, int W, const QDate& D, int S, RecountMode mode);

// After a shift record was changed: when its worker, date or shift changed, the cell it left is
// recounted as after a delete (so a cell left without records is emptied), then the cell it went to
// as after a save.
void RecountChangedRecord(int oldW, const QDate& oldD, int oldS, int newW, const QDate& newD, int newS);
// The same on other statements (another connection).
void RecountChangedRecord(Query* control, Command* hTabelIns, int oldW, const QDate& oldD, int oldS, int newW,
                          const QDate& newD, int newS);

// One row of the hours grid and the day to recount, as its statements read: what the shift rows
// and the auxiliary-work rows each give.
struct HoursCell {
    QString lockName;        // names the row's key for its advisory lock
    QString rowCondition;    // "w_id=... and ..." finding the row
    QString daySum;          // the day's sum of the records, as tim (no row: no records left)
    QString insert;          // inserts the row with the day's cell; %1 stands for the hours
    QString monthHasRecords; // a row when the key still has records in the month
    int day = 0, month = 0, year = 0;
};
// Recounts one cell in a transaction (a savepoint inside the caller's) under the month's shared
// lock and the row's key lock. Save: the day's sum is written, the row made when missing. Delete:
// a day left without records gets an empty cell, and a row left without hours and records goes.
void RecountHoursCell(Query* control, Command* hTabelIns, const HoursCell& cell, RecountMode mode);
// Takes the row's key lock (in the caller's transaction): for taking several in a fixed order.
void LockHoursKey(Connection* db, const QString& lockName);
