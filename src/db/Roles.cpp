// The login codes, the roles and what each role may do.
#include "Roles.h"

std::optional<Role> roleOf(const QString& typedCode)
{
    const QString code = typedCode.trimmed();
    if (code == QLatin1String(logincodes::Administrator) || code == QLatin1String(logincodes::Administrator2))
        return Role::Administrator;
    if (code == QLatin1String(logincodes::Planner)) return Role::Planner;
    if (code == QLatin1String(logincodes::ShiftLeader)) return Role::ShiftLeader;
    if (code == QLatin1String(logincodes::Storekeeper)) return Role::Storekeeper;
    return std::nullopt;
}

Rights rightsOf(Role role)
{
    switch (role) {
    case Role::Administrator:
        return {.addRecords = true, .changeRecords = true, .deleteRecords = true, .acceptRecords = true,
                .chooseDayAndShift = true, .referenceData = true, .monthSheets = true, .averageRate = true,
                .summaryReports = true, .detailedReportByProducts = true, .everyProductKind = true, .statements = true};
    case Role::Planner: // looks at today's first shift and prints the reports
        return {.summaryReports = true, .detailedReportByProducts = true, .everyProductKind = true, .statements = true};
    case Role::ShiftLeader: // enters the work of the shift and changes nothing entered
        return {.addRecords = true, .chooseDayAndShift = true, .detailedReportByProducts = true, .everyProductKind = true};
    case Role::Storekeeper: // accepts the work, of finished goods
        return {.acceptRecords = true, .chooseDayAndShift = true, .detailedReportByProducts = true};
    }
    return {};
}
