// The detailed report by products.
#include "Unit21.h"

using namespace report;
using namespace reportform;

TForm21* Form21 = nullptr;

// Unlike the report by products, kolvo and mass here count all pieces, defects included, while
// summa prices only the good ones. For example, 10 pieces with 2 defects at price 1.5 give kolvo
// 10, brk 2 and summa 12.00. The period is data1 <= data < data2.
const QString TForm21::kSql = QStringLiteral(
    "select izdel.marka, vid_oper.vid vid, oper.naimen, izdel.nom,\n"
    "sum(smena.kol_vo)::numeric as kolvo, sum(smena.brak) as brk, \n"
    "sum(round((kol_vo-brak)*smena.cena::numeric,2)) as summa, color, round((izdel.massa*sum(smena.kol_vo))::numeric,2) as mass \n"
    "from accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper where smena.o_id=oper.id and smena.i_id=izdel.id \n"
    "and smena.o_id=oper.id and oper.vid=vid_oper.id and smena.data<:data2 and \n"
    "smena.data>=:data1 group by izdel.nom, marka, vid_oper.vid, oper.naimen, color,massa \n"
    "order by izdel.nom,marka, vid_oper.vid, oper.naimen");

TForm21::TForm21(Connection* connection) : ReportForm(QStringLiteral("i_Report"), kSql, connection)
{
    // A plain pointer into the base's query_, valid while the form lives.
    i_Report = query_.get();
    Report& r = QuickRep;
    // A item mark, B operation kind, C colour number, D product kind, E defects, F boxes,
    // G quantity, H amount.
    r.addColumn("A", 26).addColumn("B", 48).addColumn("C", 10).addColumn("D", 34).addColumn("E", 12).addColumn("F", 19)
        .addColumn("G", 17).addColumn("H", 24);

    Band& header = titleHeader(r, "A:H", 15, 8, 9);
    // The column headings sit at height 8 in the title band, each 7 high.
    for (const auto& [column, text] : {std::pair{"E", "Брак"}, {"F", "Коробки"}, {"G", "Кол-во"}, {"H", "Сумма"}})
        header.label(column, text).bold().align(Qt::AlignHCenter).at(8, 7);

    Group& nom = r.addGroup("nom");
    nom.header(6.5).shade(kGroupShade).field("A:H", "nom").bold().name("nom");

    Band& detail = r.detail(5);
    detail.field("A", "marka").wrap(true).name("marka");
    detail.field("B", "vid").wrap(true).name("vid");
    detail.field("C", "color").align(Qt::AlignHCenter).name("colour");
    detail.expression("D", kProductKindText).name("kind");
    detail.field("E", "brk").align(Qt::AlignHCenter).name("brk");
    detail.field("F", "mass").align(Qt::AlignHCenter).name("mass");
    detail.field("G", "kolvo").align(Qt::AlignHCenter).name("kolvo");
    // Each line's amount prints with three decimals, while the group and period totals print with
    // two.
    detail.field("H", "summa").mask("#0.000").align(Qt::AlignHCenter).name("summa");

    Band& nomFooter = nom.footer(6);
    total(nomFooter, "E", "sum(brk)").at(0.5, 5).name("nom brk");
    // The group's boxes are masked to two decimals, but the period's boxes total below has no
    // mask.
    total(nomFooter, "F", "sum(mass)", "#0.00").at(0.5, 5).name("nom mass");
    total(nomFooter, "G", "sum(kolvo)").at(0.5, 5).name("nom kolvo");
    total(nomFooter, "H", "sum(summa)", "#0.00").at(0.5, 5).name("nom summa");

    // The period's totals sit in one framed and shaded band at the end of the report.
    Band& footer = r.reportFooter(7).frame(AllSides).shade(kFooterShade);
    footer.label("D", "Итого:").bold().align(Qt::AlignRight);
    total(footer, "E", "sum(brk)", {}, false).name("all brk");
    total(footer, "F", "sum(mass)", {}, false).name("all mass");
    total(footer, "G", "sum(kolvo)", {}, false).name("all kolvo");
    total(footer, "H", "sum(summa)", "#0.00", false).name("all summa");

    // The page number spans the quantity and amount columns.
    pageNumberFooter(r, "G:H");
}
