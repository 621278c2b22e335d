// The grouped grid: groups as runs of equal values in the dataset's order, footers with a text,
// sums and values the window gives, re-reading, and the current row kept with the dataset.
#include "TestDb.h"
#include "TestMain.h"
#include "platform/data/Dataset.h"
#include "platform/ui/GroupedGrid.h"

#include <QHeaderView>

namespace {

// Each shown row as one line: its kind (G group, D detail, F footer) and its cells.
QStringList shown(const GroupedGrid& grid)
{
    QStringList lines;
    for (int r = 0; r < grid.shownRowCount(); ++r) {
        const auto kind = grid.rowKind(r);
        const QString k = kind == GroupedGrid::RowKind::Group ? "G" : kind == GroupedGrid::RowKind::Detail ? "D" : "F";
        lines << (QStringList{k} + grid.shownTexts(r)).join('|');
    }
    return lines;
}

// The payroll sheet's shape: the name, the sum, the hidden group column, the sum without the
// regional coefficient; "ИТОГО:" and both sums in each footer.
void preparePayGrid(GroupedGrid& grid, Query& q)
{
    grid.setColumns({{"fio", "Фамилия И.О.", 200},
                     {"sum_all", "Сумма", 80},
                     {"s_nom", "Номенкл. гр.", 80, {}, false},
                     {"sum_all_12", "Сумма без РК", 90}});
    grid.setGroupField("s_nom");
    grid.setFooterText("fio", "ИТОГО:");
    grid.setFooterSum("sum_all");
    grid.setFooterSum("sum_all_12");
    grid.setDataset(&q);
}

QString rowsSql(const QString& values)
{
    return "select * from (values " + values
           + ") t(s_nom, fio, sum_all, sum_all_12) where s_nom is not null";
}

} // namespace

class TestGroupedGrid : public QObject {
    Q_OBJECT
private slots:
    void groupsAndFooters_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two groups") << "('Литьё', 'Иванов И.И.', 100.00::numeric(15,2), 83.33::numeric(15,2)),"
                                       "('Литьё', 'Петров П.П.', 50.50, 42.08),"
                                       "('Сборка', 'Сидоров С.С.', 10.00, 8.33)"
                                    << QStringList{"G|Литьё|||",
                                                   "D|Иванов И.И.|100|Литьё|83,33",
                                                   "D|Петров П.П.|50,5|Литьё|42,08",
                                                   "F|ИТОГО:|150,5||125,41",
                                                   "G|Сборка|||",
                                                   "D|Сидоров С.С.|10|Сборка|8,33",
                                                   "F|ИТОГО:|10||8,33"};
        QTest::newRow("one group, sums that doubles do not add exactly, an empty value")
            << "('Литьё', 'А', 0.10::numeric(15,2), 0.10::numeric(15,2)), ('Литьё', 'Б', 0.20, null)"
            << QStringList{"G|Литьё|||", "D|А|0,1|Литьё|0,1", "D|Б|0,2|Литьё|", "F|ИТОГО:|0,3||0,1"};
        // Groups are runs in the order the query gives; the grid does not sort.
        QTest::newRow("runs, not sorted") << "('Б', 'x', 1::numeric, 1::numeric), ('А', 'y', 2, 2), ('Б', 'z', 4, 4)"
                                          << QStringList{"G|Б|||", "D|x|1|Б|1", "F|ИТОГО:|1||1",
                                                         "G|А|||", "D|y|2|А|2", "F|ИТОГО:|2||2",
                                                         "G|Б|||", "D|z|4|Б|4", "F|ИТОГО:|4||4"};
        QTest::newRow("empty set") << "(null, null, null::numeric, null::numeric)" << QStringList{};
    }

    void groupsAndFooters()
    {
        QFETCH(QString, values);
        QFETCH(QStringList, expected);
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql(rowsSql(values));
        GroupedGrid grid;
        preparePayGrid(grid, q);
        q.open();
        QCOMPARE(shown(grid), expected);
        grid.resize(500, 300);
        QVERIFY(!grid.grab().isNull()); // paints every kind of row
    }

    // A value the window computes per group in place of a sum, a display mask on a footer, and
    // the group name moving to the first visible column.
    void windowGivenValueAndMask()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select * from (values ('Литьё', 'А', 1.5, 99.99), ('Литьё', 'Б', 2.25, 99.99), ('Сборка', 'В', 3, 7))"
                 " t(s_nom, fio, f_price, f_price_nom)");
        GroupedGrid grid;
        grid.setColumns({{"s_nom", "Номенкл. гр.", 80, {}, false},
                         {"fio", "Фамилия И.О.", 150},
                         {"f_price", "Итого (р.)", 80, {}, true, "0.00"}});
        grid.setGroupField("s_nom");
        grid.setFooterText("fio", "ИТОГО:");
        QList<GroupRange> asked;
        grid.setFooterValue("f_price", [&](const GroupRange& g) -> QVariant {
            asked << g;
            return q.valueAt(g.firstRecNo, q.fieldIndex("f_price_nom"));
        });
        grid.setDataset(&q);
        q.open();
        QCOMPARE(shown(grid), (QStringList{"G||Литьё|", "D|Литьё|А|1,50", "D|Литьё|Б|2,25", "F||ИТОГО:|99,99",
                                           "G||Сборка|", "D|Сборка|В|3,00", "F||ИТОГО:|7,00"}));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().firstRecNo, 1);
        QCOMPARE(asked.first().lastRecNo, 2);
        QCOMPARE(grid.columnSpan(0, 1), 2); // the group's name spans the visible columns
        QVERIFY(grid.isColumnHidden(0));
        QVERIFY(grid.model()->data(grid.model()->index(3, 1), Qt::FontRole).value<QFont>().bold());
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("Итого (р.)"));

        // Showing the group column puts the name there.
        grid.setGridColumnVisible(0, true);
        QCOMPARE(grid.shownText(0, 0), QString("Литьё"));
        QCOMPARE(grid.shownText(0, 1), QString());
    }

    // Re-reading rebuilds the groups; choosing a detail row moves the dataset and the other way
    // round; a group or footer row leaves the dataset where it is.
    void rereadAndCurrentRow()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select * from (values ('Литьё', 'А', 1::numeric, 1::numeric), ('Литьё', 'Б', 2, 2),"
                 " ('Сборка', 'В', 3, 3)) t(s_nom, fio, sum_all, sum_all_12) where sum_all >= :least");
        q.paramByName("least").setValue(1);
        GroupedGrid grid;
        preparePayGrid(grid, q);
        q.open();
        QCOMPARE(grid.shownRowCount(), 7);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

        q.setRecNo(3);
        QCOMPARE(grid.currentIndex().row(), 5);
        grid.setCurrentIndex(grid.model()->index(2, 0));
        QCOMPARE(q.recNo(), 2);
        grid.setCurrentIndex(grid.model()->index(4, 0)); // the group row of "Сборка"
        QCOMPARE(q.recNo(), 2);

        q.close();
        QCOMPARE(grid.shownRowCount(), 0);
        q.paramByName("least").setValue(2);
        q.open();
        QCOMPARE(shown(grid), (QStringList{"G|Литьё|||", "D|Б|2|Литьё|2", "F|ИТОГО:|2||2",
                                           "G|Сборка|||", "D|В|3|Сборка|3", "F|ИТОГО:|3||3"}));
    }
};

VARNEK_TEST_MAIN(TestGroupedGrid)
#include "test_groupedgrid.moc"
