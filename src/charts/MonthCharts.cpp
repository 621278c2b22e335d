// The figures of the month's charts.
#include "MonthCharts.h"

#include "db/Money.h"
#include "platform/data/Dataset.h"

#include <algorithm>

namespace monthcharts {

namespace {

// The money of every record of the month, in kopecks, with its day, kind (0 piecework, 7777, 7778),
// worker and hours.
QString records()
{
    // Both halves of the union give the same five columns, so shift records (kind 0) and auxiliary
    // records (kind taken from id_o) stack into one list. The month is half-open: from :first
    // inclusive to :next exclusive. Each record's money expression comes from the money module.
    return QStringLiteral(
               "select s.data d_date, 0 kind, s.w_id worker, s.time hours, %1 m from accounts_dep.smena s\n"
               " where s.data<:next and s.data>=:first\n"
               "union all\n"
               "select f.d_date, f.id_o::integer, f.id_p::integer, f.cnt, %2 from accounts_dep.fatigue f\n"
               " where f.d_date<:next and f.d_date>=:first")
        .arg(money::shiftRecordSql(), money::auxiliaryRecordSql());
}

QString daysSql()
{
    // Gives one row per day and kind. The sum times 100, cast to bigint, turns roubles into whole
    // kopecks: 1234.56 becomes 123456.
    return QStringLiteral("select extract(day from x.d_date)::integer as day, x.kind, (sum(x.m)*100)::bigint as money\n"
                          "from (%1) x group by 1, 2")
        .arg(records());
}

// The groups as the payroll sheet books the money: through the views of money per group.
QString groupsSql()
{
    // The two views are unioned, then joined to the classifier by comparing ids as numeric.
    // Ordering by name and id after money keeps groups with equal sums in a fixed order.
    return QStringLiteral(
        "select i.id, trim(i.s_caption) as name, (sum(x.f_sum)*100)::bigint as money from (\n"
        " select ns.id_nom, ns.f_sum from accounts_dep.v_nom_s ns where ns.d_date<:next and ns.d_date>=:first\n"
        " union all\n"
        " select nf.id_nom, nf.f_sum from accounts_dep.v_nom_f nf where nf.d_date<:next and nf.d_date>=:first) x\n"
        "join cmn_classifier.item i on i.id::numeric=x.id_nom::numeric\n"
        "group by i.id, i.s_caption order by money desc, name, i.id");
}

QString workersSql()
{
    // Uses the same records as the days chart. The hours column sums shift time and the auxiliary
    // records' cnt alike. The limit keeps only the first kTopWorkers rows after the ordering.
    return QStringLiteral("select p.id, trim(p.s_caption) as name, (sum(x.m)*100)::bigint as money, sum(x.hours) as hours\n"
                          "from (%1) x join cmn_contractor.person p on p.id=x.worker\n"
                          "group by p.id, p.s_caption order by money desc, name, p.id limit %2")
        .arg(records())
        .arg(kTopWorkers);
}

// A statement of the month, ready to be opened.
void prepare(Query& q, const QString& sql, const monthsheet::MonthRange& range)
{
    q.setSql(sql);
    // Binds :first and :next, the parameter names every statement here uses.
    monthsheet::setRangeParams(q, range, {QStringLiteral("first")}, {QStringLiteral("next")});
}

// Walks the already open query from first to eof. Pass withHours false for the groups statement,
// which has no hours column; its hours then stay 0.
QList<Share> shares(Query& q, bool withHours)
{
    QList<Share> out;
    for (q.first(); !q.eof(); q.next()) {
        out << Share{q.fieldByName(QStringLiteral("id")).asInteger(), q.fieldByName(QStringLiteral("name")).asString(),
                     q.fieldByName(QStringLiteral("money")).value().toLongLong(),
                     withHours ? q.fieldByName(QStringLiteral("hours")).value().toLongLong() : 0};
    }
    return out;
}

// A pointer to member lets the three monthly totals share this one loop.
template <class Part>
qint64 sumOf(const QList<DayMoney>& days, Part part)
{
    qint64 sum = 0;
    for (const DayMoney& d : days) sum += d.*part;
    return sum;
}

} // namespace

bool MonthFigures::isEmpty() const
{
    // Empty only when both lists are empty and every day has zero in all three parts.
    return groups.isEmpty() && workers.isEmpty()
           && std::all_of(days.begin(), days.end(), [](const DayMoney& d) { return !d.piecework && !d.auxiliary && !d.average; });
}

qint64 MonthFigures::piecework() const { return sumOf(days, &DayMoney::piecework); }
qint64 MonthFigures::auxiliary() const { return sumOf(days, &DayMoney::auxiliary); }
qint64 MonthFigures::average() const { return sumOf(days, &DayMoney::average); }

MonthFigures load(Connection* db, const monthsheet::MonthRange& range)
{
    MonthFigures f;
    f.month = range;
    // Sized before reading, so days without records stay zero and the index day-1 stays within the
    // list.
    f.days.resize(range.days());
    // The three statements in one round trip.
    Query days(db), groups(db), workers(db);
    prepare(days, daysSql(), range);
    prepare(groups, groupsSql(), range);
    prepare(workers, workersSql(), range);
    // All three statements must be prepared before this call, since they open together.
    Dataset::openTogether({&days, &groups, &workers});
    for (days.first(); !days.eof(); days.next()) {
        const int day = days.fieldByName(QStringLiteral("day")).asInteger();
        // A day number outside 1 to the month's length is skipped rather than indexed.
        if (day < 1 || day > f.days.size()) continue;
        const qint64 money = days.fieldByName(QStringLiteral("money")).value().toLongLong();
        DayMoney& d = f.days[day - 1];
        // Kind 0 is piecework and 7778 is average piecework; anything else, 7777 included, counts
        // as auxiliary. For example, day 3, kind 7777, money 5000 adds 5000 kopecks to
        // days[2].auxiliary.
        switch (days.fieldByName(QStringLiteral("kind")).asInteger()) {
        case 0: d.piecework += money; break;
        case 7778: d.average += money; break;
        default: d.auxiliary += money; break;
        }
    }
    f.groups = shares(groups, false);
    f.workers = shares(workers, true);
    return f;
}

} // namespace monthcharts
