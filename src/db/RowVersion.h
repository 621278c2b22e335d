// No silent overwrite: an editor remembers the version of the row it showed and saves only while
// the row still has it, so that a save never wipes out what another workstation wrote meanwhile.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class Command;
class Connection;
class Dataset;
class DbError;

namespace rowversion {

// A row's version is the server's xmin, read with the row as text into this field. Every write of
// the row gives it a new one.
inline constexpr const char* kField = "row_version";
// The select-list item that reads it: "xmin::text as row_version", or of the table (alias) given.
QString column(const QString& table = QString());
// The version of a list's current row, as read.
QString of(const Dataset* rows);
// The condition a save adds to "where id=N": " and xmin::text=:row_version", the version seen given
// as the value of that parameter (kParam) among the statement's values.
QString condition();
inline constexpr const char* kParam = "row_version";

// Who changed a record last and when, from its newest history row: "Мастер смены, 12.10.2026
// 14:03" (a session without a user: its database user and host), in local time; empty when the
// history does not know. table as the history names it ("accounts_dep.smena").
QString lastChange(Connection* db, const QString& table, const QString& id);
// The refusal of a save that found the row changed since it was read: "Запись изменена на другом
// рабочем месте (…): откройте её заново.", SQLSTATE kSqlStateRowChanged.
DbError changedElsewhere(Connection* db, const QString& table, const QString& id);
// The refusal of a save whose row was deleted since it was read.
DbError deletedElsewhere();

// Runs a save of one row ("update ... where id=:id") with condition() added and the version seen, in
// a unit: when it changes no row, nothing is kept and the refusal is thrown (changed elsewhere, or
// deleted elsewhere). values: those of the statement's own parameters.
void change(Command* command, const QString& statement, QVariantMap values, const QString& version, const QString& table,
            const QString& id);

// Runs an editor's save. When the database finds the row changed or deleted elsewhere since the
// editor read it, nothing is written: the refusal is shown and false answered, for the editor to
// close and its list to read its rows again (opening the row again then shows what it holds now).
// Other errors pass on.
bool trySave(const std::function<void()>& save);

} // namespace rowversion
