// The roles, their names and what each role may do.
#include "Roles.h"

// Each case lists only the rights it grants, and every field it leaves out stays false from the
// defaults in Rights. Administrator names all thirteen, Planner four, ShiftLeader four and
// Storekeeper three.
Rights rightsOf(Role role)
{
    switch (role) {
    case Role::Administrator:
        return {.addRecords = true, .changeRecords = true, .deleteRecords = true, .acceptRecords = true,
                .chooseDayAndShift = true, .referenceData = true, .monthSheets = true, .averageRate = true,
                .summaryReports = true, .detailedReportByProducts = true, .everyProductKind = true, .statements = true,
                .administration = true};
    case Role::Planner: // looks at today's first shift and prints the reports
        return {.summaryReports = true, .detailedReportByProducts = true, .everyProductKind = true, .statements = true};
    case Role::ShiftLeader: // enters the work of the shift and changes nothing entered
        return {.addRecords = true, .chooseDayAndShift = true, .detailedReportByProducts = true, .everyProductKind = true};
    case Role::Storekeeper: // accepts the work, of finished goods
        return {.acceptRecords = true, .chooseDayAndShift = true, .detailedReportByProducts = true};
    }
    // Reached only for a value outside the four enumerators, which then gets no rights at all.
    return {};
}

namespace {

// One entry ties a role to the name stored in the database's table of users (Latin-1) and to the
// title the windows show (UTF-8).
struct RoleNames {
    Role role;
    const char* name;
    const char* title;
};

// The order of the entries is the order of the cases roleTitleSql writes and of the values
// roleTitleValues gives.
constexpr RoleNames kNames[] = {
    {Role::Administrator, "administrator", "Администратор"},
    {Role::Planner, "planner", "Плановик"},
    {Role::ShiftLeader, "shift_leader", "Мастер смены"},
    {Role::Storekeeper, "storekeeper", "Кладовщик"},
};

const RoleNames& namesOf(Role role)
{
    for (const RoleNames& n : kNames) {
        if (n.role == role) return n;
    }
    // A role not in the table answers the first entry, so its name and title read as the
    // administrator's.
    return kNames[0];
}

} // namespace

std::optional<Role> roleNamed(const QString& name)
{
    // The comparison is exact and case-sensitive: "Planner" or " planner" answers none.
    for (const RoleNames& n : kNames) {
        if (name == QLatin1String(n.name)) return n.role;
    }
    return std::nullopt;
}

QString roleName(Role role) { return QString::fromLatin1(namesOf(role).name); }

// For example, Role::ShiftLeader gives "varnek_shift_leader".
QString databaseRole(Role role) { return QStringLiteral("varnek_") + roleName(role); }

QString roleTitle(Role role) { return QString::fromUtf8(namesOf(role).title); }

QString roleTitleSql(const QString& column)
{
    QString cases;
    // For planner this appends " when :role_planner then :role_title_planner". The names come from
    // kNames, so they match the keys roleTitleValues builds.
    for (const RoleNames& n : kNames) cases += QStringLiteral(" when :role_%1 then :role_title_%1").arg(QLatin1String(n.name));
    // The column fills %1 twice, after case and after else, so a stored name not in the table is
    // shown as it is.
    return QStringLiteral("case %1%2 else %1 end").arg(column, cases);
}

QVariantMap roleTitleValues()
{
    QVariantMap values;
    for (const RoleNames& n : kNames) {
        // Each role gives two values: its name under role_<name> and its title under
        // role_title_<name>.
        values.insert(QStringLiteral("role_%1").arg(QLatin1String(n.name)), QString::fromLatin1(n.name));
        values.insert(QStringLiteral("role_title_%1").arg(QLatin1String(n.name)), QString::fromUtf8(n.title));
    }
    return values;
}
