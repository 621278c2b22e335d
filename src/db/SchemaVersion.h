// The schema version this build needs, and the check of a database against it.
#pragma once

#include <QString>
#include <optional>

class Connection;

namespace schema {

// The newest step of db/upgrade this build was made for. A database at an older version lacks
// what the program reads and writes; scripts/db-upgrade brings it up. A new step the program needs
// raises this number (the upgrade test holds it equal to the newest step).
constexpr int kNeededVersion = 8;

// The step that gave the program's account and the login's roles their rights.
constexpr int kRolesVersion = 6;
// The version of a database whose record of steps the program's account may not read: one older
// than kRolesVersion (the step's grants are missing).
constexpr int kUnreadable = -1;

// The database's schema version: the highest step scripts/db-upgrade recorded, 0 for a database
// that has no record of its steps (made before they were kept, or never upgraded), kUnreadable.
int versionOf(Connection* connection);

// The refusal to show when the database's schema is older than this build needs, nothing when it
// is new enough. A database newer than the build is fine: steps only add.
std::optional<QString> outdated(Connection* connection);

} // namespace schema
