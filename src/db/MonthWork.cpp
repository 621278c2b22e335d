// The month work on the hours grid and the auxiliary works: rebuilds, average rate, records.
#include "MonthWork.h"

#include "db/ClosedMonths.h"
#include "db/Unit6.h"
#include "db/RowVersion.h"
#include "platform/data/DbError.h"
#include "platform/data/Params.h"
#include "platform/data/SqlText.h"

#include <QHash>

#include <algorithm>

using sqltext::integer;

namespace {

// A statement with :name parameters queued in the open unit (sent with its next statement).
void deferNamed(Connection* db, const QString& sql, const QVariantMap& values)
{
    const ParsedStatement parsed = parseNamedParams(sql);
    Params params;
    params.assignNames(parsed.names);
    params.bindAll(values);
    db->defer(parsed.text, params.valuesFor(parsed.names));
}

// Runs a statement; answers the rows it touched.
long long execute(Command* command, const QString& sql, const QVariantMap& values = {})
{
    command->setSql(sql, values);
    return command->execute();
}

// The month and year of a month's statements, as their parameters :month and :year.
QVariantMap monthValues(int month, int year) { return {{"month", month}, {"year", year}}; }

QDate monthStart(int month, int year) { return QDate(year, month, 1); }

// "to_date('01.05.2024', 'DD.MM.YYYY')"
QString dateValue(const QDate& day) { return QStringLiteral("to_date('%1', 'DD.MM.YYYY')").arg(sqltext::date(day)); }

// The 31 day cells of one month's rows summed from the records at once: cell N sums `value` of the
// records whose `date` is day N of the month. Each day is a date constant, compared as it is
// stored; days past the month's end have no records and stay empty.
QString daySums(const QString& value, const QString& date, const QDate& first)
{
    QStringList out;
    for (int d = 1; d <= 31; ++d) {
        if (d > first.daysInMonth())
            out << QStringLiteral("null::integer");
        else
            out << QStringLiteral("sum(%1) filter (where %2='%3'::date)").arg(value, date, sqltext::date(first.addDays(d - 1)));
    }
    return out.join(QStringLiteral(", "));
}

QString dayColumns()
{
    QStringList out;
    for (int d = 1; d <= 31; ++d) out << QStringLiteral("d%1").arg(d);
    return out.join(QStringLiteral(", "));
}

// A day's total as the cell takes it: empty when the records of the day have no hours.
QString cellValue(const QVariant& total) { return total.isNull() ? QStringLiteral("null") : integer(total.toLongLong()); }

// The month's rebuild as one unit under the month's exclusive lock; a closed month is refused before
// anything is written.
template <class F>
auto inMonthUnit(const MonthStatements& st, int month, int year, F work)
{
    Connection* db = st.control->connection();
    Transaction unit(db);
    LockHoursMonth(db, month, year, MonthLock::Exclusive);
    closedmonths::deferCheckOpen(db, month, year);
    auto result = work();
    unit.commit();
    return result;
}

// The refusal of a change or delete of a record deleted at another workstation since it was read.
DbError goneElsewhere()
{
    return DbError(QStringLiteral("Запись не найдена: её уже удалили на другом рабочем месте."), QString::fromLatin1(kSqlStateRowChanged));
}

} // namespace

MonthStatements MonthStatements::shared()
{
    return {DataModule6->Control, DataModule6->DelSmena.get(), DataModule6->H_Tabel_ins.get(), DataModule6->SQL_exec.get()};
}

// ---- shift rows --------------------------------------------------------------------------------

long long RebuildShiftHours(const MonthStatements& st, int month, int year, const RebuildProgress& progress)
{
    const QVariantMap MY = monthValues(month, year);
    const QDate first = monthStart(month, year);
    const long long rows = inMonthUnit(st, month, year, [&] {
        st.delSmena->connection()->defer(QStringLiteral("delete from accounts_dep.h_tabel where smena>0 and month=$1 and year=$2"), {month, year});
        return execute(st.hTabelIns, QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, %1) "
                                             "select s.smena, s.w_id, :month::integer, :year::integer, %2 from accounts_dep.smena s "
                                             "where s.data>=%3 and s.data<%4 group by s.smena, s.w_id")
                                  .arg(dayColumns(), daySums(QStringLiteral("s.time"), QStringLiteral("s.data"), first),
                                       dateValue(first), dateValue(first.addMonths(1))),
                       MY);
    });
    if (progress) progress(first.daysInMonth(), first.daysInMonth());
    return rows;
}

long long RebuildShiftHours(int month, int year, const RebuildProgress& progress)
{
    return RebuildShiftHours(MonthStatements::shared(), month, year, progress);
}

void RebuildShiftHoursDayByDay(const MonthStatements& st, int month, int year, const RebuildProgress& progress)
{
    const QString M = integer(month), Y = integer(year);
    const QVariantMap MY = monthValues(month, year);
    const int days = monthStart(month, year).daysInMonth();
    Query dt(st.control->connection());
    dt.setSql(QStringLiteral(" select smena, w_id, sum(time) as tim from accounts_dep.smena where data=:data group by smena,w_id;"));
    inMonthUnit(st, month, year, [&] {
        execute(st.delSmena, QStringLiteral("delete from accounts_dep.h_tabel where smena>0 and month=:month and year=:year"), MY);
        for (int I = 1; I <= days; ++I) {
            dt.paramByName(QStringLiteral("data")).setValue(QStringLiteral("%1.%2.%3").arg(I).arg(M, Y));
            dt.open();
            for (dt.first(); !dt.eof(); dt.next()) {
                const QString S = integer(dt.fieldByName(QStringLiteral("smena")).asInteger());
                const QString W = integer(dt.fieldByName(QStringLiteral("w_id")).asInteger());
                const QString T = cellValue(dt.fieldByName(QStringLiteral("tim")).value());
                const int cnt = TDataModule6::FirstValue(st.control, QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel h_tabel "
                                                                                    "where w_id=%1 and smena=%2 and month=:month and year=:year")
                                                                         .arg(W, S),
                                                         MY)
                                    ->toInt();
                if (cnt != 0) {
                    execute(st.hTabelIns, QStringLiteral("update accounts_dep.h_tabel set d%1=%2 where w_id=%3 and smena=%4 and month=:month and year=:year")
                                              .arg(integer(I), T, W, S),
                            MY);
                } else {
                    execute(st.hTabelIns, QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) values(%2, %3, :month, :year, %4)")
                                              .arg(integer(I), S, W, T),
                            MY);
                }
            }
            dt.close();
            if (progress) progress(I, days);
        }
        return 0;
    });
}

// ---- auxiliary-work rows -------------------------------------------------------------------------

long long RebuildAuxiliaryHours(const MonthStatements& st, int month, int year, const RebuildProgress& progress)
{
    const QVariantMap MY = monthValues(month, year);
    const QDate first = monthStart(month, year);
    const long long rows = inMonthUnit(st, month, year, [&] {
        st.delSmena->connection()->defer(QStringLiteral("delete from accounts_dep.h_tabel where smena=0 and month=$1 and year=$2"), {month, year});
        return execute(st.hTabelIns, QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, i_night, month, year, id_nom, %1) "
                                             "select f.id_o, f.id_p, f.i_night, :month::integer, :year::integer, f.id_nom, %2 from accounts_dep.fatigue f "
                                             "where f.d_date>=%3 and f.d_date<%4 group by f.id_p, f.id_o, f.i_night, f.id_nom")
                                  .arg(dayColumns(), daySums(QStringLiteral("f.cnt"), QStringLiteral("f.d_date"), first),
                                       dateValue(first), dateValue(first.addMonths(1))),
                       MY);
    });
    if (progress) progress(first.daysInMonth(), first.daysInMonth());
    return rows;
}

long long RebuildAuxiliaryHours(int month, int year, const RebuildProgress& progress)
{
    return RebuildAuxiliaryHours(MonthStatements::shared(), month, year, progress);
}

void RebuildAuxiliaryHoursDayByDay(const MonthStatements& st, int month, int year, const RebuildProgress& progress)
{
    const QString M = integer(month), Y = integer(year);
    const QVariantMap MY = monthValues(month, year);
    const int days = monthStart(month, year).daysInMonth();
    Query dt(st.control->connection());
    dt.setSql(QStringLiteral(" select f.id_p, f.id_o, f.i_night, sum(f.cnt) as tim, f.id_nom from accounts_dep.fatigue f "
                             "where f.d_date =:data group by f.id_p, f.id_o, f.i_night, f.id_nom order by id_p;"));
    inMonthUnit(st, month, year, [&] {
        execute(st.delSmena, QStringLiteral("delete from accounts_dep.h_tabel where smena=0 and month=:month and year=:year"), MY);
        for (int I = 1; I <= days; ++I) {
            dt.paramByName(QStringLiteral("data")).setValue(QStringLiteral("%1.%2.%3").arg(I).arg(M, Y));
            dt.open();
            for (dt.first(); !dt.eof(); dt.next()) {
                const QString P = integer(dt.fieldByName(QStringLiteral("id_p")).asLargeInt());
                const QString K = integer(dt.fieldByName(QStringLiteral("id_o")).asLargeInt());
                const QString F = integer(dt.fieldByName(QStringLiteral("i_night")).asInteger());
                const QString G = integer(dt.fieldByName(QStringLiteral("id_nom")).asLargeInt());
                const QString T = cellValue(dt.fieldByName(QStringLiteral("tim")).value());
                const int cnt = TDataModule6::FirstValue(st.control, QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel h_tabel "
                                                                                    "where w_id=%1 and i_type=%2 and i_night=%3 and month=:month "
                                                                                    "and year=:year and id_nom=%4")
                                                                         .arg(P, K, F, G),
                                                         MY)
                                    ->toInt();
                if (cnt != 0) {
                    execute(st.hTabelIns, QStringLiteral("update accounts_dep.h_tabel set d%1=%2 where w_id=%3 and i_type=%4 and i_night=%5 "
                                                         "and month=:month and year=:year and id_nom=%6")
                                              .arg(integer(I), T, P, K, F, G),
                            MY);
                } else {
                    execute(st.hTabelIns, QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, i_night, month, year, d%1, id_nom) "
                                                         "values(%2, %3, %4, :month, :year, %5,%6)")
                                              .arg(integer(I), K, P, F, T, G),
                            MY);
                }
            }
            dt.close();
            if (progress) progress(I, days);
        }
        return 0;
    });
}

// ---- average piece rate --------------------------------------------------------------------------

AverageRateResult ComputeAverageRate(const MonthStatements& st, int month, int year)
{
    const QDate next = monthStart(month, year).addMonths(1);
    const QString records = QStringLiteral("i_mnth = :month and i_year = :year and id_o =7778");
    const QVariantMap MY = monthValues(month, year);
    // Two workstations computing the month at once would each lock the month's records in the order
    // its update happens to meet them (and a record changed meanwhile to average piecework joins the
    // set), and could wait on each other for ever: one computation of a month runs at a time, under
    // the month's own lock until its unit ends.
    Transaction unit(st.control->connection());
    LockHoursKey(st.control->connection(), QStringLiteral("accounts_dep.fatigue average rate %1 %2").arg(integer(month), integer(year)));
    // A closed month keeps its prices: refused before anything is read or written (the check goes
    // with the first read, in its round trip).
    closedmonths::deferCheckOpen(st.control->connection(), month, year);
    // The prices before, held against changes until the unit ends, to tell how many the rate changed.
    QHash<long long, QString> before;
    const QString prices = QStringLiteral("select id, price::text as price from accounts_dep.fatigue where %1").arg(records);
    TDataModule6::ForEachRow(st.control, prices + QStringLiteral(" for update"), MY, [&before](Query* q) {
        before.insert(q->fieldByName(QStringLiteral("id")).asLargeInt(), q->fieldByName(QStringLiteral("price")).asString());
    });
    // Only the prices the rate changes are written: a record whose price stays keeps its version,
    // so that an editor that showed it can still save it, and its history gains no row.
    // The month's records are named on both sides, so that the update finds its rows by the
    // month's index rather than by reading every year's records.
    // Sent with the read of the prices after it.
    deferNamed(st.sqlExec->connection(),
            QStringLiteral("UPDATE accounts_dep.fatigue f SET price=n.price from (select f.id, coalesce((select case when "
                           "coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else  coalesce(sum((s.kol_vo-s.brak)*((s.cena+s.cena*f.i_night*0.2)*"
                           "(case when f.i_holiday = 0 then 1 else 2 end)))/sum(time),0)::numeric(10,2) end as price  from accounts_dep.smena s, "
                           "accounts_dep.person p where  s.data<:next_first and s.data>=:first and p.id=s.w_id "
                           "and p.id=f.id_p group by p.id order by fio),0) as price from accounts_dep.fatigue f where %1) n "
                           "where f.id=n.id and %1 and f.price is distinct from n.price")
                .arg(records),
            {{"next_first", next}, {"first", monthStart(month, year)}, {"month", month}, {"year", year}});
    AverageRateResult result;
    result.records = before.size();
    TDataModule6::ForEachRow(st.control, prices, MY, [&](Query* q) {
        const auto was = before.constFind(q->fieldByName(QStringLiteral("id")).asLargeInt());
        if (was == before.cend() || *was != q->fieldByName(QStringLiteral("price")).asString()) ++result.changed;
    });
    unit.commit();
    return result;
}

AverageRateResult ComputeAverageRate(int month, int year) { return ComputeAverageRate(MonthStatements::shared(), month, year); }

// ---- auxiliary work records ----------------------------------------------------------------------

double AuxiliaryPrice(double basePrice, bool dayOff, bool night)
{
    double p = basePrice;
    if (dayOff) p = p * 2;
    if (night) p = p * 1.2;
    return p;
}

QString AuxiliaryPriceText(double price)
{
    QString text = QString::number(price, 'g', 15);
    if (text.contains(QLatin1Char('e'))) text = QString::number(price, 'f', 4); // no exponent in a price
    return text;
}

namespace {

// The record written with its recounts by the database in one call (accounts_dep.auxiliary_work_save:
// the same locks in the same order, the same refusals), sent with the unit's commit: one round
// trip. id 0 for a new record (a change keeps the record's date and shift). Answers the record's id; 0 when the commit's answer was lost and
// its receipt found it done (the new id is then unknown).
int saveAuxiliaryWork(const MonthStatements& st, int id, const AuxiliaryWork& w)
{
    Connection* db = st.control->connection();
    Transaction unit(db);
    const auto saved = db->defer(QStringLiteral("select accounts_dep.auxiliary_work_save($1::bigint, $2::text, $3::numeric, $4::integer, "
                                                "$5::integer, $6::date, $7::integer, $8::integer, $9::numeric, $10::integer, $11::integer)"),
                                 {id ? QVariant(id) : QVariant(), id ? QVariant(w.version) : QVariant(), w.group, w.kind, w.worker,
                                  id ? QVariant() : QVariant(w.date), w.shift, w.hours, AuxiliaryPriceText(w.price), w.dayOff, w.night});
    try {
        unit.commit();
    } catch (const DbError& e) {
        if (e.sqlState() == QLatin1String("VA024")) throw goneElsewhere();
        if (e.sqlState() == QLatin1String("VA023")) throw rowversion::changedElsewhere(db, QStringLiteral("accounts_dep.fatigue"), integer(id));
        throw;
    }
    if (id) return id;
    return saved->rows.isEmpty() ? 0 : saved->rows[0].value(0).toInt();
}

} // namespace

int AddAuxiliaryWork(const MonthStatements& st, const AuxiliaryWork& w) { return saveAuxiliaryWork(st, 0, w); }

void ChangeAuxiliaryWork(const MonthStatements& st, int id, const AuxiliaryWork& w) { saveAuxiliaryWork(st, id, w); }

void DeleteAuxiliaryWork(const MonthStatements& st, int id)
{
    // The record, locked, deleted and its day recounted by the database in one call, sent with the
    // unit's commit: one round trip.
    Connection* db = st.control->connection();
    Transaction unit(db);
    db->defer(QStringLiteral("select accounts_dep.auxiliary_work_delete($1::bigint)"), {id});
    try {
        unit.commit();
    } catch (const DbError& e) {
        if (e.sqlState() == QLatin1String("VA024")) throw goneElsewhere();
        throw;
    }
}
