// The state of a test database as a whole.
#include "DbState.h"

#include "MonthRows.h"
#include "platform/data/DbError.h"

ResultSet execAgain(FreshDatabase& db, const QString& sql)
{
    try {
        return db.exec(sql);
    } catch (const DbError& e) {
        // Only a lost connection earns a second try; any other error, or a second failure, reaches
        // the caller.
        if (!e.connectionLost()) throw;
        return db.exec(sql);
    }
}

QStringList tablesState(FreshDatabase& db)
{
    QStringList out;
    for (const char* table : {"accounts_dep.smena", "accounts_dep.fatigue", "accounts_dep.h_tabel", "accounts_dep.person", "accounts_dep.vid_oper",
                              "accounts_dep.oper", "accounts_dep.norm", "cmn_gds_and_srv.gds_and_srv", "cmn_classifier.item",
                              "accounts_dep.app_user", "accounts_dep.month_state", "accounts_dep.history"}) {
        // The rows are cast to text, sorted and joined before hashing, so the checksum does not
        // depend on row order; coalesce keeps an empty table's checksum from being null.
        out << QString::fromLatin1(table) + QLatin1Char(' ')
                   + execAgain(db, QStringLiteral("select md5(coalesce(string_agg(t::text, '|' order by t::text), '')) from %1 t")
                                       .arg(QString::fromLatin1(table)))
                         .rows[0][0]
                         .toString();
    }
    return out;
}

QStringList hoursGridDifferences(FreshDatabase& db)
{
    // The union yields each month once if it has grid rows, shift records or fatigue records,
    // ordered by year and then month.
    const ResultSet months = execAgain(db, QStringLiteral("select month, year from accounts_dep.h_tabel "
                                                          "union select extract(month from data)::int, extract(year from data)::int from accounts_dep.smena "
                                                          "union select i_mnth, i_year from accounts_dep.fatigue order by 2, 1"));
    Query control(&db.connection());
    Command delSmena(&db.connection()), hTabelIns(&db.connection()), sqlExec(&db.connection());
    // The same statements serve every month's rebuild.
    const MonthStatements st{&control, &delSmena, &hTabelIns, &sqlExec};
    QStringList out;
    for (const auto& m : months.rows) {
        const int month = m[0].toInt(), year = m[1].toInt();
        const QStringList grid = monthRows(db, month, year);
        QStringList rebuilt;
        {
            Transaction unit(&db.connection()); // never committed
            // A closed month refuses a rebuild: opened for this unit only.
            db.exec(QStringLiteral("select accounts_dep.set_month_closed(%1, %2, false)").arg(year).arg(month));
            RebuildShiftHours(st, month, year);
            RebuildAuxiliaryHours(st, month, year);
            rebuilt = monthRows(db, month, year);
        }
        // The sides are compared by membership only, so a line that repeats on one side but
        // appears on both is not reported.
        for (const QString& line : grid)
            if (!rebuilt.contains(line)) out << QStringLiteral("grid %1.%2: %3").arg(month).arg(year).arg(line);
        for (const QString& line : rebuilt)
            if (!grid.contains(line)) out << QStringLiteral("rebuild %1.%2: %3").arg(month).arg(year).arg(line);
    }
    return out;
}
