// The month work below the windows: the rebuilds of the shift rows and of the auxiliary-work rows
// (the same rows as the day-by-day rebuild, atomic, serialised with the recounts of several
// workstations), the auxiliary work records with their hours-grid upkeep, and the average rate.
#include "AppFixture.h"
#include "MonthRows.h"
#include "TestMain.h"
#include "db/MonthWork.h"
#include "db/Unit6.h"
#include "platform/data/DbError.h"

#include <QMutex>
#include <QRegularExpression>
#include <atomic>
#include <latch>
#include <random>
#include <thread>

namespace {

const QString kShiftRows = "smena>0";
const QString kTypedRows = "smena=0";

void addShiftRecord(FreshDatabase& db, int worker, const QDate& day, int shift, const QString& hours, double price = 10)
{
    db.exec(QString("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
                    "values(%1, 1, 1, %2, 10, 0, '%3', %4, 0, %5, '%3', 'no')")
                .arg(worker)
                .arg(price)
                .arg(day.toString("dd.MM.yyyy"))
                .arg(shift)
                .arg(hours));
}

void addWork(FreshDatabase& db, int worker, int kind, int group, const QDate& day, int hours, int night, int dayOff = 0)
{
    db.exec(QString("insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night) "
                    "values(%1, %2, %3, '%4', %5, %6, 1, %7, 100, %8, %9)")
                .arg(group)
                .arg(kind)
                .arg(worker)
                .arg(day.toString("dd.MM.yyyy"))
                .arg(day.month())
                .arg(day.year())
                .arg(hours)
                .arg(dayOff)
                .arg(night));
}

// Records of a month on its first and last days and in between, in every shift and both kinds of
// auxiliary work, with two records of one key on a day and a record without hours; the hours grid
// holds stale rows (a duplicate, a key without records) that a rebuild must replace.
void fillMonth(FreshDatabase& db, int month, int year)
{
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    for (int shift = 1; shift <= 4; ++shift) addShiftRecord(db, shift, first, shift, QString::number(shift + 4));
    addShiftRecord(db, 1, last, 1, "8");
    addShiftRecord(db, 1, last, 1, "3");
    addShiftRecord(db, 2, first.addDays(9), 4, "2");
    addShiftRecord(db, 3, first.addDays(9), 2, "null");
    addWork(db, 4, 7777, 1, first, 4, 0);
    addWork(db, 4, 7777, 1, first, 2, 0);
    addWork(db, 4, 7777, 1, last, 3, 1);
    addWork(db, 1, 7778, 2, first.addDays(2), 5, 0);
    addWork(db, 1, 7778, 1, first.addDays(2), 1, 0);
    db.exec(QString("insert into accounts_dep.h_tabel(smena, w_id, month, year, d3) values(1, 1, %1, %2, 99), (1, 1, %1, %2, 98), "
                    "(2, 5, %1, %2, 7)")
                .arg(month)
                .arg(year));
    db.exec(QString("insert into accounts_dep.h_tabel(i_type, w_id, i_night, id_nom, month, year, d4) values(7777, 5, 0, 1, %1, %2, 6)")
                .arg(month)
                .arg(year));
}

QStringList allRowsBut(FreshDatabase& db, int month, int year)
{
    return monthRows(db, month == 1 ? 12 : month - 1, month == 1 ? year - 1 : year) + monthRows(db, month == 12 ? 1 : month + 1, month == 12 ? year + 1 : year);
}

int advisoryLocks(FreshDatabase& db) { return db.scalar("select count(*) from pg_locks where locktype='advisory' and database=(select oid from pg_database where datname=current_database())").toInt(); }

} // namespace

class TestMonthWork : public QObject {
    Q_OBJECT
private slots:
    // Both rebuilds give the rows of the day-by-day rebuild; twice gives the same as once; each
    // leaves the other kind of rows and the neighbouring months alone; progress reaches the last day.
    void rebuildsGiveTheDayByDayRows_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::newRow("May 2024, the fixture") << 5 << 2024;
        QTest::newRow("February 2023, 28 days") << 2 << 2023;
        QTest::newRow("February 2024, 29 days") << 2 << 2024;
        QTest::newRow("June 2024, starts on a Saturday") << 6 << 2024;
        QTest::newRow("December 2024") << 12 << 2024;
    }
    void rebuildsGiveTheDayByDayRows()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        FreshDatabase db;
        fillMonth(db, month, year);
        // Neighbouring months' records and rows must not enter the month.
        const QDate first(year, month, 1);
        addShiftRecord(db, 2, first.addDays(-1), 1, "5");
        addShiftRecord(db, 2, first.addMonths(1), 1, "6");
        addWork(db, 2, 7777, 1, first.addMonths(1), 7, 0);
        const QStringList neighbours = allRowsBut(db, month, year);
        Workstation ws(db.name());

        RebuildShiftHoursDayByDay(ws.statements(), month, year);
        RebuildAuxiliaryHoursDayByDay(ws.statements(), month, year);
        const QStringList expected = monthRows(db, month, year);
        auto lineOf = [&](const QString& key) {
            const QStringList lines = expected.filter(QRegularExpression("^" + QRegularExpression::escape(key) + "( |$)"));
            return lines.size() == 1 ? lines[0] : QString("%1 lines").arg(lines.size());
        };
        const QString lastDay = QString(" d%1=11").arg(first.daysInMonth());
        QVERIFY2(lineOf("shift 1 w1:").startsWith("shift 1 w1: d1=5") && lineOf("shift 1 w1:").endsWith(lastDay), qPrintable(lineOf("shift 1 w1:")));
        QVERIFY(!lineOf("shift 2 w3:").contains(" d10=")); // records without hours: no cell
        QVERIFY(expected.filter("w5").isEmpty());          // stale rows gone
        QVERIFY(lineOf("type 7777 day w4 g1:").startsWith("type 7777 day w4 g1: d1=6"));

        fillMonth(db, month, year); // stale rows again (and the records twice)
        RebuildShiftHoursDayByDay(ws.statements(), month, year);
        RebuildAuxiliaryHoursDayByDay(ws.statements(), month, year);
        const QStringList expectedTwice = monthRows(db, month, year);
        fillMonth(db, month, year);
        db.exec("delete from accounts_dep.smena where id > 9 and id % 3 = 0"); // a few records less
        db.exec(QString("delete from accounts_dep.h_tabel where month=%1 and year=%2 and smena=0").arg(month).arg(year));

        RebuildShiftHoursDayByDay(ws.statements(), month, year);
        RebuildAuxiliaryHoursDayByDay(ws.statements(), month, year);
        const QStringList dayByDay = monthRows(db, month, year);
        QVERIFY(dayByDay != expectedTwice);

        const QStringList typedBefore = monthRows(db, month, year, kTypedRows);
        QList<int> steps;
        RebuildShiftHours(ws.statements(), month, year, [&](int done, int days) {
            QCOMPARE(days, first.daysInMonth());
            steps << done;
        });
        QCOMPARE(steps.last(), first.daysInMonth());
        QCOMPARE(monthRows(db, month, year, kTypedRows), typedBefore);
        const QStringList shiftBefore = monthRows(db, month, year, kShiftRows);
        RebuildAuxiliaryHours(ws.statements(), month, year);
        QCOMPARE(monthRows(db, month, year, kShiftRows), shiftBefore);
        QCOMPARE(monthRows(db, month, year), dayByDay);

        RebuildShiftHours(ws.statements(), month, year);
        RebuildAuxiliaryHours(ws.statements(), month, year);
        QCOMPARE(monthRows(db, month, year), dayByDay);
        QCOMPARE(allRowsBut(db, month, year), neighbours);
        QCOMPARE(advisoryLocks(db), 0);
    }

    // A rebuild refused half-way (a statement the database refuses) leaves the month as it was.
    void failedRebuildLeavesTheMonth_data()
    {
        QTest::addColumn<bool>("auxiliary");
        QTest::addColumn<bool>("dayByDay");
        QTest::newRow("shift rows") << false << false;
        QTest::newRow("shift rows, day by day") << false << true;
        QTest::newRow("auxiliary rows") << true << false;
        QTest::newRow("auxiliary rows, day by day") << true << true;
    }
    void failedRebuildLeavesTheMonth()
    {
        QFETCH(bool, auxiliary);
        QFETCH(bool, dayByDay);
        AppFixture app;
        // The fixture's May 2024 with a stale cell, so a rebuild that did anything would show.
        app.db.exec("update accounts_dep.h_tabel set d20=1");
        const QStringList before = monthRows(app.db, 5, 2024);
        // Day 6 is refused after day 5 has been written.
        app.db.exec(auxiliary ? "alter table accounts_dep.h_tabel add constraint refused check (smena>0 or coalesce(d6,0)<=1) not valid"
                              : "alter table accounts_dep.h_tabel add constraint refused check (smena=0 or coalesce(d6,0)<=1) not valid");
        const MonthStatements st = MonthStatements::shared();
        int lastDay = 0;
        const RebuildProgress progress = [&](int done, int) { lastDay = done; };
        try {
            if (auxiliary) {
                dayByDay ? RebuildAuxiliaryHoursDayByDay(st, 5, 2024, progress) : void(RebuildAuxiliaryHours(st, 5, 2024, progress));
            } else {
                dayByDay ? RebuildShiftHoursDayByDay(st, 5, 2024, progress) : void(RebuildShiftHours(st, 5, 2024, progress));
            }
            QFAIL("the rebuild should have been refused");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("refused"), qPrintable(e.message()));
        }
        if (dayByDay) QCOMPARE(lastDay, 5);
        QCOMPARE(monthRows(app.db, 5, 2024), before);
        QCOMPARE(advisoryLocks(app.db), 0);
        QVERIFY(!DataModule6->ADO_DB->inTransaction());
        // The connection goes on: the next rebuild is committed.
        app.db.exec("alter table accounts_dep.h_tabel drop constraint refused");
        RebuildShiftHours(5, 2024);
        QVERIFY(monthRows(app.db, 5, 2024) != before);
    }

    // A lost connection in the middle of a rebuild: the server ends the session while the month is
    // half rebuilt; nothing of it stays.
    void rebuildCutOffLeavesTheMonth()
    {
        FreshDatabase db;
        const QStringList before = monthRows(db, 5, 2024);
        Workstation ws(db.name());
        const int pid = ws.connection.exec("select pg_backend_pid()").rows[0][0].toInt();
        bool failed = false;
        try {
            RebuildShiftHoursDayByDay(ws.statements(), 5, 2024, [&](int done, int) {
                if (done == 5) db.exec(QString("select pg_terminate_backend(%1)").arg(pid));
            });
        } catch (const DbError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(monthRows(db, 5, 2024), before);
    }

    // Several workstations save, change and delete shift records and auxiliary works of one month
    // while another rebuilds it again and again: afterwards the month's rows are those a fresh
    // rebuild makes, nothing lost and nothing counted twice.
    void rebuildsAndSavesOfSeveralWorkstations()
    {
        FreshDatabase db;
        const int month = 6, year = 2025;
        const QDate first(year, month, 1);
        fillMonth(db, month, year);
        {
            Workstation ws(db.name());
            RebuildShiftHours(ws.statements(), month, year);
            RebuildAuxiliaryHours(ws.statements(), month, year);
        }
        const int editors = 4;
        std::latch start(editors + 1);
        std::atomic<int> editorsRunning{editors};
        QMutex mutex;
        QStringList failures;
        auto fail = [&](const std::exception& e) {
            QMutexLocker lock(&mutex);
            failures << QString::fromUtf8(e.what());
        };
        std::vector<std::thread> threads;
        threads.emplace_back([&] {
            try {
                Workstation ws(db.name());
                start.arrive_and_wait();
                int rebuilds = 0;
                while (editorsRunning > 0 || rebuilds < 4) {
                    RebuildShiftHours(ws.statements(), month, year);
                    RebuildAuxiliaryHours(ws.statements(), month, year);
                    ++rebuilds;
                }
            } catch (const std::exception& e) {
                fail(e);
            }
        });
        for (int e = 0; e < editors; ++e) {
            threads.emplace_back([&, e] {
                try {
                    Workstation ws(db.name());
                    MonthStatements st = ws.statements();
                    std::mt19937 random(1234 + e);
                    auto pick = [&](int n) { return int(random() % n); };
                    start.arrive_and_wait();
                    for (int step = 0; step < 40; ++step) {
                        const int worker = 1 + pick(4);
                        const QDate day = first.addDays(pick(3));
                        switch (pick(6)) {
                        case 0: { // a shift record saved, as the editor does: the record and its recount
                            const int shift = 1 + pick(4);
                            Transaction unit(&ws.connection);
                            ws.connection.exec(QString("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, "
                                                       "color, time, vvod, ok) values(%1, 1, 1, 10, 1, 0, '%2', %3, 0, %4, '%2', 'no')")
                                                   .arg(worker)
                                                   .arg(day.toString("dd.MM.yyyy"))
                                                   .arg(shift)
                                                   .arg(1 + pick(8)));
                            RecountDayHours(st.control, st.hTabelIns, worker, day, shift, RecountMode::Save);
                            unit.commit();
                            break;
                        }
                        case 1:
                        case 2: { // a shift record deleted or moved to another worker
                            Transaction unit(&ws.connection);
                            const ResultSet rs = ws.connection.exec(QString("select id, w_id, data, smena from accounts_dep.smena where data>='%1' "
                                                                            "and data<'%2' order by random() limit 1 for update skip locked")
                                                                        .arg(first.toString("dd.MM.yyyy"))
                                                                        .arg(first.addMonths(1).toString("dd.MM.yyyy")));
                            if (rs.rows.isEmpty()) break;
                            const int id = rs.rows[0][0].toInt(), w = rs.rows[0][1].toInt(), s = rs.rows[0][3].toInt();
                            const QDate d = rs.rows[0][2].toDate();
                            if (pick(2) == 0) {
                                ws.connection.exec(QString("delete from accounts_dep.smena where id=%1").arg(id));
                                RecountDayHours(st.control, st.hTabelIns, w, d, s, RecountMode::Delete);
                            } else {
                                ws.connection.exec(QString("update accounts_dep.smena set w_id=%1 where id=%2").arg(worker).arg(id));
                                // As the editor does: both rows' locks in sorted order, then the recounts.
                                RecountChangedRecord(st.control, st.hTabelIns, w, d, s, worker, d, s);
                            }
                            unit.commit();
                            break;
                        }
                        case 3: {
                            AuxiliaryWork w;
                            w.worker = worker;
                            w.kind = pick(2) ? kAuxiliaryWorks : kAveragePiecework;
                            w.group = 1 + pick(2);
                            w.night = pick(2);
                            w.hours = 1 + pick(4);
                            w.price = 100;
                            w.date = day;
                            AddAuxiliaryWork(st, w);
                            break;
                        }
                        default: { // an auxiliary work changed or deleted
                            const QList<QVariant> row = ws.connection
                                                            .exec(QString("select id, xmin::text from accounts_dep.fatigue where i_mnth=%1 "
                                                                          "and i_year=%2 order by random() limit 1")
                                                                      .arg(month)
                                                                      .arg(year))
                                                            .rows.value(0);
                            const QVariant id = row.value(0);
                            if (id.isNull()) break;
                            try {
                                if (pick(2) == 0) {
                                    DeleteAuxiliaryWork(st, id.toInt());
                                } else {
                                    AuxiliaryWork w;
                                    w.worker = worker;
                                    w.kind = kAuxiliaryWorks;
                                    w.group = 1 + pick(2);
                                    w.night = 0;
                                    w.hours = 1 + pick(4);
                                    w.price = 100;
                                    w.version = row.value(1).toString();
                                    ChangeAuxiliaryWork(st, id.toInt(), w);
                                }
                            } catch (const DbError& e) {
                                // Another workstation deleted or changed it first: the refusals expected.
                                if (!e.rowChanged()) throw;
                            }
                        }
                        }
                    }
                } catch (const std::exception& ex) {
                    fail(ex);
                }
                --editorsRunning;
            });
        }
        for (std::thread& t : threads) t.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        const QStringList afterAll = monthRows(db, month, year);
        Workstation ws(db.name());
        RebuildShiftHours(ws.statements(), month, year);
        RebuildAuxiliaryHours(ws.statements(), month, year);
        QCOMPARE(afterAll, monthRows(db, month, year));
    }

    // ---- auxiliary work records ----

    void price_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<bool>("night");
        QTest::addColumn<QString>("text");
        QTest::newRow("working day") << 150.0 << false << false << "150";
        QTest::newRow("Saturday: twice") << 150.0 << true << false << "300";
        QTest::newRow("night: 1.2 times") << 150.0 << false << true << "180";
        QTest::newRow("both: 2.4 times") << 150.0 << true << true << "360";
        QTest::newRow("kopecks") << 12.35 << false << true << "14.82";
    }
    void price()
    {
        QFETCH(double, base);
        QFETCH(bool, dayOff);
        QFETCH(bool, night);
        QFETCH(QString, text);
        QCOMPARE(AuxiliaryPriceText(AuxiliaryPrice(base, dayOff, night)), text);
    }

    // Records of one key on one day sum into one cell; day and night have their own rows; deleting
    // one leaves the other's hours, deleting the last empties the cell and removes a row left
    // without hours; a change that moves a record to another worker recounts the cell it left.
    void upkeepOfTheHoursGrid()
    {
        AppFixture app;
        const MonthStatements st = MonthStatements::shared();
        const QDate day(2024, 6, 5);
        AuxiliaryWork w;
        w.worker = 5;
        w.kind = kAuxiliaryWorks;
        w.group = 2;
        w.hours = 3;
        w.price = 150;
        w.date = day;
        AddAuxiliaryWork(st, w);
        w.hours = 4;
        AddAuxiliaryWork(st, w);
        w.night = 1;
        w.hours = 2;
        AddAuxiliaryWork(st, w);
        QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w5 g2: d5=7", "type 7777 night w5 g2: d5=2"}));
        QCOMPARE(app.db.scalar("select price::text from accounts_dep.fatigue where i_night=1 and id_p=5").toString(), QString("150.0000"));

        const int first = app.db.scalar("select min(id) from accounts_dep.fatigue where id_p=5").toInt();
        const int second = first + 1, night = first + 2;
        DeleteAuxiliaryWork(st, first);
        QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w5 g2: d5=4", "type 7777 night w5 g2: d5=2"}));

        // Moved to worker 4: the cell it left is empty, the row without hours gone.
        w.worker = 4;
        w.night = 0;
        w.hours = 4;
        w.version = app.db.scalar(QString("select xmin::text from accounts_dep.fatigue where id=%1").arg(second)).toString();
        ChangeAuxiliaryWork(st, second, w);
        QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w4 g2: d5=4", "type 7777 night w5 g2: d5=2"}));
        QCOMPARE(app.db.scalar(QString("select d_date from accounts_dep.fatigue where id=%1").arg(second)).toDate(), day);

        // Another day of the key keeps the row when one day is emptied.
        w.worker = 5;
        w.night = 1;
        w.date = QDate(2024, 6, 20);
        AddAuxiliaryWork(st, w);
        DeleteAuxiliaryWork(st, night);
        QCOMPARE(monthRows(app.db, 6, 2024), QStringList({"type 7777 day w4 g2: d5=4", "type 7777 night w5 g2: d20=4"}));
        // A record deleted elsewhere meanwhile is refused in Russian.
        try {
            DeleteAuxiliaryWork(st, night);
            QFAIL("deleting a deleted record should be refused");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains("удалили"));
        }
        QCOMPARE(advisoryLocks(app.db), 0);
    }

    // A failing upkeep leaves the record unwritten.
    void failedUpkeepLeavesNoRecord()
    {
        AppFixture app;
        app.db.exec("alter table accounts_dep.h_tabel add constraint refused check (coalesce(d5,0)<=5) not valid");
        AuxiliaryWork w;
        w.worker = 5;
        w.group = 1;
        w.hours = 9;
        w.price = 150;
        w.date = QDate(2024, 6, 5);
        QVERIFY_THROWS_EXCEPTION(DbError, AddAuxiliaryWork(MonthStatements::shared(), w));
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.fatigue where id_p=5").toInt(), 0);
    }

    // ---- average piece rate ----

    void averageRate_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("prices"); // of the month's 7778 records by id, then the 7777 ones
        // Fixture, May 2024: worker 1 earned 395.00 in 18 h (x1.2 at night), worker 2 435.00 in 8 h.
        QTest::newRow("the fixture's May") << 5 << 2024 << "" << "26.33 54.38 | 150.00 300.00";
        // 1000 roubles over 8 hours; a night record on a day off: 1000 / 8 x 1.2 x 2.
        QTest::newRow("night on a day off, December")
            << 12 << 2024
            << "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
               "values(4, 1, 1, 100, 11, 1, '31.12.2024', 1, 0, 8, '31.12.2024', 'no'), "
               "(4, 1, 1, 100, 50, 0, '01.01.2025', 1, 0, 8, '01.01.2025', 'no'), "
               "(4, 1, 1, 100, 50, 0, '30.11.2024', 1, 0, 8, '30.11.2024', 'no');"
               "insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night) "
               "values(1, 7778, 4, '28.12.2024', 12, 2024, 1, 4, 1, 1, 1), (1, 7778, 5, '28.12.2024', 12, 2024, 1, 4, 1, 0, 0), "
               "(1, 7777, 4, '28.12.2024', 12, 2024, 1, 4, 150, 0, 0)"
            << "300.00 0.00 | 150.00";
    }
    void averageRate()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, setup);
        QFETCH(QString, prices);
        AppFixture app;
        for (const QString& sql : setup.split(';', Qt::SkipEmptyParts)) app.db.exec(sql);
        app.db.exec("update accounts_dep.fatigue set price=1 where id_o=7778");
        ComputeAverageRate(month, year);
        auto pricesOf = [&](int kind) {
            QStringList out;
            for (const auto& row : app.db.exec(QString("select price::numeric(10,2)::text from accounts_dep.fatigue where i_mnth=%1 "
                                                       "and i_year=%2 and id_o=%3 order by id")
                                                   .arg(month)
                                                   .arg(year)
                                                   .arg(kind))
                                       .rows)
                out << row[0].toString();
            return out.join(' ');
        };
        QCOMPARE(pricesOf(7778) + " | " + pricesOf(7777), prices);
    }
};

VARNEK_TEST_MAIN(TestMonthWork)
#include "test_monthwork.moc"
