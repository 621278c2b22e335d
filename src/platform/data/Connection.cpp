// The one connection to the workshop database, opened from an ODBC-style connection string.
#include "Connection.h"

#include "DbError.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <utility>
#include <optional>
#include <libpq-fe.h>

namespace {

// Type numbers of the server's built-in types that the program converts.
enum : unsigned int {
    kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kNumeric = 1700,
    kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
};

// Digits of a fixed-width field, -1 when one is no digit.
int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QDateTime timestampOf(const QByteArray& raw)
{
    if (raw.size() < 19 || raw[4] != '-' || raw[7] != '-' || raw[10] != ' ' || raw[13] != ':' || raw[16] != ':') return {};
    const char* p = raw.constData();
    int ms = 0;
    if (raw.size() > 20 && raw[19] == '.') {
        // The fraction's first three digits, fewer when the server wrote fewer.
        int scale = 100;
        for (int i = 20; i < raw.size() && i < 23 && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10) ms += (p[i] - '0') * scale;
    }
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    const QTime time(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2), ms);
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

QVariant convertValue(const char* text, int length, unsigned int oid)
{
    const QByteArray raw(text, length);
    switch (oid) {
    case kBool:
        return QVariant(raw == "t");
    case kInt2:
    case kInt4:
        return QVariant(raw.toInt());
    case kInt8:
    case kOid:
        return QVariant(raw.toLongLong());
    case kFloat4:
    case kFloat8:
    case kNumeric: {
        bool ok = false;
        const double v = raw.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case kDate:
        return QVariant(QDate::fromString(QString::fromLatin1(raw.left(10)), Qt::ISODate));
    case kTimestamp:
    case kTimestampTz: {
        // "yyyy-MM-dd HH:mm:ss[.ffffff][+zz]" read digit by digit (a list of a busy day holds
        // hundreds of them; the format parser took most of the list's time). A time zone offset is
        // dropped: the workshop works in local time only. The program keeps milliseconds of the up
        // to six digits of a second's fraction the server gives (clock times, now()).
        return QVariant(timestampOf(raw));
    }
    default:
        return QVariant(QString::fromUtf8(raw));
    }
}

QString serverError(const PGresult* res, pg_conn* conn)
{
    QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn));
    if (text.isEmpty() && conn) text = QString::fromUtf8(PQerrorMessage(conn));
    return text.trimmed();
}

void ignoreNotice(void*, const char*) {}

// A text quoted in the session's encoding, for a statement sent without parameters: as a literal
// or as an identifier (a role's name).
QByteArray quoted(pg_conn* conn, const QString& text, char* (*escape)(pg_conn*, const char*, size_t))
{
    const QByteArray bytes = text.toUtf8();
    char* out = escape(conn, bytes.constData(), size_t(bytes.size()));
    if (!out) throw DbError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const QByteArray result(out);
    PQfreemem(out);
    return result;
}

QByteArray literal(pg_conn* conn, const QString& text) { return quoted(conn, text, PQescapeLiteral); }

QByteArray identifier(pg_conn* conn, const QString& name) { return quoted(conn, name, PQescapeIdentifier); }

// What a statement does, as far as a broken session is concerned: one that only reads (or ends
// with its session anyway) is known not done; a write outside a unit may have taken effect.
enum class StatementKind { Read, Write, Other };

StatementKind statementKind(const QString& sql)
{
    int i = 0;
    const int n = sql.size();
    for (;;) { // blanks and comments before the first word
        while (i < n && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && sql[j].isLetter()) ++j;
    const QString word = sql.mid(i, j - i).toLower();
    static const QStringList reads{"select", "show", "set", "values", "table", "begin", "savepoint", "rollback", "release"};
    static const QStringList writes{"insert", "update", "delete"};
    if (reads.contains(word)) return StatementKind::Read;
    if (writes.contains(word)) return StatementKind::Write;
    return StatementKind::Other;
}

QString newReceipt() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The writes committed by the program, for WriteMark.
std::atomic<long long> g_committedWrites{0};

} // namespace

Connection::Connection() = default;

Connection::~Connection() { close(); }

QMap<QString, QString> Connection::libpqKeywords(const QString& odbcString)
{
    // Split "KEY=value;KEY={value;with;semicolons}" into pairs.
    QMap<QString, QString> odbc;
    int i = 0;
    const int n = odbcString.size();
    while (i < n) {
        const int eq = odbcString.indexOf(QLatin1Char('='), i);
        if (eq < 0) break;
        const int segmentEnd = odbcString.indexOf(QLatin1Char(';'), i);
        if (segmentEnd >= 0 && segmentEnd < eq) { // a piece without "=": not a keyword
            i = segmentEnd + 1;
            continue;
        }
        const QString key = odbcString.mid(i, eq - i).trimmed().toUpper();
        int j = eq + 1;
        QString value;
        if (j < n && odbcString[j] == QLatin1Char('{')) {
            const int close = odbcString.indexOf(QLatin1Char('}'), j + 1);
            value = odbcString.mid(j + 1, (close < 0 ? n : close) - j - 1);
            j = close < 0 ? n : close + 1;
            const int semi = odbcString.indexOf(QLatin1Char(';'), j);
            j = semi < 0 ? n : semi + 1;
        } else {
            const int semi = odbcString.indexOf(QLatin1Char(';'), j);
            value = odbcString.mid(j, (semi < 0 ? n : semi) - j);
            j = semi < 0 ? n : semi + 1;
        }
        if (!key.isEmpty()) odbc.insert(key, value);
        i = j;
    }

    static const QList<QPair<QString, QString>> mapping = {
        {QStringLiteral("SERVER"), QStringLiteral("host")},
        {QStringLiteral("PORT"), QStringLiteral("port")},
        {QStringLiteral("DATABASE"), QStringLiteral("dbname")},
        {QStringLiteral("UID"), QStringLiteral("user")},
        {QStringLiteral("PWD"), QStringLiteral("password")},
        {QStringLiteral("SSLMODE"), QStringLiteral("sslmode")},
    };
    QMap<QString, QString> result;
    for (const auto& [odbcKey, pqKey] : mapping) {
        if (odbc.contains(odbcKey)) result.insert(pqKey, odbc.value(odbcKey));
    }
    return result;
}

namespace {

// The fields of one line of a PostgreSQL password file, "host:port:database:user:password", with
// "\:" and "\\" read as the characters; nothing when the line has fewer fields.
std::optional<QStringList> passfileFields(const QString& line)
{
    QStringList fields;
    QString field;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            field += line[++i];
        } else if (c == QLatin1Char(':') && fields.size() < 4) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    if (fields.size() < 5) return std::nullopt;
    return fields;
}

// The password the user's password file holds for the connection, read the way libpq reads it:
// the first matching line wins, "*" matches anything, a file others may read is ignored.
QString passwordFromFile(const QMap<QString, QString>& kw)
{
    QString path = qEnvironmentVariable("PGPASSFILE");
    if (path.isEmpty()) {
        const QString home = QDir::homePath();
        if (home.isEmpty()) return {};
        path = home + QStringLiteral("/.pgpass");
    }
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    const auto open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                      | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (info.permissions() & open) return {};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};

    // A Unix socket in the default directory counts as localhost, as libpq has it.
    QString host = kw.value(QStringLiteral("host"));
    if (host.isEmpty() || host == QLatin1String("/var/run/postgresql") || host == QLatin1String("/run/postgresql"))
        host = QStringLiteral("localhost");
    const QString port = kw.value(QStringLiteral("port"), QStringLiteral("5432"));
    const QString user = kw.value(QStringLiteral("user"));
    const QString db = kw.value(QStringLiteral("dbname"), user);
    const QStringList wanted{host, port, db, user};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const auto fields = passfileFields(line);
        if (!fields) continue;
        bool match = true;
        for (int i = 0; i < 4 && match; ++i) match = (*fields)[i] == QLatin1String("*") || (*fields)[i] == wanted[i];
        if (match) return (*fields)[4];
    }
    return {};
}

} // namespace

QString Connection::chosenPassword(const QMap<QString, QString>& kw)
{
    for (const char* name : {"VARNEK_DB_PASSWORD", "PGPASSWORD"}) {
        const QString fromEnvironment = qEnvironmentVariable(name);
        if (!fromEnvironment.isEmpty()) return fromEnvironment;
    }
    const QString fromFile = passwordFromFile(kw);
    if (!fromFile.isEmpty()) return fromFile;
    return kw.value(QStringLiteral("password"));
}

void Connection::open()
{
    close();
    connectSession();
    open_ = true;
    units_ = 0;
    clearOldReceipts();
}

// A receipt is needed only until its write's outcome is known: those older than a day go when the
// program connects, never waiting for rows another workstation holds. A database without the table
// (not yet brought up to date by scripts/db-upgrade) is worked with without receipts.
void Connection::clearOldReceipts()
{
    if (receiptTable_.isEmpty()) return;
    try {
        run(QStringLiteral("DELETE FROM %1 WHERE token IN (SELECT token FROM %1 WHERE made_at < now() - interval '1 day' "
                           "FOR UPDATE SKIP LOCKED)")
                .arg(receiptTable_),
            {});
    } catch (const DbError& e) {
        if (e.connectionLost()) throw;
        // Only a database without the table is worked with without receipts; any other refusal
        // (a lock, a right the account lacks) leaves the old tokens for the next start.
        if (e.sqlState() == QLatin1String("42P01")) receiptTable_.clear();
    }
}

pg_conn* Connection::connectWith(const QMap<QString, QString>& keywords)
{
    QList<QByteArray> keys, values;
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) {
        keys << it.key().toUtf8();
        values << it.value().toUtf8();
    }
    std::vector<const char*> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    return PQconnectdbParams(k.data(), v.data(), 0);
}

// Opens a new session from the connection string, with the session settings the program relies on.
void Connection::connectSession()
{
    QMap<QString, QString> kw = libpqKeywords(connectionString_);
    // A server given as a directory is the directory of the server's Unix socket; a relative one is
    // taken from the current directory.
    const QFileInfo hostDir(kw.value(QStringLiteral("host")));
    if (!kw.value(QStringLiteral("host")).isEmpty() && hostDir.isDir())
        kw.insert(QStringLiteral("host"), hostDir.absoluteFilePath());
    const QString password = chosenPassword(kw);
    if (!password.isEmpty()) kw.insert(QStringLiteral("password"), password);
    kw.insert(QStringLiteral("client_encoding"), QStringLiteral("UTF8"));
    kw.insert(QStringLiteral("connect_timeout"), QStringLiteral("10"));
    kw.insert(QStringLiteral("application_name"), QStringLiteral("varnek-erp"));
    // A network that silently drops the server is noticed within about a minute and a half
    // instead of hanging the window until the system's own TCP timeout.
    kw.insert(QStringLiteral("keepalives"), QStringLiteral("1"));
    kw.insert(QStringLiteral("keepalives_idle"), QStringLiteral("60"));
    kw.insert(QStringLiteral("keepalives_interval"), QStringLiteral("10"));
    kw.insert(QStringLiteral("keepalives_count"), QStringLiteral("3"));
    // The session does not depend on the server's defaults: a backslash in typed text is a
    // backslash, and the sheets' many small sub-selects are not slowed down by JIT compilation.
    kw.insert(QStringLiteral("options"), QStringLiteral("-c standard_conforming_strings=on -c jit=off"));
    // An empty database name would silently fall back to the user's name; keep it empty on purpose
    // so that the server refuses it the way the driver would.
    pg_conn* c = connectWith(kw);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        const QString msg = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed()
                              : QStringLiteral("out of memory");
        if (c) PQfinish(c);
        throw DbError(msg);
    }
    PQsetNoticeProcessor(c, ignoreNotice, nullptr);
    // The date style, the program's own settings and in the same round trip the session's server
    // process (see settle()).
    QByteArray setup = "SET DateStyle = 'ISO, DMY'; ";
    try {
        for (const auto& [name, value] : sessionSettings_)
            setup += "SELECT set_config(" + literal(c, name) + ", " + literal(c, value) + ", false); ";
    } catch (...) {
        PQfinish(c);
        throw;
    }
    setup += "SELECT pg_backend_pid(), backend_start::text FROM pg_stat_activity WHERE pid = pg_backend_pid()";
    PGresult* res = PQexec(c, setup.constData());
    const bool set = res && PQresultStatus(res) == PGRES_TUPLES_OK;
    const QString msg = set ? QString() : serverError(res, c);
    Backend backend{PQbackendPID(c), QString()};
    if (set && PQntuples(res) > 0) backend.start = QString::fromUtf8(PQgetvalue(res, 0, 1));
    if (res) PQclear(res);
    if (!set) {
        PQfinish(c);
        throw DbError(msg);
    }
    // The role last: the session's own server process is read above with the account's rights.
    if (!role_.isEmpty()) {
        PGresult* roleRes = nullptr;
        QString roleMsg;
        try {
            roleRes = PQexec(c, ("SET ROLE " + identifier(c, role_)).constData());
            if (!roleRes || PQresultStatus(roleRes) != PGRES_COMMAND_OK) roleMsg = serverError(roleRes, c);
        } catch (const DbError& e) {
            roleMsg = e.message();
        }
        if (roleRes) PQclear(roleRes);
        if (!roleMsg.isEmpty()) {
            PQfinish(c);
            throw DbError(roleMsg);
        }
    }
    conn_ = c;
    backend_ = backend;
    broken_ = false;
    savepoints_ = 0;
    deferred_.clear();
    ++session_;
}

// The session broke: one attempt at a new session, unless a Transaction still counts on the old one.
void Connection::reconnect()
{
    const QString lost = lastBreak_.isEmpty() ? QStringLiteral("no connection to the server") : lastBreak_;
    if (units_ > 0) throw DbError(lost, QString::fromLatin1(kSqlStateConnectionLost));
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    try {
        connectSession();
    } catch (const DbError& e) {
        throw DbError(e.message(), QString::fromLatin1(kSqlStateCannotConnect));
    }
    lastBreak_.clear();
}

void Connection::setSessionSetting(const QString& name, const QString& value) { setSessionSettings({{name, value}}); }

void Connection::setSessionSettings(const QList<QPair<QString, QString>>& settings, const QString& role)
{
    keepSessionSettings(settings, role);
    QStringList calls;
    QList<QVariant> params;
    for (const auto& [name, value] : settings) {
        calls << QStringLiteral("set_config($%1, $%2, false)").arg(params.size() + 1).arg(params.size() + 2);
        params << name << value;
    }
    if (!role.isEmpty()) {
        // set_config('role', ...) is SET ROLE as a function, so it goes in the same statement.
        calls << QStringLiteral("set_config('role', $%1, false)").arg(params.size() + 1);
        params << role;
    }
    if (open_ && !calls.isEmpty()) exec(QStringLiteral("SELECT ") + calls.join(QStringLiteral(", ")), params);
}

void Connection::keepSessionSettings(const QList<QPair<QString, QString>>& settings, const QString& role)
{
    for (const auto& [name, value] : settings) {
        bool known = false;
        for (auto& setting : sessionSettings_) {
            if (setting.first == name) {
                setting.second = value;
                known = true;
            }
        }
        if (!known) sessionSettings_.append({name, value});
    }
    if (!role.isEmpty()) role_ = role;
}

void Connection::setRole(const QString& role)
{
    role_ = role;
    if (open_) exec(QStringLiteral("SET ROLE %1").arg(role.isEmpty() ? QStringLiteral("NONE") : QString::fromUtf8(identifier(conn_, role))));
}

bool Connection::sessionAlive(int session) const
{
    return conn_ && !broken_ && session == session_ && PQstatus(conn_) == CONNECTION_OK;
}

void Connection::close()
{
    open_ = false;
    broken_ = false;
    units_ = 0;
    deferred_.clear();
    lastBreak_.clear();
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
}

QString Connection::paramText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}

namespace {

// The server cannot store a NUL character, and the statement would end at it unseen: such a
// statement is refused before anything is sent.
void refuseNul(const QString& sql, const QList<QVariant>& params)
{
    bool nul = sql.contains(QChar(0));
    for (const QVariant& p : params) nul = nul || (p.typeId() == QMetaType::QString && p.toString().contains(QChar(0)));
    if (nul)
        throw DbError(QStringLiteral("Текст содержит символ с кодом 0, который база данных не хранит. Удалите его и повторите."),
                      QString::fromLatin1(kSqlStateNulCharacter));
}

} // namespace

ResultSet Connection::exec(const QString& sql, const QList<QVariant>& params)
{
    if (!open_) throw DbError(QStringLiteral("Нет подключения к базе данных."));
    refuseNul(sql, params);
    if (broken_ || !conn_ || PQstatus(conn_) != CONNECTION_OK) reconnect();
    // Inside a unit a broken session takes the whole unit with it: nothing of it is done.
    const StatementKind kind = units_ > 0 ? StatementKind::Read : statementKind(sql);
    QString text = sql;
    QString receipt;
    if (kind == StatementKind::Write && !receiptTable_.isEmpty()) {
        // The receipt is written by the statement itself, so it commits exactly when the write does.
        receipt = newReceipt();
        text = QStringLiteral("WITH varnek_receipt AS (INSERT INTO %1(token) VALUES ('%2')) ").arg(receiptTable_, receipt) + sql;
    }
    if (!deferred_.isEmpty()) return sendWithDeferred({{sql, params}}).constFirst(); // inside a unit
    if (statementHook_) statementHook_(sql);
    const Backend ran = backend_;
    try {
        ResultSet rs = run(text, params);
        if (kind == StatementKind::Write) ++g_committedWrites;
        return rs;
    } catch (const DbError& e) {
        if (!e.connectionLost() || kind == StatementKind::Read) throw;
        settleOrThrow(e, receipt, ran);
        ++g_committedWrites;
        ResultSet done;
        done.affected = -1;
        done.answerLost = true;
        return done;
    }
}

namespace {

// Parameter texts of a statement, kept alive while it is sent (null QVariant = NULL).
struct ParamTexts {
    QList<QByteArray> storage;
    std::vector<const char*> values;
    explicit ParamTexts(const QList<QVariant>& params)
    {
        storage.reserve(params.size());
        for (const QVariant& p : params) {
            if (p.isNull() || !p.isValid()) {
                storage << QByteArray();
                values.push_back(nullptr);
            } else {
                storage << Connection::paramText(p).toUtf8();
                values.push_back(storage.last().constData());
            }
        }
    }
    const char* const* data() const { return values.empty() ? nullptr : values.data(); }
    int size() const { return int(values.size()); }
};

ResultSet toResultSet(PGresult* res)
{
    ResultSet out;
    const int nf = PQnfields(res);
    const int nr = PQntuples(res);
    out.columns.reserve(nf);
    for (int c = 0; c < nf; ++c) {
        out.columns.append({QString::fromUtf8(PQfname(res, c)), PQftype(res, c), PQfmod(res, c)});
    }
    out.rows.reserve(nr);
    for (int r = 0; r < nr; ++r) {
        QList<QVariant> row;
        row.reserve(nf);
        for (int c = 0; c < nf; ++c) {
            if (PQgetisnull(res, r, c))
                row.append(QVariant());
            else
                row.append(convertValue(PQgetvalue(res, r, c), PQgetlength(res, r, c), out.columns[c].typeOid));
        }
        out.rows.append(std::move(row));
    }
    out.affected = QByteArray(PQcmdTuples(res)).toLongLong();
    return out;
}

} // namespace

// The error of a failed statement. The session is gone when libpq says so, when libpq itself failed
// the statement (a write to a closed socket leaves the status "OK" until the next call), or when the
// server ended it ("terminating connection due to administrator command"); the next statement then
// starts a new session.
DbError Connection::failure(PGresult* res)
{
    const QString msg = serverError(res, conn_);
    QString state = res ? QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : QString();
    const bool lost = PQstatus(conn_) != CONNECTION_OK || state.isEmpty() || state.startsWith(QLatin1String("08"))
                      || state.startsWith(QLatin1String("57P"));
    if (lost) {
        broken_ = true;
        lastBreak_ = msg;
        state = QString::fromLatin1(kSqlStateConnectionLost);
    }
    return DbError(msg, state);
}

// Sends one statement (several, separated by semicolons, as a simple query) on the current session.
ResultSet Connection::run(const QString& sql, const QList<QVariant>& params, bool simpleQuery)
{
    const QByteArray text = sql.toUtf8();
    const ParamTexts values(params);
    ++roundTrips_;
    if (recorder_) recorder_(sql, params);
    PGresult* res = simpleQuery ? PQexec(conn_, text.constData())
                                : PQexecParams(conn_, text.constData(), values.size(), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        const DbError error = failure(res);
        if (res) PQclear(res);
        throw error;
    }
    ResultSet out = toResultSet(res);
    PQclear(res);
    return out;
}

// Several statements in one round trip: each sent without waiting (pipeline mode), one Sync, then
// every answer read. A statement after a failed one is not carried out (the server skips it until
// the Sync); the first error is thrown once the pipeline is read to its end.
QList<ResultSet> Connection::runPipeline(const QList<QPair<QString, QList<QVariant>>>& statements)
{
    if (statements.size() == 1) return {run(statements[0].first, statements[0].second)};
    ++roundTrips_;
    auto brokenNow = [this]() {
        broken_ = true;
        lastBreak_ = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        if (lastBreak_.isEmpty()) lastBreak_ = QStringLiteral("no connection to the server");
        return DbError(lastBreak_, QString::fromLatin1(kSqlStateConnectionLost));
    };
    if (PQenterPipelineMode(conn_) != 1) throw brokenNow();
    for (const auto& [sql, params] : statements) {
        if (recorder_) recorder_(sql, params);
        const QByteArray text = sql.toUtf8();
        const ParamTexts values(params);
        if (PQsendQueryParams(conn_, text.constData(), values.size(), nullptr, values.data(), nullptr, nullptr, 0) != 1)
            throw brokenNow();
    }
    if (PQpipelineSync(conn_) != 1) throw brokenNow();
    QList<ResultSet> out;
    std::optional<DbError> first;
    for (int i = 0; i < statements.size(); ++i) {
        PGresult* res = PQgetResult(conn_);
        if (!res) throw brokenNow();
        const ExecStatusType st = PQresultStatus(res);
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
            out.append(toResultSet(res));
        } else {
            out.append(ResultSet{});
            if (st != PGRES_PIPELINE_ABORTED && !first) first = failure(res);
        }
        PQclear(res);
        if (broken_ || PQstatus(conn_) != CONNECTION_OK) throw first ? *first : brokenNow();
        // Each statement's answers end with a null result.
        while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    }
    // The Sync's own answer, then the connection leaves pipeline mode.
    for (;;) {
        PGresult* res = PQgetResult(conn_);
        if (!res) {
            if (PQstatus(conn_) != CONNECTION_OK) throw first ? *first : brokenNow();
            continue;
        }
        const ExecStatusType st = PQresultStatus(res);
        PQclear(res);
        if (st == PGRES_PIPELINE_SYNC) break;
    }
    PQexitPipelineMode(conn_);
    if (first) throw *first;
    return out;
}

// The statements deferred so far go out ahead of the given ones, in one round trip, each announced
// to the statement hook just before it is sent (the given ones as `announced` names them, when
// given: the commit's receipt and COMMIT are heard as "COMMIT").
QList<ResultSet> Connection::sendWithDeferred(const QList<QPair<QString, QList<QVariant>>>& statements, const QStringList& announced)
{
    const QList<Deferred> pending = std::exchange(deferred_, {});
    QList<QPair<QString, QList<QVariant>>> all;
    for (const Deferred& d : pending) all.append({d.sql, d.params});
    all.append(statements);
    if (statementHook_) {
        for (const Deferred& d : pending) statementHook_(d.sql);
        if (announced.isEmpty()) {
            for (const auto& st : statements) statementHook_(st.first);
        }
        for (const QString& text : announced) statementHook_(text);
    }
    const QList<ResultSet> results = runPipeline(all);
    for (int i = 0; i < pending.size(); ++i) *pending[i].result = results[i];
    return results.mid(pending.size());
}

QList<ResultSet> Connection::execMany(const QList<QPair<QString, QList<QVariant>>>& statements)
{
    if (statements.isEmpty()) return {};
    if (statements.size() == 1) return {exec(statements[0].first, statements[0].second)};
    if (!open_) throw DbError(QStringLiteral("Нет подключения к базе данных."));
    for (const auto& [sql, params] : statements) refuseNul(sql, params);
    if (broken_ || !conn_ || PQstatus(conn_) != CONNECTION_OK) reconnect();
    if (units_ > 0) return sendWithDeferred(statements);
    if (statementHook_) {
        for (const auto& st : statements) statementHook_(st.first);
    }
    return runPipeline(statements);
}

std::shared_ptr<ResultSet> Connection::defer(const QString& sql, const QList<QVariant>& params)
{
    if (units_ == 0) return std::make_shared<ResultSet>(exec(sql, params));
    if (!open_) throw DbError(QStringLiteral("Нет подключения к базе данных."));
    Deferred d{++deferredSeq_, sql, params, std::make_shared<ResultSet>()};
    deferred_.append(d);
    return d.result;
}

long long Connection::deferUnit(const QString& sql)
{
    deferred_.append(Deferred{++deferredSeq_, sql, {}, std::make_shared<ResultSet>()});
    return deferredSeq_;
}

bool Connection::stillDeferred(long long seq) const
{
    return std::any_of(deferred_.cbegin(), deferred_.cend(), [seq](const Deferred& d) { return d.seq == seq; });
}

// Statements of a unit that is rolled back and were never sent: they are simply not sent.
void Connection::dropDeferredFrom(long long seq)
{
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), [seq](const Deferred& d) { return d.seq >= seq; }),
                    deferred_.end());
}

void Connection::ensureSession()
{
    if (!open_) throw DbError(QStringLiteral("Нет подключения к базе данных."));
    if (units_ == 0 && (broken_ || !conn_ || PQstatus(conn_) != CONNECTION_OK)) reconnect();
}

// The outermost unit commits with its receipt, in one round trip.
void Connection::commitUnit()
{
    const Backend ran = backend_;
    QString receipt;
    QList<QPair<QString, QList<QVariant>>> ending;
    if (!receiptTable_.isEmpty()) {
        receipt = newReceipt();
        ending.append({QStringLiteral("INSERT INTO %1(token) VALUES ('%2')").arg(receiptTable_, receipt), {}});
    }
    ending.append({QStringLiteral("COMMIT"), {}});
    try {
        // The unit's statements not sent yet go out with the receipt and the commit. The hook
        // hears them first, then "COMMIT".
        sendWithDeferred(ending, {QStringLiteral("COMMIT")});
        ++g_committedWrites;
    } catch (const DbError& e) {
        if (!e.connectionLost()) {
            // The receipt was refused before the commit: the server keeps the failed unit open.
            if (conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
                try {
                    run(QStringLiteral("ROLLBACK"), {});
                } catch (...) {
                    // The session broke just now; the server rolls back on its own.
                }
            }
            throw;
        }
        settleOrThrow(e, receipt, ran);
        ++g_committedWrites;
    }
}

// On a new session: the old session's server process is ended and waited for if it still runs
// (a commit it was carrying out is then finished one way or the other, and none can follow), and
// the receipt is looked up. A cut may meet the new session too: a few tries, but none more once the
// server cannot be reached.
Connection::Outcome Connection::settle(const QString& receipt, const Backend& ran)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            if (broken_ || !conn_ || PQstatus(conn_) != CONNECTION_OK) reconnect();
            if (ran.pid != 0) {
                // The old session logged in with the same account: with that account's rights (not the
                // role's) its process is seen and may be ended. SET LOCAL lasts for this one query string.
                const QString terminate = QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
                                                   "WHERE pid = %1 AND (%2 = '' OR backend_start::text = %2)")
                                        .arg(ran.pid)
                                        .arg(QString::fromUtf8(literal(conn_, ran.start)));
                const ResultSet old = run(QStringLiteral("SET LOCAL ROLE NONE; ") + terminate, {}, true);
                if (!old.rows.isEmpty() && !old.rows[0][0].toBool()) return Outcome::Unknown;
            }
            const ResultSet found = run(QStringLiteral("SELECT 1 FROM %1 WHERE token = $1").arg(receiptTable_), {receipt});
            return found.rows.isEmpty() ? Outcome::NotDone : Outcome::Done;
        } catch (const DbError& e) {
            lastBreak_ = e.message();
            if (e.sqlState() != QLatin1String(kSqlStateConnectionLost)) return Outcome::Unknown;
        }
    }
    return Outcome::Unknown;
}

void Connection::settleOrThrow(const DbError& lost, const QString& receipt, const Backend& ran)
{
    const Outcome outcome = receipt.isEmpty() ? Outcome::Unknown : settle(receipt, ran);
    if (outcome == Outcome::Done) return;
    if (outcome == Outcome::NotDone) throw lost;
    if (!receipt.isEmpty()) unsettled_.insert(receipt, ran);
    throw DbError(lost.message(), QString::fromLatin1(kSqlStateOutcomeUnknown)).withReceipt(receipt);
}

bool Connection::receiptFound(const QString& receipt)
{
    if (!open_) throw DbError(QStringLiteral("Нет подключения к базе данных."));
    const Outcome outcome = receiptTable_.isEmpty() ? Outcome::Unknown : settle(receipt, unsettled_.value(receipt));
    if (outcome == Outcome::Unknown) {
        const QString why = lastBreak_.isEmpty() ? QStringLiteral("no connection to the server") : lastBreak_;
        throw DbError(why, QString::fromLatin1(kSqlStateOutcomeUnknown)).withReceipt(receipt);
    }
    unsettled_.remove(receipt);
    if (outcome == Outcome::Done) ++g_committedWrites;
    return outcome == Outcome::Done;
}

// ---------------------------------------------------------------------------------------------

namespace {
DbErrorDescriber g_describer = nullptr;
} // namespace

void setDbErrorDescriber(DbErrorDescriber describer) { g_describer = describer; }

QString describeDbError(const DbError& error) { return g_describer ? g_describer(error) : error.message(); }

Transaction::Transaction(Connection* connection) : connection_(connection)
{
    // BEGIN (or the savepoint) goes out with the unit's first statement, in the same round trip. A
    // session that broke before the unit starts is opened anew now, as a BEGIN sent at once would.
    connection_->ensureSession();
    if (connection_->inTransaction()) {
        // A unit inside another one: a savepoint, so that its failure undoes only its own work
        // and its commit leaves the outer unit to commit or roll back.
        savepoint_ = QStringLiteral("unit_%1").arg(++connection_->savepoints_);
        begin_ = connection_->deferUnit(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        begin_ = connection_->deferUnit(QStringLiteral("BEGIN"));
    }
    session_ = connection_->session_;
    ++connection_->units_;
    open_ = true;
}

Transaction::~Transaction()
{
    if (!open_) return;
    open_ = false;
    // A unit whose session broke has been rolled back by the server; a new session knows nothing of it.
    if (session_ != connection_->session_) return;
    --connection_->units_;
    if (!savepoint_.isEmpty()) --connection_->savepoints_;
    // What the unit never sent is simply not sent.
    const bool begun = !connection_->stillDeferred(begin_);
    connection_->dropDeferredFrom(begin_);
    if (!begun || !connection_->sessionAlive(session_)) return;
    try {
        if (savepoint_.isEmpty()) {
            connection_->exec(QStringLiteral("ROLLBACK"));
        } else {
            // Undone before the outer unit's next statement, in its round trip.
            connection_->defer(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
            connection_->defer(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        }
    } catch (...) {
        // The connection broke just now; the server rolls back on its own.
    }
}

void Transaction::commit()
{
    if (!open_) return;
    open_ = false;
    const QString lost = connection_->lastBreak_.isEmpty() ? QStringLiteral("no connection to the server") : connection_->lastBreak_;
    // A session opened anew under the unit knows nothing of it: nothing of the unit is kept.
    if (session_ != connection_->session_) throw DbError(lost, QString::fromLatin1(kSqlStateConnectionLost));
    --connection_->units_;
    if (!savepoint_.isEmpty()) --connection_->savepoints_;
    // The session broke before the commit: the server has rolled the unit back.
    if (!connection_->sessionAlive(session_)) throw DbError(lost, QString::fromLatin1(kSqlStateConnectionLost));
    if (!savepoint_.isEmpty()) {
        // Kept for the outer unit: released with its next statement.
        connection_->defer(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        return;
    }
    // A unit that sent nothing and has nothing to send did nothing: nothing to commit.
    if (connection_->deferred_.size() == 1 && connection_->stillDeferred(begin_)) {
        connection_->deferred_.clear();
        return;
    }
    connection_->commitUnit();
}

RepeatableWrite::Result RepeatableWrite::run(Connection* connection, const std::function<void()>& write)
{
    if (!unsettled_.isEmpty()) {
        const bool done = connection->receiptFound(unsettled_); // still unknown: reported again
        unsettled_.clear();
        if (done) return Result::DoneBefore;
    }
    try {
        write();
    } catch (const DbError& e) {
        if (e.outcomeUnknown()) unsettled_ = e.receipt();
        throw;
    }
    return Result::Done;
}

WriteMark::WriteMark() : start_(g_committedWrites.load()) {}

bool WriteMark::writtenSince() const { return g_committedWrites.load() != start_; }

DbError WriteMark::told(const DbError& error) const
{
    if (!error.connectionLost() || error.outcomeUnknown() || !writtenSince()) return error;
    return DbError(error.message(), QString::fromLatin1(kSqlStateLostAfterWrite));
}
