// The month work on the hours grid and the auxiliary works, below the windows: the month rebuilds
// of the shift rows and of the auxiliary-work rows, the average piece rate, and the auxiliary work
// records with the upkeep of their hours-grid cells. The hours time sheet, the auxiliary works
// windows, the piecework time sheet and the command line call the same functions.
#pragma once

#include "db/HoursGrid.h"

#include <QDate>
#include <functional>

class Command;
class Connection;
class Query;

// The statements the month work runs through: the data module's shared ones, or another
// connection's (another workstation, a test, the benchmark).
struct MonthStatements {
    Query* control = nullptr;     // counts and sums read at once (and an added record's id)
    Command* delSmena = nullptr;  // the month's delete
    Command* hTabelIns = nullptr; // writes of the hours grid
    Command* sqlExec = nullptr;   // writes of the records

    static MonthStatements shared(); // the data module's
};

// Called as the rebuild goes: days done of the month's days.
using RebuildProgress = std::function<void(int done, int days)>;

// Replaces every shift row (smena 1 to 4) of the month by rows recomputed from the shift records:
// one row per worker and shift with records in the month, cell dN the total time of day N (empty
// when the day has none). One unit under the month's exclusive lock: a failure leaves the month as
// it was, and no recount of another workstation runs in between. A closed month is refused (the
// database's message, SQLSTATE VA001) and left as it is. Answers how many rows the month has now.
long long RebuildShiftHours(const MonthStatements& st, int month, int year, const RebuildProgress& progress = {});
long long RebuildShiftHours(int month, int year, const RebuildProgress& progress = {});
// The same rows, reached day by day: the day's totals, then for each a count and an update or an
// insert. Kept to compare with (the benchmark's ratio, the test that both give the same rows).
void RebuildShiftHoursDayByDay(const MonthStatements& st, int month, int year, const RebuildProgress& progress = {});

// Replaces every auxiliary-work row (smena 0) of the month by rows recomputed from the auxiliary
// work records: one row per worker, kind, night flag and group with records in the month, cell dN
// the hours of day N. One unit under the month's exclusive lock, as the shift rebuild; a closed month
// is refused. Answers how many rows the month has now.
long long RebuildAuxiliaryHours(const MonthStatements& st, int month, int year, const RebuildProgress& progress = {});
long long RebuildAuxiliaryHours(int month, int year, const RebuildProgress& progress = {});
void RebuildAuxiliaryHoursDayByDay(const MonthStatements& st, int month, int year, const RebuildProgress& progress = {});

// Writes into every average-piecework record (kind 7778) of the month the worker's average piece
// rate of the month: earnings of the shift records over their hours, times 1.2 for a night record
// and 2 for a day off, to two decimals; 0 without shift records. A closed month is refused before
// anything is written.
struct AverageRateResult {
    long long records = 0; // the month's average-piecework records, each priced anew
    long long changed = 0; // of them, those whose price is not what it was
};
AverageRateResult ComputeAverageRate(const MonthStatements& st, int month, int year);
AverageRateResult ComputeAverageRate(int month, int year);

// ---- auxiliary work records ----------------------------------------------------------------

inline constexpr int kAuxiliaryWorks = 7777;   // paid at the kind's price per hour
inline constexpr int kAveragePiecework = 7778; // paid at the worker's average piece rate

struct AuxiliaryWork {
    int worker = 0;
    int kind = kAuxiliaryWorks;
    long long group = 0; // nomenclature group
    int night = 0;       // 0 day, 1 night
    int dayOff = 0;      // 1: the price was doubled
    int hours = 0;
    double price = 0;    // per hour
    QDate date;          // kept when a record is changed
    int shift = 1;       // kept when a record is changed
    QString version;     // for a change: the version of the record as the list read it (row_version)
};

// The price per hour of a record: the kind's base price, twice on a day off, then 1.2 times at night.
double AuxiliaryPrice(double basePrice, bool dayOff, bool night);
// The price as the record's statement writes it: a point, up to 15 significant digits (180, 2.4).
QString AuxiliaryPriceText(double price);

// Each writes the record and recounts the hours-grid cells it touches, as one unit: the cell of its
// key on its day; a change that moves the record to another worker, kind or group also recounts the
// cell it left; a delete that leaves no record of the key on the day empties the cell (and removes
// a row left without hours). An add answers the new record's id (0 when the commit's answer was
// lost and its receipt found it done: the id is then unknown). A change is written only while
// the record has the version it was read with: one changed or deleted elsewhere since is refused
// (DbError::rowChanged()), and nothing is written.
int AddAuxiliaryWork(const MonthStatements& st, const AuxiliaryWork& work);
void ChangeAuxiliaryWork(const MonthStatements& st, int id, const AuxiliaryWork& work);
void DeleteAuxiliaryWork(const MonthStatements& st, int id);
