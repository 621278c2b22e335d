// The daily work journal against the test data: its window, activation and today's date, date and
// shift changes, the day-off box, preparing the shift record editor, delete with the hours recount,
// refresh, acceptance by double-click and its colours, the menu and the database's refusals.
#include "AppFixture.h"
#include "DbState.h"
#include "TestMain.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/WindowSize.h"
#include "reference/Unit22.h"
#include "reports/Unit18.h"
#include "reports/Unit36.h"

#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

namespace {

const QDate kSunday(2024, 5, 5);  // records 1-3 in shift 1 (record 4 'ta' in shift 2 is never listed)
const QDate kMonday(2024, 5, 6);  // record 5 in shift 1, record 9 in shift 2 (6 is null), 7 and 8 in overtime
// Green marks the chosen shift button and accepted records in the OK column. Red marks a checked
// day-off box and records marked no.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Logs in with the code and runs the body while the journal is shown; the journal then closes.
void inJournal(AppFixture& app, const std::function<void()>& body, const QString& code = "5829")
{
    // The handler is registered before the login click because that click shows the journal
    // modally. The body runs while the journal is open, and closing it lets the click return.
    app.script.onModal("Form1", [&](Form* journal) {
        body();
        journal->close();
    });
    // The code typed into the login form decides the role the session works with, as the role
    // tests below show.
    Form23->Edit1->setText(code);
    Form23->Button1->click();
}

// qobject_cast returns null when the grid's dataset is not a Query.
Query* shown() { return qobject_cast<Query*>(Form1->DBGrid2->dataset()); }

// Ids of the records the grid shows, in its order.
QList<int> shownIds()
{
    // Records are numbered from 1, so r runs from 1 to recordCount. The id column is found by
    // name, not by position.
    QList<int> ids;
    Dataset* q = Form1->DBGrid2->dataset();
    const int f = q->fieldIndex("id");
    for (int r = 1; r <= q->recordCount(); ++r) ids << q->valueAt(r, f).toInt();
    return ids;
}

// locate makes the record current. A QVERIFY inside a helper marks the test failed but returns
// only from the helper, so the caller goes on.
void selectRecord(int id) { QVERIFY(shown()->locate("id", id)); }

QString okOf(FreshDatabase& db, int id)
{
    return db.scalar(QString("select ok from accounts_dep.smena where id=%1").arg(id)).toString();
}

QString hoursRow(FreshDatabase& db, int hTabelId)
{
    // coalesce turns a null cell into the text null, so the result tells an empty d5 from a
    // missing row: "d5=8 d6=null" against "no row".
    const ResultSet rs = db.exec(QString("select coalesce(d5::text, 'null'), coalesce(d6::text, 'null') from accounts_dep.h_tabel where id=%1").arg(hTabelId));
    if (rs.rows.isEmpty()) return "no row";
    return QString("d5=%1 d6=%2").arg(rs.rows[0][0].toString(), rs.rows[0][1].toString());
}

bool marked(QWidget* w, const QColor& colour)
{
    // autoFillBackground is required too, because without it the palette colour would be set but
    // never painted.
    return w->font().bold() && w->palette().color(w->backgroundRole()) == colour && w->autoFillBackground();
}

bool plain(QWidget* w)
{
    // Plain means not bold and with the background back at the application's window colour. This
    // also covers a mark that was set and then taken off.
    return !w->font().bold() && w->palette().color(w->backgroundRole()) == QApplication::palette().color(QPalette::Window);
}

QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList out;
    // Separators appear as "-", so a menu's layout can be compared as one list of strings.
    for (QAction* a : actions) out << (a->isSeparator() ? "-" : a->text());
    return out;
}

void doubleClickRow(int row)
{
    // row is 1-based like recNo. visualRect gives viewport coordinates, so the double-click goes
    // to the viewport at the centre of the row's first cell.
    DataGrid* grid = Form1->DBGrid2;
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Sets a fixed record's price and quantity (for the editor's amounts).
void setPrice(FreshDatabase& db, int id, const QString& price, int quantity)
{
    // The price is passed as text and written as a SQL literal, so a value such as 12.34565
    // reaches the database digit for digit.
    db.exec(QString("update accounts_dep.smena set cena=%1, kol_vo=%2 where id=%3").arg(price).arg(quantity).arg(id));
}

} // namespace

// init and cleanup wrap every test and every data row. Each test starts on Sunday 5 May 2024
// unless it sets another day itself, and the fixed day is cleared afterwards.
class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void init() { appclock::setToday(kSunday); }
    void cleanup() { appclock::setToday(QDate()); }

    void window()
    {
        AppFixture app;
        QCOMPARE(Form1->caption(), QString("Табель"));
        QCOMPARE(Form1->font().family(), QString("Tahoma"));
        QVERIFY(Form1->windowFlags() & Qt::WindowMaximizeButtonHint); // the journal grows with its window
        QCOMPARE((QStringList{Form1->RadioButton1->text(), Form1->RadioButton2->text(), Form1->RadioButton3->text(),
                              Form1->RadioButton4->text()}),
                 (QStringList{"Смена №1", "Смена №2", "Смена №3", "Переработка"}));
        // Shift 1 is the default: its button is checked and marked green, and the other three are
        // plain.
        QVERIFY(Form1->RadioButton1->isChecked());
        QVERIFY(marked(Form1->RadioButton1, kGreen));
        QVERIFY(plain(Form1->RadioButton2) && plain(Form1->RadioButton3) && plain(Form1->RadioButton4));
        QCOMPARE(Form1->CBox1->text(), QString("Выходной"));
        QCOMPARE((QStringList{Form1->Button1->text(), Form1->Button2->text(), Form1->Button3->text(),
                              Form1->Button8->text(), Form1->Button9->text(), Form1->Button5->text(), Form1->Button4->text()}),
                 (QStringList{"Добавить", "Изменить", "Удалить", "Обновить", "История", "Ср.сд./хоз. работы", "Выход"}));
        // The popup's single action is N21, which copyOpensTheEditorInCopyMode triggers.
        QCOMPARE(actionTexts(Form1->PopupMenu1->actions()), QStringList{"Копия"});
        QCOMPARE(Form1->PopupMenu1->actions()[0], Form1->N21);
        // The button has a custom context menu, so emitting its signal stands in for the
        // right-click and must show PopupMenu1.
        QCOMPARE(Form1->Button1->contextMenuPolicy(), Qt::CustomContextMenu);
        emit Form1->Button1->customContextMenuRequested(QPoint(5, 5)); // right-click on "Добавить"
        QVERIFY(Form1->PopupMenu1->isVisible());
        Form1->PopupMenu1->hide();

        // Grid: the journal query of the shift, titles centred and bold, "prize" hidden.
        DataGrid* grid = Form1->DBGrid2;
        // The grid starts on Smena1, the shift-1 query.
        QCOMPARE(grid->dataset(), static_cast<Dataset*>(DataModule6->Smena1));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        // Only the first section's resize mode is checked, so the name column can be resized by
        // hand.
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QStringList layout;
        for (const GridColumn& c : grid->columns()) {
            QVERIFY(c.titleBold);
            QCOMPARE(c.titleAlignment, Qt::Alignment(Qt::AlignCenter));
            // Each column becomes field|title|width, with |hidden and |centred appended when they
            // apply, so the whole layout is one comparison. Every title must also be bold and
            // centred.
            layout << QString("%1|%2|%3%4%5").arg(c.field, c.title).arg(c.width)
                          .arg(c.visible ? "" : "|hidden")
                          .arg(c.alignment == Qt::AlignCenter ? "|centred" : "");
        }
        QCOMPARE(layout, (QStringList{"fio|Фамилия И.О.|250", "marka|Марка изделия|260", "vid|Операция|155",
                                      "nmn|Вид|157", "color|Цвет|64|centred", "time|Часы|64", "kol_vo|Кол-во|57",
                                      "brak|Брак|49", "summa|Итого (р.)|78", "prize|Премия (%)|64|hidden",
                                      "ok|OK|37|centred", "vvod|Заведен|72|centred"}));

        // Main menu.
        QCOMPARE(actionTexts(Form1->MainMenu1->actions()), (QStringList{"Справочники", "Табель", "Отчеты", "Выход"}));
        // Pointer comparisons tie each entry to the named action object, so a menu with the same
        // texts in another order or on other actions still fails.
        QCOMPARE(Form1->MainMenu1->actions()[3], Form1->N5);
        QCOMPARE(actionTexts(Form1->N2->actions()),
                 (QStringList{"Рабочие", "Изделия", "Цены", "Операции", "Ном. группы", "Пользователи"}));
        QCOMPARE(Form1->N2->actions(), (QList<QAction*>{Form1->N1, Form1->N3, Form1->N4, Form1->N6, Form1->N8, Form1->N26}));
        QCOMPARE(actionTexts(Form1->N11->actions()), (QStringList{"Табель сделка", "Табель по сменам", "Табель хоз. работ",
                                                                  "Табель ср. сдельная", "Общий табель", "Общий табель ЗП",
                                                                  "Закрытие месяца"}));
        // N14 and N15 are submenus, listed by their menuAction; their own entries are checked
        // next.
        QCOMPARE(Form1->N11->actions(), (QList<QAction*>{Form1->N9, Form1->N13, Form1->N14->menuAction(),
                                                         Form1->N15->menuAction(), Form1->N17, Form1->N23, Form1->N27}));
        QCOMPARE(Form1->N14->actions(), (QList<QAction*>{Form1->N20, Form1->N22}));
        QCOMPARE(Form1->N15->actions(), (QList<QAction*>{Form1->N18, Form1->N19}));
        QCOMPARE(actionTexts(Form1->N14->actions()), (QStringList{"По людям", "По номенклатуре"}));
        QCOMPARE(actionTexts(Form1->N15->actions()), (QStringList{"По людям", "По номенклатуре"}));
        QCOMPARE(Form1->N7->actions(), (QList<QAction*>{Form1->N10, Form1->N24, Form1->N25, Form1->N28}));
        QCOMPARE(actionTexts(Form1->N7->actions()),
                 (QStringList{"Сводные отчеты", "Листки выработки", "Диаграммы", "Журнал изменений"}));
        QCOMPARE(Form1->N10->text(), QString("Сводные отчеты"));
    }

    void activation_data()
    {
        // today is the clock day for the fixture, and shift1 is the expected ids in grid order.
        // shift2 and overtime are record counts, and firstRow is the visible cells of row 1 joined
        // by |.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<QList<int>>("shift1");
        QTest::addColumn<int>("shift2");
        QTest::addColumn<int>("overtime");
        QTest::addColumn<QString>("firstRow");
        // On Sunday, record 1 shows quantity 10 and a total of 200, which is 10 at the price of 20
        // that changeFillsTheEditor reads for it.
        QTest::newRow("Sunday") << kSunday << true << QList<int>{1, 3, 2} << 0 << 0
                                << "Иванов Иван Иванович|СТ-100|РЕЗКА|Заготовки|0|8|10|0|200|ok|05.05.2024";
        // On Monday shift 1 lists only record 5: 3 pieces for a total of 120.
        QTest::newRow("Monday") << kMonday << false << QList<int>{5} << 1 << 2
                                << "Иванов Иван Иванович|ШК-10|РЕЗКА|Готовая продукция|0|8|3|0|120|no|06.05.2024";
        // This is a Saturday with no records: the box is still checked and the grid is empty.
        QTest::newRow("Saturday without records") << QDate(2024, 5, 11) << true << QList<int>{} << 0 << 0 << "";
    }
    void activation()
    {
        QFETCH(QDate, today);
        QFETCH(bool, dayOff);
        QFETCH(QList<int>, shift1);
        QFETCH(int, shift2);
        QFETCH(int, overtime);
        QFETCH(QString, firstRow);
        // The day is set before the fixture so the journal opens on it.
        appclock::setToday(today);
        AppFixture app;
        DataModule6->Smena1->setFiltered(true); // filtering "i_id<>7777" is switched off on activation
        inJournal(app, [&] {
            QCOMPARE(Form1->DateT->date(), today);
            QCOMPARE(Form1->CBox1->isChecked(), dayOff);
            QCOMPARE(marked(Form1->CBox1, kRed), dayOff);
            QCOMPARE(shown(), DataModule6->Smena1);
            QVERIFY(!DataModule6->Smena1->filtered());
            // Shift 1 lists names in order (Иванов, Петрова twice); 'ta' and null marks are never listed.
            QCOMPARE(shownIds(), shift1);
            // Shift 3 is empty in every row. On Monday shift 2 lists one record and overtime lists
            // two.
            QCOMPARE(DataModule6->Smena2->recordCount(), shift2);
            QCOMPARE(DataModule6->Smena3->recordCount(), 0);
            QCOMPARE(DataModule6->Smena4->recordCount(), overtime);
            // With records present the list starts on its first row.
            if (!shift1.isEmpty()) QCOMPARE(shown()->recNo(), 1);
            QStringList cells; // as shown: fixed-length texts without their trailing blanks
            for (int c = 0; c < Form1->DBGrid2->columnCount(); ++c) {
                // Hidden columns are skipped, so prize is absent and firstRow has eleven fields.
                if (Form1->DBGrid2->gridColumnVisible(c)) cells << Form1->DBGrid2->cellText(1, c);
            }
            // With no rows the cells are not compared, and QString() equals the empty expectation
            // in Qt.
            QCOMPARE(shift1.isEmpty() ? QString() : cells.join('|'), firstRow);
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    void dateChange_data()
    {
        QTest::addColumn<QDate>("date");
        // byEnter confirms the date with Enter; otherwise the calendar's closeUp signal confirms
        // it.
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<QList<int>>("shift1");
        QTest::newRow("Monday by Enter") << kMonday << true << false << QList<int>{5};
        QTest::newRow("Monday from the calendar") << kMonday << false << false << QList<int>{5};
        QTest::newRow("Saturday") << QDate(2024, 5, 11) << true << true << QList<int>{};
        QTest::newRow("Sunday again") << kSunday << true << true << QList<int>{1, 3, 2};
    }
    void dateChange()
    {
        QFETCH(QDate, date);
        QFETCH(bool, byEnter);
        QFETCH(bool, dayOff);
        QFETCH(QList<int>, shift1);
        AppFixture app;
        inJournal(app, [&] {
            // Starting from the overtime button shows that the date change reads the other shift
            // queries too, as the overtime count below checks.
            Form1->RadioButton4->setChecked(true);
            Form1->DateT->setDate(date);
            QCOMPARE(DataModule6->Smena1->recordCount(), int(shift1.size())); // the list follows the box at once
            // Confirming the date keeps the count, because the list was already read when the box
            // changed.
            if (byEnter) QTest::keyClick(Form1->DateT, Qt::Key_Return);
            else emit Form1->DateT->closeUp();
            QCOMPARE(DataModule6->Smena1->recordCount(), int(shift1.size()));
            Form1->RadioButton1->setChecked(true);
            QCOMPARE(shownIds(), shift1);
            // Overtime holds records 7 and 8 only on Monday.
            QCOMPARE(DataModule6->Smena4->recordCount(), date == kMonday ? 2 : 0);
            // The box is checked for Saturday and Sunday and cleared for Monday.
            QCOMPARE(Form1->CBox1->isChecked(), dayOff);
            // After the date change the focus is on the grid.
            QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->DBGrid2));
            QCOMPARE(Form1->FShift, 1);
        });
        QVERIFY(app.script.errors.isEmpty());
        QVERIFY(app.script.messages.isEmpty());
    }

    void returningFromADialogGoesBackToToday_data()
    {
        // today is the clock day, and chosen is the date picked before the editor opens.
        // dayOffAfter is the box state once the journal is back on today.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<bool>("dayOffAfter");
        // Going from Sunday to Wednesday 8 May clears the box; back on Sunday it is checked again.
        QTest::newRow("weekend day: the box is checked again") << kSunday << QDate(2024, 5, 8) << true;
        // On Monday a picked Saturday checks the box, and going back to Monday leaves it checked.
        QTest::newRow("weekday: a checked box is never unchecked") << kMonday << QDate(2024, 5, 11) << true;
    }
    void returningFromADialogGoesBackToToday()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, chosen);
        QFETCH(bool, dayOffAfter);
        appclock::setToday(today);
        AppFixture app;
        inJournal(app, [&] {
            Form1->RadioButton2->setChecked(true);
            Form1->DateT->setDate(chosen);
            QTest::keyClick(Form1->DateT, Qt::Key_Return);
            // dayOfWeek 6 and 7 are Saturday and Sunday, the days the box is checked for.
            QCOMPARE(Form1->CBox1->isChecked(), chosen.dayOfWeek() >= 6);
            // The editor is cancelled at once, and the date is reset anyway.
            app.script.onModal("Form11", [](Form* editor) { editor->reject(); });
            Form1->Button1->click();
            QCOMPARE(Form1->DateT->date(), today);
            QCOMPARE(Form1->CBox1->isChecked(), dayOffAfter);
            // The query parameter follows the reset, so the list is read for today and not for the
            // chosen day.
            QCOMPARE(DataModule6->Smena1->paramByName("data").value.toDate(), today);
            QCOMPARE(Form1->FShift, 2); // the shift stays as chosen
            QVERIFY(Form1->RadioButton2->isChecked());
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    void shiftChangeShowsTheOpenQuery()
    {
        appclock::setToday(kMonday);
        AppFixture app;
        inJournal(app, [&] {
            // A record entered elsewhere after the journal was read shows only after a re-read.
            app.db.exec("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
                        "values(5, 1, 1, 15, 1, 0, '06.05.2024', 4, 0, 1, '06.05.2024', 'no')");
            // Switching to overtime shows the query as it was read with the journal, still records
            // 7 and 8.
            Form1->RadioButton4->click();
            QCOMPARE(Form1->FShift, 4);
            QCOMPARE(shown(), DataModule6->Smena4);
            QCOMPARE(shownIds(), (QList<int>{7, 8})); // Ёлкин before Иванов
            QVERIFY(marked(Form1->RadioButton4, kGreen));
            QVERIFY(plain(Form1->RadioButton1) && plain(Form1->RadioButton2) && plain(Form1->RadioButton3));
            // "Добавить" now prepares an overtime record.
            app.script.onModal("Form11", [](Form* editor) {
                // Add works on the query of the shown shift.
                QCOMPARE(Form1->FCurQuery, DataModule6->Smena4);
                editor->reject();
            });
            Form1->Button1->click();
            // Refresh reads the query again and the inserted record appears, making 3 overtime
            // records.
            Form1->Button8->click();
            QCOMPARE(DataModule6->Smena4->recordCount(), 3);
            Form1->RadioButton2->click();
            QCOMPARE(Form1->FShift, 2);
            QCOMPARE(shownIds(), QList<int>{9});
            QVERIFY(marked(Form1->RadioButton2, kGreen) && plain(Form1->RadioButton4));
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    void dayOffBox()
    {
        // It is Monday, so the box starts unchecked.
        appclock::setToday(kMonday);
        AppFixture app;
        inJournal(app, [&] {
            QVERIFY(plain(Form1->CBox1));
            // Each click toggles the red mark along with the box.
            Form1->CBox1->click();
            QVERIFY(marked(Form1->CBox1, kRed));
            Form1->CBox1->click();
            QVERIFY(plain(Form1->CBox1));
        });
    }

    void addPreparesAnEmptyEditor()
    {
        AppFixture app;
        // Leftover texts and Tag 2 from an earlier change check that adding resets the editor
        // rather than keeping them.
        for (QLineEdit* e : {Form11->Edit1, Form11->Edit2, Form11->Edit3, Form11->Edit4, Form11->Edit5, Form11->Edit6})
            e->setText("прежнее");
        Form11->Tag = 2;
        inJournal(app, [&] {
            app.script.onModal("Form11", [](Form* editor) {
                // Tag 1 is the add mode; the other tests read 2 for change and 3 for copy.
                QCOMPARE(editor->Tag, 1);
                QCOMPARE(editor->caption(), QString("Заведение новой позиции (11)"));
                // The editor's date is the journal's day.
                QCOMPARE(Form11->DTimeP->date(), kSunday);
                QCOMPARE((QStringList{Form11->Edit1->text(), Form11->Edit2->text(), Form11->Edit3->text(),
                                      Form11->Edit4->text(), Form11->Edit5->text(), Form11->Edit6->text()}),
                         (QStringList{"", "", "", "0", "", "0"}));
                editor->reject();
            });
            Form1->Button1->click();
            // FCurQuery is the query of the shown shift, Smena1 here.
            QCOMPARE(Form1->FCurQuery, DataModule6->Smena1);
        });
        QVERIFY(app.script.errors.isEmpty());
        // Only the journal and the editor were shown modally, and no message box appeared.
        QCOMPARE(app.script.modalShown, (QStringList{"Form1", "Form11"}));
    }

    void changeFillsTheEditor_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("texts"); // Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit9
        // painting says whether Edit5 and Label6 are enabled for the record.
        QTest::addColumn<bool>("painting");
        QTest::addColumn<QList<int>>("ids");    // FWorkerId, FItemId, FOperId
        // For record 2, Edit2 joins mark, operation and kind with "; ". Edit9 holds 300, which is
        // quantity 20 in Edit3 times price 15 in Edit7.
        QTest::newRow("painting record")
            << 2 << QStringList{"Петрова Анна Сергеевна", "СТ-200; ПОКРАСКА; Готовая продукция", "20", "1", "5", "4", "15", "300"}
            << true << QList<int>{2, 2, 3};
        QTest::newRow("blanks cutting")
            << 1 << QStringList{"Иванов Иван Иванович", "СТ-100; РЕЗКА; Заготовки", "10", "0", "", "8", "20", "200"}
            << false << QList<int>{1, 1, 1};
    }
    void changeFillsTheEditor()
    {
        QFETCH(int, id);
        QFETCH(QStringList, texts);
        QFETCH(bool, painting);
        QFETCH(QList<int>, ids);
        AppFixture app;
        // Edit5 starts in the opposite state and with a stale value, so the editor has to set
        // both.
        Form11->Edit5->setEnabled(!painting);
        Form11->Edit5->setText("77");
        inJournal(app, [&] {
            selectRecord(id);
            // The row number is kept to check that the list returns to it after the change reads
            // the journal again.
            const int row = shown()->recNo();
            app.script.onModal("Form11", [&](Form* editor) {
                QCOMPARE(editor->Tag, 2);
                QCOMPARE(editor->caption(), QString("Изменение данных о позиции (11)"));
                QCOMPARE((QStringList{Form11->Edit1->text(), Form11->Edit2->text(), Form11->Edit3->text(),
                                      Form11->Edit4->text(), Form11->Edit5->text(), Form11->Edit6->text(),
                                      Form11->Edit7->text(), Form11->Edit9->text()}),
                         texts);
                QCOMPARE(Form11->Edit5->isEnabled(), painting);
                QCOMPARE(Form11->Label6->isEnabled(), painting);
                QCOMPARE((QList<int>{Form11->FWorkerId, Form11->FItemId, Form11->FOperId}), ids);
                QCOMPARE(Form11->DTimeP->date(), kSunday);
                // The operations query was read for the record's operation and left closed, unfiltered.
                QVERIFY(!DataModule6->Oper->active());
                QVERIFY(!DataModule6->Oper->filtered());
                // The filter text names the record's operation id even though filtering is off.
                QCOMPARE(DataModule6->Oper->filter(), QString("id=%1").arg(ids[2]));
                editor->reject();
            });
            Form1->Button2->click();
            QCOMPARE(shown()->recNo(), row); // back on the record after the journal was read again
            QCOMPARE(Form1->FCurQuery, DataModule6->Smena1);
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.modalShown, (QStringList{"Form1", "Form11"}));
    }

    void changeRoundsThePriceHalfToEven()
    {
        AppFixture app;
        // Record 1 gets price 12.34565 and quantity 3.
        setPrice(app.db, 1, "12.34565", 3);
        inJournal(app, [&] {
            selectRecord(1);
            app.script.onModal("Form11", [](Form* editor) {
                QCOMPARE(Form11->FPrice, 12.34565);
                // The price has four decimals and a comma separator. The last kept digit of
                // 12.3456|5 is even, so half-to-even rounding drops the half.
                QCOMPARE(Form11->Edit7->text(), QString("12,3456"));
                QCOMPARE(Form11->Edit9->text(), QString("37,037")); // 37.03695
                editor->reject();
            });
            Form1->Button2->click();
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    void copyOpensTheEditorInCopyMode()
    {
        AppFixture app;
        inJournal(app, [&] {
            // Record 3 shows quantity 10, and its Edit5 holds 1.
            selectRecord(3);
            int tag = -1;
            app.script.onModal("Form11", [&](Form* editor) {
                tag = editor->Tag;
                QCOMPARE(editor->caption(), QString("Изменение данных о позиции (11)"));
                QCOMPARE(Form11->Edit3->text(), QString("10"));
                QCOMPARE(Form11->Edit5->text(), QString("1"));
                editor->reject();
            });
            // N21 is the popup's "Копия" action, and triggering it opens the editor with Tag 3.
            Form1->N21->trigger();
            QCOMPARE(tag, 3);
            // After the editor closes, its Tag is back to 0.
            QCOMPARE(Form11->Tag, 0);
        });
        QVERIFY(app.script.errors.isEmpty());
    }

    void recordActionsOnAnEmptyShiftDoNothing()
    {
        AppFixture app;
        inJournal(app, [&] {
            // Shift 3 has no record on Sunday.
            Form1->RadioButton3->click();
            Form1->Button2->click();
            Form1->N21->trigger();
            Form1->Button3->click();
            // Each record action, the double-click included, does nothing without a current
            // record: no editor, no question and no message.
            doubleClickRow(1);
            QCOMPARE(Form11->Tag, 0);
        });
        QCOMPARE(app.script.modalShown, QStringList{"Form1"});
        QVERIFY(app.script.messages.isEmpty());
        QVERIFY(app.script.errors.isEmpty());
    }

    void deleteAnsweredNoKeepsEverything()
    {
        AppFixture app;
        inJournal(app, [&] {
            // Record 2 is third in the list, after records 1 and 3.
            selectRecord(2);
            QCOMPARE(shown()->recNo(), 3);
            Form1->Button3->click(); // the scripted user answers No
            QCOMPARE(shownIds(), (QList<int>{1, 3, 2}));
            QCOMPARE(shown()->recNo(), 3); // the list stays on the record
        });
        QCOMPARE(app.script.messages.size(), 1);
        QCOMPARE(app.script.messages[0].text, QString("Удалить позицию из списка?"));
        QCOMPARE(app.script.messages[0].caption, QString("Удаление"));
        QCOMPARE(app.script.messages[0].flags, 36);
        // All 9 records are still there. h_tabel row 2 keeps d5=8 from records 2 and 3 at 4 hours
        // each.
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.smena").toInt(), 9);
        QCOMPARE(hoursRow(app.db, 2), QString("d5=8 d6=null"));
    }

    void deleteRecountsTheDay_data()
    {
        // id is the deleted record and hTabelId the recounted row. hours is that row's d5 and d6
        // afterwards, and left is the ids listed after the delete.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("hTabelId");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<int>("row"); // the row that took the deleted record's place
        // Deleting record 2 leaves record 3's 4 hours in d5, and the list then stands on record 3
        // in row 2.
        QTest::newRow("one of two records of the day") << 2 << 2 << "d5=4 d6=null" << QList<int>{1, 3} << 2;
        // Deleting record 1 empties worker 1's d5, while record 5 keeps d6=8. Record 3 moves up to
        // row 1.
        QTest::newRow("the last record of the day") << 1 << 1 << "d5=null d6=8" << QList<int>{3, 2} << 1;
    }
    void deleteRecountsTheDay()
    {
        QFETCH(int, id);
        QFETCH(int, hTabelId);
        QFETCH(QString, hours);
        QFETCH(QList<int>, left);
        QFETCH(int, row);
        AppFixture app;
        inJournal(app, [&] {
            selectRecord(id);
            // The scripted answer to the coming question is Yes.
            app.script.answer(ui::IDYES);
            Form1->Button3->click();
            QCOMPARE(shownIds(), left);
            QCOMPARE(shown()->recNo(), row);
        });
        // The record is gone from the database, not only from the list.
        QCOMPARE(app.db.scalar(QString("select count(*) from accounts_dep.smena where id=%1").arg(id)).toInt(), 0);
        QCOMPARE(hoursRow(app.db, hTabelId), hours);
    }

    // A button a role may not use, were the window to leave it on, still writes nothing: after the
    // login the session works with the role's rights, and the database refuses in Russian.
    void deleteForcedOnIsRefusedByTheDatabase_data()
    {
        // These are login codes of roles that may not delete.
        QTest::addColumn<QString>("code");
        QTest::newRow("planner") << "planer";
        QTest::newRow("shift leader") << "vostrel";
        QTest::newRow("storekeeper") << "kordo";
    }
    void deleteForcedOnIsRefusedByTheDatabase()
    {
        QFETCH(QString, code);
        AppFixture app;
        // This is the history count before the attempt; a refused delete must not add to it.
        const int history = app.db.scalar("select count(*) from accounts_dep.history").toInt();
        inJournal(app, [&] {
            // For these roles the window disables the button, so it is enabled by hand to reach
            // the database.
            QVERIFY(!Form1->Button3->isEnabled());
            Form1->Button3->setEnabled(true);
            selectRecord(2);
            app.script.answer(ui::IDYES);
            Form1->Button3->click();
            // The list is unchanged after the refusal.
            QCOMPARE(shownIds(), (QList<int>{1, 3, 2}));
        }, code);
        QCOMPARE(app.script.messages.size(), 2); // the question, then the refusal
        QCOMPARE(app.script.messages[1].caption, QString("Ошибка"));
        QCOMPARE(app.script.messages[1].flags, 16);
        const QString error = app.script.messages[1].text;
        // The Russian text comes first, followed by the server's own message.
        QVERIFY2(error.startsWith("Недостаточно прав: роль пользователя не позволяет это действие. Ничего не записано."),
                 qPrintable(error));
        QVERIFY2(error.contains("permission denied for table smena"), qPrintable(error));
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.smena").toInt(), 9);
        QCOMPARE(hoursRow(app.db, 2), QString("d5=8 d6=null"));
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.history").toInt(), history);
    }

    // A date typed into the box is the list's date at once: the delete removes a record of that date
    // and recounts that day, never the day the list showed before.
    void deleteAfterTheDateBoxChanged()
    {
        AppFixture app;
        inJournal(app, [&] {
            // Record 2 is chosen on Sunday, before the date changes.
            selectRecord(2);
            // Setting the date reads the list again. It now holds only Monday's record 5, which
            // becomes the current record.
            Form1->DateT->setDate(kMonday);
            QCOMPARE(shownIds(), QList<int>{5});
            app.script.answer(ui::IDYES);
            Form1->Button3->click();
        });
        // Exactly one of the two records is gone, and the hours below show which one.
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.smena where id in (2, 5)").toInt(), 1);
        // Worker 1's d6 is empty, so Monday's record 5 was deleted and its day recounted. Worker
        // 2's d5 keeps 8, so Sunday's record 2 is untouched.
        QCOMPARE(hoursRow(app.db, 1), QString("d5=8 d6=null"));
        QCOMPARE(hoursRow(app.db, 2), QString("d5=8 d6=null"));
    }

    // Another workstation moved the listed record to another worker since the journal was read: the
    // delete recounts the day of the worker the record had in the database, so no cell keeps its
    // hours.
    void deleteOfARecordMovedElsewhere()
    {
        AppFixture app;
        inJournal(app, [&] {
            selectRecord(1);
            // Record 1's 8 hours move to worker 2 in the database. The grid is adjusted to match:
            // row 1 loses d5, and row 2 holds 8 + 4 + 4 = 16.
            app.db.exec("update accounts_dep.smena set w_id=2 where id=1");
            app.db.exec("update accounts_dep.h_tabel set d5=null where id=1");
            app.db.exec("update accounts_dep.h_tabel set d5=16 where id=2");
            // hoursGridDifferences reports nothing for this state before the delete.
            QCOMPARE(hoursGridDifferences(app.db), QStringList());
            app.script.answer(ui::IDYES);
            // The delete recounts 5 May for worker 2, the worker the record has in the database,
            // giving 4 + 4 = 8.
            Form1->Button3->click();
        });
        QCOMPARE(app.db.scalar("select count(*) from accounts_dep.smena where id=1").toInt(), 0);
        QCOMPARE(hoursGridDifferences(app.db), QStringList());
        QCOMPARE(hoursRow(app.db, 2), QString("d5=8 d6=null"));
    }

    void refreshReadsEveryShiftAgain()
    {
        AppFixture app;
        inJournal(app, [&] {
            // This adds one new Sunday record for the free worker in shift 1 and one in shift 3.
            for (int shift : {1, 3}) {
                app.db.exec(QString("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok) "
                                    "values(5, 1, 1, 15, 1, 0, '05.05.2024', %1, 0, 1, '05.05.2024', 'no')").arg(shift));
            }
            // Before the refresh the open query still lists 3 records.
            QCOMPARE(DataModule6->Smena1->recordCount(), 3);
            Form1->Button8->click();
            // The new record, id 10, is listed first.
            QCOMPARE(shownIds(), (QList<int>{10, 1, 3, 2})); // Авдеев comes first
            QCOMPARE(DataModule6->Smena3->recordCount(), 1);
            // The refresh keeps the journal's date.
            QCOMPARE(DataModule6->Smena1->paramByName("data").value.toDate(), kSunday);
        });
    }

    // Each double-click flips the acceptance mark: an accepted record becomes no, and a no becomes
    // ok. The current row stays on the clicked one.
    void acceptanceToggles()
    {
        AppFixture app;
        inJournal(app, [&] {
            doubleClickRow(1); // record 1, "ok"
            QCOMPARE(okOf(app.db, 1), QString("no"));
            QCOMPARE(shown()->recNo(), 1);
            doubleClickRow(1);
            QCOMPARE(okOf(app.db, 1), QString("ok"));
            doubleClickRow(2); // record 3, "да"
            QCOMPARE(okOf(app.db, 3), QString("no"));
            QCOMPARE(shown()->recNo(), 2);
            // Column 10 is the OK column, and the grid shows the new value at once.
            QCOMPARE(Form1->DBGrid2->cellText(2, 10), QString("no"));
            doubleClickRow(3); // record 2, "no"
            QCOMPARE(okOf(app.db, 2), QString("ok"));
            QCOMPARE(shown()->recNo(), 3);
        });
        // No question is asked.
        QVERIFY(app.script.messages.isEmpty());
    }

    void acceptanceByRole_data()
    {
        // code logs in as that role. ok is record 1's mark after a double-click on row 1, so "ok"
        // means nothing changed.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ok");
        QTest::newRow("administrator") << "57316204" << "no";
        QTest::newRow("storekeeper") << "kordo" << "no";
        QTest::newRow("shift leader") << "vostrel" << "ok";
        QTest::newRow("planner (grid disabled)") << "planer" << "ok";
    }
    void acceptanceByRole()
    {
        QFETCH(QString, code);
        QFETCH(QString, ok);
        AppFixture app;
        inJournal(app, [&] { doubleClickRow(1); }, code);
        QCOMPARE(okOf(app.db, 1), ok);
        QVERIFY(app.script.errors.isEmpty());
    }

    void okColumnColours()
    {
        AppFixture app;
        inJournal(app, [&] {
            DataGrid* grid = Form1->DBGrid2;
            // Column 10 is OK, and column 0 is the name.
            const GridColumn okColumn = grid->columns()[10];
            const GridColumn nameColumn = grid->columns()[0];
            const QList<QPair<int, QColor>> rows{{1, kGreen}, {2, kGreen}, {3, kRed}}; // ok, да, no
            for (const auto& [row, colour] : rows) {
                QStyleOptionViewItem option;
                option.palette = grid->palette();
                // drawHook adjusts the option for a cell. In the OK column it sets bold and the
                // row's colour for both normal and highlighted text, and leaves the base colour as
                // it is.
                grid->drawHook()(row, okColumn, option);
                QVERIFY(option.font.bold());
                QCOMPARE(option.palette.color(QPalette::Text), colour);
                QCOMPARE(option.palette.color(QPalette::HighlightedText), colour);
                QCOMPARE(option.palette.color(QPalette::Base), grid->palette().color(QPalette::Base));
            }
            QStyleOptionViewItem other;
            other.palette = grid->palette();
            // Other columns keep the grid's plain text.
            grid->drawHook()(1, nameColumn, other);
            QVERIFY(!other.font.bold());
            QCOMPARE(other.palette.color(QPalette::Text), grid->palette().color(QPalette::Text));
        });
    }

    void databaseErrorIsShownAndTheJournalGoesOn()
    {
        AppFixture app;
        // NOT VALID leaves the existing 'no' values alone but refuses any update that writes one.
        app.db.exec("alter table accounts_dep.smena add constraint no_withdrawal check (ok <> 'no') not valid");
        inJournal(app, [&] {
            // Changing record 1 from ok to no is refused, giving one error message that names the
            // constraint.
            doubleClickRow(1);
            QCOMPARE(app.script.messages.size(), 1);
            QVERIFY2(app.script.messages[0].text.contains("no_withdrawal"), qPrintable(app.script.messages[0].text));
            QCOMPARE(app.script.messages[0].flags, 16);
            QCOMPARE(okOf(app.db, 1), QString("ok"));
            doubleClickRow(3); // record 2 "no" -> "ok" is allowed
            QCOMPARE(okOf(app.db, 2), QString("ok"));
        });
        // The first message is still the only one, and closing the journal counts one termination.
        QCOMPARE(app.script.messages.size(), 1);
        QCOMPARE(app.script.terminations, 1);
    }

    // Every way out of the journal asks first; "Нет" keeps the journal on its date, shift and row,
    // "Да" ends the program.
    void leavingTheJournalAsksFirst_data()
    {
        // how picks the way out: 0 is the "Выход" button, 1 the menu item, 2 Escape in the grid
        // and 3 a close event.
        QTest::addColumn<int>("how");
        QTest::newRow("Выход") << 0;
        QTest::newRow("menu Выход") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("close box") << 3;
    }
    void leavingTheJournalAsksFirst()
    {
        QFETCH(int, how);
        AppFixture app;
        appclock::setToday(kSunday);
        bool keptAfterNo = false;
        app.script.onModal("Form1", [&](Form* journal) {
            // Shift 2 and Saturday 4 May are chosen so that, after No, the test can see the
            // journal keep them.
            Form1->RadioButton2->setChecked(true);
            Form1->DateT->setDate(kSunday.addDays(-1));
            const auto leave = [&] {
                if (how == 0) Form1->Button4->click();
                if (how == 1) Form1->N5->trigger();
                if (how == 2) QTest::keyClick(Form1->DBGrid2, Qt::Key_Escape);
                if (how == 3) { // the close event the window system sends
                    QCloseEvent close;
                    // Marked spontaneous, the event reaches the journal as a close from the window
                    // system rather than a call from code.
                    QSpontaneKeyEvent::setSpontaneous(&close);
                    // notify delivers the event to the journal at once, so the scripted answer is
                    // used before leave returns.
                    qApp->notify(journal, &close);
                }
            };
            // The first answer is No, so the journal must stay visible on its shift and date.
            app.script.answer(ui::IDNO);
            leave();
            keptAfterNo = journal->isVisible() && Form1->FShift == 2 && Form1->DateT->date() == kSunday.addDays(-1);
            // Then Yes ends the program, and the handler returns with the journal closed.
            app.script.answer(ui::IDYES);
            leave();
        });
        // The login runs here rather than through inJournal because the body closes the journal
        // itself.
        Form23->Edit1->setText("5829");
        Form23->Button1->click();
        QVERIFY(keptAfterNo);
        QVERIFY(!Form1->isVisible());
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
        // The same question was asked once per attempt.
        QCOMPARE(app.script.messageTexts(), QStringList({"Завершить работу?", "Завершить работу?"}));
        QCOMPARE(app.script.messages[0].caption, QString("Выход"));
        QCOMPARE(app.script.messages[0].flags, 36);
        QCOMPARE(app.script.terminations, 1);
    }

    // Every list and sheet window opened from the journal can be resized and maximised, its grid
    // growing with it; a month sheet opens large enough for its columns and the month's rows (as far
    // as the screen allows), and at that size shows them all without scrolling.
    void listsAndSheetsGrow_data()
    {
        // window names the form to check. sheet marks the month sheets, which are also checked for
        // their opening size.
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("sheet");
        for (const char* w : {"Form1", "Form5", "Form3", "Form4", "Form8", "Form26", "Form22", "Form25", "Form34", "Form36", "Form37",
                              "Form38"})
            QTest::newRow(w) << QString(w) << false;
        // Form27 opens from two menu items, and the number after the space picks which one. Only
        // the name before the space is used for the modal handler.
        for (const char* w : {"Form19", "Form27 9", "Form27 17", "Form30", "Form31"}) QTest::newRow(w) << QString(w) << true;
    }
    void listsAndSheetsGrow()
    {
        QFETCH(QString, window);
        QFETCH(bool, sheet);
        // Today and, below, the journal date are both 20 May 2024.
        appclock::setToday(QDate(2024, 5, 20));
        AppFixture app;
        bool checked = false;
        // The check runs inside each window's modal handler. checked proves it ran, since a failed
        // QVERIFY only leaves the lambda.
        const auto check = [&](QWidget* w, QAbstractScrollArea* grid) {
            QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
            QVERIFY(w->layout()->sizeConstraint() != QLayout::SetFixedSize);
            QCoreApplication::processEvents();
            if (sheet) {
                auto* view = static_cast<QTableView*>(grid);
                // wanted is the window size the helpers compute for the full grid. A sheet must
                // open at least that large, or at least the available screen less 40 pixels when
                // the screen is smaller.
                const QSize wanted = ui::windowSizeForGrid(w, view, ui::gridFullSize(view, 15));
                const QSize screen = w->screen()->availableGeometry().size();
                QVERIFY2(w->width() >= std::min(wanted.width(), screen.width() - 40)
                             && w->height() >= std::min(wanted.height(), screen.height() - 40),
                         qPrintable(QString("opened %1x%2, wanted %3x%4").arg(w->width()).arg(w->height()).arg(wanted.width()).arg(wanted.height())));
                // At exactly the wanted size, neither scroll bar may have any range.
                w->resize(wanted);
                QCoreApplication::processEvents();
                QCOMPARE(grid->horizontalScrollBar()->maximum(), 0); // no column behind a scroll bar
                QCOMPARE(grid->verticalScrollBar()->maximum(), 0);   // every row of the month
            }
            const QSize before = grid->size();
            // Growing the window by 200 × 150 must grow the grid by the same amount, so the grid
            // takes all the extra space.
            w->resize(w->size() + QSize(200, 150));
            QCoreApplication::processEvents();
            QCOMPARE(grid->size(), before + QSize(200, 150));
            w->showMaximized();
            QCoreApplication::processEvents();
            QVERIFY(w->isMaximized());
            // The window goes back to normal before the handler rejects it.
            w->showNormal();
            checked = true;
        };
        // Each name maps to the call that opens that window from the journal. Form22 and Form36
        // are opened through their own methods, one with an operation and one with a record.
        const QMap<QString, std::function<void()>> openers{
            {"Form5", [] { Form1->N1Click(); }},   {"Form3", [] { Form1->N3Click(); }},
            {"Form4", [] { Form1->N4Click(); }},   {"Form8", [] { Form1->N6Click(); }},
            {"Form26", [] { Form1->N8Click(); }},  {"Form22", [] { Form22->ShowForOperation(1); }},
            {"Form25", [] { Form1->Button5Click(); }}, {"Form19", [] { Form1->N13Click(); }},
            {"Form27 9", [] { Form1->N9Click(); }}, {"Form27 17", [] { Form1->N17Click(); }},
            {"Form30", [] { Form1->N23Click(); }}, {"Form31", [] { Form1->N22Click(); }},
            {"Form34", [] { Form1->N26Click(); }}, {"Form36", [] { Form36->ShowForRecord("accounts_dep.smena", 1, "Запись № 1"); }},
            {"Form37", [] { Form1->N28Click(); }}, {"Form38", [] { Form1->N27Click(); }},
        };
        inJournal(app, [&] {
            Form1->DateT->setDate(QDate(2024, 5, 20));
            // The journal itself is checked without any modal window.
            if (window == "Form1") {
                check(Form1, Form1->DBGrid2);
                return;
            }
            app.script.onModal(window.section(' ', 0, 0), [&](Form* f) {
                const auto grids = f->findChildren<QAbstractScrollArea*>();
                QAbstractScrollArea* grid = nullptr;
                for (QAbstractScrollArea* g : grids) {
                    // The last visible table view among the form's scroll areas is taken as its
                    // grid.
                    if (g->isVisibleTo(f) && qobject_cast<QTableView*>(g)) grid = g;
                }
                QVERIFY(grid);
                check(f, grid);
                f->reject();
            });
            openers.value(window)();
        });
        QVERIFY(checked);
        QVERIFY2(app.script.errors.isEmpty(), qPrintable(app.script.errors.join("; ")));
    }

    void summaryReportsOpenOnThePreviousMonth_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // With today on 5 May, the reports open from 1 April to 1 May.
        QTest::newRow("May") << kSunday << QDate(2024, 4, 1) << QDate(2024, 5, 1);
        // 31 January crosses the year, giving 1 December 2023 to 1 January 2024.
        QTest::newRow("January") << QDate(2024, 1, 31) << QDate(2023, 12, 1) << QDate(2024, 1, 1);
    }
    void summaryReportsOpenOnThePreviousMonth()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        appclock::setToday(today);
        AppFixture app;
        inJournal(app, [&] {
            Form1->DateT->setDate(QDate(2022, 7, 15)); // the journal date plays no part
            app.script.onModal("Form18", [&](Form* reports) {
                QCOMPARE(Form18->DTPicker1->date(), from);
                QCOMPARE(Form18->DTPicker2->date(), to);
                QTest::keyClick(Form18->DTPicker1, Qt::Key_Escape); // "Выход" is the cancel button
            });
            Form1->N10->trigger();
            // A different date is set between openings to show that the dates are preset every
            // time.
            Form18->DTPicker1->setDate(QDate(2020, 1, 1));
            app.script.onModal("Form18", [&](Form* reports) {
                QCOMPARE(Form18->DTPicker1->date(), from); // preset again at every opening
                // Button5, "Выход", closes the window.
                Form18->Button5->click();
                QVERIFY(!reports->isVisible());
            });
            Form1->N10->trigger();
        });
        QVERIFY(app.script.errors.isEmpty());
        QCOMPARE(app.script.modalShown, (QStringList{"Form1", "Form18", "Form18"}));
    }

    void summaryReportsWindow()
    {
        AppFixture app;
        QCOMPARE(Form18->caption(), QString("Отчеты (8)"));
        QCOMPARE(Form18->RadioGroup1->title(), QString("Вид продукции"));
        QCOMPARE(Form18->RadioGroup1->items(), (QStringList{"Все", "Готовая продукция", "Заготовки"}));
        QCOMPARE(Form18->RadioGroup1->itemIndex(), 0);
        QCOMPARE(Form18->GroupBox1->title(), QString("Период отбора"));
        QCOMPARE((QStringList{Form18->Label1->text(), Form18->Label2->text()}), (QStringList{"с", "по"}));
        QCOMPARE((QStringList{Form18->Button4->text(), Form18->Button2->text(), Form18->Button1->text(),
                              Form18->Button3->text(), Form18->Button6->text(), Form18->Button5->text()}),
                 (QStringList{"Отчет по рабочим", "Отчет по продукции", "Детальный отчет по рабочим",
                              "Детальный отчет по продукции", "Excel", "Выход"}));
        // Top to bottom in that order.
        Form18->show();
        // The window is shown so the layout places the buttons and their y positions can be
        // compared.
        QVERIFY(Form18->Button4->y() < Form18->Button2->y() && Form18->Button2->y() < Form18->Button1->y()
                && Form18->Button1->y() < Form18->Button3->y() && Form18->Button3->y() < Form18->Button6->y()
                && Form18->Button6->y() < Form18->Button5->y());
        Form18->hide();
        Form18->RadioGroup1->setItemIndex(2);
        QCOMPARE(Form18->RadioGroup1->itemIndex(), 2);
        // itemIndex -1 is accepted and read back as -1.
        Form18->RadioGroup1->setItemIndex(-1);
        QCOMPARE(Form18->RadioGroup1->itemIndex(), -1);
    }
};

VARNEK_TEST_MAIN(TestJournal)
#include "test_journal.moc"
