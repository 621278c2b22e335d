// The report by workers.
#include "Unit16.h"

using namespace report;
using namespace reportform;

// Null until start-up creates the form.
TForm16* Form16 = nullptr;

// Besides the grouped piecework, five subqueries sum round(cnt*price, 2) from fatigue. f_sum7
// covers the worker and product with id_o 7777 and f_sum8 the same with 7778. f_sum78 covers all
// of the worker's rows, while f_sum7_all and f_sum8_all cover every worker for one id_o. Each
// subquery has its own dataN pair, which setPeriodParams fills with the one period.
const QString TForm16::kSql = QStringLiteral(
    "select person.s_caption fio, sum(smena.kol_vo-smena.brak)::numeric(10,2) as kolvo,vid_oper.vid, \n"
    "sum(round((kol_vo-brak)*smena.cena::numeric,2)) as summa,izdel.nom, oper.naimen, color,\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum7 from accounts_dep.fatigue f where f.d_date<:data4 and f.d_date>=:data3 and f.id_p=smena.w_id and f.id_nom=izdel.id_nom and f.id_o=7777),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum8 from accounts_dep.fatigue f where f.d_date<:data6 and f.d_date>=:data5 and f.id_p=smena.w_id and f.id_nom=izdel.id_nom and f.id_o=7778),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum78 from accounts_dep.fatigue f where f.d_date<:data8 and f.d_date>=:data7 and f.id_p=smena.w_id),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum7_all from accounts_dep.fatigue f where f.d_date<:data10 and f.d_date>=:data9 and f.id_o=7777),\n"
    "(select coalesce(sum(round(f.cnt*f.price,2)),0) f_sum8_all from accounts_dep.fatigue f where f.d_date<:data12 and f.d_date>=:data11 and f.id_o=7778)\n"
    "from cmn_contractor.person person,accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper,\n"
    "accounts_dep.oper where w_id=s_code::integer and izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1\n"
    "group by fio, izdel.nom, vid_oper.vid, smena.w_id, izdel.id_nom, oper.naimen, color\n"
    "order by fio, izdel.nom");

TForm16::TForm16(Connection* connection) : ReportForm(QStringLiteral("t_Report"), kSql, connection)
{
    // t_Report only points to the query the base class owns.
    t_Report = query_.get();
    Report& r = QuickRep;
    // A product kind, B operation kind, C colour, D quantity, E amount, F amount without the
    // regional coefficient. B1/B2 split B for the auxiliary work amount and the label after it.
    r.addColumn("A", 36).addColumn("B", 46).addColumn("C", 28).addColumn("D", 22).addColumn("E", 28).addColumn("F", 30);
    const Span b = r.span("B");
    // B1 and B2 share B's place at 23 mm each: B1 is its left half and B2 its right half.
    r.addColumnAt("B1", b.x, b.width / 2).addColumnAt("B2", b.x + b.width / 2, b.width / 2);
    const qreal line = 5.5;

    // The title runs across A to F, in a 10 mm header with a 10 mm high title.
    titleHeader(r, "A:F", 10, 10);

    // The groups nest worker, then product; they rely on the statement's "order by fio, izdel.nom"
    // so each worker's and each product's rows come together.
    Group& worker = r.addGroup("t_Report.fio");
    Band& workerHeader = worker.header(6.5).shade(kGroupShade);
    workerHeader.field("A:E", "fio").bold().name("fio");
    workerHeader.label("F", "Сумма без Р/К").bold().align(Qt::AlignHCenter);

    Group& nom = r.addGroup("t_Report.nom");
    nom.header(6).field("A:F", "nom").bold().name("nom");

    Band& detail = r.detail(5);
    detail.expression("A", kProductKindText).name("kind");
    detail.field("B", "vid").align(Qt::AlignHCenter).wrap(true).name("vid");
    detail.expression("C", kColourSuffix).name("colour");
    detail.field("D", "kolvo").align(Qt::AlignHCenter).name("kolvo");
    detail.field("E", "summa").mask("#0.000").align(Qt::AlignHCenter).name("summa");

    // Per worker and group: the output with the group's auxiliary work amounts, then the total.
    // Amounts without the regional coefficient are a sum of amounts divided by 1.2, to the kopeck.
    Band& nomFooter = nom.footer(2 * line + 1);
    nomFooter.label("A", "Хоз.р.:").align(Qt::AlignRight).at(0.5, line);
    // The subquery value repeats on every row of the group, so it is shown as it stands rather
    // than summed.
    total(nomFooter, "B1", "f_sum7", {}, false).at(0.5, line).name("nom f_sum7");
    nomFooter.label("B2", "Ср. сд.:").align(Qt::AlignRight).at(0.5, line);
    total(nomFooter, "C", "f_sum8", {}, false).at(0.5, line).name("nom f_sum8");
    total(nomFooter, "D", "sum(kolvo)").at(0.5, line).name("nom kolvo");
    total(nomFooter, "E", "sum(summa)", "#0.000").at(0.5, line).name("nom summa");
    // Dividing by 1.2 turns 120.00 into 100.00.
    total(nomFooter, "F", "sum(summa)/1.2", "#0.00").at(0.5, line).name("nom summa rk");
    nomFooter.label("D", "Итого:").align(Qt::AlignRight).at(0.5 + line, line);
    // The product's auxiliary amounts are added once to the summed piecework, not once per row.
    total(nomFooter, "E", "sum(summa) + t_Report.f_sum7 + t_Report.f_sum8", "#0.000").at(0.5 + line, line).name("nom total");
    total(nomFooter, "F", "(sum(summa) + t_Report.f_sum7+ t_Report.f_sum8)/1.2", "#0.00").at(0.5 + line, line)
        .name("nom total rk");

    // Per worker: the piecework, then with all the worker's auxiliary works.
    Band& workerFooter = worker.footer(2 * line + 1).frame(Bottom);
    total(workerFooter, "E", "sum(summa)", "#0.00").at(0, line).name("worker summa");
    total(workerFooter, "F", "sum(summa)/1.2", "#0.00").at(0, line).name("worker summa rk");
    // The worker's total adds f_sum78, all of the worker's auxiliary amounts for the period, once.
    total(workerFooter, "E", "sum(summa)+ t_Report.f_sum78", "#0.000").at(line, line).name("worker total");
    total(workerFooter, "F", "(sum(summa)+f_sum78)/1.2", "#0.00").at(line, line).name("worker total rk");

    // The period: piecework, auxiliary works and average piecework of all workers, and the total.
    Band& footer = r.reportFooter(4 * line + 1).frame(AllSides).shade(kFooterShade);
    const auto footerLine = [&](int i, const QString& label, const QString& amount, const QString& net,
                                const QString& name) {
        // The line for i = 3 starts at 0.5 + 3 × 5.5 = 17 mm, inside the 23 mm footer.
        const qreal top = 0.5 + i * line;
        if (!label.isEmpty()) footer.label("D", label).bold().align(Qt::AlignRight).at(top, line);
        total(footer, "E", amount, "#0.00", false).at(top, line).name(name);
        total(footer, "F", net, "#0.00", false).at(top, line).name(name + " rk");
    };
    // The first line carries no label: it is the piecework of all workers.
    footerLine(0, {}, "sum(summa)", "sum(summa)/1.2", "all summa");
    footerLine(1, "Хоз.р.:", "f_sum7_all", "f_sum7_all/1.2", "all f_sum7");
    footerLine(2, "Ср.сд.:", "f_sum8_all", "f_sum8_all/1.2", "all f_sum8");
    footerLine(3, "Итого:", "(sum(summa)+f_sum7_all+f_sum8_all)", "(sum(summa)+f_sum7_all+f_sum8_all)/1.2", "all total");

    // The page number is placed under columns E and F.
    pageNumberFooter(r, "E:F");
}
