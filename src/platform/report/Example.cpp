// A sample report over generated rows: every kind of band, groups with subtotals, page numbers.
#include "Example.h"

#include "Report.h"

namespace report {

QString exampleStatement(int rows)
{
    // generate_series(0, rows - 1) gives exactly `rows` rows, and none when rows is 0. grp is g /
    // 20 padded to four digits, so g = 45 falls in 0002 and the groups sort as text in the same
    // order as numbers. qty runs through 1..7 and price is (g % 13) × 1.25; for g = 5 that is qty
    // 6 and price 6.25.
    return QStringLiteral(
               "select 'Группа ' || lpad((g / 20)::text, 4, '0') as grp, 'Изделие № ' || g as name,"
               " g % 7 + 1 as qty, ((g % 13) * 1.25)::numeric(10,2) as price,"
               " 'Примечание к строке ' || g as note"
               " from generate_series(0, %1) g order by g")
        .arg(rows - 1);
}

void defineExampleReport(Report& r, Dataset* dataset)
{
    // "sample" is the name the group key "sample.grp" uses as its prefix.
    r.setDataset(dataset, QStringLiteral("sample"));
    r.setTitle(QStringLiteral("Пример отчёта"));
    // The column names are the keys that every band below uses to place its labels and fields.
    r.addColumn(QStringLiteral("name"), 60).addColumn(QStringLiteral("qty"), 20).addColumn(QStringLiteral("price"), 25)
        .addColumn(QStringLiteral("amount"), 30).addColumn(QStringLiteral("note"), 55);
    const QColor light(0xEF, 0xEF, 0xEF);

    Band& header = r.reportHeader(12).shade(QColor(0xF4, 0xF4, 0xF4));
    header.title(QStringLiteral("name:note")).size(12).bold().align(Qt::AlignHCenter);
    header.addChild(2);

    Band& columns = r.columnHeader(6).frame(Top | Bottom);
    columns.font(r.defaultFont().family, 9, true);
    columns.label(QStringLiteral("name"), QStringLiteral("Наименование"));
    columns.label(QStringLiteral("qty"), QStringLiteral("Кол-во")).align(Qt::AlignHCenter);
    columns.label(QStringLiteral("price"), QStringLiteral("Цена")).align(Qt::AlignHCenter);
    columns.label(QStringLiteral("amount"), QStringLiteral("Сумма")).align(Qt::AlignHCenter);
    columns.label(QStringLiteral("note"), QStringLiteral("Примечание"));

    // The key is the grp column, which changes every 20 rows of the statement.
    Group& group = r.addGroup(QStringLiteral("sample.grp"));
    group.header(6).shade(QColor(0xE0, 0xE0, 0xE0)).field(QStringLiteral("name:note"), QStringLiteral("grp")).bold().name(QStringLiteral("group"));

    // Each detail row gets a dotted grey line under it.
    Band& detail = r.detail(5).frame(Bottom, Qt::DotLine, Qt::gray);
    detail.field(QStringLiteral("name"), QStringLiteral("name")).name(QStringLiteral("row"));
    detail.field(QStringLiteral("qty"), QStringLiteral("qty")).align(Qt::AlignHCenter);
    detail.field(QStringLiteral("price"), QStringLiteral("price")).mask(QStringLiteral("#0.00")).align(Qt::AlignRight);
    // amount is not read from the dataset; the row's qty times price is computed when the row is
    // printed.
    detail.expression(QStringLiteral("amount"), QStringLiteral("qty*price")).mask(QStringLiteral("#0.00")).align(Qt::AlignRight);
    detail.field(QStringLiteral("note"), QStringLiteral("note"));

    Band& footer = group.footer(6);
    footer.label(QStringLiteral("name"), QStringLiteral("Итого по группе:")).align(Qt::AlignRight);
    footer.expression(QStringLiteral("qty"), QStringLiteral("sum(qty)")).bold().align(Qt::AlignHCenter).shade(light);
    // sum(qty*price) adds each row's product, which is not sum(qty) × sum(price). For rows (1, 0)
    // and (2, 1.25), sum(qty*price) is 2.5, while the product of the sums is 3 × 1.25 = 3.75.
    footer.expression(QStringLiteral("amount"), QStringLiteral("sum(qty*price)")).mask(QStringLiteral("#0.00"))
        .bold().align(Qt::AlignRight).shade(light).name(QStringLiteral("subtotal"));

    // The report footer has the same two sums as the group footer, drawn in a box framed on every
    // side.
    Band& total = r.reportFooter(7).frame(AllSides).shade(QColor(0xDC, 0xDC, 0xDC));
    total.label(QStringLiteral("name"), QStringLiteral("Итого:")).bold().align(Qt::AlignRight);
    total.expression(QStringLiteral("qty"), QStringLiteral("sum(qty)")).bold().align(Qt::AlignHCenter);
    total.expression(QStringLiteral("amount"), QStringLiteral("sum(qty*price)")).mask(QStringLiteral("#0.00"))
        .bold().align(Qt::AlignRight).name(QStringLiteral("total"));

    // The page number text has two places, %1 and %2, and is placed in the note column at the
    // right.
    r.pageFooter(6).pageNumber(QStringLiteral("note"), QStringLiteral("Стр. %1 из %2")).align(Qt::AlignRight).name(QStringLiteral("page"));
}

} // namespace report
