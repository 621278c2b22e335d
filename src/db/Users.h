// The program's users: the login by code, who is working in a session, and the users' upkeep. The
// users, their roles and their codes (as salted hashes) are kept in the database (accounts_dep.app_user).
#pragma once

#include "Roles.h"

#include <QString>
#include <optional>

class Connection;

namespace users {

struct User {
    int id = 0;
    QString name;
    Role role = Role::Administrator;
};

// The active user whose login code this is (the blanks around the typed text removed), none for a
// wrong code or a role this build does not know; the user found starts the session, in the same
// round trip. From then on the connection's session, and every session it opens after a broken
// connection, carries the user and the workstation's host name (varnek.user_id, varnek.user_name,
// varnek.host): the database's history of changes records them with every change. It also takes the
// database role of the user's role (Roles.h, databaseRole): from then on the database refuses what
// the role may not write, whatever a window lets through.
std::optional<User> logIn(Connection* db, const QString& typedCode);

// A user as the users window saves it: without an id a new one; an empty code keeps the user's code.
struct Change {
    std::optional<int> id;
    QString name;
    Role role = Role::ShiftLeader;
    QString code;
    bool active = true;
};

// Adds or changes the user in one unit and answers its id. The database refuses (SQLSTATE VA010, a
// Russian message) a code another active user has, a new user or one switched on again without a
// code, and the last active administrator switched off or given another role.
int save(Connection* db, const Change& change);

} // namespace users
