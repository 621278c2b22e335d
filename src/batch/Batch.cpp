// Month-end work from the command line: one action run without the login window, through the same
// code the windows' buttons run.
#include "Batch.h"

#include "db/ClosedMonths.h"
#include "db/MonthWork.h"
#include "db/Roles.h"
#include "db/SchemaVersion.h"
#include "db/Users.h"
#include "db/Unit6.h"
#include "platform/data/DbError.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Seams.h"
#include "reference/Unit4.h"
#include "platform/report/Expression.h"
#include "export/ExcelLink.h"
#include "reports/ChangeLog.h"
#include "reports/SummaryReports.h"
#include "reports/Unit15.h"
#include "timesheets/GroupSheets.h"
#include "timesheets/MonthEnd.h"
#include "timesheets/SheetExports.h"
#include "timesheets/SheetSql.h"
#include "timesheets/Statements.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>

namespace batch {

namespace {

// An action that cannot go on: its exit status and the message for standard error.
struct Failure {
    // The exit status that run returns for this failure. The code here throws it with
    // WrongArguments, Refused or DatabaseError.
    int status;
    QString message;
};

// Throws instead of returning, so a check deep inside parse, prepare or an action unwinds straight
// to run, which prints the message and returns the status. On the way out, the Reset guard in
// runAction still runs.
[[noreturn]] void fail(int status, const QString& message) { throw Failure{status, message}; }

// Diagnostics and progress go to standard error, so standard output carries only the single result
// line that tell prints.
void say(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

// What the action did, one line on standard output.
void tell(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    // Flushed at once, so a script reading the pipe gets the result line without waiting for the
    // process to end.
    std::fflush(stdout);
}

// Progress lines are printed only when standard error is a terminal, so scripts and scheduled
// tasks get no such lines.
bool onTerminal() { return isatty(STDERR_FILENO) == 1; }

// What an action needs besides the login: a month, a period with the product kind (the summary
// reports), or a period alone.
enum class Input { Nothing, Month, Period, Dates };
// Decides what runAction does after the action. Xlsx delivers the workbook caught by the openFile
// hook, Pdf delivers job.pdf, and Nothing prints the action's own line and forbids --out.
enum class Output { Nothing, Xlsx, Pdf };

// Raw parsed arguments. The optionals stay empty when an option was not typed, so prepare can tell
// a missing --month from a given one.
struct Options {
    QString database, server, login, action, out, kind;
    std::optional<int> month, year, worker;
    std::optional<QDate> from, to;
};

// What an action works on once the arguments are checked.
struct Job {
    // Set only for Input::Month actions, after prepare has checked that the month is 1 to 12 and
    // the year is 1900 to 9999.
    monthsheet::MonthRange month;
    QDate from, to;
    int productKind = 0; // 0 all, 1 finished goods, 2 blanks (the reports window's radio items)
    // Stays kAllWorkers unless --worker is given, which prepare allows only for "--report
    // statement".
    int worker = statements::kAllWorkers;
    // Always a file inside the temporary work folder; deliver copies it to --out only after the
    // action succeeded.
    QString pdf;         // where a report writes its pages
};

// What an action did: the line said on standard output (an output file is told once it is in
// place); nothing when the action wrote nothing (the reason was said).
using Outcome = std::optional<QString>;

// One entry of the table that actions builds. find compares name with the string parse assembles,
// e.g. "--export" followed by "payroll" becomes "--export payroll".
struct Action {
    QString name; // as typed: "--export payroll"
    Input input;
    Output output;
    // A pointer to a bool member of Rights, read as rights.*right in runAction after login, so
    // each action is allowed by the same flag the windows check.
    bool Rights::*right; // what the login's role must be allowed, as in the windows
    // Returns an empty string for file actions, a message line for Output::Nothing actions, or
    // nullopt when nothing was written.
    std::function<Outcome(Job&)> run;
};

// The outcome of a function that answers whether it wrote its output.
Outcome wrote(bool written) { return written ? Outcome(QString()) : std::nullopt; }

// The spreadsheet the windows' exports write goes through the Excel link as in the windows.
ExcelHandle& batchHandle()
{
    // A function-local static, created on first use and shared by every ExcelLink built in this
    // process.
    static ExcelHandle handle;
    return handle;
}

Action summaryReport(const char* name, summary::ReportKind kind, bool Rights::*right)
{
    // The lambda captures kind by value, so each of the report entries keeps its own kind. The
    // empty string always counts as done, so a failed report can stop the run only by throwing or
    // by showing a stop message box.
    return {QString::fromLatin1(name), Input::Period, Output::Pdf, right, [kind](Job& job) {
                summary::WriteReportPdf(kind, {job.from, job.to, job.productKind}, job.pdf);
                return Outcome(QString());
            }};
}

Outcome exportGroupSheet(Job& job, int kind)
{
    // The link borrows the shared handle; the export's bool result, passed through wrote, decides
    // whether the action counts as done.
    ExcelLink link(ExcelLink::Formatting, batchHandle());
    return wrote(groupsheets::exportGroupHours(link, DataModule6->ADO_DB, kind, job.month));
}

Outcome exportPieceworkSheet(Job& job, int mode)
{
    ExcelLink link(ExcelLink::Formatting, batchHandle());
    return wrote(ExportPieceworkSheet(link, mode, job.month.month, job.month.year));
}

// Closes or reopens the month; the line says the state the month is in now.
Outcome setMonthClosed(Job& job, bool closed)
{
    // Writes the closed flag through the module's connection. The returned line is the action's
    // only output, since the action has Output::Nothing.
    closedmonths::setClosed(DataModule6->ADO_DB, job.month.month, job.month.year, closed);
    return QStringLiteral("Месяц %1 %2.").arg(job.month.title(), closed ? QStringLiteral("закрыт") : QStringLiteral("открыт"));
}

Outcome rebuild(Job& job, monthend::Rows rows)
{
    // The count returned by the rebuild function goes to rebuildDone, which forms the line printed
    // on standard output.
    const long long count = rows == monthend::Rows::Shift ? RebuildShiftHours(job.month.month, job.month.year)
                                                          : RebuildAuxiliaryHours(job.month.month, job.month.year);
    return monthend::rebuildDone(rows, job.month, count);
}

// Built afresh on each call; runAction keeps the returned list in a local for as long as it uses
// find's reference into it.
QList<Action> actions()
{
    // The summary reports window's buttons and the menu "Табель" as the login leaves them to each role.
    const auto reports = &Rights::summaryReports;
    const auto sheets = &Rights::monthSheets;
    const auto administration = &Rights::administration;
    // Order does not matter for lookup, since find compares whole names; with a duplicated name
    // the first entry would win.
    return {
        summaryReport("--report workers", summary::ReportKind::ByWorkers, reports),
        summaryReport("--report products", summary::ReportKind::ByProducts, reports),
        summaryReport("--report workers-detail", summary::ReportKind::DetailedByWorkers, reports),
        summaryReport("--report products-detail", summary::ReportKind::DetailedByProducts, &Rights::detailedReportByProducts),
        {QStringLiteral("--export products"), Input::Period, Output::Xlsx, reports,
         [](Job& job) {
             // This export and the prices export use a Plain link; the timesheet and history
             // exports use Formatting.
             ExcelLink link(ExcelLink::Plain, batchHandle());
             return wrote(summary::ExportProducts(*summary::makeXlsRep(), link, {job.from, job.to, job.productKind}));
         }},
        {QStringLiteral("--report statement"), Input::Month, Output::Pdf, &Rights::statements,
         [](Job& job) {
             // A given worker number is checked against accounts_dep.person before anything is
             // written, so an unknown number fails with WrongArguments.
             if (job.worker != statements::kAllWorkers
                 && !DataModule6->Exists(QStringLiteral("select 1 from accounts_dep.person where id=:worker"), {{"worker", job.worker}}))
                 fail(WrongArguments, QStringLiteral("--worker: рабочего с номером %1 нет.").arg(job.worker));
             statements::WritePdf(job.month, job.worker, job.pdf);
             return Outcome(QString());
         }},
        {QStringLiteral("--report hours"), Input::Month, Output::Pdf, sheets,
         [](Job& job) {
             // The form object is made locally, filled for the month and written to job.pdf, and
             // it is destroyed when the lambda returns.
             TForm15 sheet;
             sheet.Build(job.month.month, job.month.year);
             sheet.WritePdf(job.pdf);
             return Outcome(QString());
         }},
        {QStringLiteral("--export prices"), Input::Nothing, Output::Xlsx, &Rights::referenceData,
         [](Job&) {
             // No month or period applies here: the query from PricesExportSql is opened and
             // handed, already open, to the export.
             Query rows(DataModule6->ADO_DB);
             rows.setSql(TForm4::PricesExportSql());
             rows.open();
             ExcelLink link(ExcelLink::Plain, batchHandle());
             return wrote(TForm4::ExportPrices(link, rows));
         }},
        {QStringLiteral("--export payroll"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) {
             ExcelLink link(ExcelLink::Formatting, batchHandle());
             return wrote(groupsheets::exportPayroll(link, DataModule6->ADO_DB, job.month));
         }},
        {QStringLiteral("--export groups-auxiliary"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) { return exportGroupSheet(job, groupsheets::kAuxiliary); }},
        {QStringLiteral("--export groups-average"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) { return exportGroupSheet(job, groupsheets::kAveragePiecework); }},
        {QStringLiteral("--rebuild hours"), Input::Month, Output::Nothing, sheets,
         [](Job& job) { return rebuild(job, monthend::Rows::Shift); }},
        {QStringLiteral("--rebuild auxiliary"), Input::Month, Output::Nothing, sheets,
         [](Job& job) { return rebuild(job, monthend::Rows::Auxiliary); }},
        {QStringLiteral("--average-rate"), Input::Month, Output::Nothing, &Rights::averageRate,
         [](Job& job) { return Outcome(monthend::averageRateDone(job.month, ComputeAverageRate(job.month.month, job.month.year))); }},
        {QStringLiteral("--export hours"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) {
             ExcelLink link(ExcelLink::Formatting, batchHandle());
             return wrote(ExportHoursSheet(link, job.month.month, job.month.year));
         }},
        {QStringLiteral("--export history"), Input::Dates, Output::Xlsx, administration,
         [](Job& job) {
             ExcelLink link(ExcelLink::Formatting, batchHandle());
             // Only from and to are filled; the filter's other fields keep whatever values
             // changelog::Filter gives them by default.
             changelog::Filter filter;
             filter.from = job.from;
             filter.to = job.to;
             return wrote(changelog::ExportPeriod(link, DataModule6->ADO_DB, filter));
         }},
        {QStringLiteral("--close-month"), Input::Month, Output::Nothing, administration,
         [](Job& job) { return setMonthClosed(job, true); }},
        {QStringLiteral("--reopen-month"), Input::Month, Output::Nothing, administration,
         [](Job& job) { return setMonthClosed(job, false); }},
        {QStringLiteral("--export piecework"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) { return exportPieceworkSheet(job, sheetsql::Piecework); }},
        {QStringLiteral("--export all"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) { return exportPieceworkSheet(job, sheetsql::All); }},
        {QStringLiteral("--export average"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) { return exportPieceworkSheet(job, sheetsql::Average); }},
        {QStringLiteral("--export auxiliary"), Input::Month, Output::Xlsx, sheets,
         [](Job& job) { return exportPieceworkSheet(job, sheetsql::Auxiliary); }},
    };
}

// ---- arguments ------------------------------------------------------------------------------

std::optional<int> wholeNumber(const QString& text)
{
    // toInt clears ok for empty text, non-digits or a value outside int, so "3a" or "" give
    // nullopt.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QDate dayFirstDate(const QString& option, const QString& text)
{
    // Text that does not match two-digit day, two-digit month and four-digit year yields an
    // invalid QDate, and parsing stops with WrongArguments.
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) fail(WrongArguments, QStringLiteral("%1: \"%2\" не дата в виде ДД.ММ.ГГГГ.").arg(option, text));
    return d;
}

Options parse(const QStringList& args)
{
    // args[0] is the program. The database and server are positional, must come first and may not
    // look like options. With fewer than three arguments, nothing else is read.
    if (args.size() < 3 || args[1].startsWith(QLatin1String("--")) || args[2].startsWith(QLatin1String("--")))
        fail(WrongArguments, QStringLiteral("Не заданы база данных и сервер."));
    Options o;
    o.database = args[1];
    o.server = args[2];
    // Moves the shared index onto the value, so the loop's ++i then goes past it. For "--month 3",
    // i ends at "3" and the loop goes on after it. An option at the very end without a value
    // fails.
    auto valueOf = [&](int& i) {
        if (i + 1 >= args.size()) fail(WrongArguments, QStringLiteral("%1: не задано значение.").arg(args[i]));
        return args[++i];
    };
    // Only one action per run is allowed; a second one fails with a message naming both.
    auto setAction = [&](const QString& action) {
        if (!o.action.isEmpty()) fail(WrongArguments, QStringLiteral("Задано больше одного действия: %1 и %2.").arg(o.action, action));
        o.action = action;
    };
    // Options may come in any order; a repeated value option such as --month overwrites the
    // earlier value.
    for (int i = 3; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--login")) {
            o.login = valueOf(i);
        } else if (a == QLatin1String("--rebuild") || a == QLatin1String("--export") || a == QLatin1String("--report")) {
            // The action word is joined with a space to match the table's names; an unknown word
            // is not caught here but later by find.
            setAction(a + QLatin1Char(' ') + valueOf(i));
        } else if (a == QLatin1String("--average-rate") || a == QLatin1String("--close-month") || a == QLatin1String("--reopen-month")) {
            setAction(a);
        } else if (a == QLatin1String("--month") || a == QLatin1String("--year") || a == QLatin1String("--worker")) {
            const QString v = valueOf(i);
            const std::optional<int> n = wholeNumber(v);
            // The option's own text then picks which optional receives the number.
            if (!n) fail(WrongArguments, QStringLiteral("%1: \"%2\" не целое число.").arg(a, v));
            (a == QLatin1String("--month") ? o.month : a == QLatin1String("--year") ? o.year : o.worker) = n;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            const QString v = valueOf(i);
            (a == QLatin1String("--from") ? o.from : o.to) = dayFirstDate(a, v);
        } else if (a == QLatin1String("--kind")) {
            o.kind = valueOf(i);
        } else if (a == QLatin1String("--out")) {
            o.out = valueOf(i);
        } else {
            fail(WrongArguments, QStringLiteral("Неизвестный параметр: %1").arg(a));
        }
    }
    // Only checks that --login was typed; whether the code is valid is decided after connecting.
    if (o.login.isNull()) fail(WrongArguments, QStringLiteral("Не задан код входа (--login)."));
    if (o.action.isEmpty()) fail(WrongArguments, QStringLiteral("Не задано действие."));
    return o;
}

// A linear search. A name missing from the table throws, so a returned reference always points
// into all.
const Action& find(const QList<Action>& all, const QString& name)
{
    for (const Action& a : all) {
        if (a.name == name) return a;
    }
    // fail is [[noreturn]], so no return statement is needed after the loop.
    fail(WrongArguments, QStringLiteral("Неизвестное действие: %1").arg(name));
}

// The product kind typed: "all", "finished" or "blanks" (0, 1, 2); none when not given.
std::optional<int> typedProductKind(const Options& o)
{
    // The position in the list is the kind code: "finished" gives 1 and "blanks" gives 2. Matching
    // is exact and case-sensitive, so "Finished" fails.
    if (o.kind.isEmpty()) return std::nullopt;
    const QStringList kinds{QStringLiteral("all"), QStringLiteral("finished"), QStringLiteral("blanks")};
    const int index = int(kinds.indexOf(o.kind));
    if (index < 0) fail(WrongArguments, QStringLiteral("--kind: \"%1\" — допустимо all, finished или blanks.").arg(o.kind));
    return index;
}

// The product kind of the reports for the login's role: the storekeeper's is always finished goods,
// as the reports window fixes it for him.
int productKind(const Options& o, const Rights& rights)
{
    // Without --kind, the default depends on the role: everyProductKind gives
    // summary::AllProducts, otherwise summary::FinishedGoods. A role lacking everyProductKind that
    // types another kind gets Refused, not WrongArguments.
    const int index = typedProductKind(o).value_or(rights.everyProductKind ? summary::AllProducts : summary::FinishedGoods);
    if (!rights.everyProductKind && index != summary::FinishedGoods)
        fail(Refused, QStringLiteral("Кладовщику доступна только готовая продукция (--kind finished)."));
    return index;
}

// The arguments the action needs.
Job prepare(const Options& o, const Action& action)
{
    // The checks run in a fixed order and the first failing one decides the message: month, dates,
    // kind, worker, then the output file.
    Job job;
    if (action.input == Input::Month) {
        if (!o.month || !o.year) fail(WrongArguments, QStringLiteral("%1: нужны --month и --year.").arg(action.name));
        if (*o.month < 1 || *o.month > 12) fail(WrongArguments, QStringLiteral("--month: месяц от 1 до 12, задано %1.").arg(*o.month));
        if (*o.year < 1900 || *o.year > 9999) fail(WrongArguments, QStringLiteral("--year: задан год %1.").arg(*o.year));
        // MonthRange takes the year first, then the month.
        job.month = monthsheet::MonthRange{*o.year, *o.month};
    }
    if (action.input == Input::Period || action.input == Input::Dates) {
        if (!o.from || !o.to) fail(WrongArguments, QStringLiteral("%1: нужны --from и --to.").arg(action.name));
        job.from = *o.from;
        job.to = *o.to;
    }
    if (action.input == Input::Period) {
        // For Period actions the typed kind is only validated here. runAction takes its value
        // later through productKind, once the role is known.
        typedProductKind(o);
    } else if (!o.kind.isEmpty()) {
        fail(WrongArguments, QStringLiteral("%1: --kind не используется.").arg(action.name));
    }
    if (o.worker) {
        // --worker is tied to one action by its name, so this string must match that table entry.
        if (action.name != QLatin1String("--report statement"))
            fail(WrongArguments, QStringLiteral("%1: --worker не используется.").arg(action.name));
        if (*o.worker <= 0) fail(WrongArguments, QStringLiteral("--worker: табельный номер больше 0, задано %1.").arg(*o.worker));
        job.worker = *o.worker;
    }
    if (action.output == Output::Nothing) {
        if (!o.out.isEmpty()) fail(WrongArguments, QStringLiteral("%1: --out не используется.").arg(action.name));
        return job;
    }
    // Every action with Xlsx or Pdf output needs --out.
    if (o.out.isEmpty()) fail(WrongArguments, QStringLiteral("%1: не задан файл результата (--out).").arg(action.name));
    const QFileInfo out(o.out);
    // The folder must exist and be writable, and the path must not be a folder. An existing file
    // at that path is allowed and is later replaced by deliver.
    if (!out.absoluteDir().exists() || !QFileInfo(out.absolutePath()).isWritable() || out.isDir())
        fail(WrongArguments, QStringLiteral("Файл %1 не может быть записан: нет такой папки или нет прав на запись.").arg(out.absoluteFilePath()));
    return job;
}

// ---- running ---------------------------------------------------------------------------------

// While a batch action runs, the windows' messages go to standard error, a refusal among them
// (flags 16) fails the action, and a written workbook is kept for the output file instead of
// being opened.
struct BatchHooks {
    // The texts of stop-icon message boxes shown during the action. Any entry makes runAction fail
    // the action, even when it reported output.
    QStringList refusals;
    // The path of the last file the action asked to open; for Xlsx actions this is the workbook
    // that deliver copies.
    QString written;

    // Replaces entries of the global ui::hooks(). Each message box is answered IDNO, so no
    // question asked by the shared code goes on with a yes.
    BatchHooks()
    {
        ui::Hooks& h = ui::hooks();
        h.messageBox = [this](const QString& text, const QString& caption, int flags) {
            say(caption + QStringLiteral(": ") + text);
            // The test needs every bit of MB_ICONSTOP set, not just some of them.
            if ((flags & ui::MB_ICONSTOP) == ui::MB_ICONSTOP) refusals << text;
            return ui::IDNO;
        };
        h.openFile = [this](const QString& path) {
            // Records the path instead of opening the file, and returns true so the export goes on
            // as if the file had opened.
            written = path;
            return true;
        };
        // A modal form returns 0 at once and a preview shows nothing, so no window waits for a
        // user.
        h.runModal = [](Form*) { return 0; };
        h.runPreview = [](QWidget*) {};
    }
};

// Moves the finished file into place in one step, so that a failed action never leaves a part of
// it where the user expects the result.
void deliver(const QString& from, const QString& out)
{
    // The .part file sits next to the target, so the rename stays within one folder. A leftover
    // .part is removed first. If the copy or the rename fails, the .part is removed and any
    // existing target keeps its old content.
    const QString target = QFileInfo(out).absoluteFilePath();
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part) || std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        // The message starts with "Файл", which keeps run from printing the usage text after it.
        fail(WrongArguments, QStringLiteral("Файл %1 не может быть записан.").arg(target));
    }
}

void connect(const Options& o)
{
    // A failure to open throws DbError, which becomes a DatabaseError failure with the error's
    // message appended.
    DataModule6->ADO_DB->setConnectionString(TDataModule6::ConnectionString(o.database, o.server));
    try {
        DataModule6->ADO_DB->open();
    } catch (const DbError& e) {
        fail(DatabaseError, QStringLiteral("Подключение к БД отсутсвует!!!\n") + e.message());
    }
    // A database older than this build needs is refused before anything is read or written.
    try {
        // outdated gives a refusal text for a database that is too old and nullopt otherwise; a
        // query error during the check is also a DatabaseError.
        if (const std::optional<QString> refusal = schema::outdated(DataModule6->ADO_DB)) fail(DatabaseError, *refusal);
    } catch (const DbError& e) {
        fail(DatabaseError, describeDbError(e));
    }
    // The database's decimal delimiter, as the windows read it.
    DataModule6->SetDecimalDelim(DataModule6->Scalar(QStringLiteral("select delim from accounts_dep.ver limit 1")).toString());
}

int runAction(const Options& o)
{
    // The list must outlive action, which refers into it.
    const QList<Action> all = actions();
    const Action& action = find(all, o.action);

    // The temporary folder and everything written into it are removed when runAction returns,
    // after deliver has copied the result out.
    QTemporaryDir work;
    if (!work.isValid()) fail(DatabaseError, QStringLiteral("Нет временной папки для работы."));
    qputenv("VARNEK_EXPORT_DIR", QFile::encodeName(work.path()));
    BatchHooks hooks;
    TDataModule6 data;
    DataModule6 = &data;
    // Declared after data, so its destructor runs first on return or exception: DataModule6 is
    // cleared before data is destroyed, then the sheet application is shut down.
    struct Reset {
        ~Reset()
        {
            DataModule6 = nullptr;
            SheetApplication::shutdown();
        }
    } reset;
    connect(o);
    // The code names a user of the database; the session carries the user, so that the history of
    // changes records who ran the action.
    std::optional<users::User> user;
    try {
        // logIn gives nullopt for an unknown code, which ends with Refused; a database error while
        // looking it up is a DatabaseError.
        user = users::logIn(DataModule6->ADO_DB, o.login);
    } catch (const DbError& e) {
        fail(DatabaseError, describeDbError(e));
    }
    if (!user) fail(Refused, QStringLiteral("Введены неверные данные."));
    const Rights rights = rightsOf(user->role);
    // Rights are checked before prepare, so a role without the right gets Refused even when its
    // options are also wrong.
    if (!(rights.*action.right)) fail(Refused, QStringLiteral("%1: действие недоступно для этого кода входа.").arg(action.name));
    Job job = prepare(o, action);
    // Runs only now because it needs the role's rights, and it may refuse a kind the role cannot
    // use.
    if (action.input == Input::Period) job.productKind = productKind(o, rights);
    job.pdf = QDir(work.path()).filePath(QStringLiteral("report.pdf"));
    if (onTerminal()) say(QStringLiteral("%1: выполняется...").arg(action.name));
    Outcome done;
    // Made right before the action; a caught DbError is passed through mark.told before it is
    // described.
    const WriteMark mark;
    try {
        done = action.run(job);
    } catch (const DbError& e) {
        fail(DatabaseError, describeDbError(mark.told(e)));
    } catch (const report::ReportError& e) {
        fail(DatabaseError, QString::fromUtf8(e.what()));
    }
    // The action fails if it reported nothing written or if any stop message box appeared while it
    // ran; no file is delivered then.
    if (!done || !hooks.refusals.isEmpty())
        fail(DatabaseError, QStringLiteral("%1: не выполнено.").arg(action.name));
    if (action.output == Output::Xlsx) {
        // An Xlsx action that reports success but never asked to open a file fails here too.
        if (hooks.written.isEmpty()) fail(DatabaseError, QStringLiteral("%1: книга не записана.").arg(action.name));
        deliver(hooks.written, o.out);
    } else if (action.output == Output::Pdf) {
        deliver(job.pdf, o.out);
    }
    // For Output::Nothing, done holds the action's own line; file actions print the absolute path
    // of --out instead.
    tell(action.output == Output::Nothing ? *done : QStringLiteral("Записан файл %1").arg(QFileInfo(o.out).absoluteFilePath()));
    if (onTerminal()) say(QStringLiteral("%1: готово.").arg(action.name));
    return Done;
}

} // namespace

// Decides batch mode before the application exists. The trigger is --help anywhere, or an argument
// starting with -- from the third on, since the first two are the database and server. "prog db
// srv --login X" is batch; "prog db" is not.
bool requested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || (i >= 3 && a.startsWith("--"))) return true;
    }
    return false;
}

// Printed to standard output on --help, and to standard error after most argument errors.
QString usage()
{
    return QStringLiteral(
        "Использование: varnek-erp БАЗА СЕРВЕР --login КОД ДЕЙСТВИЕ [ПАРАМЕТРЫ]\n"
        "\n"
        "Действия:\n"
        "  --rebuild hours            перестроить табель по сменам за месяц        --month M --year Y\n"
        "  --rebuild auxiliary        перестроить строки хоз. работ за месяц      --month M --year Y\n"
        "  --average-rate             расчитать ср.сд. за месяц                    --month M --year Y\n"
        "  --export hours             табель по сменам в Excel                     --month M --year Y --out F.xlsx\n"
        "  --export piecework|all|average|auxiliary\n"
        "                             табель сделка / общий / ср.сд. / хоз. работ  --month M --year Y --out F.xlsx\n"
        "  --export payroll           общий табель ЗП                              --month M --year Y --out F.xlsx\n"
        "  --export groups-auxiliary|groups-average\n"
        "                             табель по номенклатуре                       --month M --year Y --out F.xlsx\n"
        "  --export products          выпуск продукции за период                   --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ\n"
        "                                                                          [--kind all|finished|blanks] --out F.xlsx\n"
        "  --export prices            цены                                         --out F.xlsx\n"
        "  --report workers|products|workers-detail|products-detail\n"
        "                             сводный отчет в PDF                          --from --to [--kind] --out F.pdf\n"
        "  --report hours             табель часов в PDF                           --month M --year Y --out F.pdf\n"
        "  --report statement         листки выработки в PDF (без --worker все)    --month M --year Y [--worker N] --out F.pdf\n"
        "  --export history           журнал изменений за период                   --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ --out F.xlsx\n"
        "  --close-month              закрыть месяц (записи и табель не меняются)  --month M --year Y\n"
        "  --reopen-month             открыть закрытый месяц                       --month M --year Y\n"
        "\n"
        "Период: --from включительно, --to не включая. Код входа даёт те же права, что и в окнах.\n"
        "Сделанное (строки перестроения, записи ср.сд., записанный файл) печатается одной строкой.\n"
        "Код завершения: 0 готово; 2 неверные параметры или файл не может быть записан; 3 неверный код\n"
        "входа или действие недоступно для него; 4 нет связи с базой данных или база отказала.\n");
}

// Every failure ends as a returned status rather than an exception. A DbError or std::exception
// thrown outside fail maps to DatabaseError.
int run(const QStringList& arguments)
{
    // --help wins over all other arguments, even invalid ones, and returns Done without
    // connecting.
    if (arguments.contains(QStringLiteral("--help"))) {
        std::fputs(qPrintable(usage()), stdout);
        return Done;
    }
    try {
        return runAction(parse(arguments));
    } catch (const Failure& f) {
        say(f.message);
        // The usage text follows argument errors, except file errors, whose message starts with
        // "Файл" as prepare's and deliver's do.
        if (f.status == WrongArguments && !f.message.startsWith(QStringLiteral("Файл"))) std::fputs(qPrintable(usage()), stderr);
        return f.status;
    } catch (const DbError& e) {
        say(describeDbError(e));
        return DatabaseError;
    } catch (const std::exception& e) {
        // Nothing leaves the command line as an exception: an unforeseen failure is reported too.
        say(QString::fromUtf8(e.what()));
        return DatabaseError;
    }
}

} // namespace batch
