// The worker's month statement.
#include "Statements.h"

#include "SheetSql.h"
#include "db/Money.h"
#include "db/Unit6.h"
#include "platform/data/Dataset.h"
#include "platform/report/BarChart.h"
#include "platform/ui/Widgets.h"

#include <QStringList>

using monthsheet::MonthRange;
using namespace report;

namespace statements {

namespace {

// Both month bounds go by these two names. The literal SQL writes them as :first and :next, and
// the sheetsql builders add the colon themselves, so the one pair of values set in Build serves
// every sub-select.
const QString kFirst = QStringLiteral("first");
const QString kNext = QStringLiteral("next");

// The hours of each day of the month, d1..d31, from the worker's records of both kinds.
QString daySums()
{
    // Each dN sums, with a filtered aggregate, the hours of the worker's lines dated on day N; a
    // day without lines gives null, not 0. Example: lines of 8 and 3 hours on the 5th make d5 =
    // 11.
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("sum(x.h) filter (where x.d=%1) d%1").arg(d);
    return days.join(QStringLiteral(", "));
}

// d1..d31 of the days' sums, as the statement's fields.
QString dayColumns()
{
    // Qualified by days, so the final select takes the columns from the left-joined days set, and
    // a worker without lines gets nulls there.
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("days.d%1").arg(d);
    return days.join(QStringLiteral(", "));
}

} // namespace

// The parameters are :worker, :first and :next. With :worker = 0, w is every worker with a record
// of either kind in the month; any other value selects that person alone, records or not. Shift
// lines are section 1, and auxiliary lines are section 2, or 3 when f.id_o is 7778. Auxiliary
// lines leave quantity, defects and operation null, and they use i_night as their shift number.
// month is MATERIALIZED, so PostgreSQL computes it as a set of its own; its hours and money come
// from the same sheetsql pieces as the All sheet's i_time and f_price.
QString sql()
{
    // The workers: the one asked for (with or without records), or every worker with records.
    const QString workers = QStringLiteral(
        "with w as (\n"
        " select p.id, p.s_caption fio from cmn_contractor.person p\n"
        " where p.id=:worker or (:worker=0 and (\n"
        "  exists (select 1 from accounts_dep.smena s where s.w_id=p.id and s.data<:next and s.data>=:first)\n"
        "  or exists (select 1 from accounts_dep.fatigue f where f.id_p=p.id and f.d_date<:next and f.d_date>=:first)))),\n");
    // One line per record: the shift records, then the auxiliary work records of both kinds.
    const QString lines = QStringLiteral(
        "lines as (\n"
        " select s.w_id, 1 section, s.data d_date, s.smena shift_no, s.id rec,\n"
        "  case when s.smena=4 then 'пер.' else s.smena::text end shift, trim(g.s_caption) what, trim(vo.vid) vid, s.color,\n"
        "  s.kol_vo qty, s.brak, s.time hours, s.cena::numeric price, %1 amount\n"
        " from accounts_dep.smena s join w on w.id=s.w_id\n"
        " left join cmn_gds_and_srv.gds_and_srv g on g.id=s.i_id\n"
        " left join accounts_dep.oper o on o.id=s.o_id left join accounts_dep.vid_oper vo on vo.id=o.vid\n"
        " where s.data<:next and s.data>=:first\n"
        " union all\n"
        " select f.id_p::integer, case when f.id_o=7778 then 3 else 2 end, f.d_date, f.i_night, f.id,\n"
        "  case when f.i_night=0 then 'дн.' else 'ноч.' end, trim(i.s_caption), null, 0,\n"
        "  null, null, f.cnt, f.price, %2\n"
        " from accounts_dep.fatigue f join w on w.id=f.id_p\n"
        " left join cmn_classifier.item i on i.id=f.id_nom\n"
        " where f.d_date<:next and f.d_date>=:first),\n")
                              .arg(money::shiftRecordSql(), money::auxiliaryRecordSql());
    // The worker's month as the piecework time sheet counts it, from the same pieces.
    const QString month = QStringLiteral(
        "month as materialized (\n"
        " select w.id, coalesce(%1,0)+coalesce(%2,0) hours, coalesce(%3,0)+coalesce(%4,0) money, %5 rate from w),\n")
                              .arg(sheetsql::shiftHours(kNext, kFirst, QStringLiteral("w.id")),
                                   sheetsql::auxiliaryHours(kNext, kFirst, QStringLiteral("w.id")),
                                   sheetsql::shiftMoney(kNext, kFirst, QStringLiteral("w.id")),
                                   sheetsql::auxiliaryMoney(kNext, kFirst, QStringLiteral("w.id")),
                                   sheetsql::pieceworkRate(kNext, kFirst, QStringLiteral("w.id")));
    // Takes the day of the month from each line's date and sums the hours per worker into d1..d31,
    // counting lines of both kinds.
    const QString days = QStringLiteral(
        "days as (\n"
        " select x.w_id, %1\n"
        " from (select w_id, extract(day from d_date)::integer d, hours h from lines) x group by x.w_id)\n")
                             .arg(daySums());
    // A worker without records gets one line of section 0: his page says so.
    const QString rows = QStringLiteral(
        "select w.id w_id, w.fio, l.section, l.d_date, l.shift, l.what, l.vid, l.color, l.qty, l.brak, l.hours,\n"
        " l.price, l.amount,\n"
        " sum(l.hours) over (partition by w.id, l.section) section_hours,\n"
        " sum(l.amount) over (partition by w.id, l.section) section_money,\n"
        " m.hours month_hours, m.money month_money, round(m.money/1.2,2) money_net, m.rate,\n"
        " count(l.rec) over (partition by w.id) lines, %1\n"
        "from w join month m on m.id=w.id left join days on days.w_id=w.id\n"
        "join (select * from lines union all\n"
        "      select w.id, 0, null, null, null, null, null, null, null, null, null, null, null, null from w\n"
        "      where not exists (select 1 from lines where lines.w_id=w.id)) l on l.w_id=w.id\n"
        "order by w.fio, w.id, l.section, l.d_date, l.shift_no, l.rec")
                             .arg(dayColumns());
    // The parts join in the order they refer to each other: w first, then lines and month (which
    // read w), then days (which reads lines), then the final select. There a worker without lines
    // gets one section-0 row of nulls, and count(l.rec) skips its null rec, so lines = 0.
    // money_net is month_money / 1.2 to two decimals, so 120.00 gives 100.00. Ordering by w.id
    // after fio keeps each worker's rows together when two workers share a name, as the w_id group
    // needs.
    return workers + lines + month + days + rows;
}

QString title(const MonthRange& range)
{
    // Example: month 1 of 2024 gives "Выработка за Январь 2024 г.".
    return QStringLiteral("Выработка за %1 %2 г.").arg(monthsheet::monthName(range.month)).arg(range.year);
}

namespace {

// Weekend days of the hours row.
const QColor kWeekendShade{0xF6, 0xD5, 0xD5};

// Sections of the statement, as the query numbers them.
const QString kSectionTitle =
    QStringLiteral("IF(section=1,'Сдельные работы',IF(section=2,'Хоз. работы','Среднесдельная'))");
// section>1 covers both auxiliary sections, 2 and 3. The section-0 row of a worker without lines
// matches neither test.
const QString kPiecework = QStringLiteral("section=1");
const QString kHourly = QStringLiteral("section>1");

// The hours of the days of the row's worker as a small bar chart, weekends marked.
PictureMaker hoursChart(const Dataset* rows, const MonthRange& range)
{
    // Captures the dataset pointer and a copy of the range, and builds the chart for a record each
    // time it is called. Only the month's days get bars, so a 30-day month never reads d31. A
    // recNo of 0 or less gives bars that are all zero.
    return [rows, range](int recNo) -> std::shared_ptr<const Drawing> {
        auto chart = std::make_shared<BarChart>();
        chart->caption = QStringLiteral("Часы по дням");
        chart->emptyNote = QStringLiteral("Часов за месяц нет");
        for (int day = 1; day <= range.days(); ++day) {
            chart->labels << QString::number(day);
            const int field = rows->fieldIndex(QStringLiteral("d%1").arg(day));
            chart->values << (recNo > 0 ? rows->valueAt(recNo, field).toDouble() : 0.0);
            chart->marked << range.isWeekend(day);
        }
        return chart;
    };
}

} // namespace

StatementReport::StatementReport(const MonthRange& range, Connection* connection)
    : ReportForm(QStringLiteral("Statement"), sql(), connection), range_(range)
{
    Report& r = QuickRep;
    // Date, shift, item, operation, quantity, defects, hours, price, amount: 190 mm, the page's width.
    r.addColumn("A", 18).addColumn("B", 13).addColumn("C", 30).addColumn("D", 47).addColumn("E", 15);
    r.addColumn("F", 12).addColumn("G", 13).addColumn("H", 19).addColumn("I", 23);
    // The hours row: its title, then the month's days across the rest of the page.
    const qreal dayTitle = 18;
    // The day cells share what is left of the printable width. Example: 190 mm and 30 days give
    // (190 − 18) / 30 ≈ 5.73 mm each, with day 1 at 18 mm and day 30 at about 184.3 mm, ending at
    // 190.
    const qreal dayWidth = (r.printableWidth() - dayTitle) / range.days();
    r.addColumnAt("days", 0, dayTitle);
    for (int day = 1; day <= range.days(); ++day) r.addColumnAt(QStringLiteral("d%1").arg(day), dayTitle + (day - 1) * dayWidth, dayWidth);
    const QString family = r.defaultFont().family;

    // Each worker from a new page, numbered on his own.
    Group& worker = r.addGroup(QStringLiteral("w_id"));
    worker.startNewPage(true);
    Band& head = worker.header(16);
    head.label("A:I", title(range)).size(13).bold().align(Qt::AlignHCenter).at(0, 8).name("title");
    head.label("A:B", "Рабочий:").at(9, 6);
    head.field("C:F", "fio").bold().at(9, 6).name("fio");
    head.label("G:H", "Таб. №").align(Qt::AlignRight).at(9, 6);
    head.field("I", "w_id").bold().at(9, 6).name("number");
    head.addChild(2);

    // Sections: their title and column titles, again on each page they run on to.
    Group& section = r.addGroup(QStringLiteral("section"));
    section.repeatHeaderOnNewPage();
    // Printed only for sections above 0, so the placeholder row of a worker without lines gets no
    // section heading. The two title children below choose their layout by section.
    Band& sectionHead = section.header(6).printWhen(QStringLiteral("section>0")).shade(reportform::kGroupShade);
    sectionHead.expression("A:I", kSectionTitle).bold().name("section");
    Band& pieceTitles = sectionHead.addChild(5).printWhen(kPiecework).frame(Bottom).font(family, 8, true);
    const char* pieceColumns[][2] = {{"A", "Дата"}, {"B", "Смена"}, {"C", "Изделие"}, {"D", "Операция"}, {"E", "Кол-во"},
                                     {"F", "Брак"}, {"G", "Часы"}, {"H", "Цена"}, {"I", "Сумма"}};
    for (const auto& [column, text] : pieceColumns) pieceTitles.label(column, text).align(Qt::AlignHCenter);
    Band& hourlyTitles = sectionHead.addChild(5).printWhen(kHourly).frame(Bottom).font(family, 8, true);
    const char* hourlyColumns[][2] = {{"A", "Дата"}, {"B", "Дн./ноч."}, {"C:F", "Номенклатурная группа"},
                                      {"G", "Часы"}, {"H", "Цена"}, {"I", "Сумма"}};
    for (const auto& [column, text] : hourlyColumns) hourlyTitles.label(column, text).align(Qt::AlignHCenter).size(7.5);

    // A line per record, as its section lays it out.
    Band& detail = r.detail(0);
    // detail(0) is a parent of zero height. Each record prints through the child that matches its
    // section, and a section-0 row prints nothing.
    Band& piece = detail.addChild(4.5).printWhen(kPiecework).frame(Bottom, Qt::DotLine, Qt::gray).font(family, 8);
    piece.field("A", "d_date").align(Qt::AlignHCenter).name("date");
    piece.field("B", "shift").align(Qt::AlignHCenter).name("shift");
    piece.field("C", "what").name("what");
    piece.expression("D", QStringLiteral("vid+") + reportform::kColourSuffix).name("operation");
    piece.field("E", "qty").align(Qt::AlignHCenter).name("qty");
    piece.field("F", "brak").align(Qt::AlignHCenter).name("brak");
    piece.field("G", "hours").align(Qt::AlignHCenter).name("hours");
    piece.field("H", "price").mask("#0.00##").align(Qt::AlignRight).name("price");
    piece.field("I", "amount").mask("#0.00").align(Qt::AlignRight).name("amount");
    Band& hourly = detail.addChild(4.5).printWhen(kHourly).frame(Bottom, Qt::DotLine, Qt::gray).font(family, 8);
    hourly.field("A", "d_date").align(Qt::AlignHCenter).name("date");
    hourly.field("B", "shift").align(Qt::AlignHCenter).name("shift");
    hourly.field("C:F", "what").name("what");
    hourly.field("G", "hours").align(Qt::AlignHCenter).name("hours");
    hourly.field("H", "price").mask("#0.00##").align(Qt::AlignRight).name("price");
    hourly.field("I", "amount").mask("#0.00").align(Qt::AlignRight).name("amount");

    // The section's subtotal: its hours and its money.
    Band& subtotal = section.footer(5.5).printWhen(QStringLiteral("section>0"));
    subtotal.expression("C:F", QStringLiteral("'Итого: ' + ") + kSectionTitle).align(Qt::AlignRight).bold();
    // section_hours and section_money are window sums over the worker's section, so every row
    // already carries its section's totals.
    reportform::total(subtotal, "G", "section_hours").name("sectionHours");
    reportform::total(subtotal, "I", "section_money", "#0.00").name("sectionMoney");

    // The worker's month: the hours of each day, their chart, the totals, the signatures.
    Band& month = worker.footer(3).keepTogether();
    // Printed only for a worker whose single row is the section-0 placeholder, where lines = 0.
    month.addChild(8).printWhen(QStringLiteral("lines=0")).label("A:I", "За месяц работ нет.").align(Qt::AlignHCenter).name("none");
    Band& days = month.addChild(10).font(family, 7.5);
    // The title column holds two cells, at 0 and at 5 in the band. Each day column below places
    // its number and its hours the same way, so the two rows line up.
    days.label("days", "День").at(0, 5).frame(AllSides, Qt::SolidLine, Qt::gray);
    days.label("days", "Часы").bold().at(5, 5).frame(AllSides, Qt::SolidLine, Qt::gray);
    for (int day = 1; day <= range.days(); ++day) {
        const QString column = QStringLiteral("d%1").arg(day);
        Item& number = days.label(column, QString::number(day)).align(Qt::AlignHCenter).at(0, 5).frame(AllSides, Qt::SolidLine, Qt::gray);
        Item& hours = days.field(column, column).bold().align(Qt::AlignHCenter).at(5, 5).frame(AllSides, Qt::SolidLine, Qt::gray).name(column);
        // Weekend days are shaded in both cells of their column.
        if (range.isWeekend(day)) {
            number.shade(kWeekendShade);
            hours.shade(kWeekendShade);
        }
    }
    // The chart reads the report's own query, the one Build sets the parameters of, at the record
    // being printed.
    month.addChild(32).picture("A:I", hoursChart(query_.get(), range)).at(2, 29).name("chart");
    Band& totals = month.addChild(24).font(family, 9.5);
    const char* totalLines[][3] = {{"Итого (ч.):", "month_hours", ""}, {"Итого (р.):", "month_money", "#0.00"},
                                   {"Без р/к (р.):", "money_net", "#0.00"}, {"Час (р.):", "rate", "#0.00"}};
    // The total lines are 5.5 apart starting from 1, at 1, 6.5, 12 and 17.5; the last ends at 23,
    // inside the band of 24. The hours line gets the empty mask.
    qreal top = 1;
    for (const auto& [label, field, mask] : totalLines) {
        totals.label("A:C", label).at(top, 5.5);
        totals.field("D", field).mask(mask).bold().align(Qt::AlignRight).at(top, 5.5).frame(Bottom, Qt::DotLine, Qt::gray).name(field);
        top += 5.5;
    }
    // "Мастер смены ________ / ________________ /", and the worker's line with his name.
    Band& signatures = month.addChild(22).font(family, 9);
    // Two lines, at 6 and at 15. The test top > 10 picks the worker's line, which prints the fio
    // field between the slashes; the shift master's line leaves the name blank.
    for (const auto& [who, top] : {std::pair{"Мастер смены", 6.0}, std::pair{"Рабочий", 15.0}}) {
        signatures.label(Span{0, 30}, who).at(top, 5);
        signatures.label(Span{30, 50}, "").at(top, 5).frame(Bottom);
        signatures.label(Span{81, 5}, "/").at(top, 5);
        Item& name = top > 10 ? signatures.field(Span{86, 80}, "fio").name("signature") : signatures.label(Span{86, 80}, "");
        name.align(Qt::AlignHCenter).at(top, 5).frame(Bottom);
        signatures.label(Span{167, 5}, "/").at(top, 5);
    }

    // A month without any work: its title and the note, on a page of its own.
    Band& empty = r.reportFooter(20).printWhen(QStringLiteral("w_id=0"));
    empty.label("A:I", title(range)).size(13).bold().align(Qt::AlignHCenter).at(0, 8).name("title");
    empty.label("A:I", "За месяц работ нет.").align(Qt::AlignHCenter).at(10, 8).name("none");

    Band& footer = r.pageFooter(6).font(family, 7.5);
    footer.field("A:E", "fio").name("pageWorker");
    footer.pageNumber("G:I", QStringLiteral("Стр. %1 из %2")).align(Qt::AlignRight).name("page");
}

const Document& StatementReport::Build(int worker)
{
    Query& q = query();
    // A worker of 0 asks for every worker with records in the month, as the statement's set w
    // reads it. :first and :next get the first day of the month and the first day of the next
    // month.
    q.paramByName(QStringLiteral("worker")).setValue(worker);
    monthsheet::setRangeParams(q, range_, {kFirst}, {kNext});
    return ReportForm::Build(title(range_));
}

Document Build(const MonthRange& range, int worker, Connection* connection)
{
    StatementReport statement(range, connection);
    // Returns a Document by value, so the built document is copied out before the local report is
    // destroyed.
    return statement.Build(worker);
}

void Preview(const MonthRange& range, int worker)
{
    StatementReport statement(range);
    {
        // The braces end the busy cursor's scope once the build is done, before Preview() is
        // called.
        ui::BusyCursor busy;
        statement.Build(worker);
    }
    statement.Preview();
}

void WritePdf(const MonthRange& range, int worker, const QString& path, Connection* connection)
{
    StatementReport statement(range, connection);
    // Built first, as each of these entry points does, before WritePdf writes the document to
    // path.
    statement.Build(worker);
    statement.WritePdf(path);
}

} // namespace statements
