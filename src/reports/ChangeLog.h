// The history of changes as people read it, without any window: one line per changed field of each
// change (when, who, from which workstation, the kind of record and which one, what was done, the
// field in Russian, its old and new value with names instead of numbers for workers, operations,
// items, groups and operation kinds). The record's "История", the administrator's "Журнал
// изменений" and its export, and the command line's `--export history` read the same lines. The
// program only reads the history: the database writes it and never lets a row of it change.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class Connection;
class ExcelLink;
class Query;
class QWidget;

namespace changelog {

// A kind of record the history keeps: its table ("accounts_dep.smena") and its Russian name.
struct Kind {
    QString table;
    QString title;
};
// Every kind, in the order the change log offers them.
const QList<Kind>& kinds();

// Which changes to read. The period is half-open (on or after `from`, before `to`), by the server's
// time of each change; an invalid date leaves that end open.
struct Filter {
    QDate from;
    QDate to;
    // The user who made the changes; kNoUser for changes made outside the program (psql, another
    // program), none for everybody.
    std::optional<int> user;
    QString table;    // one kind of record; empty for every kind
    QString recordId; // one record of that kind; empty for every record
};
inline constexpr int kNoUser = -1;

// The statement of the lines the filter lets through, in the order they were made. Its fields:
// id (of the change), at, who, host, kind, record, action ("Добавлена", "Изменена", "Удалена"),
// field, was, now. Numbers are written with the decimal separator of the format settings. What the
// filter asks for and the names the lines use are the values of its parameters (linesValues).
QString linesSql(const Filter& filter);
QVariantMap linesValues(const Filter& filter);
// The query set to that statement (closed; the caller opens it).
void prepare(Query& lines, const Filter& filter);

// "Журнал изменений 01.10.2026-31.10.2026": what an export of the period holds, its last day the day
// before the excluded end.
QString title(const QDate& from, const QDate& to);

// Writes the open lines into a new workbook named by the title through the link (the heading, a row
// per line, "Excel (k из N)" in the progress widget's text after each row when one is given) and
// shows it. False when the workbook could not be opened (the link has told the user).
bool Export(ExcelLink& link, Query& lines, const QString& title, QWidget* progress = nullptr);
// The same for a filter, reading the lines on the connection (the command line).
bool ExportPeriod(ExcelLink& link, Connection* db, const Filter& filter);

} // namespace changelog
