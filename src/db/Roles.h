// The login codes, the roles they choose and what each role may do: the one table the login
// window, the journal, the auxiliary works and the command line all read.
#pragma once

#include <QString>

#include <optional>

// The login codes, compared exactly after the blanks around the typed text are removed.
namespace logincodes {
inline constexpr const char* Administrator = "57316204";
inline constexpr const char* Administrator2 = "5829";
inline constexpr const char* Planner = "planer";
inline constexpr const char* ShiftLeader = "vostrel";
inline constexpr const char* Storekeeper = "kordo";
} // namespace logincodes

enum class Role { Administrator, Planner, ShiftLeader, Storekeeper };

// What a role may do. A window is given these by its opener and switches off what is not allowed.
struct Rights {
    // Shift records in the journal and auxiliary work records (the pay of both): add (and copy),
    // change, delete.
    bool addRecords = false;
    bool changeRecords = false;
    bool deleteRecords = false;
    // A double-click in the journal marks a record accepted or not accepted.
    bool acceptRecords = false;
    // The journal's date, shift buttons, "Выходной", "Обновить" and grid.
    bool chooseDayAndShift = false;
    // The menu "Справочники".
    bool referenceData = false;
    // The menu "Табель": the month sheets, their rebuilds and exports (also from the command line).
    bool monthSheets = false;
    // "Расчитать ср.сд.": the average piece rate written into the month's average piecework.
    bool averageRate = false;
    // The summary reports by workers, by products, detailed by workers, and the output by products.
    bool summaryReports = false;
    // The detailed report by products.
    bool detailedReportByProducts = false;
    // Reports of every product kind; without it, finished goods only.
    bool everyProductKind = false;
    // The workers' month statements ("Листок", "Листки выработки") and the month's charts
    // ("Диаграммы"), which show each worker's pay.
    bool statements = false;
};

// The role of a typed login code (blanks around it removed); none for a wrong code.
std::optional<Role> roleOf(const QString& typedCode);
// The table of what each role may do.
Rights rightsOf(Role role);
