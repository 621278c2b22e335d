// The hours grid: the day recount after a shift record is saved, changed or deleted, its statements,
// a failing recount, and several workstations recounting the same row at once.
#include "AppFixture.h"
#include "TestMain.h"
#include "db/HoursGrid.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "platform/data/DbError.h"

#include <QMutex>
#include <latch>
#include <thread>

namespace {

// A shift record of operation 1 (item 1); returns its id.
int addRecord(FreshDatabase& db, int worker, const QDate& day, int shift, int hours)
{
    // Inserts one record with price 10 and quantity 1, not accepted ('no'), with the hours in time
    // and the day, written as dd.MM.yyyy, in both data and vvod. The id comes back through
    // returning. Only the worker, day, shift and hours vary, so a test's expected cells follow
    // from its own calls.
    return db.scalar(QString("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
                             "values(%1, 1, 1, 10, 1, 0, '%2', %3, 0, %4, '%2', 'no') returning id")
                         .arg(worker).arg(day.toString("dd.MM.yyyy")).arg(shift).arg(hours))
        .toInt();
}

// The shift rows of a worker, shift and month: each row's cells d1..d31 (null stays null).
QList<QList<QVariant>> shiftRows(FreshDatabase& db, int worker, int shift, int month, int year)
{
    // The column names d1 to d31 are built once and joined into the select list, so each returned
    // row holds 31 values, with index d-1 for day d.
    QStringList cells;
    for (int d = 1; d <= 31; ++d) cells << QString("d%1").arg(d);
    // Ordering by id keeps the rows in insertion order, so a key with more than one row gives the
    // same result on every run.
    return db.exec(QString("select %1 from accounts_dep.h_tabel where w_id=%2 and smena=%3 and month=%4 and year=%5 order by id")
                       .arg(cells.join(", ")).arg(worker).arg(shift).arg(month).arg(year))
        .rows;
}

// The cells of a row as "d5=8 d6=8" (the cells that are not null), for comparing at a glance.
QString cellText(const QList<QVariant>& row)
{
    QStringList out;
    // Index 4 holds day 5: a row whose only value is 8 at index 4 prints as "d5=8". A row whose
    // cells are all null prints as an empty string, which deleteMode uses to tell an empty row
    // from no row.
    for (int d = 0; d < row.size(); ++d) {
        if (!row[d].isNull()) out << QString("d%1=%2").arg(d + 1).arg(row[d].toInt());
    }
    return out.join(' ');
}

// The cells of the one row of that key; "no row" when there is none, "N rows" when there are more.
QString rowText(FreshDatabase& db, int worker, int shift, int month, int year)
{
    const auto rows = shiftRows(db, worker, shift, month, year);
    if (rows.isEmpty()) return "no row";
    // Returning the count instead of the cells makes a duplicated key fail the comparison, and the
    // concurrent test relies on this.
    if (rows.size() > 1) return QString("%1 rows").arg(rows.size());
    return cellText(rows[0]);
}

const int kFreeWorker = 5; // Авдеев: no records and no hours in the fixture

} // namespace

// Each test inserts shift records with plain SQL, calls a recount entry point and reads the
// h_tabel rows back as text through rowText.
class TestHours : public QObject {
    Q_OBJECT
private slots:
    void firstSaveCreatesTheRowAndTheNextAddsToIt()
    {
        AppFixture app;
        const QDate day(2024, 6, 5);
        // This is 8 hours for the free worker on 5 June 2024 in shift 2. The worker has no row
        // yet, so the recount must create one.
        addRecord(app.db, kFreeWorker, day, 2, 8);
        // The recount is the database's (one call, in the unit's round trip): its rows are checked.
        RecountDayHours(kFreeWorker, day, 2, RecountMode::Save);
        // The unit's Control query must be closed again once the recount returns.
        QVERIFY(!DataModule6->Control->active());
        QCOMPARE(rowText(app.db, kFreeWorker, 2, 6, 2024), QString("d5=8"));
        // The row the recount inserted carries i_type 0. It is the worker's only row, so the
        // select finds exactly that row.
        QCOMPARE(app.db.scalar("select i_type from accounts_dep.h_tabel where w_id=5").toInt(), 0);

        // A second record of the same day and shift: the recount sums both records, 8 + 3 = 11,
        // into the existing row instead of adding another row.
        addRecord(app.db, kFreeWorker, day, 2, 3);
        RecountDayHours(kFreeWorker, day, 2, RecountMode::Save);
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.h_tabel where w_id=5").toInt(), 1);
        QCOMPARE(rowText(app.db, kFreeWorker, 2, 6, 2024), QString("d5=11"));
    }

    // The shift is part of the row key. Shifts 1 and 4 on the same day get separate rows, and each
    // row holds only its own shift's hours.
    void eachShiftHasItsOwnRow()
    {
        AppFixture app;
        const QDate day(2024, 6, 5);
        addRecord(app.db, kFreeWorker, day, 1, 8);
        addRecord(app.db, kFreeWorker, day, 4, 2);
        RecountDayHours(kFreeWorker, day, 1, RecountMode::Save);
        RecountDayHours(kFreeWorker, day, 4, RecountMode::Save);
        QCOMPARE(rowText(app.db, kFreeWorker, 1, 6, 2024), QString("d5=8"));
        QCOMPARE(rowText(app.db, kFreeWorker, 4, 6, 2024), QString("d5=2"));
    }

    void changedHours_data()
    {
        // otherRecord adds a 3-hour record to the same day and shift. cells is the expected row
        // after the first record changes from 8 to 6 hours.
        QTest::addColumn<bool>("otherRecord");
        QTest::addColumn<QString>("cells");
        QTest::newRow("alone") << false << "d5=6";
        QTest::newRow("with a 3-hour record of the day") << true << "d5=9";
    }
    void changedHours()
    {
        QFETCH(bool, otherRecord);
        QFETCH(QString, cells);
        AppFixture app;
        const QDate day(2024, 6, 5);
        const int id = addRecord(app.db, kFreeWorker, day, 3, 8);
        if (otherRecord) addRecord(app.db, kFreeWorker, day, 3, 3);
        RecountDayHours(kFreeWorker, day, 3, RecountMode::Save);
        // The hours change only in the database, so the next recount has to read the day again.
        // Alone the row gives 6, and with the other record it gives 6 + 3 = 9.
        app.db.exec(QString("update accounts_dep.smena set time=6 where id=%1").arg(id));
        RecountDayHours(kFreeWorker, day, 3, RecountMode::Save);
        QCOMPARE(rowText(app.db, kFreeWorker, 3, 6, 2024), cells);
    }

    void dayColumn_data()
    {
        // These are edge days of months and years. The column is d<day> of that date's own month
        // and year, so 29 February 2024 lands in d29 of month 2.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("cells");
        QTest::newRow("31 May") << QDate(2024, 5, 31) << "d31=7";
        QTest::newRow("29 February of a leap year") << QDate(2024, 2, 29) << "d29=7";
        QTest::newRow("1 January") << QDate(2025, 1, 1) << "d1=7";
        QTest::newRow("31 December") << QDate(2025, 12, 31) << "d31=7";
    }
    void dayColumn()
    {
        QFETCH(QDate, day);
        QFETCH(QString, cells);
        AppFixture app;
        addRecord(app.db, kFreeWorker, day, 1, 7);
        RecountDayHours(kFreeWorker, day, 1, RecountMode::Save);
        // The row is looked up by the day's own month and year, so a record on 1 January 2025 must
        // not fall into a 2024 row.
        QCOMPARE(rowText(app.db, kFreeWorker, 1, day.month(), day.year()), cells);
    }

    // Fixture, May 2024: worker 1 shift 1 has record 1 (5th, 8 h) and record 5 (6th, 8 h), row d5=8 d6=8;
    // worker 2 shift 1 has records 2 and 3 (5th, 4 h each), row d5=8.
    void deleteMode_data()
    {
        // setup is SQL that runs before a Delete-mode recount of 5 May 2024, shift 1. cells is
        // what the worker's May row then shows, or "no row" when the recount removed the row or
        // never made one.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<int>("worker");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("cells");
        // Record 2 goes and record 3 with 4 hours stays, so d5 becomes 4.
        QTest::newRow("one of two records left")
            << QStringList{"delete from accounts_dep.smena where id=2"} << 2 << 5 << "d5=4";
        // Worker 1 loses the only record of the 5th. d5 empties, while d6=8 from record 5 keeps
        // the row.
        QTest::newRow("last record of the day, other days keep the row")
            << QStringList{"delete from accounts_dep.smena where id=1"} << 1 << 5 << "d6=8";
        // No record of worker 2 is left in May, so the row is deleted.
        QTest::newRow("last record of the month removes the row")
            << QStringList{"delete from accounts_dep.smena where id in (2, 3)"} << 2 << 5 << "no row";
        // The recount keeps a row that still has a value in another day's cell, here d20=3 written
        // directly into the worker's row.
        QTest::newRow("a row that still holds hours stays")
            << QStringList{"delete from accounts_dep.smena where id in (2, 3)",
                           "update accounts_dep.h_tabel set d20=3 where id=2"}
            << 2 << 5 << "d20=3";
        // A 0-hour record on 20 May still counts as a record of the month. The row stays with
        // every cell null, which prints as an empty string.
        QTest::newRow("a record of the month without hours keeps the row")
            << QStringList{"delete from accounts_dep.smena where id in (2, 3)",
                           "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
                           "values(2, 1, 1, 10, 1, 0, '20.05.2024', 1, 0, 0, '20.05.2024', 'no')"}
            << 2 << 5 << "";
        // Delete mode for a worker without a row leaves the grid as it was and creates nothing.
        QTest::newRow("never creates a row")
            << QStringList{} << kFreeWorker << 5 << "no row";
    }
    void deleteMode()
    {
        QFETCH(QStringList, setup);
        QFETCH(int, worker);
        QFETCH(int, day);
        QFETCH(QString, cells);
        AppFixture app;
        for (const QString& sql : setup) app.db.exec(sql);
        // Only shift 1 on 5 May is recounted. Other days' cells are left alone, as the d6 and d20
        // cases show.
        RecountDayHours(worker, QDate(2024, 5, day), 1, RecountMode::Delete);
        QCOMPARE(rowText(app.db, worker, 1, 5, 2024), cells);
        QVERIFY(!DataModule6->Control->active());
    }

    void changedRecordRecountsTheCellItLeft_data()
    {
        // These are the record's new worker, day and shift. oldRow and newRow are the expected
        // rows of the old key (worker 5, shift 1, June) and of the new key.
        QTest::addColumn<int>("newWorker");
        QTest::addColumn<QDate>("newDay");
        QTest::addColumn<int>("newShift");
        QTest::addColumn<QString>("oldRow");
        QTest::addColumn<QString>("newRow");
        // Worker 5 has 8 h on 5 June in shift 1 and 2 h on the 10th, so the old row stays.
        QTest::newRow("to another day") << kFreeWorker << QDate(2024, 6, 6) << 1 << "d6=8 d10=2" << "d6=8 d10=2";
        // The 8 hours leave the shift-1 row, which keeps only d10=2, and form a new shift-2 row.
        QTest::newRow("to another shift") << kFreeWorker << QDate(2024, 6, 5) << 2 << "d10=2" << "d5=8";
        // Worker 4's June shift-1 row ends with just d5=8, and the old row keeps only the 10th.
        QTest::newRow("to another worker") << 4 << QDate(2024, 6, 5) << 1 << "d10=2" << "d5=8";
        // With nothing changed, recounting both keys must not double the 8 hours.
        QTest::newRow("unchanged key") << kFreeWorker << QDate(2024, 6, 5) << 1 << "d5=8 d10=2" << "d5=8 d10=2";
    }
    void changedRecordRecountsTheCellItLeft()
    {
        QFETCH(int, newWorker);
        QFETCH(QDate, newDay);
        QFETCH(int, newShift);
        QFETCH(QString, oldRow);
        QFETCH(QString, newRow);
        AppFixture app;
        const QDate oldDay(2024, 6, 5);
        const int id = addRecord(app.db, kFreeWorker, oldDay, 1, 8);
        addRecord(app.db, kFreeWorker, QDate(2024, 6, 10), 1, 2);
        RecountDayHours(kFreeWorker, oldDay, 1, RecountMode::Save);
        RecountDayHours(kFreeWorker, QDate(2024, 6, 10), 1, RecountMode::Save);
        // The record is moved in the database first. RecountChangedRecord then gets both the old
        // key and the new key and has to recount both cells.
        app.db.exec(QString("update accounts_dep.smena set w_id=%1, data='%2', smena=%3 where id=%4")
                        .arg(newWorker).arg(newDay.toString("dd.MM.yyyy")).arg(newShift).arg(id));
        RecountChangedRecord(kFreeWorker, oldDay, 1, newWorker, newDay, newShift);
        QCOMPARE(rowText(app.db, kFreeWorker, 1, 6, 2024), oldRow);
        QCOMPARE(rowText(app.db, newWorker, newShift, 6, 2024), newRow);
    }

    // A record moved into another month leaves the June row with no record of the month, so that
    // row is removed and a July row appears with d1=8.
    void recordMovedOutOfItsMonthTakesTheRowAlong()
    {
        AppFixture app;
        const QDate oldDay(2024, 6, 5), newDay(2024, 7, 1);
        const int id = addRecord(app.db, kFreeWorker, oldDay, 1, 8);
        RecountDayHours(kFreeWorker, oldDay, 1, RecountMode::Save);
        app.db.exec(QString("update accounts_dep.smena set data='01.07.2024' where id=%1").arg(id));
        RecountChangedRecord(kFreeWorker, oldDay, 1, kFreeWorker, newDay, 1);
        QCOMPARE(rowText(app.db, kFreeWorker, 1, 6, 2024), QString("no row"));
        QCOMPARE(rowText(app.db, kFreeWorker, 1, 7, 2024), QString("d1=8"));
    }

    void failedRecountLeavesTheGridAndTheConnectionUsable()
    {
        AppFixture app;
        const QDate day(2024, 6, 5);
        addRecord(app.db, kFreeWorker, day, 1, 8);
        RecountDayHours(kFreeWorker, day, 1, RecountMode::Save);
        // NOT VALID skips the check for the existing d5=8. The update that would write 8 + 3 = 11
        // into d5 breaks the check.
        app.db.exec("alter table accounts_dep.h_tabel add constraint at_most_ten check (coalesce(d5, 0) <= 10) not valid");
        addRecord(app.db, kFreeWorker, day, 1, 3);
        // The recount must throw a DbError; returning normally fails the test.
        try {
            RecountDayHours(kFreeWorker, day, 1, RecountMode::Save);
            QFAIL("the recount should have failed");
        } catch (const DbError& e) {
            // The DbError message has to carry the constraint's name from the server.
            QVERIFY2(e.message().contains("at_most_ten"), qPrintable(e.message()));
        }
        // The Control query is closed again even after the failure.
        QVERIFY(!DataModule6->Control->active());
        // The failed write left nothing behind: the cell still holds 8, not 11.
        QCOMPARE(rowText(app.db, kFreeWorker, 1, 6, 2024), QString("d5=8"));
        // This counts the advisory locks on this database held by any session. The check expects
        // none to remain after the failed recount.
        QCOMPARE(app.db.scalar("select count(*) from pg_locks where locktype='advisory' and database=(select oid from pg_database where datname=current_database())").toInt(), 0);
        // The shared connection is out of the failed transaction: its next recount is committed.
        addRecord(app.db, kFreeWorker, QDate(2024, 6, 7), 1, 4);
        // Only 7 June is recounted, so d5 keeps 8 even though the 3-hour record of the 5th is
        // still in the table. d7 shows the new 4.
        RecountDayHours(kFreeWorker, QDate(2024, 6, 7), 1, RecountMode::Save);
        QCOMPARE(rowText(app.db, kFreeWorker, 1, 6, 2024), QString("d5=8 d7=4"));
    }

    // Workstations recount the same rows at the same moment, each on its own connection; every key
    // ends with exactly one row holding the day's hours.
    void concurrentRecountsKeepOneRowPerKey()
    {
        // The threads reach this database only through its name, and each thread opens its own
        // Connection.
        FreshDatabase db;
        struct Key {
            int worker, shift;
            QDate day;
            int hours;
        };
        QList<Key> keys;
        // 4 shifts × 6 months give 24 keys. Each key has one record on day 3 + shift of its month,
        // worth shift + month hours. For example, shift 2 in March 2025 is 5 hours on the 5th.
        for (int shift = 1; shift <= 4; ++shift) {
            for (int month = 1; month <= 6; ++month) {
                const Key k{kFreeWorker, shift, QDate(2025, month, 3 + shift), shift + month};
                addRecord(db, k.worker, k.day, k.shift, k.hours);
                keys << k;
            }
        }
        const int workstations = 6;
        // The latch releases all six threads only when each has opened its connection and set its
        // role. That way the recounts overlap instead of running one after another.
        std::latch start(workstations);
        // All threads share failures, and the mutex serialises the appends to it.
        QMutex mutex;
        QStringList failures;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // The lambda captures keys, db, start, mutex and failures by reference. The joins
            // below keep them alive until every thread has ended.
            threads.emplace_back([&] {
                try {
                    Connection connection;
                    connection.setConnectionString(testdb::connectionString(db.name()));
                    connection.open();
                    // The shift leader's saves recount the grid.
                    connection.setRole(databaseRole(Role::ShiftLeader));
                    // Each thread passes its own Query and Command, both on its own connection, to
                    // the RecountDayHours overload that takes them.
                    Query control(&connection);
                    Command hTabelIns(&connection);
                    start.arrive_and_wait();
                    // All threads walk the keys in the same order, so six recounts of one key run
                    // at about the same moment.
                    for (const Key& k : keys) RecountDayHours(&control, &hTabelIns, k.worker, k.day, k.shift, RecountMode::Save);
                } catch (const std::exception& e) {
                    // An exception ends only that thread's loop. Its text is kept for the report
                    // below.
                    QMutexLocker lock(&mutex);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread& t : threads) t.join();
        // A failure in any thread fails the test with all the messages joined.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        for (const Key& k : keys) {
            // Each key must end with one row, holding exactly its hours; a duplicate would print
            // as "6 rows". For example, shift 2 in March must read "d5=5".
            QCOMPARE(rowText(db, k.worker, k.shift, k.day.month(), k.day.year()),
                     QString("d%1=%2").arg(k.day.day()).arg(k.hours));
        }
    }
};

VARNEK_TEST_MAIN(TestHours)
#include "test_hours.moc"
