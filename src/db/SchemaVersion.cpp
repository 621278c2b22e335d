// The schema version this build needs, and the check of a database against it.
#include "SchemaVersion.h"

#include "Unit6.h"

namespace schema {

int versionOf(Connection* connection)
{
    Query q(connection);
    // The record of the steps is itself made by the first upgrade: without it the version is 0. The
    // program's account may read it from the step that gave the roles their rights on: a database
    // where it may not is older than that step.
    const int state = TDataModule6::FirstValue(
                          &q, QStringLiteral("select case when to_regnamespace('accounts_dep') is null then 0 "
                                             "when not has_schema_privilege('accounts_dep', 'usage') then -1 "
                                             "when to_regclass('accounts_dep.schema_version') is null then 0 "
                                             "when not has_table_privilege('accounts_dep.schema_version', 'select') then -1 "
                                             "else 1 end"))
                          .value_or(QVariant(0))
                          .toInt();
    if (state < 0) return kUnreadable;
    if (state == 0) return 0;
    return TDataModule6::FirstValue(&q, QStringLiteral("select coalesce(max(version), 0) from accounts_dep.schema_version"))
        .value_or(QVariant(0))
        .toInt();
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
