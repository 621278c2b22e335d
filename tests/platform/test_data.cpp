// The data layer against the real server: named parameters, the filter language, datasets with
// their current row, writing back by key, commands, and round trips of the schema's column types.
#include "TestDb.h"
#include "TestMain.h"
#include "platform/data/Dataset.h"
#include "platform/data/DbError.h"
#include "platform/data/Filter.h"
#include "platform/data/Params.h"
#include "platform/data/SqlText.h"

#include <QSignalSpy>

// Each test slot exercises the data layer through a fresh scratch database. Query, Table and
// Command take that database's connection, receive SQL and parameter values, and are opened or
// executed; the results are then read by field name and cross-checked with a separate scalar or
// exec on the same connection. The slots ending in _data supply rows that QFETCH hands to the slot
// of the same name without the suffix. The named-parameter parser and the filter compiler are also
// tested alone on text and in-memory rows, with no server. The transaction tests open a second
// Connection to see what another session can see before and after a commit.
class TestData : public QObject {
    Q_OBJECT
private slots:
    // ---- named parameters -------------------------------------------------------------------
    void parseParams_data()
    {
        // Three columns: the source SQL, the text expected after rewriting, and the parameter
        // names in the order they first appear, which is also the order of their $n numbers.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Numbers follow first appearance, so :a becomes $1 and :B becomes $2, and each name keeps
        // the case it was written in.
        QTest::newRow("plain") << "select * from t where a=:a and b=:B"
                               << "select * from t where a=$1 and b=$2" << QStringList{"a", "B"};
        // Names match regardless of case, so :DATE1 reuses $1 and only the first spelling, date1,
        // is listed.
        QTest::newRow("same name twice, any case") << "where d>=:date1 and d<:DATE1"
                                                   << "where d>=$1 and d<$1" << QStringList{"date1"};
        // A double colon is a cast and is skipped, but a parameter followed directly by a cast is
        // still found: :x::numeric becomes $1::numeric.
        QTest::newRow("cast is no parameter") << "select s_code::t_id, :x::numeric"
                                              << "select s_code::t_id, $1::numeric" << QStringList{"x"};
        // Colons inside single or double quotes are left alone, and a doubled quote such as it''s
        // keeps the string open rather than ending it.
        QTest::newRow("quoted text untouched") << "select ':no', \"a:b\", 'it''s :no' where x=:yes"
                                               << "select ':no', \"a:b\", 'it''s :no' where x=$1" << QStringList{"yes"};
        QTest::newRow("comments untouched") << "select 1 -- :no\n/* :no */ where x=:y"
                                            << "select 1 -- :no\n/* :no */ where x=$1" << QStringList{"y"};
        // The colons inside this time literal must give no parameters at all, so the names list is
        // empty.
        QTest::newRow("time literal") << "select '10:30:00'::time" << "select '10:30:00'::time" << QStringList{};
        QTest::newRow("dollar quotes") << "select $$ :no $$, :a" << "select $$ :no $$, $1" << QStringList{"a"};
    }
    void parseParams()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // parseNamedParams works on text alone, so these cases need no database.
        const ParsedStatement p = parseNamedParams(sql);
        QCOMPARE(p.text, text);
        QCOMPARE(p.names, names);
    }

    void paramsBoundServerSide()
    {
        FreshDatabase db;
        Query q(&db.connection());
        // Every parameter is cast so the server knows its type, and :ok is never given a value;
        // the isnull column shows that it arrives as null.
        q.setSql("select :Text::text as t, :n::integer + 1 as n, :d::date as d, :ok::text is null as isnull");
        // paramByName ignores case, so "TEXT" finds :Text and "D" finds :d. The quote, semicolon
        // and comment marker come back unchanged, which shows the value is bound on the server
        // rather than pasted into the statement.
        q.paramByName("TEXT").setValue(QString("O'Брайен; drop table x; --"));
        q.paramByName("n").setValue(41);
        q.paramByName("D").setValue(QDate(2024, 5, 6));
        q.open();
        QCOMPARE(q.fieldByName("t").asString(), QString("O'Брайен; drop table x; --"));
        QCOMPARE(q.fieldByName("n").asInteger(), 42);
        QCOMPARE(q.fieldByName("d").asDate(), QDate(2024, 5, 6));
        QCOMPARE(q.fieldByName("isnull").value().toBool(), true);
        // An unknown name throws instead of quietly creating a new parameter.
        QVERIFY_THROWS_EXCEPTION(DbError, q.paramByName("missing"));
        // Values persist between openings until set again.
        q.close();
        // The value 41 set before the first open is still bound here, so the result is again 41 +
        // 1 = 42.
        q.open();
        QCOMPARE(q.fieldByName("n").asInteger(), 42);
    }

    // A statement set with its values gets every parameter from them: one left without a value is
    // refused before anything is sent, so a shared command never sends a value of its earlier use;
    // values it does not use are passed by.
    void statementWithItsValues()
    {
        FreshDatabase db;
        Command c(&db.connection());
        // The key "VID" supplies :vid because names ignore case. The extra "unused" value is
        // passed by without error, and the backslash and quote are stored as written.
        c.setSql("insert into accounts_dep.vid_oper(vid) values(:vid)", {{"VID", "\\' where id>0 --"}, {"unused", 1}});
        QCOMPARE(c.execute(), 1LL);
        // The check uses the connection's own positional $1 binding, and rtrim keeps any trailing
        // padding in the stored value from spoiling the match.
        QCOMPARE(db.connection().exec("select count(*) from accounts_dep.vid_oper where rtrim(vid) = $1", {"\\' where id>0 --"}).rows[0][0].toInt(), 1);
        // :vid gets no value from this map, so setSql itself throws before anything reaches the
        // server.
        QVERIFY_THROWS_EXCEPTION(DbError, c.setSql("update accounts_dep.vid_oper set vid=:vid where id=:id", {{"id", 1}}));
        Query q(&db.connection());
        q.setSql("select :a::integer + :b::integer as s", {{"a", 1}, {"b", 2}});
        q.open();
        QCOMPARE(q.fieldByName("s").asInteger(), 3);
        // The same rule holds for a query: :c is missing, so setSql throws.
        QVERIFY_THROWS_EXCEPTION(DbError, q.setSql("select :a::integer + :c::integer as s", {{"a", 1}}));
    }

    void dayFirstDatesInStatements()
    {
        FreshDatabase db;
        Query q(&db.connection());
        // Both the cast literal and to_date read the day first: 01.5.2024 becomes 1 May and
        // 05.06.2024 becomes 5 June.
        q.setSql("select '01.5.2024'::date as a, to_date('05.06.2024', 'DD.MM.YYYY') as b");
        q.open();
        QCOMPARE(q.fieldByName("a").asDate(), QDate(2024, 5, 1));
        QCOMPARE(q.fieldByName("b").asDate(), QDate(2024, 6, 5));
    }

    // ---- the filter language ----------------------------------------------------------------
    void filter_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("names"); // names of the rows that pass, in order
        QTest::newRow("equal number") << "id=2" << QStringList{"Бобров"};
        QTest::newRow("not equal") << "id<>2" << QStringList{"Авдеев", "O'Брайен", "100% план", "a_b"};
        QTest::newRow("bang equal") << "id!=2 and id<4" << QStringList{"Авдеев", "O'Брайен"};
        QTest::newRow("comparisons") << "id>=2 and id<=3" << QStringList{"Бобров", "O'Брайен"};
        // The or picks ids 1 and 5, and the not then removes id 5 because its name a_b matches
        // 'a%'.
        QTest::newRow("or and parentheses") << "(id=1 or id=5) and not (name like 'a%')" << QStringList{"Авдеев"};
        // like ignores case here, even for Cyrillic letters.
        QTest::newRow("like begins, any case") << "name like 'аВ%'" << QStringList{"Авдеев"};
        QTest::newRow("like one character") << "name like 'Бобр_в'" << QStringList{"Бобров"};
        QTest::newRow("quote doubled") << "name = 'O''Брайен'" << QStringList{"O'Брайен"};
        // The value "x  " with trailing spaces counts as equal to 'x', while rows whose kind is
        // null do not match.
        QTest::newRow("string field vs text") << "kind = 'x'" << QStringList{"Авдеев", "Бобров"};
        // A null kind makes the comparison false, so among the rows that are not 'x' only the one
        // with 'y' passes.
        QTest::newRow("null compares false") << "kind <> 'x'" << QStringList{"100% план"};
        // Prices 2.5 and 3.0 pass; the null price in the last row compares false.
        QTest::newRow("decimal literal") << "price > 1.5" << QStringList{"Бобров", "100% план"};
        // beginsWith escapes % and _ in the typed text, so they match only themselves.
        QTest::newRow("typed percent literally") << filtertext::beginsWith("name", "100%") << QStringList{"100% план"};
        // The literal "1%0" occurs in no name; if % were a wildcard it would match "100% план", so
        // the empty result proves it is escaped.
        QTest::newRow("typed percent not a wildcard") << filtertext::beginsWith("name", "1%0") << QStringList{};
        QTest::newRow("typed underscore literally") << filtertext::beginsWith("name", "a_") << QStringList{"a_b"};
        QTest::newRow("typed underscore not a wildcard") << filtertext::beginsWith("name", "Б_б") << QStringList{};
        QTest::newRow("typed quote") << filtertext::beginsWith("name", "O'") << QStringList{"O'Брайен"};
        QTest::newRow("contains") << filtertext::contains("name", "рай") << QStringList{"O'Брайен"};
        // A lone backslash compiles without error and matches nothing, because no row contains
        // one.
        QTest::newRow("typed backslash") << filtertext::contains("name", "\\") << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, names);
        const QStringList fields{"id", "name", "kind", "price"};
        // The values in each row follow the order of fields, and column 1 is the name collected
        // for the comparison.
        const QList<QList<QVariant>> rows{
            {1, "Авдеев", "x", 1.0},
            {2, "Бобров", "x  ", 2.5},
            {3, "O'Брайен", QVariant(), 0.5},
            {4, "100% план", "y", 3.0},
            {5, "a_b", QVariant(), QVariant()},
        };
        // compile resolves field names against the list it is given, and matches reads each row by
        // position in that same list.
        auto f = FilterExpression::compile(expression, fields);
        QStringList passed;
        for (const auto& r : rows) {
            if (f->matches(r)) passed << r[1].toString();
        }
        QCOMPARE(passed, names);
    }

    void filterErrors_data()
    {
        QTest::addColumn<QString>("expression");
        // Each expression must be rejected by compile with a DbError, not at match time.
        QTest::newRow("unknown field") << "nope=1";
        QTest::newRow("open quote") << "name='abc";
        QTest::newRow("dangling operator") << "id=";
        QTest::newRow("open parenthesis") << "(id=1";
        QTest::newRow("stray character") << "id=1 ;";
    }
    void filterErrors()
    {
        QFETCH(QString, expression);
        QVERIFY_THROWS_EXCEPTION(DbError, FilterExpression::compile(expression, {"id", "name"}));
    }

    // ---- datasets ---------------------------------------------------------------------------
    void navigationAndFilter()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select g as id, 'name ' || g as name from generate_series(1, 5) g order by g");
        // The spy counts rowsChanged signals, so later it can prove that a second open emits
        // nothing.
        QSignalSpy rows(&q, &Dataset::rowsChanged);
        q.open();
        QCOMPARE(q.recordCount(), 5);
        // Row numbers start at 1, and a freshly opened dataset sits on its first row with bof set.
        QCOMPARE(q.recNo(), 1);
        QVERIFY(q.bof());
        q.next();
        q.next();
        // Two steps forward from row 1 reach row 3, and the field name lookup ignores case.
        QCOMPARE(q.fieldByName("ID").asInteger(), 3);
        q.setRecNo(99); // clamped to the last row
        QCOMPARE(q.recNo(), 5);
        // Stepping past the last row sets eof but leaves the current row at 5.
        q.next();
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 5);
        // A successful locate moves the current row to the match; a failed one returns false.
        QVERIFY(q.locate("id", 2));
        QCOMPARE(q.recNo(), 2);
        QVERIFY(!q.locate("id", 42));

        q.setFilter("id>3");
        q.setFiltered(true);
        // Only ids 4 and 5 pass, and row numbers restart within the filtered rows, so row 1 is id
        // 4.
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.recNo(), 1);
        QCOMPARE(q.fieldByName("id").asInteger(), 4);
        q.setFilter("id<2"); // a new text applies at once while filtering is on
        QCOMPARE(q.recordCount(), 1);
        // Turning filtering off brings back all five rows.
        q.setFiltered(false);
        QCOMPARE(q.recordCount(), 5);

        // Opening an open query does nothing; closing drops the rows; reopening reads afresh.
        const int before = int(rows.count());
        q.open();
        QCOMPARE(int(rows.count()), before);
        // After close, known fields read as 0 or an empty string instead of throwing.
        q.close();
        QCOMPARE(q.recordCount(), 0);
        QCOMPARE(q.recNo(), 0);
        QCOMPARE(q.fieldByName("id").asInteger(), 0);
        QCOMPARE(q.fieldByName("name").asString(), QString());
    }

    void emptyResult()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select 1 as id where false");
        q.open();
        QCOMPARE(q.recordCount(), 0);
        QCOMPARE(q.recNo(), 0);
        // With no rows, bof and eof are both true and the row number is 0.
        QVERIFY(q.eof() && q.bof());
        // A known column reads as null on an empty result, while an unknown name still throws.
        QVERIFY(q.fieldByName("id").isNull());
        QCOMPARE(q.fieldByName("id").asString(), QString());
        QVERIFY_THROWS_EXCEPTION(DbError, q.fieldByName("nope"));
    }

    void roundTripOfColumnTypes()
    {
        FreshDatabase db;
        Table t(&db.connection());
        t.setTableName("accounts_dep.smena");
        t.setOrderBy("id");
        t.open();
        t.append();
        // The ids of existing rows supply w_id, o_id and i_id. i_id is read from the chosen oper
        // row, so the two agree.
        const int worker = db.scalar("select min(id) from accounts_dep.person").toInt();
        const int oper = db.scalar("select min(id) from accounts_dep.oper where id < 7777").toInt();
        const int item = db.scalar(QString("select i_id from accounts_dep.oper where id=%1").arg(oper)).toInt();
        t.fieldByName("w_id").setValue(worker);
        t.fieldByName("o_id").setValue(oper);
        t.fieldByName("i_id").setValue(item);
        t.fieldByName("cena").setValue(12.3457);                 // double precision
        t.fieldByName("kol_vo").setValue(10);                    // integer
        t.fieldByName("brak").setValue(0);
        t.fieldByName("data").setValue(QDate(2024, 12, 31));     // date
        t.fieldByName("smena").setValue(4);
        t.fieldByName("color").setValue(0);
        t.fieldByName("time").setValue(8);
        t.fieldByName("vvod").setValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0))); // timestamp
        t.fieldByName("ok").setValue(QString("n"));              // character(2): padded
        t.fieldByName("id_doc").setValue(123456789012345.0);     // numeric(15,0)
        t.fieldByName("prize").setValue(QVariant());             // null
        // post inserts the row, and the id is read back afterwards without ever being set by the
        // test.
        t.post();
        const int id = t.fieldByName("id").asInteger();
        QVERIFY(id > 0);

        Query q(&db.connection());
        q.setSql("select * from accounts_dep.smena where id=:id");
        q.paramByName("id").setValue(id);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("cena").asFloat(), 12.3457);
        // As text, the number uses a comma as the decimal separator.
        QCOMPARE(q.fieldByName("cena").asString(), QString("12,3457"));
        QCOMPARE(q.fieldByName("kol_vo").asInteger(), 10);
        QCOMPARE(q.fieldByName("data").asDate(), QDate(2024, 12, 31));
        // As text, dates are written day first with dots.
        QCOMPARE(q.fieldByName("data").asString(), QString("31.12.2024"));
        QCOMPARE(q.fieldByName("vvod").asDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        // This midnight timestamp reads as text with only its date.
        QCOMPARE(q.fieldByName("vvod").asString(), QString("31.12.2024"));
        // A server's clock time comes with microseconds: read to the millisecond, with or without a zone.
        const ResultSet clock = db.connection().exec("select '2024-05-06 10:11:12.345678'::timestamp, "
                                                     "'2024-05-06 10:11:12.5'::timestamp, '2024-05-06 10:11:12.345678+00'::timestamptz "
                                                     "at time zone 'UTC' at time zone current_setting('TimeZone')");
        // Microseconds are cut to milliseconds rather than rounded: .345678 gives 345, not 346.
        QCOMPARE(clock.rows[0][0].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12, 345)));
        // A single fractional digit is tenths: .5 gives 500 milliseconds.
        QCOMPARE(clock.rows[0][1].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12, 500)));
        // The two at time zone steps turn the UTC instant back into the session zone's clock, so
        // it reads the same 10:11:12.345.
        QCOMPARE(clock.rows[0][2].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12, 345)));
        // The character(2) column pads "n" with one space; trimming removes it.
        QCOMPARE(q.fieldByName("ok").asString(), QString("n "));
        QCOMPARE(q.fieldByName("ok").asString().trimmed(), QString("n"));
        // asLargeInt returns all 15 digits of the numeric(15,0) value exactly.
        QCOMPARE(q.fieldByName("id_doc").asLargeInt(), 123456789012345LL);
        QVERIFY(q.fieldByName("prize").isNull());
        // A null value read as a float gives 0.0.
        QCOMPARE(q.fieldByName("prize").asFloat(), 0.0);

        // Numeric with scale through the statement helpers, and a text with every awkward character
        // as a parameter.
        const QString odd = "O'Нил \"100%\" _x_ \\n ;--";
        Command add(&db.connection());
        // The odd text and a 254-character text both go in as bound values.
        add.setSql("insert into accounts_dep.person(fio, s_staffpos_hl) values(:fio, :dep)", {{"fio", odd}, {"dep", QString(254, QChar(0x0416))}});
        add.execute();
        // The highest id is the row just inserted.
        QCOMPARE(db.scalar("select fio from accounts_dep.person order by id desc limit 1").toString(), odd);
        Query n(&db.connection());
        // The sqltext helpers produce literal text that is placed into the statement. The date
        // helper's result needs the quotes added here, and the decimal helper must give text the
        // server parses as 12.3457.
        n.setSql(QString("select %1::numeric(19,4) as p, '%2'::date as d").arg(sqltext::decimal(12.3457), sqltext::date(QDate(2024, 3, 1))));
        n.open();
        QCOMPARE(n.fieldByName("p").asFloat(), 12.3457);
        QCOMPARE(n.fieldByName("d").asDate(), QDate(2024, 3, 1));
    }

    void editPostDeleteByKey()
    {
        FreshDatabase db;
        Table t(&db.connection());
        t.setTableName("accounts_dep.vid_oper");
        t.setOrderBy("vid");
        t.open();
        // The count before the insert lets the test check both the insert and the later delete.
        const int before = t.recordCount();
        t.append();
        t.fieldByName("vid").setValue(QString("ТЕСТОВАЯ 'ОПЕРАЦИЯ'"));
        t.post();
        const int id = t.fieldByName("id").asInteger();
        // The server assigns the new id, and it must differ from the ids checked here.
        QVERIFY(id > 0 && id != 7777 && id != 7778);
        QCOMPARE(t.recordCount(), before + 1);

        QVERIFY(t.locate("id", id));
        t.edit();
        t.fieldByName("vid").setValue(QString("ИЗМЕНЕНА"));
        // Before post, the field reads from the edit buffer; cancel then discards it and restores
        // the stored text.
        QCOMPARE(t.fieldByName("vid").asString().trimmed(), QString("ИЗМЕНЕНА")); // the edit buffer
        t.cancel();
        QVERIFY(t.fieldByName("vid").asString().startsWith("ТЕСТОВАЯ"));
        t.edit();
        t.fieldByName("vid").setValue(QString("ИЗМЕНЕНА"));
        // post writes the edited row back by its id, which the scalar query confirms on the
        // server.
        t.post();
        QCOMPARE(db.scalar(QString("select trim(vid) from accounts_dep.vid_oper where id=%1").arg(id)).toString(),
                 QString("ИЗМЕНЕНА"));

        // A write the server refuses leaves the row in editing and the database as it was.
        t.edit();
        // This 300-character value is one the server refuses, so post throws.
        t.fieldByName("vid").setValue(QString(300, QLatin1Char('x')));
        QVERIFY_THROWS_EXCEPTION(DbError, t.post());
        // After the refusal the dataset stays in Edit, and cancel leaves the stored value
        // untouched.
        QCOMPARE(t.state(), Dataset::State::Edit);
        t.cancel();
        QCOMPARE(db.scalar(QString("select trim(vid) from accounts_dep.vid_oper where id=%1").arg(id)).toString(),
                 QString("ИЗМЕНЕНА"));

        // deleteRecord removes the row by its key from both the dataset and the table.
        t.deleteRecord();
        QCOMPARE(t.recordCount(), before);
        QCOMPARE(db.scalar(QString("select count(*) from accounts_dep.vid_oper where id=%1").arg(id)).toInt(), 0);

        // Moving to another row writes a pending change, as a grid does.
        t.first();
        t.edit();
        const int firstId = t.fieldByName("id").asInteger();
        t.fieldByName("vid").setValue(QString("ПЕРВАЯ"));
        // Moving to another row posts the pending edit first and returns the dataset to Browse.
        t.next();
        QCOMPARE(t.state(), Dataset::State::Browse);
        QCOMPARE(db.scalar(QString("select trim(vid) from accounts_dep.vid_oper where id=%1").arg(firstId)).toString(),
                 QString("ПЕРВАЯ"));
    }

    void editOfEmptyTableAppends()
    {
        FreshDatabase db;
        // The table is emptied first, so edit has no current row to change.
        db.exec("delete from accounts_dep.ver");
        Table t(&db.connection());
        t.setTableName("accounts_dep.ver");
        t.open();
        QVERIFY(t.isEmpty());
        // On an empty table, edit switches to Insert, so post adds a row instead of updating one.
        t.edit();
        QCOMPARE(t.state(), Dataset::State::Insert);
        t.fieldByName("d").setValue(20240101);
        t.post();
        QCOMPARE(db.scalar("select count(*) from accounts_dep.ver").toInt(), 1);
    }

    void readOnlyQueryRefusesWrites()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select 1 as id");
        q.open();
        // A query opened from a free select has no table to write to, so edit throws.
        QVERIFY_THROWS_EXCEPTION(DbError, q.edit());
    }

    void commandsAndServerErrors()
    {
        FreshDatabase db;
        Command c(&db.connection());
        c.setSql("update accounts_dep.vid_oper set vid=vid where id=:ID");
        // "id" finds :ID because names ignore case; execute returns the number of affected rows,
        // here one.
        c.paramByName("id").setValue(7777);
        QCOMPARE(c.execute(), 1LL);
        // setSql on the same command replaces its statement.
        c.setSql("select * from no_such_table");
        try {
            c.execute();
            // Reached only if execute did not throw.
            QFAIL("no error");
        } catch (const DbError& e) {
            // The error message names the missing table, and sqlState carries the server's own
            // code.
            QVERIFY(e.message().contains("no_such_table"));
            QCOMPARE(e.sqlState(), QString("42P01"));
        }
    }

    // A unit started inside another is a savepoint: its commit leaves the outer unit to commit or
    // roll back (nothing is visible to another session before that), its failure undoes its own work.
    void nestedTransactions()
    {
        FreshDatabase db;
        Connection& c = db.connection();
        c.exec("create table units (v integer)");
        // A second session is opened with the admin connection string to see what has been
        // committed.
        Connection other;
        other.setConnectionString(testdb::adminConnectionString(db.name()));
        other.open();
        // Reads all stored values in ascending order through the given connection.
        auto seen = [&](Connection& conn) {
            QList<int> out;
            for (const auto& row : conn.exec("select v from units order by v").rows) out << row[0].toInt();
            return out;
        };
        {
            Transaction outer(&c);
            c.exec("insert into units values (1)");
            {
                Transaction inner(&c);
                c.exec("insert into units values (2)");
                // The inner commit only ends its savepoint; the outer unit stays open.
                inner.commit();
            }
            QVERIFY(c.inTransaction());
            QCOMPARE(seen(other), QList<int>{});
            try {
                // The division fails before inner.commit. Leaving the block during the throw
                // undoes the inner unit, so the insert of 3 is lost.
                Transaction inner(&c);
                c.exec("insert into units values (3)");
                c.exec("select 1/0");
                inner.commit();
                QFAIL("no error");
            } catch (const DbError&) {
            }
            c.exec("insert into units values (4)"); // the outer unit goes on after the inner failure
            // Value 3 is gone, while 1, 2 and 4 remain visible inside the unit.
            QCOMPARE(seen(c), (QList<int>{1, 2, 4}));
        } // never committed: all of it goes
        QVERIFY(!c.inTransaction());
        QCOMPARE(seen(other), QList<int>{});
        {
            Transaction outer(&c);
            c.exec("insert into units values (5)");
            {
                // Leaving the inner block uncommitted drops only 6, and the outer commit keeps 5.
                Transaction inner(&c);
                c.exec("insert into units values (6)");
            } // left without commit
            outer.commit();
        }
        QCOMPARE(seen(other), QList<int>{5});
    }

    // Statements deferred in a unit go with its commit in one round trip, their rows filled then;
    // a deferred statement that fails fails the commit, and nothing of the unit is kept.
    void deferredStatementsGoTogether()
    {
        FreshDatabase db;
        Connection& c = db.connection();
        c.exec("create table units (v integer)");
        // roundTrips counts messages exchanged with the server, so differences measure the cost of
        // a block.
        long long before = c.roundTrips();
        std::shared_ptr<ResultSet> second;
        {
            Transaction unit(&c);
            // defer queues the statement, with positional $1 and a value list, and returns a
            // result set that is filled at commit.
            c.defer("insert into units values ($1)", {1});
            second = c.defer("insert into units values (2) returning v * 10");
            QVERIFY(second->rows.isEmpty()); // not sent yet
            unit.commit();
        }
        // Both deferred inserts and the commit travel in a single round trip.
        QCOMPARE(c.roundTrips() - before, 1LL);
        QCOMPARE(second->rows.value(0).value(0).toInt(), 20);
        before = c.roundTrips();
        try {
            Transaction unit(&c);
            c.defer("insert into units values (3)");
            // The deferred division fails the whole commit, so the insert of 3 is discarded as
            // well.
            c.defer("select 1/0");
            unit.commit();
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), QString("22012"));
        }
        // After the failed commit, no transaction is left open.
        QVERIFY(!c.inTransaction());
        // execMany sends both reads together. Only values 1 and 2 remain, so the count and the max
        // are both 2.
        const QList<ResultSet> both = c.execMany({{"select count(*) from units", {}}, {"select max(v) from units", {}}});
        QCOMPARE(both[0].rows[0][0].toInt(), 2);
        QCOMPARE(both[1].rows[0][0].toInt(), 2);
        QCOMPARE(c.roundTrips() - before, 3LL); // the failed commit, its rollback, the two reads
        {
            // A unit with nothing deferred or executed sends nothing at commit.
            Transaction unit(&c); // a unit that sent nothing costs nothing
            unit.commit();
        }
        QCOMPARE(c.roundTrips() - before, 3LL);
    }

    // The session does not take the server's defaults for what statements rely on.
    void sessionSettings()
    {
        FreshDatabase db;
        // Database defaults are set that the session must override; the new Connection below picks
        // them up at open.
        db.exec(QString("alter database \"%1\" set standard_conforming_strings = off").arg(db.name()));
        db.exec(QString("alter database \"%1\" set jit = on").arg(db.name()));
        Connection c;
        c.setConnectionString(testdb::connectionString(db.name()));
        c.open();
        QCOMPARE(c.exec("show standard_conforming_strings").rows[0][0].toString(), QString("on"));
        QCOMPARE(c.exec("show jit").rows[0][0].toString(), QString("off"));
        // With standard_conforming_strings on, the backslash is an ordinary character, so 'a\'
        // yields a followed by a backslash.
        QCOMPARE(c.exec("select 'a\\'").rows[0][0].toString(), QString("a\\"));
    }

    void connectionString()
    {
        // ODBC-style keys map to libpq keywords regardless of case: SERVER to host, DATABASE to
        // dbname, UID to user, PWD to password, SSLmode to sslmode.
        const auto kw = Connection::libpqKeywords(
            "DRIVER={PostgreSQL UNICODE};DATABASE=db1;SERVER=/tmp/x;PORT=5432;UID=sys;PWD=p;w;SSLmode=allow;Fetch=100");
        QCOMPARE(kw.value("host"), QString("/tmp/x"));
        QCOMPARE(kw.value("dbname"), QString("db1"));
        QCOMPARE(kw.value("port"), QString("5432"));
        QCOMPARE(kw.value("user"), QString("sys"));
        // The semicolon ends the PWD value, so the password is only the text before it.
        QCOMPARE(kw.value("password"), QString("p"));
        QCOMPARE(kw.value("sslmode"), QString("allow"));
        // Fetch has no libpq counterpart and is left out.
        QVERIFY(!kw.contains("fetch"));

        Connection bad;
        // The database does not exist, so open throws and the connection stays unconnected.
        bad.setConnectionString("DATABASE=nope_db;SERVER=" + testdb::socketDir() + ";PORT=5432;UID=sys;PWD=plomvak");
        QVERIFY_THROWS_EXCEPTION(DbError, bad.open());
        QVERIFY(!bad.connected());
    }
};

VARNEK_TEST_MAIN(TestData)
#include "test_data.moc"
