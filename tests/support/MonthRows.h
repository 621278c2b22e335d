// Reading the hours grid's rows of a month in the tests: each row as one line of its key and cells,
// sorted, so that two states of a month compare at a glance.
#pragma once

#include "TestDb.h"
#include "db/MonthWork.h"
#include "db/Roles.h"
#include "platform/data/Dataset.h"

#include <memory>

// "shift 1 w1: d5=8 d6=8", "type 7778 night w1 g2: d6=3"; sorted; of one month.
inline QStringList monthRows(FreshDatabase& db, int month, int year, const QString& kind = QStringLiteral("true"))
{
    QStringList cells;
    for (int d = 1; d <= 31; ++d) cells << QString("d%1").arg(d);
    const ResultSet rs = db.exec(QString("select smena, i_type, i_night, id_nom, w_id, %1 from accounts_dep.h_tabel "
                                         "where month=%2 and year=%3 and %4")
                                     .arg(cells.join(", "))
                                     .arg(month)
                                     .arg(year)
                                     .arg(kind));
    QStringList out;
    for (const auto& row : rs.rows) {
        QString line = row[0].toInt() > 0 ? QString("shift %1 w%2:").arg(row[0].toInt()).arg(row[4].toInt())
                                          : QString("type %1 %2 w%3 g%4:")
                                                .arg(row[1].toInt())
                                                .arg(row[2].toInt() ? "night" : "day")
                                                .arg(row[4].toInt())
                                                .arg(row[3].toLongLong());
        for (int d = 0; d < 31; ++d) {
            if (!row[5 + d].isNull()) line += QString(" d%1=%2").arg(d + 1).arg(row[5 + d].toInt());
        }
        out << line;
    }
    out.sort();
    return out;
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
