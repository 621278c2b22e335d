// Reading the hours grid's rows of a month in the tests: each row as one line of its key and cells,
// sorted, so that two states of a month compare at a glance.
#pragma once

#include "HoursLines.h"
#include "TestDb.h"
#include "db/MonthWork.h"
#include "db/Roles.h"
#include "platform/data/Dataset.h"

#include <memory>

// The lines of one month.
inline QStringList monthRows(FreshDatabase& db, int month, int year, const QString& kind = QStringLiteral("true"))
{
    return monthRowLines(db.exec(monthRowsSql(month, year, kind)).rows);
}

// The statements of one workstation: its own connection, as each program has.
struct Workstation {
    Connection connection;
    std::unique_ptr<Query> control;
    std::unique_ptr<Command> delSmena, hTabelIns, sqlExec;

    explicit Workstation(const QString& database)
    {
        connection.setConnectionString(testdb::connectionString(database));
        connection.open();
        connection.setRole(databaseRole(Role::Administrator));
        control = std::make_unique<Query>(&connection);
        delSmena = std::make_unique<Command>(&connection);
        hTabelIns = std::make_unique<Command>(&connection);
        sqlExec = std::make_unique<Command>(&connection);
    }
    MonthStatements statements() { return {control.get(), delSmena.get(), hTabelIns.get(), sqlExec.get()}; }
};
