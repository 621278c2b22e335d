// The statements of the month sheets.
#include "SheetSql.h"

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
    const QString head = QStringLiteral(
        "select p.s_caption fio, p.id,h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n"
        "(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night) i_time,\n"
        "(select sum(round(f.cnt*f.price,2)) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night) f_price,\n"
        "(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2) end \n"
        "from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night) average_price,\n");
    const QString tail = QStringLiteral(
        "from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
        "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=7777 \n"
        "group by p.id, p.s_caption, h.i_type, h.i_night\n"
        "order by fio");
    QString text = head + daySumLines(QStringLiteral("\t")) + QLatin1Char('\n') + tail;
    return text.replace(QStringLiteral("7777"), QString::number(kind));
}

} // namespace

QString piecework(int mode)
{
    switch (mode) {
    case Piecework:
        return QStringLiteral(
                   "select p.s_caption fio, p.id,h.i_type,\n"
                   "(select sum(s.time) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.w_id=p.id) i_time,\n"
                   "(select sum(round((s.kol_vo-s.brak)*s.cena::numeric,2)) from accounts_dep.smena s where s.data<:d_date3 and s.data>=:d_date4 and s.w_id=p.id) f_price,\n"
                   "(select case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else coalesce(sum((s.kol_vo-s.brak)*s.cena)/sum(time),0)::numeric(10,2) end from accounts_dep.smena s where s.data<:d_date5 and s.data>=:d_date6 and s.w_id=p.id) average_price,\n")
               + daySumLines(QStringLiteral("\t\t")) + QLatin1Char('\n')
               + QStringLiteral("from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
                                "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=0\n"
                                "group by p.id, p.s_caption, h.i_type\n"
                                "order by fio");
    case All:
        return QStringLiteral(
                   "select p.s_caption fio, p.id,\n"
                   "coalesce((select sum(s.time) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.w_id=p.id),0)+\n"
                   "coalesce((select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date7 and f.d_date>=:d_date8 and f.id_p=p.id),0) i_time,\n"
                   "coalesce((select sum(round((s.kol_vo-s.brak)*s.cena::numeric,2)) from accounts_dep.smena s where s.data<:d_date3 and s.data>=:d_date4 and s.w_id=p.id),0)+ \n"
                   "coalesce((select sum(round(f.cnt*f.price,2)) from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id),0) f_price,\n")
               + daySumLines(QStringLiteral("\t")) + QLatin1Char('\n')
               + QStringLiteral("from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
                                "where h.year=:i_year and h.month=:i_month and h.w_id=p.id\n"
                                "group by p.id, p.s_caption\n"
                                "order by fio\n");
    case Average: return typedRows(7778);
    default: return typedRows(7777);
    }
}

// The month's money of every record with a positive price and quantity: whatever there is of
// piecework and auxiliary works; empty only when there is neither.
QString allPrice()
{
    return QStringLiteral(
        "select (select sum(m) from (\n"
        "select round((s.kol_vo-s.brak)*s.cena::numeric,2) m from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0\n"
        "union all\n"
        "select round(f.cnt*f.price,2) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.cnt>0 and f.price>0) records) price");
}

QString price()
{
    return QStringLiteral("select sum(round((s.kol_vo-s.brak)*s.cena::numeric,2)) as price from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0");
}

QString price7()
{
    return QStringLiteral("select sum(round(f.cnt*f.price,2)) as price from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=7777");
}

QString price8()
{
    return QStringLiteral("select sum(round(f.cnt*f.price,2)) as price from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=7778");
}

QString years() { return QStringLiteral("select distinct ht.year from accounts_dep.h_tabel ht order by year"); }

} // namespace sheetsql
