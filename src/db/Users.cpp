// The program's users: the login by code, who is working in a session, and the users' upkeep.
#include "Users.h"

#include "platform/data/Connection.h"

#include <QSysInfo>

namespace users {

std::optional<User> findByCode(Connection* db, const QString& typedCode)
{
    const QString code = typedCode.trimmed();
    if (code.isEmpty()) return std::nullopt;
    const ResultSet rs = db->exec(QStringLiteral("select id, name, role from accounts_dep.user_by_code($1)"), {code});
    if (rs.rows.isEmpty()) return std::nullopt;
    const QList<QVariant>& row = rs.rows.first();
    const std::optional<Role> role = roleNamed(row[2].toString());
    if (!role) return std::nullopt; // a role this build does not know gives no rights
    return User{row[0].toInt(), row[1].toString(), *role};
}

void startSession(Connection* db, const User& user)
{
    // From here on the session has the rights of the user's role only (one round trip for all).
    db->setSessionSettings({{QStringLiteral("varnek.user_id"), QString::number(user.id)},
                            {QStringLiteral("varnek.user_name"), user.name},
                            {QStringLiteral("varnek.host"), QSysInfo::machineHostName()}},
                           databaseRole(user.role));
}

std::optional<User> logIn(Connection* db, const QString& typedCode)
{
    const std::optional<User> user = findByCode(db, typedCode);
    if (user) startSession(db, *user);
    return user;
}

int save(Connection* db, const Change& change)
{
    // The function writes: it runs in a unit, so that a commit whose answer a broken network lost
    // is found out by its receipt.
    Transaction unit(db);
    const ResultSet rs = db->exec(QStringLiteral("select accounts_dep.user_save($1::integer, $2, $3, $4, $5::boolean)"),
                                  {change.id ? QVariant(*change.id) : QVariant(), change.name, roleName(change.role),
                                   change.code.trimmed().isEmpty() ? QVariant() : QVariant(change.code.trimmed()),
                                   change.active});
    unit.commit();
    return rs.rows.value(0).value(0).toInt();
}

} // namespace users
