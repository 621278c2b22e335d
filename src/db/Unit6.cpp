// The data module: the one database connection and the statements several windows share.
#include "Unit6.h"

#include "ClosedMonths.h"
#include "DbMessages.h"
#include "RowVersion.h"
#include "platform/data/DbError.h"
#include "SharedSql.h"
#include "platform/ui/Seams.h"

// The module instance other code reaches through this pointer; it stays null until something
// assigns it, and nothing in this file does.
TDataModule6* DataModule6 = nullptr;

namespace {

// Template for ConnectionString: QString::arg puts the database name in place of %1 and the server
// in place of %2, while the port and every driver option stay fixed for each connection made from
// it.
const char* const kConnectionTemplate =
    "DRIVER={PostgreSQL UNICODE};DATABASE=%1;SERVER=%2;PORT=5432;UID=sys;PWD=plomvak;SSLmode=allow;"
    "ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;RowVersioning=0;ShowSystemTables=0;Fetch=100;"
    "UnknownSizes=0;MaxVarcharSize=255;MaxLongVarcharSize=8190;Debug=0;CommLog=0;UseDeclareFetch=0;"
    "TextAsLongVarchar=1;UnknownsAsLongVarchar=0;BoolsAsChar=1;Parse=0;ExtraSysTablePrefixes=;LFConversion=1;"
    "UpdatableCursors=1;TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=1;LowerCaseIdentifier=0;"
    "D6=-101;OptionalErrors=0;XaOpt=1";

// The database and server of the built-in connection.
const char* const kBuiltInDatabase = "varnek_erp";
const char* const kBuiltInServer = "localhost";

} // namespace

// ADO_DB is created in the initializer list, before the body runs, so every query and command
// built below is bound to that one connection.
TDataModule6::TDataModule6(QObject* parent) : QObject(parent), ADO_DB(new Connection())
{
    // Installs dbmessages::describe as the describer of database errors before any statement here
    // can run.
    setDbErrorDescriber(&dbmessages::describe);
    // A list row changed elsewhere since it was read is refused naming who changed it and when.
    Dataset::setChangedRowReporter(&rowversion::changedElsewhere);
    // Every write leaves its receipt, so that a write whose answer a broken network lost is found
    // out on a new session before the user is told anything.
    ADO_DB->setReceiptTable(QStringLiteral("accounts_dep.receipt"));
    // Queries get this module as their Qt parent, so they are its children; a null text leaves the
    // statement for its users to set later.
    auto query = [this](const char* sql) {
        auto* q = new Query(ADO_DB, this);
        if (sql) q->setSql(QString::fromUtf8(sql));
        return q;
    };
    // Commands are owned through unique_ptr rather than by a parent, and the destructor releases
    // them explicitly.
    auto command = [this](const char* sql) {
        auto c = std::make_unique<Command>(ADO_DB);
        if (sql) c->setSql(QString::fromUtf8(sql));
        return c;
    };
    Workers = query(sharedsql::Workers);
    Izdel = query(sharedsql::Izdel);
    Oper = query(sharedsql::Oper);
    Vid_oper = query(sharedsql::Vid_oper);
    // Vid_oper alone is given a table and key column to write back to, plus the row-version field
    // that lets the changed-row reporter notice rows changed since they were read.
    Vid_oper->setUpdateTable(QStringLiteral("accounts_dep.vid_oper"), {QStringLiteral("id")});
    Vid_oper->setRowVersion(QString::fromLatin1(rowversion::kField));
    Smena1 = query(sharedsql::Smena1);
    Smena2 = query(sharedsql::Smena2);
    Smena3 = query(sharedsql::Smena3);
    Smena4 = query(sharedsql::Smena4);
    // Only the first shift's journal gets "ok" in its :ok parameter; the loop below gives the
    // other three "ta".
    Smena1->paramByName(QStringLiteral("ok")).setValue(QStringLiteral("ok"));
    for (Query* q : {Smena1, Smena2, Smena3, Smena4}) {
        if (q != Smena1) q->paramByName(QStringLiteral("ok")).setValue(QStringLiteral("ta"));
        q->setFilter(QStringLiteral("i_id<>7777")); // kept as designed, never switched on
    }
    H_Tabel_1 = query(sharedsql::H_Tabel_1);
    // The other shifts' statements (overtime is shift 4) differ from the first shift's in the shift
    // number only.
    const QString hTabel = QString::fromUtf8(sharedsql::H_Tabel_1);
    // The texts for shifts 2 to 4 are the shift-1 text with every "h_tabel.smena=1" replaced, so
    // they depend on that exact spelling: if the shared statement wrote the condition differently,
    // replace would change nothing and all four queries would read shift 1.
    H_Tabel_2 = query(nullptr);
    H_Tabel_2->setSql(QString(hTabel).replace(QStringLiteral("h_tabel.smena=1"), QStringLiteral("h_tabel.smena=2")));
    H_Tabel_3 = query(nullptr);
    H_Tabel_3->setSql(QString(hTabel).replace(QStringLiteral("h_tabel.smena=1"), QStringLiteral("h_tabel.smena=3")));
    H_Tabel_4 = query(nullptr);
    H_Tabel_4->setSql(QString(hTabel).replace(QStringLiteral("h_tabel.smena=1"), QStringLiteral("h_tabel.smena=4")));

    Oper_del = command(sharedsql::Oper_del);
    Oper_ins = command(sharedsql::Oper_ins);
    Oper_ed = command(sharedsql::Oper_ed);
    // cena_new starts as "0" for inserts and edits, so a caller that never sets it sends zero.
    Oper_ins->paramByName(QStringLiteral("cena_new")).setValue(QStringLiteral("0"));
    Oper_ed->paramByName(QStringLiteral("cena_new")).setValue(QStringLiteral("0"));

    // These four have no text yet; each caller sets its own statement before running it.
    Control = query(nullptr);
    DelSmena = command(nullptr);
    H_Tabel_ins = command(nullptr);
    SQL_exec = command(nullptr);
}

TDataModule6::~TDataModule6()
{
    // Commands are released first and the child datasets next, while ADO_DB still exists;
    // QObject's own cleanup of children would only run after this body, when the connection is
    // already deleted.
    for (auto* c : {&Oper_del, &Oper_ins, &Oper_ed, &DelSmena, &H_Tabel_ins, &SQL_exec}) c->reset();
    qDeleteAll(findChildren<Dataset*>());
    delete ADO_DB;
}

QString TDataModule6::ConnectionString(const QString& database, const QString& server)
{
    return QString::fromLatin1(kConnectionTemplate).arg(database, server);
}

// Example: {"app", "shop", "db1"} gives database shop on server db1; {"app", "shop"} or {"app",
// "shop", ""} ignores "shop" and gives the built-in database on the built-in server, because the
// database is taken only together with a server.
QString TDataModule6::ConnectionStringFor(const QStringList& arguments)
{
    const QString database = arguments.value(1);
    const QString server = arguments.value(2);
    if (!server.isEmpty()) return ConnectionString(database, server);
    return ConnectionString(QString::fromLatin1(kBuiltInDatabase), QString::fromLatin1(kBuiltInServer));
}

void TDataModule6::ForEachRow(Query* on, const QString& sql, const std::function<void(Query*)>& row)
{
    ForEachRow(on, sql, QVariantMap(), row);
}

void TDataModule6::ForEachRow(Query* on, const QString& sql, const QVariantMap& values, const std::function<void(Query*)>& row)
{
    // Closing first lets a query still open from an earlier use take the new text and values.
    on->close();
    on->setSql(sql, values);
    try {
        on->open();
        for (on->first(); !on->eof(); on->next()) row(on);
    } catch (...) {
        on->close();
        throw;
    }
    on->close();
}

// Walks every row but keeps field 0 of the first only; a row whose field is null still gives an
// engaged optional, so Exists answers true for it, while Scalar gives a null QVariant either way.
std::optional<QVariant> TDataModule6::FirstValue(Query* on, const QString& sql, const QVariantMap& values)
{
    std::optional<QVariant> value;
    ForEachRow(on, sql, values, [&value](Query* q) {
        if (!value) value = q->field(0).value();
    });
    return value;
}

void TDataModule6::ForEachRow(const QString& sql, const std::function<void(Query*)>& row) { ForEachRow(Control, sql, row); }

void TDataModule6::ForEachRow(const QString& sql, const QVariantMap& values, const std::function<void(Query*)>& row)
{
    ForEachRow(Control, sql, values, row);
}

QVariant TDataModule6::Scalar(const QString& sql, const QVariantMap& values) { return FirstValue(Control, sql, values).value_or(QVariant()); }

bool TDataModule6::Exists(const QString& sql, const QVariantMap& values) { return FirstValue(Control, sql, values).has_value(); }

bool TDataModule6::CheckDuplicate(const QString& sql, const QVariantMap& values, const QString& message)
{
    // A missing row or a null count converts to 0 and counts as no duplicate; the message box
    // appears only for a count of one or more.
    const long long count = Scalar(sql, values).toLongLong();
    if (count > 0) {
        ui::messageBox(message, QStringLiteral("Ошибка"), ui::MB_ICONSTOP);
        return true;
    }
    return false;
}

QString TDataModule6::OpenJournal(const QDate& day)
{
    QList<Dataset*> lists;
    // Each shift query gets the day in :data before all four are handed over together with the
    // closed-month notice statement; the first result set openTogether returns is passed to
    // closedmonths::noticeFrom.
    for (int shift = 1; shift <= 4; ++shift) {
        SmenaQuery(shift)->paramByName(QStringLiteral("data")).setValue(day);
        lists << SmenaQuery(shift);
    }
    const QList<ResultSet> state = Dataset::openTogether(lists, {{closedmonths::noticeSql(day.month(), day.year()), {}}});
    return closedmonths::noticeFrom(state.constFirst());
}

Query* TDataModule6::SmenaQuery(int shift) const
{
    // Any number other than 2, 3 or 4, including 0 or 5, falls to Smena1.
    switch (shift) {
    case 2: return Smena2;
    case 3: return Smena3;
    case 4: return Smena4;
    default: return Smena1;
    }
}
