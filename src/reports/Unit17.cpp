// The report by products.
#include "Unit17.h"

using namespace report;
using namespace reportform;

// Starts out null; nothing in this file assigns it.
TForm17* Form17 = nullptr;

const QString TForm17::kSql = QStringLiteral(
    "select sum(smena.kol_vo-smena.brak)::numeric as kolvo, vid_oper.vid,\n"
    "izdel.nom, oper.naimen, color,  round((izdel.massa*sum(smena.kol_vo-smena.brak))::numeric,2) as mass\n"
    "from accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper, accounts_dep.oper where izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1 \n"
    "group by izdel.nom,color, oper.naimen, vid_oper.vid, izdel.massa order by izdel.nom");

TForm17::TForm17(Connection* connection) : ReportForm(QStringLiteral("t_Report"), kSql, connection)
{
    // A plain pointer into the base's query_; it stays valid only while the form lives.
    t_Report = query_.get();
    Report& r = QuickRep;
    // A product kind, B operation kind, C colour, D boxes, E quantity.
    r.addColumn("A", 55).addColumn("B", 50).addColumn("C", 35).addColumn("D", 25).addColumn("E", 25);
    const Span a = r.span("A");
    // Column A moved 4 right and made 4 narrower, so the product kind sits indented under the
    // group's name. A 55 wide gives a 51 wide span.
    const Span indented{a.x + 4, a.width - 4};

    Band& header = titleHeader(r, "A:E", 16, 9);
    header.label("D", "Коробки").bold().align(Qt::AlignHCenter).at(9, 7);
    header.label("E", "Количество").bold().align(Qt::AlignHCenter).at(9, 7);

    Group& nom = r.addGroup("nom");
    nom.header(6.5).shade(kGroupShade).field("A:E", "nom").bold().name("nom");

    Band& detail = r.detail(5);
    detail.expression(indented, kProductKindText).name("kind");
    detail.field("B", "vid").align(Qt::AlignHCenter).wrap(true).name("vid");
    detail.expression("C", kColourSuffix).name("colour");
    // The boxes column prints the statement's mass value.
    detail.field("D", "mass").align(Qt::AlignHCenter).name("mass");
    detail.field("E", "kolvo").align(Qt::AlignHCenter).name("kolvo");

    Band& nomFooter = nom.footer(6);
    total(nomFooter, "D", "sum(mass)").at(0.5, 5).name("nom mass");
    total(nomFooter, "E", "sum(kolvo)").at(0.5, 5).name("nom kolvo");

    Band& footer = r.reportFooter(7).frame(AllSides).shade(kFooterShade);
    footer.label("C", "Итого:").bold().align(Qt::AlignRight);
    // Only the period's boxes total carries the "#0" mask, so it prints as a whole number. The
    // group's box sums have no mask.
    total(footer, "D", "sum(mass)", "#0", false).name("all mass");
    total(footer, "E", "sum(kolvo)", {}, false).name("all kolvo");

    pageNumberFooter(r, "D:E");
}
