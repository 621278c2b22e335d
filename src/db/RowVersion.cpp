// No silent overwrite: versioned saves and their refusals.
#include "RowVersion.h"

#include "platform/Format.h"
#include "platform/data/Dataset.h"
#include "platform/data/DbError.h"
#include "platform/ui/Seams.h"

#include <QDateTime>

namespace rowversion {

QString column(const QString& table)
{
    // column("s") gives "s.xmin::text as row_version". With no table the item is unqualified, and
    // that fails once the statement joins more than one table that has xmin.
    return (table.isEmpty() ? QString() : table + QLatin1Char('.')) + QStringLiteral("xmin::text as ") + QString::fromLatin1(kField);
}

// The list must have selected column(); the version stays text and is only compared, never parsed.
QString of(const Dataset* rows) { return rows->fieldByName(QString::fromLatin1(kField)).asString(); }

// It starts with " and " so it can follow the statement's own where clause directly.
QString condition() { return QStringLiteral(" and xmin::text=:") + QString::fromLatin1(kParam); }

QString lastChange(Connection* db, const QString& table, const QString& id)
{
    ResultSet rs;
    try {
        // The time comes back as epoch milliseconds and is converted to local time on the client.
        // The user name falls back to "db_user @ host", with the host empty when it is unknown.
        rs = db->exec(QStringLiteral("select coalesce(user_name, db_user || ' @ ' || coalesce(host, '')), "
                                     "(extract(epoch from at) * 1000)::bigint from accounts_dep.history "
                                     "where table_name = $1 and record_id = $2 order by id desc limit 1"),
                      {table, id});
    } catch (const DbError& e) {
        // A lost connection passes on. Any other database error, such as a missing history table
        // or no right to read it, only leaves the author untold.
        if (e.connectionLost()) throw;
        return QString(); // a database without the history: who and when stay untold
    }
    if (rs.rows.isEmpty()) return QString();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(rs.rows[0][1].toLongLong()).toLocalTime();
    return QStringLiteral("%1, %2 %3").arg(rs.rows[0][0].toString(), dateToStr(at.date()), at.time().toString(QStringLiteral("HH:mm")));
}

DbError changedElsewhere(Connection* db, const QString& table, const QString& id)
{
    const QString who = lastChange(db, table, id);
    // The author is put in parentheses only when it is known; otherwise the message goes straight
    // to the colon.
    return DbError(QStringLiteral("Запись изменена на другом рабочем месте%1: откройте её заново.")
                       .arg(who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(who)),
                   QString::fromLatin1(kSqlStateRowChanged));
}

DbError deletedElsewhere()
{
    return DbError(QStringLiteral("Запись не найдена: её удалили на другом рабочем месте."), QString::fromLatin1(kSqlStateRowChanged));
}

void change(Command* command, const QString& statement, QVariantMap values, const QString& version, const QString& table,
            const QString& id)
{
    // values is taken by value, so adding the version under kParam leaves the caller's map
    // untouched.
    values.insert(QString::fromLatin1(kParam), version);
    Connection* db = command->connection();
    // In a unit: a commit whose answer is lost is found out by its receipt, and the unit commits
    // only when the row had the version seen.
    Transaction unit(db);
    // The condition is appended to the end of the text, so the statement must end with its where
    // clause.
    command->setSql(statement + condition(), values);
    // No row changed means either that the version differs or that the row is gone. A lookup by id
    // tells the two apart, and the refusal is thrown before commit() is reached.
    if (command->execute() == 0) {
        // The table is written into the text, so it must be the real table name that the history
        // also uses.
        const bool present = !db->exec(QStringLiteral("select 1 from %1 where id=$1").arg(table), {id}).rows.isEmpty();
        throw present ? changedElsewhere(db, table, id) : deletedElsewhere();
    }
    unit.commit();
}

bool trySave(const std::function<void()>& save)
{
    try {
        save();
    } catch (const DbError& e) {
        // Only the version refusal is shown here; every other database error goes on to the
        // caller.
        if (!e.rowChanged()) throw;
        ui::messageBox(e.message(), QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
        return false;
    }
    return true;
}

} // namespace rowversion
