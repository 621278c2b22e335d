// The monthly hours sheet print.
#include "Unit15.h"

#include "export/MonthNames.h"
#include "platform/data/Dataset.h"

using namespace report;

// Null until start-up creates the form.
TForm15* Form15 = nullptr;

const QString TForm15::kSql = QStringLiteral(
    "select person.s_caption fio,sum(d1) as sd1,sum(d2) as sd2,sum(d3) as sd3,sum(d4) as sd4,\n"
    "sum(d5) as sd5,sum(d6) as sd6,sum(d7) as sd7,sum(d8) as sd8,sum(d9) as sd9,\n"
    "sum(d10) as sd10,sum(d11) as sd11,sum(d12) as sd12,sum(d13) as sd13,\n"
    "sum(d14) as sd14,sum(d15) as sd15,sum(d16) as sd16,sum(d17) as sd17,\n"
    "sum(d18) as sd18,sum(d19) as sd19,sum(d20) as sd20,sum(d21) as sd21,\n"
    "sum(d22) as sd22,sum(d23) as sd23,sum(d24) as sd24,sum(d25) as sd25,\n"
    "sum(d26) as sd26,sum(d27) as sd27,sum(d28) as sd28,sum(d29) as sd29,\n"
    "sum(d30) as sd30,sum(d31) as sd31 from accounts_dep.h_tabel, cmn_contractor.person person where\n"
    "h_tabel.w_id=person.s_code::t_integer and month=:mnth and\n"
    "year=:yea group by person.id, person.s_caption order by fio, person.id");

TForm15::TForm15(Connection* connection) : ReportForm(QStringLiteral("H_Tabel"), kSql, connection)
{
    // H_Tabel only points to the query the base class owns, so it is valid only while this form
    // exists.
    H_Tabel = query_.get();
    Report& r = QuickRep;
    r.setOrientation(Orientation::Landscape);
    // The worker's name, 31 narrow day columns, the total: 277 mm, the landscape page's width.
    const qreal nameWidth = 62, dayWidth = 6.5;
    r.addColumn("fio", nameWidth);
    // The loop grows this to "sd1+sd2+…+sd31", the detail line's sum of the month.
    QString total = QStringLiteral("sd1");
    for (int day = 1; day <= 31; ++day) {
        r.addColumn(QStringLiteral("d%1").arg(day), dayWidth);
        if (day > 1) total += QStringLiteral("+sd%1").arg(day);
    }
    // The total column takes whatever the printable width leaves, so it adapts if that width
    // differs.
    r.addColumn("total", r.printableWidth() - nameWidth - 31 * dayWidth);

    // The column header on every page: the month, the day numbers and "Итого", ruled above and below.
    Band& header = r.columnHeader(6.5).frame(Top | Bottom);
    header.font(r.defaultFont().family, 9, true);
    header.title("fio").name("QRLabel33");
    for (int day = 1; day <= 31; ++day)
        header.label(QStringLiteral("d%1").arg(day), QString::number(day)).align(Qt::AlignHCenter).frame(Left | Right);
    header.label("total", "Итого").align(Qt::AlignHCenter);

    // One line per worker between dotted grey rules; an empty day prints nothing and counts 0.
    Band& detail = r.detail(5).frame(Top | Bottom, Qt::DotLine, Qt::gray).fontSize(8.5);
    detail.field("fio", "fio").name("fio");
    for (int day = 1; day <= 31; ++day) {
        Item& value = detail.field(QStringLiteral("d%1").arg(day), QStringLiteral("sd%1").arg(day)).align(Qt::AlignHCenter)
                          .name(QStringLiteral("d%1").arg(day));
        // Only odd days get dotted side rules; each such rule also bounds its even neighbours, so
        // every day is separated from the next.
        if (day % 2 == 1) value.frame(Left | Right, Qt::DotLine, Qt::gray);
    }
    detail.expression("total", total).bold().align(Qt::AlignHCenter).name("total");

    // The page number spans the columns from day 25 to the total, at the page's right edge.
    r.pageFooter(6).pageNumber("d25:total", QStringLiteral("Стр. %1 из %2")).align(Qt::AlignRight).name("page");
}

void TForm15::OpenMonth(int month, int year)
{
    // The query is closed first so the new month and year take effect. It is left open afterwards,
    // and the caller reads and closes it.
    H_Tabel->close();
    H_Tabel->paramByName(QStringLiteral("mnth")).setValue(month);
    H_Tabel->paramByName(QStringLiteral("yea")).setValue(year);
    H_Tabel->open();
}

QString TForm15::MonthCaption(int month, int year)
{
    // A month of 5 and a year of 2024 give "Май 2024 г.", with the name from monthName.
    return months::monthName(month) + QLatin1Char(' ') + QString::number(year) + QStringLiteral(" г.");
}

const Document& TForm15::Build(int month, int year)
{
    // There is no close here, because ReportForm::Build closes the query and opens it afresh with
    // these values.
    H_Tabel->paramByName(QStringLiteral("mnth")).setValue(month);
    H_Tabel->paramByName(QStringLiteral("yea")).setValue(year);
    return ReportForm::Build(MonthCaption(month, year));
}

void TForm15::ShowForMonth(int month, int year)
{
    // Build reads and closes the query; Preview then shows the pages kept in QuickRep.
    Build(month, year);
    Preview();
}
