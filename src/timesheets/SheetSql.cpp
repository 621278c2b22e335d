// The statements of the month sheets.
#include "SheetSql.h"

#include "db/Money.h"

#include <QStringList>

namespace sheetsql {

namespace {

// The 31 day sums, one line each: "sum(\th. dN\t) as \tdN\t,\t"; the last line without the comma.
QString daySumLines(const QString& lastEnding)
{
    QStringList lines;
    for (int n = 1; n <= 31; ++n) {
        lines << (n < 31 ? QStringLiteral("sum(\th. d%1\t) as \td%1\t,\t").arg(n) : QStringLiteral("sum(\th. d%1\t) as \td%1%2").arg(n).arg(lastEnding));
    }
    return lines.join(QLatin1Char('\n'));
}

QString typedRows(int kind)
{
    // One worker's day lines and night lines stay apart, because every sub-select also matches
    // f.i_night=h.i_night and the grouping keeps i_night. average_price weights each record's
    // price by its count and is 0 when the counts add up to 0. Example: counts 2 and 6 at prices
    // 10 and 20 give (20 + 120) / 8 = 17.50.
    const QString head = QStringLiteral(
        "select p.s_caption fio, p.id,h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n"
        "(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night) i_time,\n"
        "(select sum(%1) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night) f_price,\n"
        "(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2) end \n"
        "from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night) average_price,\n").arg(money::auxiliaryRecordSql());
    const QString tail = QStringLiteral(
        "from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
        "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=7777 \n"
        "group by p.id, p.s_caption, h.i_type, h.i_night\n"
        "order by fio");
    QString text = head + daySumLines(QStringLiteral("\t")) + QLatin1Char('\n') + tail;
    // 7777 in the text stands for the kind and is replaced everywhere, both in the i_type filter
    // and in every f.id_o test. typedRows(7778) therefore selects kind 7778, while 7777 leaves the
    // text as it is.
    return text.replace(QStringLiteral("7777"), QString::number(kind));
}

} // namespace

QString piecework(int mode)
{
    switch (mode) {
    case Piecework:
        // Mode 9 takes only the hours-grid rows of i_type 0, and the worker's shift records
        // (smena) give its hours, money and rate.
        return QStringLiteral("select p.s_caption fio, p.id,h.i_type,\n")
               + shiftHours(QStringLiteral("d_date1"), QStringLiteral("d_date2")) + QStringLiteral(" i_time,\n")
               + shiftMoney(QStringLiteral("d_date3"), QStringLiteral("d_date4")) + QStringLiteral(" f_price,\n")
               + pieceworkRate(QStringLiteral("d_date5"), QStringLiteral("d_date6")) + QStringLiteral(" average_price,\n")
               + daySumLines(QStringLiteral("\t\t")) + QLatin1Char('\n')
               + QStringLiteral("from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
                                "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=0\n"
                                "group by p.id, p.s_caption, h.i_type\n"
                                "order by fio");
    case All:
        // All has no i_type filter, so a worker's hours-grid rows of every type sum into one line.
        // Its figures add shift and auxiliary parts, each coalesced to 0, so a worker with only
        // one kind of record still gets a total. It selects no average_price.
        return QStringLiteral("select p.s_caption fio, p.id,\n")
               + QStringLiteral("coalesce(%1,0)+\ncoalesce(%2,0) i_time,\n")
                     .arg(shiftHours(QStringLiteral("d_date1"), QStringLiteral("d_date2")),
                          auxiliaryHours(QStringLiteral("d_date7"), QStringLiteral("d_date8")))
               + QStringLiteral("coalesce(%1,0)+ \ncoalesce(%2,0) f_price,\n")
                     .arg(shiftMoney(QStringLiteral("d_date3"), QStringLiteral("d_date4")),
                          auxiliaryMoney(QStringLiteral("d_date5"), QStringLiteral("d_date6")))
               + daySumLines(QStringLiteral("\t")) + QLatin1Char('\n')
               + QStringLiteral("from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
                                "where h.year=:i_year and h.month=:i_month and h.w_id=p.id\n"
                                "group by p.id, p.s_caption\n"
                                "order by fio\n");
    // Average (15) reads kind 7778; Auxiliary (14) and any other mode fall through to 7777.
    case Average: return typedRows(7778);
    default: return typedRows(7777);
    }
}

// The month's money of every record with a positive price and quantity: whatever there is of
// piecework and auxiliary works; empty only when there is neither.
QString allPrice()
{
    // The inner union all keeps both kinds of record, equal rows included, and the outer scalar
    // select always returns one row named price. d_date1 and d_date2 bound the shift records;
    // d_date3 and d_date4 bound the auxiliary ones.
    return QStringLiteral(
        "select (select sum(m) from (\n"
        "select %1 m from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0\n"
        "union all\n"
        "select %2 from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.cnt>0 and f.price>0) records) price")
        .arg(money::shiftRecordSql(), money::auxiliaryRecordSql());
}

QString price()
{
    // Shift records only, with a positive price and quantity, bounded by the single pair d_date1
    // and d_date2.
    return QStringLiteral("select sum(") + money::shiftRecordSql() + QStringLiteral(") as price from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0");
}

QString price7()
{
    // Same shape as price, but over auxiliary records of kind 7777; price8 differs only in reading
    // kind 7778.
    return QStringLiteral("select sum(") + money::auxiliaryRecordSql() + QStringLiteral(") as price from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=7777");
}

QString price8()
{
    return QStringLiteral("select sum(") + money::auxiliaryRecordSql() + QStringLiteral(") as price from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=7778");
}

QString years() { return QStringLiteral("select distinct ht.year from accounts_dep.h_tabel ht order by year"); }

namespace {

QString shiftRecords(const QString& what, const QString& next, const QString& first, const QString& worker)
{
    // A parenthesised scalar sub-select. next and first are parameter names and get their colon
    // here, while worker is pasted in as SQL text. Example: shiftHours("d_date1", "d_date2") gives
    // (select sum(s.time) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and
    // s.w_id=p.id).
    return QStringLiteral("(select %1 from accounts_dep.smena s where s.data<:%2 and s.data>=:%3 and s.w_id=%4)")
        .arg(what, next, first, worker);
}

QString auxiliaryRecords(const QString& what, const QString& next, const QString& first, const QString& worker)
{
    // The same shape over the auxiliary records (fatigue), matched on f.id_p. It has no kind
    // filter, so records of both kinds count.
    return QStringLiteral("(select %1 from accounts_dep.fatigue f where f.d_date<:%2 and f.d_date>=:%3 and f.id_p=%4)")
        .arg(what, next, first, worker);
}

} // namespace

QString shiftHours(const QString& next, const QString& first, const QString& worker)
{
    return shiftRecords(QStringLiteral("sum(s.time)"), next, first, worker);
}

QString shiftMoney(const QString& next, const QString& first, const QString& worker)
{
    return shiftRecords(QStringLiteral("sum(%1)").arg(money::shiftRecordSql()), next, first, worker);
}

QString pieceworkRate(const QString& next, const QString& first, const QString& worker)
{
    // The money here is (kol_vo − brak) × cena for each record, not the rounded per-record amount
    // that shiftMoney sums. Example: 10 made and 2 rejected at 5.00, over 4 hours, give 40 / 4 =
    // 10.00.
    return shiftRecords(QStringLiteral("case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else "
                                       "coalesce(sum((s.kol_vo-s.brak)*s.cena)/sum(time),0)::numeric(10,2) end"),
                        next, first, worker);
}

QString auxiliaryHours(const QString& next, const QString& first, const QString& worker)
{
    return auxiliaryRecords(QStringLiteral("sum(f.cnt)"), next, first, worker);
}

QString auxiliaryMoney(const QString& next, const QString& first, const QString& worker)
{
    return auxiliaryRecords(QStringLiteral("sum(%1)").arg(money::auxiliaryRecordSql()), next, first, worker);
}

} // namespace sheetsql
