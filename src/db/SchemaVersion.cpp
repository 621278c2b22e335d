// The schema version this build needs, and the check of a database against it.
#include "SchemaVersion.h"

#include "Unit6.h"
#include "platform/data/DbError.h"

namespace schema {

int versionOf(Connection* connection)
{
    // The record of the steps is itself made by the first upgrade: without it the version is 0. The
    // program's account may read it from the step that gave the roles their rights on: a database
    // where it may not is older than that step. One statement, one round trip.
    try {
        return connection->exec(QStringLiteral("select coalesce(max(version), 0) from accounts_dep.schema_version"))
            .rows.value(0)
            .value(0)
            .toInt();
    } catch (const DbError& e) {
        if (e.sqlState() == QLatin1String("42P01") || e.sqlState() == QLatin1String("3F000")) return 0; // no such table
        if (e.sqlState() == QLatin1String("42501")) return kUnreadable;                                   // no right to read it
        throw;
    }
}

std::optional<QString> outdated(Connection* connection)
{
    const int version = versionOf(connection);
    if (version >= kNeededVersion) return std::nullopt;
    const QString have = version == kUnreadable ? QStringLiteral("ниже %1").arg(kRolesVersion) : QString::number(version);
    return QStringLiteral("База данных устарела (версия схемы %1, нужна %2): обновите её командой scripts/db-upgrade.")
        .arg(have)
        .arg(kNeededVersion);
}

} // namespace schema
