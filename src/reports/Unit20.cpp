// The detailed report by workers.
#include "Unit20.h"

using namespace report;
using namespace reportform;

TForm20* Form20 = nullptr;

// The bonus amount s_prize multiplies the shift record's price: operations carry a price column
// of their own, so it is named as the shift record's (smena.cena).
const QString TForm20::kSql = QStringLiteral(
    "select s_caption fio, izdel.marka, vid_oper.vid, oper.naimen, sum(time) as sum_time,\n"
    "sum(smena.kol_vo)::numeric(10,2) as kolvo, sum(smena.brak) as brk, sum(round((kol_vo-brak)*\n"
    "smena.cena::numeric,2)) as summa, color, sum(prize*(kol_vo-brak)*smena.cena/100)::numeric(10,2) as s_prize,\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum7 from accounts_dep.fatigue f where f.d_date<:data2 and f.d_date>=:data1 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=0),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum7_n from accounts_dep.fatigue f where f.d_date<:data4 and f.d_date>=:data3 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=1),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum8 from accounts_dep.fatigue f where f.d_date<:data6 and f.d_date>=:data5 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=0),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum8_n from accounts_dep.fatigue f where f.d_date<:data8 and f.d_date>=:data7 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=1),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum7h from accounts_dep.fatigue f where f.d_date<:data12 and f.d_date>=:data11 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=0),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum7h_n from accounts_dep.fatigue f where f.d_date<:data14 and f.d_date>=:data13 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=1),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum8h from accounts_dep.fatigue f where f.d_date<:data16 and f.d_date>=:data15 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=0),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum8h_n from accounts_dep.fatigue f where f.d_date<:data18 and f.d_date>=:data17 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=1),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum7_all from accounts_dep.fatigue f where f.d_date<:data20 and f.d_date>=:data19 and f.id_o=7777),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum8_all from accounts_dep.fatigue f where f.d_date<:data22 and f.d_date>=:data21 and f.id_o=7778)\n"
    "from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper \n"
    "where smena.o_id=oper.id and smena.w_id=s_code::integer and smena.i_id=izdel.id \n"
    "and smena.o_id=oper.id and w_id=s_code::integer and oper.vid=vid_oper.id \n"
    "and smena.data<:data10 and smena.data>=:data9 \n"
    "group by fio, marka,vid_oper.vid, oper.naimen, color, w_id \n"
    "order by fio, marka, vid_oper.vid, oper.naimen");

// The base is given the query name "w_Report", and the worker block's expressions use it
// (w_Report.f_sum7).
TForm20::TForm20(Connection* connection) : ReportForm(QStringLiteral("w_Report"), kSql, connection)
{
    w_Report = query_.get();
    Report& r = QuickRep;
    // A item mark, B operation kind, C colour number, D product kind, E hours, F defects,
    // G quantity, H amount; under them the worker's block: L the line's label, X hours, Y amount
    // with the regional coefficient, Z without it.
    r.addColumn("A", 26).addColumn("B", 44).addColumn("C", 9).addColumn("D", 31).addColumn("E", 13).addColumn("F", 13)
        .addColumn("G", 24).addColumn("H", 30);
    // These columns are placed at explicit positions, each starting where the previous one ends. L
    // runs 18+64=82, X runs 82+28=110 and Y runs 110+30=140, then Z follows, all independent of A
    // to H.
    r.addColumnAt("L", 18, 64).addColumnAt("X", 82, 28).addColumnAt("Y", 110, 30).addColumnAt("Z", 140, 50);
    // The height of one line in the worker block.
    const qreal line = 4.5;

    titleHeader(r, "A:H", 10, 10);

    Group& worker = r.addGroup("fio");
    Band& workerHeader = worker.header(6.5).shade(kGroupShade);
    workerHeader.field("A:D", "fio").bold().name("fio");
    for (const auto& [column, text] : {std::pair{"E", "Часы"}, {"F", "Брак"}, {"G", "Количество"}, {"H", "Сумма"}})
        workerHeader.label(column, text).bold().align(Qt::AlignHCenter);

    Band& detail = r.detail(4.5).fontSize(8);
    detail.field("A", "marka").wrap(true).name("marka");
    detail.field("B", "vid").align(Qt::AlignHCenter).wrap(true).name("vid");
    detail.field("C", "color").align(Qt::AlignHCenter).name("colour");
    detail.expression("D", kProductKindText).name("kind");
    detail.field("E", "sum_time").align(Qt::AlignHCenter).name("sum_time");
    detail.field("F", "brk").align(Qt::AlignHCenter).name("brk");
    detail.field("G", "kolvo").align(Qt::AlignHCenter).name("kolvo");
    detail.field("H", "summa").mask("#0.00").align(Qt::AlignHCenter).name("summa");

    // The worker's block, one band so that it stays on one page.
    Band& footer = worker.footer(9 * line + 1.5).frame(Bottom).fontSize(8);
    const auto top = [&](int lineNo) { return 0.5 + (lineNo - 1) * line; };
    total(footer, "F", "sum(brk)").at(top(1), line).name("worker brk");
    total(footer, "G", "sum(kolvo)").at(top(1), line).name("worker kolvo");
    total(footer, "H", "sum(summa)", "#0.00").at(top(1), line).name("worker summa");
    footer.label("X", "Часы").bold().align(Qt::AlignHCenter).at(top(2), line);
    footer.label("Y", "Сумма с р/к (р.)").bold().align(Qt::AlignHCenter).at(top(2), line);
    footer.label("Z", "Сумма без р/к (р.)").bold().align(Qt::AlignHCenter).at(top(2), line);
    // One line of the block. hours, amount and net are expressions for columns X, Y and Z. An
    // empty hours expression leaves X blank, and shaded marks the piecework and total lines.
    struct BlockLine {
        const char* label;
        const char* hours;
        const char* amount;
        const char* net;
        const char* mask;
        const char* name;
        bool shaded;
    };
    // Each net expression divides the amount by 1.2. For example, f_sum7 of 120.00 gives 100.00.
    // The f_sum columns are per-row values from the subqueries, which depend only on the worker
    // and the period, so any row of the worker gives the same figure.
    const BlockLine block[] = {
        {"Хоз. раб. (дн.)", "f_sum7h", "f_sum7", "f_sum7/1.2", "", "aux day", false},
        {"Хоз. раб. (нч.)", "f_sum7h_n", "f_sum7_n", "f_sum7_n/1.2", "", "aux night", false},
        {"Ср. сд. (дн.)", "f_sum8h", "f_sum8", "f_sum8/1.2", "", "avg day", false},
        {"Ср. сд. (нч.)", "f_sum8h_n", "f_sum8_n", "f_sum8_n/1.2", "", "avg night", false},
        {"Сдел.", "sum(sum_time)", "sum(summa)", "sum(summa)/1.2", "#0.00", "piece", true},
        {"Итого:", "sum(sum_time)+f_sum7h+f_sum7h_n+f_sum8h+f_sum8h_n",
         "sum(summa)+w_Report.f_sum7+w_Report.f_sum7_n + w_Report.f_sum8 + w_Report.f_sum8_n",
         "(sum(summa)+w_Report.f_sum7+w_Report.f_sum7_n + w_Report.f_sum8 + w_Report.f_sum8_n)/1.2", "#0.00", "worker total", true},
        // No hours: the price per hour has no value and prints nothing.
        {"Цена ср. сд. за 1 ч.:", "", "sum(summa)/sum(sum_time)", "sum(summa)/sum(sum_time)/1.2", "#0.00", "rate", false},
    };
    int lineNo = 3;
    for (const BlockLine& l : block) {
        const QString name = QString::fromUtf8(l.name);
        footer.label("L", QString::fromUtf8(l.label)).align(Qt::AlignRight).at(top(lineNo), line);
        // Tests the first character, so only an empty hours string, as on the rate line, skips the
        // X cell.
        if (*l.hours) total(footer, "X", QString::fromUtf8(l.hours), l.mask, false).at(top(lineNo), line).name(name + " hours");
        // The auxiliary and average lines have an empty mask and print as the values come. The
        // piecework, total and rate lines use "#0.00".
        total(footer, "Y", QString::fromUtf8(l.amount), l.mask, l.shaded).at(top(lineNo), line).name(name);
        // An amount without the regional coefficient is printed rounded to the kopeck on every line.
        total(footer, "Z", QString::fromUtf8(l.net), "#0.00", l.shaded).at(top(lineNo), line).name(name + " rk");
        ++lineNo;
    }

    // The period: the output, auxiliary works and average piecework of all workers, the total.
    Band& all = r.reportFooter(4 * 5 + 1).frame(AllSides);
    total(all, "G", "sum(kolvo)", {}, false).at(0.5, 5).name("all kolvo");
    total(all, "H", "sum(summa)", "#0.00", false).at(0.5, 5).name("all summa");
    // The net is made by appending "/1.2" to the amount text, which is why the total's amount is
    // wrapped in parentheses. Without them only f_sum8_all would be divided.
    const auto allLine = [&](int i, const QString& label, const QString& amount, const QString& name) {
        const qreal y = 0.5 + i * 5;
        all.label("L", label).bold().align(Qt::AlignRight).at(y, 5);
        total(all, "Y", amount, "#0.00", false).at(y, 5).name(name);
        total(all, "Z", amount + "/1.2", "#0.00", false).at(y, 5).name(name + " rk");
    };
    // f_sum7_all and f_sum8_all have no per-worker condition, so every row carries the same figure
    // for the whole period.
    allLine(1, "Хоз.р.:", "f_sum7_all", "all f_sum7");
    allLine(2, "Ср.сд.:", "f_sum8_all", "all f_sum8");
    allLine(3, "Итого:", "(sum(summa)+f_sum7_all+f_sum8_all)", "all total");

    pageNumberFooter(r, "G:H");
}
