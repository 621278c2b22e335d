// Grabs the windows of the program to PNG files, for looking at what users see:
//   varnek-screens DATABASE SOCKET_DIR OUTDIR
// It starts the program's windows against that database without a display (offscreen), with the
// scripted user of the tests, and writes one PNG per scene.
#include "TestMain.h"
#include "TestBuildStamp.h"
#include "UiScript.h"
#include "core/Startup.h"
#include "core/Unit1.h"
#include "core/Unit11.h"
#include "core/Unit23.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/Widgets.h"
#include "reports/SummaryReports.h"
#include "reports/Unit15.h"
#include "reports/Unit18.h"
#include "reports/Unit36.h"
#include "reports/Unit37.h"
#include "reference/Unit10.h"
#include "reference/Unit2.h"
#include "reference/Unit22.h"
#include "reference/Unit26.h"
#include "reference/Unit29.h"
#include "reference/Unit34.h"
#include "reference/Unit35.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reference/Unit7.h"
#include "reference/Unit8.h"
#include "reference/Unit9.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit30.h"
#include "timesheets/Unit31.h"
#include "timesheets/Unit25.h"
#include "timesheets/Unit27.h"
#include "timesheets/SheetSql.h"
#include "timesheets/MonthSheet.h"
#include "timesheets/Statements.h"
#include "timesheets/Unit32.h"
#include "timesheets/Unit38.h"
#include "charts/Unit33.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QProgressBar>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

QString g_out;
QStringList g_arguments;

// A window at the size it is shown at: a window the user can resize keeps the size its opener gave
// it, a fixed one takes the size of its contents.
void save(QWidget* w, const QString& name)
{
    if (!(w->windowFlags() & Qt::WindowMaximizeButtonHint)) w->adjustSize();
    QCoreApplication::processEvents();
    const QString path = QDir(g_out).filePath(name + ".png");
    w->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// The same window maximised on the screen (start the tool with a screen of the size to look at:
// QT_QPA_PLATFORM="offscreen:configfile=screen.json"), then back to its size.
void saveMaximised(QWidget* w, const QString& name)
{
    const QRect normal = w->geometry();
    w->showMaximized();
    QCoreApplication::processEvents();
    save(w, name);
    w->showNormal();
    w->setGeometry(normal);
    QCoreApplication::processEvents();
}

// The message boxes the user sees next, as the program shows them, grabbed one per name and
// answered with their first button (Да for a question); later ones are answered by the script.
void saveNextMessages(const QStringList& names)
{
    const auto scripted = ui::hooks().messageBox;
    const auto left = std::make_shared<QStringList>(names);
    ui::hooks().messageBox = [=](const QString& text, const QString& caption, int flags) {
        if (left->isEmpty()) return scripted(text, caption, flags);
        const QString name = left->takeFirst();
        QTimer::singleShot(300, [name] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                save(box, name);
                const auto buttons = box->findChildren<QAbstractButton*>();
                if (!buttons.isEmpty()) buttons.first()->click();
            }
        });
        return ui::productionHooks().messageBox(text, caption, flags);
    };
}

// Starts the windows, logs in with the code and runs the scene while the journal is shown.
bool loginAs(const QString& code, const std::function<void(UiScript&)>& scene)
{
    UiScript script;
    if (!CreateApplicationWindows(g_arguments)) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(script.messageTexts().join("; ")));
        return false;
    }
    script.onModal(QStringLiteral("Form1"), [&](Form* journal) {
        scene(script);
        journal->close();
    });
    Form23->Edit1->setText(code);
    Form23->Button1->click();
    for (const QString& e : script.errors) std::fprintf(stderr, "%s: %s\n", qPrintable(code), qPrintable(e));
    for (const QString& m : script.messageTexts()) std::fprintf(stderr, "%s: message %s\n", qPrintable(code), qPrintable(m));
    DestroyApplicationWindows();
    return true;
}

// The printed reports of the period the summary reports window offers, and the hours sheet of its
// first month, as PDF files (pdftoppm turns them into pictures).
void writeReports(const summary::Request& period)
{
    const std::pair<summary::ReportKind, const char*> kinds[] = {
        {summary::ReportKind::ByWorkers, "report-workers"},
        {summary::ReportKind::ByProducts, "report-products"},
        {summary::ReportKind::DetailedByWorkers, "report-workers-detailed"},
        {summary::ReportKind::DetailedByProducts, "report-products-detailed"},
    };
    for (const auto& [kind, name] : kinds) {
        const QString path = QDir(g_out).filePath(QString::fromLatin1(name) + ".pdf");
        summary::WriteReportPdf(kind, period, path);
        std::printf("%s\n", qPrintable(path));
    }
    const QString path = QDir(g_out).filePath(QStringLiteral("hours-sheet.pdf"));
    Form15->Build(period.from.month(), period.from.year());
    Form15->WritePdf(path);
    std::printf("%s\n", qPrintable(path));
    // The month's statements: the busiest worker's, and every worker's.
    const monthsheet::MonthRange month{period.from.year(), period.from.month()};
    const int busiest = DataModule6->Scalar(QStringLiteral("select w_id from accounts_dep.smena where data>='%1' and data<'%2' "
                                                           "group by w_id order by count(*) desc limit 1")
                                                .arg(month.first().toString(Qt::ISODate), month.next().toString(Qt::ISODate)))
                            .toInt();
    for (const auto& [worker, name] : {std::pair{busiest, "statement"}, std::pair{statements::kAllWorkers, "statements-all"}}) {
        const QString file = QDir(g_out).filePath(QString::fromLatin1(name) + ".pdf");
        statements::WritePdf(month, worker, file);
        std::printf("%s\n", qPrintable(file));
    }
}

// Makes the first record of the shown shift whose operation is a painting one current.
void choosePaintingRecord()
{
    Dataset* q = Form1->DBGrid2->dataset();
    for (int r = 1; r <= q->recordCount(); ++r) {
        q->setRecNo(r);
        if (q->fieldByName(QStringLiteral("vid")).asString().toUpper().contains(QStringLiteral("КРАСКА"))) return;
    }
    q->first();
}

// Shows the editor from a journal button and grabs it.
void grabEditor(UiScript& script, QPushButton* button, const QString& name)
{
    script.onModal(QStringLiteral("Form11"), [name](Form* editor) {
        save(editor, name);
        editor->reject();
    });
    button->click();
}

// The refusal of a save that finds its record changed at another workstation meanwhile: a planner's
// session changes the journal's first record while its editor is open (and puts it back afterwards).
void grabChangedElsewhere(UiScript& script)
{
    Dataset* journal = Form1->DBGrid2->dataset();
    if (journal->isEmpty()) return;
    journal->first();
    const QString id = journal->fieldByName(QStringLiteral("id")).asString();
    Connection other;
    other.setConnectionString(DataModule6->ADO_DB->connectionString());
    other.open();
    other.setRole(databaseRole(Role::Administrator));
    other.exec(QStringLiteral("select set_config('varnek.user_name', 'Петрова Анна (плановик)', false), "
                              "set_config('varnek.host', 'плановый-отдел', false)"));
    const QString change = QStringLiteral("update accounts_dep.smena set kol_vo=kol_vo%1 where id=") + id;
    script.onModal(QStringLiteral("Form11"), [&](Form* editor) {
        other.exec(change.arg(QStringLiteral("+1")));
        saveNextMessages({QStringLiteral("editor-changed-elsewhere")});
        Form11->Button1->click();
        if (editor->isVisible()) editor->reject();
    });
    Form1->Button2->click();
    other.exec(change.arg(QStringLiteral("-1")));
}

// The month sheets: the hours time sheet's tabs, the auxiliary works with the entry dialog in both
// modes, and the piecework time sheet in each of its modes; on the last month before this one
// that holds hours (the journal's month may have few).
void grabTimeSheetScenes(UiScript& script)
{
    const QDate today = appclock::today();
    const QDate month = today.addMonths(-1);
    auto choose = [&](QComboBox* months, QComboBox* years) {
        monthsheet::fillMonths(months, month.month());
        years->setCurrentText(QString::number(month.year()));
    };
    script.onModal("Form19", [&](Form* f) {
        save(f, "hours-sheet-opened"); // the journal date's month, at the size it opens at
        choose(Form19->ComboBox1, Form19->ComboBox2);
        Form19->ComboBox1Change();
        save(f, "hours-sheet-shift1");
        saveMaximised(f, "hours-sheet-maximised");
        Form19->PageControl1->setCurrentIndex(1);
        save(f, "hours-sheet-shift2");
        Form19->PageControl1->setCurrentIndex(3);
        save(f, "hours-sheet-overtime");
        Form19->PageControl1->setCurrentIndex(4);
        save(f, "hours-sheet-hourly");
        saveNextMessages({"hours-sheet-rebuild-question", "hours-sheet-rebuild-done"});
        Form19->Button1->click();
        Form19->PageControl1->setCurrentIndex(0);
        Form19->DBGrid1->setCurrentIndex(Form19->DBGrid1->model()->index(1, 9));
        Form19->PB->setMaximum(month.daysInMonth());
        Form19->PB->setValue(12);
        Form19->PB->show();
        Form19->Button2->setText("Excel (12 из 40)");
        save(f, "hours-sheet-progress");
        Form19->PB->hide();
        f->reject();
    });
    Form1->N13->trigger();

    const QDate busy = QDate::fromString(DataModule6->Scalar("select d_date from accounts_dep.fatigue group by d_date order by count(*) desc, d_date desc limit 1").toString(), Qt::ISODate);
    script.onModal("Form25", [&](Form* f) {
        Form25->DTPcker1->setDate(busy);
        Form25->CBox1->setChecked(true);
        Form25->DTPcker1Change();
        Form25->CBox1->setChecked(true);
        save(f, "auxiliary-list");
        saveMaximised(f, "auxiliary-list-maximised");
        saveNextMessages({"auxiliary-average-rate"});
        Form25->Button1->click();
        script.onModal("Form24", [](Form* e) {
            save(e, "auxiliary-add");
            e->reject();
        });
        Form25->Button5->click();
        script.onModal("Form24", [](Form* e) {
            Form24->Edit6->setText("6");
            save(e, "auxiliary-change");
            e->reject();
        });
        Form25->Button6->click();
        f->reject();
    });
    Form1->Button5->click();

    const std::pair<QAction*, const char*> modes[] = {{Form1->N9, "piecework-9"}, {Form1->N17, "piecework-17-all"},
                                                      {Form1->N18, "piecework-15-average"}, {Form1->N20, "piecework-14-auxiliary"}};
    for (const auto& [item, name] : modes) {
        const QString file = QString::fromLatin1(name);
        script.onModal("Form27", [&, file](Form* f) {
            choose(Form27->ComboBox1, Form27->cb_year);
            Form27->ComboBox1Change();
            save(f, file);
            saveMaximised(f, file + "-maximised");
            if (file == QLatin1String("piecework-14-auxiliary")) {
                saveNextMessages({"piecework-rebuild-question", "piecework-rebuild-done"});
                Form27->Button3->click();
            }
            f->reject();
        });
        item->trigger();
    }
}

// The reference lists and editors, in list and picker mode, and the windows the pickers fill.
void grabReferenceScenes(UiScript& script)
{
    // Workers: the list, the editor of the first worker with a department chosen, the picker.
    script.onModal("Form5", [&](Form* f) {
        save(f, "workers-list");
        saveMaximised(f, "workers-list-maximised");
        script.onModal("Form2", [](Form* e) {
            Form2->LCB_department->setCurrentIndex(1);
            Form2->LCB_staffpos->setCurrentIndex(2);
            Form2->LCB_roles->setCurrentIndex(4);
            save(e, "worker-editor");
            e->reject();
        });
        Form5->Button2->click();
    });
    Form1->N1Click();
    script.onModal("Form5", [](Form* f) {
        ui::typeText(Form5->Edit1, "Ки");
        save(f, "workers-picker");
        f->reject();
    });
    Form5->ShowAsPicker(24);

    // Items: the list, the editor of the second item, the operation editor with its item picker.
    script.onModal("Form3", [&](Form* f) {
        save(f, "items-list");
        DataModule6->Izdel->setRecNo(2);
        script.onModal("Form7", [](Form* e) {
            save(e, "item-editor");
            e->reject();
        });
        Form3->Button2->click();
        f->reject();
    });
    Form1->N3Click();
    script.onModal("Form10", [&](Form* f) {
        script.onModal("Form3", [](Form* p) {
            DataModule6->Izdel->setRecNo(3);
            save(p, "items-picker");
            Form3->Button2->click();
        });
        Form10->Button3->click();
        script.onModal("Form8", [](Form* p) {
            save(p, "kinds-picker");
            Form8->Button2->click();
        });
        Form10->Button4->click();
        save(f, "operation-editor");
        f->reject();
    });
    Form10->ShowModal();

    // Prices: the list, and the operation editor of one of its operations in change mode.
    script.onModal("Form4", [&](Form* f) {
        save(f, "prices-list");
        // The third operation that is not one of the hourly works (those are never changed).
        Query* oper = DataModule6->Oper;
        int ordinary = 0;
        for (oper->first(); !oper->eof(); oper->next()) {
            const int id = oper->fieldByName("id").asInteger();
            if (id != 7777 && id != 7778 && ++ordinary == 3) break;
        }
        script.onModal("Form10", [](Form* e) {
            save(e, "operation-editor-change");
            e->reject();
        });
        Form4->Button2->click();
        f->reject();
    });
    Form1->N4Click();

    // Operation kinds: the list and the editor.
    script.onModal("Form8", [&](Form* f) {
        save(f, "kinds-list");
        script.onModal("Form9", [](Form* e) {
            save(e, "kind-editor");
            e->reject();
        });
        Form8->Button2->click();
        f->reject();
    });
    Form1->N6Click();

    // Norms of the first operation with several norm rows.
    Query* oper = DataModule6->Oper;
    oper->open();
    for (oper->first(); !oper->eof() && oper->fieldByName("norma").asInteger() < 3; oper->next()) {
    }
    script.onModal("Form22", [](Form* f) {
        save(f, "norms");
        f->reject();
    });
    Form22->ShowForOperation(oper->fieldByName("id").asInteger());
    oper->close();

    // Nomenclature groups: the list, the editor, the auxiliary works entry with its group picker.
    script.onModal("Form26", [&](Form* f) {
        save(f, "groups-list");
        script.onModal("Form29", [](Form* e) {
            save(e, "group-editor");
            e->reject();
        });
        Form26->Button3->click();
        f->reject();
    });
    Form1->N8Click();
    script.onModal("Form24", [&](Form* f) {
        script.onModal("Form26", [](Form* p) {
            save(p, "groups-picker");
            Form26->Button3->click();
        });
        Form24->Button4->click();
        script.onModal("Form5", [](Form* p) { Form5->Button2->click(); });
        Form24->Button3->click();
        save(f, "auxiliary-entry");
        f->reject();
    });
    Form24->ShowModal();
}

// The sheets by nomenclature group of this month: the payroll sheet, and auxiliary works and
// average piecework by group.
void grabGroupSheets(UiScript& script)
{
    script.onModal("Form30", [](Form* f) {
        save(f, "payroll-sheet");
        saveMaximised(f, "payroll-sheet-maximised");
        Form30->DBGridEh1->scrollToBottom();
        save(f, "payroll-sheet-end");
        f->close();
    });
    Form1->N23->trigger();
    script.onModal("Form31", [](Form* f) {
        save(f, "groups-auxiliary");
        saveMaximised(f, "groups-auxiliary-maximised");
        // The month before, as a user chooses it.
        const int previous = (Form31->ComboBox1->currentIndex() + 11) % 12;
        if (previous == 11) Form31->cb_year->setCurrentIndex(std::max(0, Form31->cb_year->currentIndex() - 1));
        Form31->ComboBox1->setCurrentIndex(previous);
        emit Form31->ComboBox1->activated(previous);
        save(f, "groups-auxiliary-previous-month");
        f->close();
    });
    Form1->N22->trigger();
    script.onModal("Form31", [](Form* f) {
        save(f, "groups-average");
        f->close();
    });
    Form1->N19->trigger();
}

// The workers' statements window and the month's charts, on the last month before this one (and
// the charts of a month without work), with the charts' pages and one chart as PNG.
void grabStatementsAndCharts(UiScript& script)
{
    const QDate month = appclock::today().addMonths(-1);
    auto choose = [&](QComboBox* months, QComboBox* years, const QDate& m) {
        monthsheet::fillMonths(months, m.month());
        if (years->findText(QString::number(m.year())) < 0) years->addItem(QString::number(m.year()));
        years->setCurrentText(QString::number(m.year()));
    };
    script.onModal("Form32", [&](Form* f) {
        choose(Form32->ComboBox1, Form32->cb_year, month);
        Form32->ComboBox1Change();
        Form32->ComboBox2->setCurrentIndex(std::min(3, Form32->ComboBox2->count() - 1));
        save(f, "statements-window");
        f->reject();
    });
    Form1->N24->trigger();
    script.onModal("Form33", [&](Form* f) {
        choose(Form33->ComboBox1, Form33->cb_year, month);
        Form33->ComboBox1Change();
        const char* names[] = {"charts-days", "charts-groups", "charts-workers"};
        for (int i = 0; i < 3; ++i) {
            Form33->PageControl1->setCurrentIndex(i);
            save(f, QString::fromLatin1(names[i]));
        }
        const QString pdf = QDir(g_out).filePath("charts.pdf");
        report::writePdf(monthcharts::chartPages(Form33->Figures()), pdf);
        std::printf("%s\n", qPrintable(pdf));
        const QString png = QDir(g_out).filePath("chart-days-saved.png");
        monthcharts::savePng(monthcharts::Chart::Days, Form33->Figures(), png);
        std::printf("%s\n", qPrintable(png));
        choose(Form33->ComboBox1, Form33->cb_year, QDate(2007, 1, 1));
        Form33->ComboBox1Change();
        Form33->PageControl1->setCurrentIndex(0);
        save(f, "charts-empty-month");
        Form33->PageControl1->setCurrentIndex(2);
        save(f, "charts-empty-month-workers");
        f->reject();
    });
    Form1->N25->trigger();
}

// The users and their editor; the history of a journal record after its quantity was changed (and
// changed back) through the editor; the change log of this month; closing the month two months back
// (the question, the list, the journal and the auxiliary works of a day of it), then opening it again.
void grabUsersHistoryAndMonths(UiScript& script)
{
    script.onModal("Form34", [&script](Form* f) {
        save(f, "users-list");
        script.onModal("Form35", [](Form* e) {
            save(e, "user-editor-add");
            e->reject();
        });
        Form34->Button1->click();
        Form34->Users->first();
        script.onModal("Form35", [](Form* e) {
            save(e, "user-editor-change");
            e->reject();
        });
        Form34->Button2->click();
        f->reject();
    });
    Form1->N26->trigger();

    // Today's first shift, which the journal shows again whenever the editor closes.
    Form1->RadioButton1->setChecked(true);
    Form1->DateT->setDate(appclock::today());
    emit Form1->DateT->enterPressed();
    Query* records = DataModule6->SmenaQuery(Form1->FShift);
    if (!records->isEmpty()) {
        records->first();
        const QVariant id = records->fieldByName(QStringLiteral("id")).value();
        const int quantity = records->fieldByName(QStringLiteral("kol_vo")).asInteger();
        for (const int q : {quantity + 2, quantity}) {
            records->locate(QStringLiteral("id"), id);
            script.onModal("Form11", [q](Form*) {
                Form11->Edit3->setText(QString::number(q));
                Form11->Button1Click();
            });
            Form1->Button2->click();
        }
        records->locate(QStringLiteral("id"), id);
        script.onModal("Form36", [](Form* f) {
            save(f, "history");
            f->reject();
        });
        Form1->Button9->click();
    }

    script.onModal("Form37", [](Form* f) {
        save(f, "change-log");
        saveMaximised(f, "change-log-maximised");
        Form37->ComboBox2->setCurrentIndex(Form37->ComboBox2->findText(QStringLiteral("Закрытие месяца")));
        f->reject();
    });
    Form1->N28->trigger();

    const QDate closing = appclock::today().addMonths(-2);
    const auto standOnClosing = [closing] {
        for (Form38->Months->first(); !Form38->Months->eof(); Form38->Months->next()) {
            if (Form38->Months->fieldByName(QStringLiteral("month")).asInteger() == closing.month()
                && Form38->Months->fieldByName(QStringLiteral("year")).asInteger() == closing.year())
                return;
        }
    };
    script.onModal("Form38", [&](Form* f) {
        save(f, "month-closing");
        standOnClosing();
        saveNextMessages({QStringLiteral("month-close-question")});
        Form38->Button1->click();
        save(f, "month-closing-closed");
        f->reject();
    });
    Form1->N27->trigger();
    Form1->DateT->setDate(QDate(closing.year(), closing.month(), 10));
    emit Form1->DateT->enterPressed();
    save(Form1, "journal-closed-month");
    script.onModal("Form25", [](Form* f) {
        save(f, "auxiliary-closed-month");
        f->reject();
    });
    Form1->Button5->click();
    script.onModal("Form38", [&](Form* f) {
        standOnClosing();
        script.answer(ui::IDYES);
        Form38->Button2->click(); // open again, as the demo was
        f->reject();
    });
    Form1->N27->trigger();
    Form1->DateT->setDate(appclock::today());
    emit Form1->DateT->enterPressed();
}

// Runs as the build the database has recorded, so that grabbing never stops on the version check
// nor makes the installed program look outdated.
void takeRecordedBuildStamp(const QStringList& arguments)
{
    Connection c;
    c.setConnectionString(TDataModule6::ConnectionStringFor(arguments));
    c.open();
    const ResultSet rs = c.exec(QStringLiteral("select d, t from accounts_dep.ver order by id limit 1"));
    if (rs.rows.isEmpty() || rs.rows[0][0].toInt() < 19000101) return;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int d = rs.rows[0][0].toInt(), t = rs.rows[0][1].toInt();
    const QByteArray date = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(months[(d / 100 % 100 + 11) % 12]))
                                .arg(d % 100, 2).arg(d / 10000).toLatin1();
    const QByteArray time = QStringLiteral("%1:%2:%3").arg(t / 3600, 2, 10, QLatin1Char('0'))
                                .arg(t / 60 % 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0')).toLatin1();
    setTestBuildStamp(date.constData(), time.constData());
}

} // namespace

int main(int argc, char** argv)
{
    prepareTestEnvironment();
    Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    FormatSettings::current() = FormatSettings::fromSystemLocale();
    if (argc < 4) {
        std::fprintf(stderr, "usage: varnek-screens DATABASE SOCKET_DIR OUTDIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(g_out);
    g_arguments = {QStringLiteral("varnek-erp"), QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    takeRecordedBuildStamp(g_arguments);
    {
        UiScript script;
        if (!CreateApplicationWindows(g_arguments)) {
            std::fprintf(stderr, "cannot start: %s\n", qPrintable(script.messageTexts().join("; ")));
            return 1;
        }
        save(Form23, QStringLiteral("login"));
        DestroyApplicationWindows();
    }

    const bool ok = loginAs(QStringLiteral("5829"), [](UiScript& script) {
        save(Form1, QStringLiteral("journal-administrator"));
        saveMaximised(Form1, QStringLiteral("journal-maximised"));
        Form1->RadioButton4->setChecked(true);
        save(Form1, QStringLiteral("journal-overtime"));
        Form1->RadioButton1->setChecked(true);
        // The last Saturday: the day-off box is checked.
        Form1->DateT->setDate(Form1->DateT->date().addDays(-(Form1->DateT->date().dayOfWeek() % 7) - 1));
        emit Form1->DateT->enterPressed();
        save(Form1, QStringLiteral("journal-saturday"));
        // The focus frame on the green shift button and on the red "Выходной".
        Form1->activateWindow();
        QTest::qWaitForWindowActive(Form1);
        Form1->RadioButton1->setFocus(Qt::TabFocusReason);
        save(Form1, QStringLiteral("journal-focus-shift"));
        Form1->CBox1->setFocus(Qt::TabFocusReason);
        save(Form1, QStringLiteral("journal-focus-dayoff"));
        // Qt's own texts in Russian: the date box's calendar and a text box's context menu.
        if (QCalendarWidget* calendar = Form1->DateT->calendarWidget()) save(calendar, QStringLiteral("calendar"));
        std::unique_ptr<QMenu> menu(Form11->Edit3->createStandardContextMenu());
        save(menu.get(), QStringLiteral("context-menu"));
        Form1->Button8->click();
        grabEditor(script, Form1->Button1, QStringLiteral("editor-add"));
        // A new record with a worker and a painting operation chosen in the pickers.
        script.onModal(QStringLiteral("Form11"), [&script](Form* editor) {
            script.onModal(QStringLiteral("Form5"), [](Form* picker) {
                DataModule6->Workers->setRecNo(3);
                Form5->Button2->click();
                (void)picker;
            });
            Form11->Button3->click();
            script.onModal(QStringLiteral("Form4"), [](Form* picker) {
                ui::typeText(Form4->Edit1, QStringLiteral("ВС"));
                save(picker, QStringLiteral("prices-picker"));
                Query* oper = DataModule6->Oper;
                for (oper->first(); !oper->eof(); oper->next()) {
                    if (oper->fieldByName(QStringLiteral("vid")).asString().toUpper().contains(QStringLiteral("КРАСКА"))) break;
                }
                Form4->Button2->click();
            });
            Form11->Button4->click();
            Form11->Edit3->setText(QStringLiteral("12"));
            Form11->Amounts();
            save(editor, QStringLiteral("editor-chosen"));
            editor->reject();
        });
        Form1->Button1->click();
        choosePaintingRecord();
        grabEditor(script, Form1->Button2, QStringLiteral("editor-change"));
        Form1->DBGrid2->dataset()->first();
        grabEditor(script, Form1->Button2, QStringLiteral("editor-change-first"));
        grabChangedElsewhere(script);
        script.onModal(QStringLiteral("Form18"), [&script](Form* reports) {
            save(reports, QStringLiteral("reports-administrator"));
            writeReports(Form18->Selection());
            script.previewAction = [](QWidget* preview) {
                preview->resize(1100, 800);
                preview->show();
                QCoreApplication::processEvents();
                preview->grab().save(QDir(g_out).filePath(QStringLiteral("report-preview.png")));
            };
            Form18->Button1->click();
            script.previewAction = nullptr;
            reports->close();
        });
        Form1->N10->trigger();
        grabReferenceScenes(script);
        grabGroupSheets(script);
        grabTimeSheetScenes(script);
        grabStatementsAndCharts(script);
        grabUsersHistoryAndMonths(script);
    });
    if (!ok) return 1;
    loginAs(QStringLiteral("planer"), [](UiScript&) { save(Form1, QStringLiteral("journal-planner")); });
    loginAs(QStringLiteral("vostrel"), [](UiScript& script) {
        save(Form1, QStringLiteral("journal-shift-leader"));
        script.onModal(QStringLiteral("Form18"), [](Form* reports) {
            save(reports, QStringLiteral("reports-shift-leader"));
            reports->close();
        });
        Form1->N10->trigger();
    });
    loginAs(QStringLiteral("kordo"), [](UiScript& script) {
        save(Form1, QStringLiteral("journal-storekeeper"));
        script.onModal(QStringLiteral("Form18"), [](Form* reports) {
            save(reports, QStringLiteral("reports-storekeeper"));
            reports->close();
        });
        Form1->N10->trigger();
        // A delete button a window left on by mistake: the database refuses the storekeeper's delete.
        if (!Form1->DBGrid2->dataset()->isEmpty()) {
            Form1->Button3->setEnabled(true);
            saveNextMessages({QStringLiteral("journal-delete-question"), QStringLiteral("journal-refused-for-want-of-rights")});
            Form1->Button3->click();
        }
    });
    return 0;
}
