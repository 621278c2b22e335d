// The schema version this build needs, and the check of a database against it.
#include "SchemaVersion.h"

#include "Unit6.h"

namespace schema {

int versionOf(Connection* connection)
{
    Query q(connection);
    // The record of the steps is itself made by the first upgrade: without it the version is 0.
    const std::optional<QVariant> recorded = TDataModule6::FirstValue(
        &q, QStringLiteral("select to_regclass('accounts_dep.schema_version') is not null"));
    if (!recorded || !recorded->toBool()) return 0;
    return TDataModule6::FirstValue(&q, QStringLiteral("select coalesce(max(version), 0) from accounts_dep.schema_version"))
        .value_or(QVariant(0))
        .toInt();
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
