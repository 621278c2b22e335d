// The window seams: modal showing with activation, scripted message boxes, the general error
// display, the data grid bound to a dataset, the lookup box and digit-only boxes.
#include "TestDb.h"
#include "TestMain.h"
#include "UiScript.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Appends its object name to a shared log on every FormActivate. The log shows the activation
// order across several forms.
class CountingForm : public Form {
public:
    explicit CountingForm(QString name, QStringList* log) : log_(log) { setObjectName(name); }
    int activations = 0;

protected:
    void FormActivate() override
    {
        ++activations;
        *log_ << objectName();
    }

private:
    // Not owned: the log belongs to the test and must outlive the form.
    QStringList* log_;
};

class ThrowingWidget : public QWidget {
protected:
    // Throws from inside an event handler, so the error can only reach the display through the
    // application object.
    void keyPressEvent(QKeyEvent*) override { throw DbError("ошибка в обработчике"); }
};

} // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void modalShowingActivatesAndReactivatesOpener()
    {
        UiScript script;
        QStringList log;
        CountingForm main("Main", &log), child("Child", &log), grandChild("GrandChild", &log);
        // The main form is shown first and logs "Main".
        main.ShowMain();
        child.Tag = 7;
        // The handler, keyed by object name, runs while that modal form is shown.
        script.onModal("Child", [&](Form* f) {
            QCOMPARE(f->Tag, 7);
            QVERIFY(f->isVisible());
            // Registered inside the child's handler, so the nested modal form is answered too.
            script.onModal("GrandChild", [](Form* g) { g->accept(); });
            grandChild.ShowModal();
            QCOMPARE(Form::activeForm(), &child);
            f->accept();
        });
        QCOMPARE(child.ShowModal(), int(QDialog::Accepted));
        // Every closing modal form reactivates its opener: the child after the grandchild, then
        // the main form after the child.
        QCOMPARE(log, (QStringList{"Main", "Child", "GrandChild", "Child", "Main"}));
        QVERIFY(!child.isVisible());
        QVERIFY(script.errors.isEmpty());
    }

    void unexpectedModalWindowIsRecorded()
    {
        UiScript script;
        QStringList log;
        CountingForm f("Lonely", &log);
        // With no handler for "Lonely", the script records one error and closes the form.
        f.ShowModal();
        QCOMPARE(script.errors.size(), 1);
        QVERIFY(!f.isVisible());
    }

    void messageBoxesAnswerFromTheScript()
    {
        UiScript script;
        // Only one answer is queued, so it is used up by the first question.
        script.answer(ui::IDYES);
        QCOMPARE(ui::messageBox("Удалить?", "Удаление", 36), int(ui::IDYES));
        QCOMPARE(ui::messageBox("Ещё?", "Удаление", 36), int(ui::IDNO)); // unanswered question: No
        // A message with no question returns OK.
        QCOMPARE(ui::messageBox("Готово", "Ошибка", 16), int(ui::IDOK));
        QCOMPARE(script.messages.size(), 3);
        QCOMPARE(script.messages[0].flags, 36);
        QCOMPARE(script.messages[2].caption, QString("Ошибка"));
    }

    void errorsReachTheGeneralDisplayAndTheProgramGoesOn()
    {
        UiScript script;
        QPushButton button;
        int after = 0;
        // ui::on wraps the slot. The exception becomes an error message, and the slot connected
        // after it still runs.
        ui::on(&button, &QPushButton::clicked, &button, [] { throw DbError("ERROR:  relation \"x\" does not exist"); });
        ui::on(&button, &QPushButton::clicked, &button, [&] { ++after; });
        button.click();
        QCOMPARE(script.messageTexts(), QStringList{"ERROR:  relation \"x\" does not exist"});
        QCOMPARE(script.messages[0].flags, 16);
        QCOMPARE(after, 1);

        // An exception thrown inside an event handler is caught by the application object.
        ThrowingWidget w;
        QTest::keyClick(&w, Qt::Key_A);
        QCOMPARE(script.messages.size(), 2);
        QCOMPARE(script.messages[1].text, QString("ошибка в обработчике"));
    }

    void gridFollowsTheDataset()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select g as id, 'строка ' || g as name, g * 1.5::numeric as price from generate_series(1, 4) g");
        DataGrid grid;
        // Each column gives a field, a title and a width. A fifth value of false hides the column,
        // and "#0.00#" prints at least two decimals.
        grid.setColumns({{"name", "Имя", 120}, {"price", "Цена", 60, {}, true, "#0.00#"}, {"id", "id", 30, {}, false}});
        grid.setDataset(&q);
        q.open();
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString("Имя"));
        QVERIFY(grid.model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(grid.columnWidth(0), 120);
        QVERIFY(grid.isColumnHidden(2));
        // The first argument counts records from 1. Record 2 has price 2 × 1.5 = 3, printed
        // "3,00".
        QCOMPARE(grid.cellText(2, 1), QString("3,00"));
        QCOMPARE(grid.cellText(1, 1), QString("1,50"));
        QCOMPARE(grid.model()->data(grid.model()->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));

        // The dataset moves the grid, and the grid moves the dataset.
        q.setRecNo(3);
        QCOMPARE(grid.currentIndex().row(), 2);
        grid.setCurrentIndex(grid.model()->index(1, 0));
        QCOMPARE(q.recNo(), 2);

        // Filtering and closing reset the rows shown.
        q.setFilter("id>2");
        q.setFiltered(true);
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.currentIndex().row(), 0);
        q.close();
        QCOMPARE(grid.model()->rowCount(), 0);

        // The drawing hook sees every painted cell, and the double-click reaches the window.
        int drawn = 0;
        // The hook may change the style option per cell, and it is called for each painted cell.
        // grab() below forces a paint.
        grid.setDrawHook([&](int, const GridColumn& c, QStyleOptionViewItem& o) {
            if (c.field == "name") o.font.setBold(true);
            ++drawn;
        });
        q.open();
        grid.resize(300, 200);
        grid.show();
        QSignalSpy dbl(&grid, &DataGrid::dblClick);
        const QRect cell = grid.visualRect(grid.model()->index(0, 0));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dbl.count(), 1);
        grid.grab();
        QVERIFY(drawn > 0);
    }

    void lookupBoxKeysOnAField()
    {
        FreshDatabase db;
        Query q(&db.connection());
        q.setSql("select g as id, 'отдел ' || g as s_caption from generate_series(1, 3) g");
        LookupCombo box;
        // The source is set before the query opens, and the box fills when the dataset opens.
        box.setListSource(&q, "id", "s_caption");
        q.open();
        QCOMPARE(box.count(), 3);
        // Until a key is chosen, the key value is null.
        QVERIFY(box.keyValue().isNull());
        box.setKeyValue(2);
        QCOMPARE(box.currentText(), QString("отдел 2"));
        QCOMPARE(box.keyValue().toInt(), 2);
        // A key that is not in the list clears both the key and the shown text.
        box.setKeyValue(42);
        QVERIFY(box.keyValue().isNull());
        QCOMPARE(box.currentText(), QString());
        QCOMPARE(box.maxVisibleItems(), 10);
    }

    // A whole-number box refuses whole, with a message naming its field, typed or pasted text that
    // would leave anything but digits in it: the box keeps what it had, never the digits of the rest.
    void digitOnlyBoxes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("typed digits") << "" << false << "12" << "12" << false;
        QTest::newRow("typed minus") << "" << false << "-" << "" << true;
        QTest::newRow("typed exponent") << "1" << false << "e" << "1" << true;
        QTest::newRow("typed Cyrillic") << "1" << false << "Ж" << "1" << true;
        // The whole paste is refused, so the box keeps "8" and never takes the digit 5 from the
        // rest.
        QTest::newRow("pasted -5") << "8" << true << "-5" << "8" << true;
        QTest::newRow("pasted 1e309") << "8" << true << "1e309" << "8" << true;
        QTest::newRow("pasted 7,5") << "8" << true << "7,5" << "8" << true;
        // Accepted digits are inserted at the cursor, after the existing "8".
        QTest::newRow("pasted digits") << "8" << true << "12" << "812" << false;
    }
    void digitOnlyBoxes()
    {
        QFETCH(QString, start);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        UiScript script;
        QLineEdit edit;
        ui::digitsOnly(&edit, "Время");
        edit.setText(start);
        if (paste) {
            // The text is placed on the clipboard and pasted with Ctrl+V, so the paste path is
            // tested, not the typing path.
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            ui::typeText(&edit, input);
        }
        QCOMPARE(edit.text(), kept);
        if (refused) {
            QCOMPARE(script.messageTexts(),
                     QStringList{"В поле \"Время\" можно вводить только цифры: нужно целое неотрицательное число."});
            QCOMPARE(script.messages[0].flags, 16);
        } else {
            QVERIFY(script.messages.isEmpty());
        }
    }

    // Editing keys keep working, and text the program sets is never taken for the user's mistake.
    void digitOnlyBoxKeys()
    {
        UiScript script;
        QLineEdit edit;
        ui::digitsOnly(&edit, "Кол-во");
        ui::typeText(&edit, "12345");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("1234"));
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QString("234"));
        // Text set by the program, even letters, raises no message.
        edit.setText("прежнее");
        QVERIFY(script.messages.isEmpty());
    }

    // A click is a left press and release over the widget; leaving is the focus going to another
    // control, not the window losing the focus; Tab leaves a date picker at once.
    void clickExitAndTabHooks()
    {
        UiScript script;
        QWidget window;
        auto* box = new QLineEdit(&window);
        auto* date = new DatePicker(&window);
        auto* other = new QLineEdit(&window);
        int clicks = 0, exits = 0;
        ui::onClick(box, [&] { ++clicks; });
        ui::onExit(box, [&] { ++exits; });
        ui::onExit(date, [] { throw DbError("ошибка при уходе"); });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(box, Qt::RightButton);
        QTest::mousePress(box, Qt::LeftButton);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(-5, -5)); // released outside
        // A right click and a press released outside the widget do not count, which leaves one
        // click.
        QCOMPARE(clicks, 1);
        box->setFocus();
        // Focus lost because the window was deactivated is not counted as leaving the control.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &away);
        QCOMPARE(exits, 0);
        // Tab moves the focus on, which counts as leaving the box.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(exits, 1);
        QCOMPARE(QApplication::focusWidget(), date);
        QTest::keyClick(date, Qt::Key_Tab); // not to the month: to the next control
        QCOMPARE(QApplication::focusWidget(), other);
        QCOMPARE(script.messageTexts(), QStringList{"ошибка при уходе"}); // through the guard
    }

    // The focus frame shows on a control filled with any colour, only while it has the focus.
    void focusFrame()
    {
        QWidget window;
        auto* marked = new QCheckBox("Выходной", &window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        QPalette p = marked->palette();
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        marked->setPalette(p);
        marked->setBackgroundRole(QPalette::Window);
        marked->setAutoFillBackground(true);
        ui::showFocusFrame(marked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Samples a pixel just inside the top-right corner, where the frame is drawn.
        const auto corner = [&] { return marked->grab().toImage().pixelColor(marked->width() - 2, 1); };
        other->setFocus();
        QCOMPARE(corner(), QColor(255, 0, 0));
        marked->setFocus();
        // With the focus, the frame covers the red fill at that pixel.
        QCOMPARE(corner(), QColor(Qt::black));
    }

    // Typing over the whole date selected enters a new one, with or without separators; the date
    // changes as it is typed (a list following the date reads it at once).
    void typingOverASelectedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("digits only") << "15062025" << QDate(2025, 6, 15);
        QTest::newRow("with points") << "15.06.2025" << QDate(2025, 6, 15);
        QTest::newRow("short parts") << "5.6.2025" << QDate(2025, 6, 5);
        QTest::newRow("commas") << "3,11,2023" << QDate(2023, 11, 3);
        // Only the day changes; the month and year stay as they were.
        QTest::newRow("the day only") << "21" << QDate(2024, 6, 21);
        QTest::newRow("a letter changes nothing") << "x" << QDate(2024, 6, 7);
    }
    void typingOverASelectedDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        DatePicker picker;
        picker.setDate(QDate(2024, 6, 7));
        QList<QDate> changes;
        connect(&picker, &QDateEdit::dateChanged, &picker, [&](const QDate& d) { changes << d; });
        picker.selectAll();
        // Each character is sent as its own key press, as a user would type it.
        for (const QChar c : typed) QTest::keyClick(&picker, c.toLatin1());
        QCOMPARE(picker.date(), date);
        // If dateChanged never fired, the date must have stayed the same. Otherwise its last value
        // must already be the final date, so the date changes while it is being typed.
        QCOMPARE(changes.isEmpty() ? QDate(2024, 6, 7) : changes.last(), date);
    }
};

VARNEK_TEST_MAIN(TestUi)
#include "test_ui.moc"
