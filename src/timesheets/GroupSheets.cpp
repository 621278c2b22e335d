// The money sheets by nomenclature group: statements, loading of a month, spreadsheet exports.
#include "GroupSheets.h"

#include "db/Money.h"
#include "export/ExcelLink.h"
#include "export/SheetExport.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"
#include "platform/ui/GroupedGrid.h"

#include <functional>

namespace groupsheets {

using monthsheet::MonthRange;
using sheetexport::putMoney;
using sheetexport::putText;
using sheetexport::putValue;

namespace {

const QString kTotal = QStringLiteral("ИТОГО:");

// A field of the current row as the sheet writes it.
QString text(const Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asString(); }

QString trimmedAt(const Query& q, int recNo, const char* field)
{
    const int f = q.fieldIndex(QString::fromLatin1(field));
    if (f < 0) q.fieldByName(QString::fromLatin1(field)); // says which field is missing
    return Dataset::valueText(q.valueAt(recNo, f), q.fieldType(f)).trimmed();
}

QVariant valueAt(const Query& q, int recNo, const char* field)
{
    const int f = q.fieldIndex(QString::fromLatin1(field));
    if (f < 0) q.fieldByName(QString::fromLatin1(field));
    return q.valueAt(recNo, f);
}

// The progress of the group sheets counts the sheet's lines below the heading, groups' lines
// included; the total is not known beforehand.
sheetexport::SheetExport sheetExport(const ExportView& view, const int& nextRow)
{
    sheetexport::SheetExport how;
    how.progress = view.progress;
    how.suspend = view.suspend;
    how.progressText = [&nextRow](int done, int) {
        return QStringLiteral("Excel (%1 из ...)").arg(done == 0 ? 0 : nextRow - 3);
    };
    return how;
}

// The layout both sheets export under the month's title and their heading row: each group's name on
// a row of its own, its rows, its "ИТОГО:" row; after the last group the final "ИТОГО:" row.
struct GroupedExport {
    QString title;                          // what the workbook holds, before the month
    QString sheetName;                      // column 1 of the heading row
    std::function<void()> heading;          // the other titles of the heading row
    std::function<void(int row)> detail;    // the current record's cells
    std::function<void(int row)> groupSums; // the group's sums on its "ИТОГО:" row; the group is done
    std::function<void(int row)> grandSums; // the sums of all groups on the final "ИТОГО:" row
};

bool exportGrouped(ExcelLink& link, Query& sheet, const MonthRange& range, const ExportView& view, const GroupedExport& sheetLayout)
{
    int r = 4;
    QVariant group;
    auto closeGroup = [&] {
        putText(link, 2, r, kTotal, true);
        sheetLayout.groupSums(r);
    };
    sheetexport::SheetExport how = sheetExport(view, r);
    how.title = sheetLayout.title + QLatin1Char(' ') + range.title();
    how.header = [&] {
        putText(link, 1, 1, range.title(), true);
        putText(link, 1, 2, sheetLayout.sheetName, true);
        putText(link, 2, 2, QStringLiteral("Фамилия И.О."), true);
        sheetLayout.heading();
        if (sheet.isEmpty()) return;
        putText(link, 1, 3, trimmedAt(sheet, 1, "s_nom"), true);
        group = valueAt(sheet, 1, "id_nom");
    };
    how.row = [&](int) {
        const QVariant id = sheet.fieldByName(QStringLiteral("id_nom")).value();
        if (id != group) {
            closeGroup();
            ++r;
            putText(link, 1, r, text(sheet, "s_nom").trimmed(), true);
            group = id;
            ++r;
        }
        putText(link, 2, r, text(sheet, "fio").trimmed());
        sheetLayout.detail(r);
        ++r;
    };
    how.footer = [&] {
        closeGroup();
        putText(link, 1, r + 1, kTotal, true);
        sheetLayout.grandSums(r + 1);
    };
    return sheetexport::runExport(link, sheet, how);
}

} // namespace

QString yearsSql() { return QStringLiteral("select distinct ht.year from accounts_dep.h_tabel ht order by year"); }

// ---- payroll sheet -------------------------------------------------------------------------

// The money of auxiliary work records and of shift records, per day, worker and group, added up
// per worker and group for the month. The two parts are kept apart by UNION ALL: a worker whose
// piecework and auxiliary work of one day and group earned the same amount is paid both. Workers
// are told apart by their number, so that two workers of the same name keep their own rows.
QString payrollSql()
{
    return QStringLiteral(
        "select slct.fio, slct.s_caption s_nom, slct.id id_nom, slct.id_p, sum(slct.sum)::numeric(15,2) sum_all, "
        "(sum(slct.sum)/1.2)::numeric(15,2) sum_all_12 from \n"
        "(SELECT p.fio,\n"
        "    i.s_caption,\n"
        "    i.id,\n"
        "    p.id AS id_p,\n"
        "    sum(nf.f_sum)::numeric(15,2) AS sum,\n"
        "    nf.d_date\n"
        "   FROM accounts_dep.v_nom_f nf,\n"
        "    cmn_classifier.item i,\n"
        "    accounts_dep.person p\n"
        "  WHERE i.id = nf.id_nom AND p.id::numeric = nf.id_p::numeric and nf.d_date<:data2 and nf.d_date>=:data1 \n"
        "  GROUP BY i.id, i.s_caption, p.id, p.fio, nf.d_date\n"
        "UNION ALL\n"
        " SELECT p.fio,\n"
        "    i.s_caption,\n"
        "    i.id,\n"
        "    p.id AS id_p,\n"
        "    sum(ns.f_sum)::numeric(15,2) AS sum,\n"
        "    ns.d_date\n"
        "   FROM accounts_dep.v_nom_s ns,\n"
        "    cmn_classifier.item i,\n"
        "    accounts_dep.person p\n"
        "  WHERE i.id::numeric = ns.id_nom::numeric AND p.id = ns.id_p and ns.d_date<:data4 and ns.d_date>=:data3 \n"
        "  GROUP BY i.id, i.s_caption, p.id, p.fio, ns.d_date) slct  "
        "group by slct.fio, slct.s_caption, slct.id, slct.id_p "
        "order by slct.s_caption, slct.id, slct.fio, slct.id_p");
}

void loadPayroll(Query& sheet, const MonthRange& range)
{
    sheet.close();
    monthsheet::setRangeParams(sheet, range, {QStringLiteral("data1"), QStringLiteral("data3")},
                               {QStringLiteral("data2"), QStringLiteral("data4")});
    sheet.open();
}

// The group's and the grand "Сумма" are the sums of the rows' amounts, in whole kopecks; their
// "Сумма без РК" is that sum divided by 1.2 and rounded once, as each row's is.
bool exportPayroll(ExcelLink& link, Query& sheet, const MonthRange& range, const ExportView& view)
{
    qint64 groupSum = 0, grandSum = 0;
    const auto putSums = [&](int r, qint64 sum) {
        putMoney(link, 3, r, floatToStr(money::roubles(sum)), true);
        putMoney(link, 4, r, floatToStr(money::roubles(money::withoutCoefficient(sum))), true);
    };
    GroupedExport layout;
    layout.title = QStringLiteral("Общий табель ЗП");
    layout.sheetName = QStringLiteral("Общая ЗП");
    layout.heading = [&] {
        putText(link, 3, 2, QStringLiteral("Сумма (р.)"), true);
        putText(link, 4, 2, QStringLiteral("Сумма без РК (р.)"), true);
    };
    layout.detail = [&](int r) {
        putMoney(link, 3, r, text(sheet, "sum_all"));
        putMoney(link, 4, r, text(sheet, "sum_all_12"));
        groupSum += money::kopecks(sheet.fieldByName(QStringLiteral("sum_all")).asFloat());
    };
    layout.groupSums = [&](int r) {
        putSums(r, groupSum);
        grandSum += groupSum;
        groupSum = 0;
    };
    layout.grandSums = [&](int r) { putSums(r, grandSum); };
    return exportGrouped(link, sheet, range, view, layout);
}

double payrollNet(const Dataset& sheet, const GroupRange& group)
{
    const int f = sheet.fieldIndex(QStringLiteral("sum_all"));
    if (f < 0) sheet.fieldByName(QStringLiteral("sum_all")); // says which field is missing
    qint64 sum = 0;
    for (int recNo = group.firstRecNo; recNo <= group.lastRecNo; ++recNo)
        sum += money::kopecks(sheet.valueAt(recNo, f).toDouble());
    return money::roubles(money::withoutCoefficient(sum));
}

bool exportPayroll(ExcelLink& link, Connection* db, const MonthRange& range)
{
    Query sheet(db);
    sheet.setSql(payrollSql());
    loadPayroll(sheet, range);
    return exportPayroll(link, sheet, range);
}

// ---- time sheet by nomenclature groups -----------------------------------------------------

// Groups of the same name stay apart (ordered by their id after the name); a worker's day row
// comes before the night row.
QString groupHoursSql(int kind)
{
    QString sql = QStringLiteral(
        "\n"
        "select distinct Trim(i.s_caption) as s_nom, Trim(p.s_caption) as fio, h.id_nom, \n"
        "case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n"
        "(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_p=p.id "
        "and f.id_o=7777 and f.i_night=h.i_night and f.id_nom=h.id_nom) i_time,\n"
        "(select sum(round(f.cnt*f.price,2)) from accounts_dep.fatigue f where f.d_date<:d_date3 and "
        "f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=7777 and f.i_night=h.i_night and f.id_nom=h.id_nom) f_price,\n"
        "(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else "
        "coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2) end \n"
        "from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=7777 "
        "and f.i_night=h.i_night) average_price,\n"
        "(select sum(coalesce(round(f3.cnt*f3.price,2),0)) from accounts_dep.fatigue f3 where f3.d_date<:d_date7 "
        "and f3.d_date>=:d_date8 and f3.id_nom=h.id_nom and f3.id_o=7777) f_price_nom,\n");
    for (int day = 1; day <= 31; ++day)
        sql += QStringLiteral("sum(\th. d%1\t) as \td%1%2\n").arg(day).arg(day < 31 ? QStringLiteral("\t,\t") : QStringLiteral(", "));
    sql += QStringLiteral(
        "p.id, h.i_type\t\n"
        "from  cmn_contractor.person p, accounts_dep.h_tabel h, cmn_classifier.item i\n"
        "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=7777 and h.id_nom=i.id\n"
        "group by p.id, p.s_caption, h.i_type, h.i_night, h.id_nom, i.s_caption\n"
        "order by s_nom, id_nom, fio, id, i_night");
    return sql.replace(QStringLiteral("7777"), QString::number(kind));
}

void loadGroupHours(Query& sheet, const MonthRange& range)
{
    sheet.close();
    sheet.paramByName(QStringLiteral("i_month")).setValue(range.month);
    sheet.paramByName(QStringLiteral("i_year")).setValue(range.year);
    monthsheet::setRangeParams(sheet, range,
                               {QStringLiteral("d_date2"), QStringLiteral("d_date4"), QStringLiteral("d_date6"),
                                QStringLiteral("d_date8")},
                               {QStringLiteral("d_date1"), QStringLiteral("d_date3"), QStringLiteral("d_date5"),
                                QStringLiteral("d_date7")});
    sheet.open();
}

QString kindHeading(int kind)
{
    return kind == kAveragePiecework ? QStringLiteral("СР. СДЕЛЬНАЯ") : QStringLiteral("ХОЗ. РАБОТЫ");
}

QString kindTitle(int kind)
{
    return kind == kAveragePiecework ? QStringLiteral("Табель по ном. гр. ср. сдельная")
                                     : QStringLiteral("Табель по ном. гр. хоз. работы");
}

bool exportGroupHours(ExcelLink& link, Query& sheet, int kind, const MonthRange& range, const ExportView& view)
{
    qint64 groupTotal = 0, grandTotal = 0; // the group's money, as its rows carry it, in kopecks
    GroupedExport layout;
    layout.title = kindTitle(kind);
    layout.sheetName = kindHeading(kind);
    layout.heading = [&] {
        sheetexport::putDayNumbers(link, 2, 4);
        putText(link, 35, 2, QStringLiteral("Итого (ч.)"), true);
        putText(link, 36, 2, QStringLiteral("Итого (р.)"), true);
        putText(link, 37, 2, QStringLiteral("Час (р.)"), true);
    };
    layout.detail = [&](int r) {
        putText(link, 3, r, text(sheet, "s_night"));
        for (int day = 1; day <= 31; ++day)
            putValue(link, day + 3, r, sheet.fieldByName(QStringLiteral("d%1").arg(day)).asString());
        putValue(link, 35, r, text(sheet, "i_time"));
        putMoney(link, 36, r, text(sheet, "f_price"));
        putMoney(link, 37, r, text(sheet, "average_price"));
        groupTotal = money::kopecks(sheet.fieldByName(QStringLiteral("f_price_nom")).asFloat());
    };
    layout.groupSums = [&](int r) {
        putMoney(link, 36, r, floatToStr(money::roubles(groupTotal)), true);
        grandTotal += groupTotal;
    };
    layout.grandSums = [&](int r) { putMoney(link, 36, r, floatToStr(money::roubles(grandTotal)), true); };
    return exportGrouped(link, sheet, range, view, layout);
}

bool exportGroupHours(ExcelLink& link, Connection* db, int kind, const MonthRange& range)
{
    Query sheet(db);
    sheet.setSql(groupHoursSql(kind));
    loadGroupHours(sheet, range);
    return exportGroupHours(link, sheet, kind, range);
}

} // namespace groupsheets
