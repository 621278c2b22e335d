// The schema version this build needs, and the check of a database against it.
#include "SchemaVersion.h"

#include "Unit6.h"
#include "platform/data/DbError.h"

namespace schema {

int versionOf(Connection* connection)
{
    // The record of the steps is itself made by the first upgrade: without it the version is 0.
    try {
        return connection->exec(QStringLiteral("select coalesce(max(version), 0) from accounts_dep.schema_version"))
            .rows.value(0)
            .value(0)
            .toInt();
    } catch (const DbError& e) {
        if (e.sqlState() == QLatin1String("42P01")) return 0; // no such table
        throw;
    }
}

std::optional<QString> outdated(Connection* connection)
{
    const int version = versionOf(connection);
    if (version >= kNeededVersion) return std::nullopt;
    return QStringLiteral("База данных устарела (версия схемы %1, нужна %2): обновите её командой scripts/db-upgrade.")
        .arg(version)
        .arg(kNeededVersion);
}

} // namespace schema
