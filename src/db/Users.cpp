// The program's users: the login by code, who is working in a session, and the users' upkeep.
#include "Users.h"

#include "platform/data/Connection.h"

#include <QSysInfo>

namespace users {

namespace {

// The session's settings that name the user, for the history of changes.
QList<QPair<QString, QString>> settingsOf(const User& user)
{
    return {{QStringLiteral("varnek.user_id"), QString::number(user.id)},
            {QStringLiteral("varnek.user_name"), user.name},
            {QStringLiteral("varnek.host"), QSysInfo::machineHostName()}};
}

} // namespace

std::optional<User> logIn(Connection* db, const QString& typedCode)
{
    const QString code = typedCode.trimmed();
    if (code.isEmpty()) return std::nullopt;
    // The look-up and the session's user and role in one statement (one round trip): the settings
    // are made only for a user found with a role this build knows (a role it does not know gives
    // no rights), from the row itself.
    QStringList known;
    QList<QVariant> params{code, QSysInfo::machineHostName()};
    for (Role r : kRoles) {
        known << QStringLiteral("($%1, $%2)").arg(params.size() + 1).arg(params.size() + 2);
        params << roleName(r) << databaseRole(r);
    }
    const ResultSet rs = db->exec(QStringLiteral("select u.id, u.name, u.role, set_config('varnek.user_id', u.id::text, false), "
                                                 "set_config('varnek.user_name', u.name, false), set_config('varnek.host', $2, false), "
                                                 "set_config('role', r.db_role, false) "
                                                 "from accounts_dep.user_by_code($1) u join (values %1) r(role, db_role) on r.role = u.role")
                                      .arg(known.join(QStringLiteral(", "))),
                                  params);
    if (rs.rows.isEmpty()) return std::nullopt;
    const QList<QVariant>& row = rs.rows.first();
    const User user{row[0].toInt(), row[1].toString(), *roleNamed(row[2].toString())};
    db->keepSessionSettings(settingsOf(user), databaseRole(user.role));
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
