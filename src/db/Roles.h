// The roles of the program's users and what each role may do: the one table the login window,
// the journal, the auxiliary works and the command line all read. Who has which role is kept in
// the database's table of users (Users.h).
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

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
    // The users ("Пользователи"), the history of every change ("Журнал изменений") and closing and
    // reopening months ("Закрытие месяца").
    bool administration = false;
};

// The table of what each role may do.
Rights rightsOf(Role role);

// The role as the database's table of users names it ("administrator", "planner", "shift_leader",
// "storekeeper"); none for another text.
std::optional<Role> roleNamed(const QString& name);
QString roleName(Role role);
// The database role whose rights a session of a user of this role works with ("varnek_planner"...):
// the program's account takes it after the login.
QString databaseRole(Role role);
// The role as the windows show it: "Администратор", "Плановик", "Мастер смены", "Кладовщик".
QString roleTitle(Role role);
// The role's title in a statement: "case <column> when :role_administrator then
// :role_title_administrator ... else <column> end", its parameters' values from roleTitleValues().
QString roleTitleSql(const QString& column);
QVariantMap roleTitleValues();
// Every role, in the order the windows offer them.
inline constexpr Role kRoles[] = {Role::Administrator, Role::Planner, Role::ShiftLeader, Role::Storekeeper};
