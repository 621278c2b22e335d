// The one connection to the workshop database, opened from an ODBC-style connection string.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct pg_conn;
struct pg_result;
class DbError;

// Column description of a result, as the server reports it.
struct ResultColumn {
    QString name;
    unsigned int typeOid = 0;
    int typmod = -1;
};

// Rows of one statement, converted to program values.
struct ResultSet {
    QList<ResultColumn> columns;
    QList<QList<QVariant>> rows;
    long long affected = 0;
    // The statement took effect, but its answer was lost with its session (its receipt was found on
    // a new session): no rows, and affected is -1.
    bool answerLost = false;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setConnectionString(const QString& text) { connectionString_ = text; }
    const QString& connectionString() const { return connectionString_; }

    // Opens the connection and sets the day-first date style; throws DbError.
    void open();
    void close();
    // True from a successful open() until close(), also while the server is out of reach.
    bool connected() const { return open_; }
    // True while a Transaction is open on the connection.
    bool inTransaction() const { return units_ > 0; }

    // Runs one statement with server-side parameters $1..$n given as texts (null QVariant = NULL).
    //
    // A broken connection (server restarted, network gone) is reported as a DbError whose
    // connectionLost() is true, with the server's or the network's text. The next statement opens a
    // new session first (with the same settings) and runs on it; while the server stays away each
    // statement tries once more and reports again. A statement inside a Transaction whose session
    // broke is never run on a new session (the server has rolled that transaction back): it is
    // reported until the Transaction ends. Texts with a NUL character are refused before sending.
    ResultSet exec(const QString& sql, const QList<QVariant>& params = {});

    // Statements that only read, sent together in one round trip (one pipeline; outside a unit the
    // server runs them as one implicit transaction, so they see the same data). Answers a result per
    // statement; the first error is thrown. Inside a unit the deferred statements go ahead of them.
    QList<ResultSet> execMany(const QList<QPair<QString, QList<QVariant>>>& statements);

    // A statement of the open unit whose answer is not needed at once (a lock, a write whose rows
    // are read later): it is sent together with the next statement that waits for its answer, or
    // with the unit's commit, in the same round trip (one pipeline), ahead of it. Its rows arrive in
    // the returned result then; its error is the error of that next statement (the unit fails).
    // Outside a unit the statement runs at once.
    std::shared_ptr<ResultSet> defer(const QString& sql, const QList<QVariant>& params = {});

    // Round trips made since the connection was created: a statement sent and waited for, or a
    // pipeline of statements sent together (counted once). The benchmark and the tests read it.
    long long roundTrips() const { return roundTrips_; }

    // A setting of the session (set_config(name, value, false)) that every session opened from now
    // on gets as well, a new one after a broken connection included; set at once when connected.
    // The program's session carries who is working this way, for the database's history.
    void setSessionSetting(const QString& name, const QString& value);
    // Several at once, in one round trip; with a role, the session takes it in the same round trip,
    // after the settings (as setRole does).
    void setSessionSettings(const QList<QPair<QString, QString>>& settings, const QString& role = QString());
    // The same kept for every session opened from now on without sending anything: for a caller
    // whose own statement has just set them in this session (the login sets them with its look-up).
    void keepSessionSettings(const QList<QPair<QString, QString>>& settings, const QString& role = QString());

    // The database role the session works as (SET ROLE): at once when connected, and in every
    // session opened from now on, a new one after a broken connection included. Until a role is
    // set the session has the rights of the account it logged in with.
    void setRole(const QString& role);

    // Called with each statement just before it is sent (tests stop the server at a chosen point);
    // a Transaction's commit is "COMMIT".
    void setStatementHook(std::function<void(const QString& sql)> hook) { statementHook_ = std::move(hook); }
    // Called with each statement as it is sent, with its parameters (the benchmark replays them).
    using StatementRecorder = std::function<void(const QString& sql, const QList<QVariant>& params)>;
    void setStatementRecorder(StatementRecorder recorder) { recorder_ = std::move(recorder); }

    // Receipts: how a write whose session broke before its answer came is found out. With a receipt
    // table (columns token uuid and made_at), every write leaves a new token there in its own
    // transaction: a Transaction as it commits, a write outside any Transaction (insert, update or
    // delete) in the same statement. When the session breaks before the answer, a new session is
    // opened, the old session's server process is ended if it still runs (so that nothing of it
    // can commit afterwards), and the token is looked up. Found: the write took effect; the commit
    // returns as done, a write outside a Transaction returns a ResultSet with answerLost. Not found:
    // a DbError with connectionLost(), the write known not done. When no new session can answer, a
    // DbError with outcomeUnknown() and the receipt to ask about later. Without a table, every such
    // write's outcome is unknown. Statements that only read are known not done. open() clears
    // receipts older than a day (a database without the table works without receipts).
    void setReceiptTable(const QString& table) { receiptTable_ = table; }
    // Whether the write that left this receipt (a DbError with outcomeUnknown) took effect; throws
    // DbError with outcomeUnknown() while the server still cannot tell.
    bool receiptFound(const QString& receipt);

    // The password a connection uses, strongest first: the environment (VARNEK_DB_PASSWORD, then
    // PGPASSWORD), the entry for this host, port, database and user in the user's PostgreSQL
    // password file (PGPASSFILE, or ~/.pgpass), the password of the connection string.
    static QString chosenPassword(const QMap<QString, QString>& keywords);

    // The libpq keywords a connection string translates to (SERVER->host and so on).
    static QMap<QString, QString> libpqKeywords(const QString& odbcString);
    // A libpq connection made with these keywords (PQconnectdbParams); the caller checks its status
    // and finishes it.
    static pg_conn* connectWith(const QMap<QString, QString>& keywords);
    // Parameter value as the text the server reads (dates ISO, decimals with a point).
    static QString paramText(const QVariant& value);

private:
    friend class Transaction;
    // The server process of a session: ended before a lost write's receipt is looked up.
    struct Backend {
        int pid = 0;
        QString start; // its start time, so that a process number used again is never taken for it
    };
    // A statement waiting to go out with the next one that waits (see defer()).
    struct Deferred {
        long long seq = 0;
        QString sql;
        QList<QVariant> params;
        std::shared_ptr<ResultSet> result;
    };
    enum class Outcome { Done, NotDone, Unknown };

    void connectSession();
    DbError failure(pg_result* res);
    void reconnect();
    bool sessionAlive(int session) const;
    ResultSet run(const QString& sql, const QList<QVariant>& params, bool simpleQuery = false);
    // Sends the deferred statements and then the given ones in one round trip; answers the results
    // of the given ones. The first error is thrown once every answer of the pipeline is read.
    QList<ResultSet> sendWithDeferred(const QList<QPair<QString, QList<QVariant>>>& statements, const QStringList& announced = {});
    QList<ResultSet> runPipeline(const QList<QPair<QString, QList<QVariant>>>& statements);
    // A new session when the current one broke and no unit counts on it (before a unit starts).
    void ensureSession();
    long long deferUnit(const QString& sql);
    bool stillDeferred(long long seq) const;
    void dropDeferredFrom(long long seq);
    void commitUnit();
    Outcome settle(const QString& receipt, const Backend& ran);
    // A write whose session broke before its answer: returns when it took effect, throws otherwise.
    void settleOrThrow(const DbError& lost, const QString& receipt, const Backend& ran);
    void clearOldReceipts();

    QString connectionString_;
    pg_conn* conn_ = nullptr;
    bool open_ = false;
    bool broken_ = false; // the session broke; the next statement opens a new one
    int session_ = 0;    // counts the sessions opened; a new one after each reconnect
    int units_ = 0;      // Transactions open, the outermost included
    int savepoints_ = 0; // names the savepoints of the units inside the outermost one
    QString lastBreak_;  // what the server or the network said when the session broke
    std::function<void(const QString&)> statementHook_;
    StatementRecorder recorder_;
    QList<QPair<QString, QString>> sessionSettings_; // name, value; applied to every new session
    QString role_;                                   // taken by every new session (SET ROLE)
    QString receiptTable_;
    Backend backend_;                  // the current session's
    QMap<QString, Backend> unsettled_; // receipts of writes whose outcome is unknown, and their sessions
    QList<Deferred> deferred_;         // statements of the open unit not sent yet, in order
    long long deferredSeq_ = 0;
    long long roundTrips_ = 0;
};

// Statements run between its start and commit() form one unit: a failure before commit() (the
// object going out of scope) rolls every one of them back, so the data stays as it was. A unit
// started while another is open on the connection is a savepoint inside it: its commit() keeps
// its work for the outer unit to commit, its failure undoes its own work only; it never commits
// the outer unit.
class Transaction {
public:
    explicit Transaction(Connection* connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection* connection_;
    QString savepoint_; // empty for the outermost unit
    long long begin_ = 0; // the unit's BEGIN or SAVEPOINT among the deferred statements (sent with the first statement)
    int session_ = 0;   // the session the unit began on
    bool open_ = false;
};

// A write the user may press again, as an editor's save: when the connection broke while it
// committed and the program could not find out whether it took effect, the next press first finds
// that out on the server, so that a save that was done is not done a second time.
class RepeatableWrite {
public:
    enum class Result {
        Done,       // written now
        DoneBefore, // an earlier press, whose outcome was unknown, had written it: nothing more done
    };
    // Runs the write unless an earlier press turns out to have done it. Its errors pass on; one
    // whose outcome is unknown is kept for the next press to ask about.
    Result run(Connection* connection, const std::function<void()>& write);
    // A new action (the editor opened again): an outcome still unknown is no longer this one's.
    void reset() { unsettled_.clear(); }

private:
    QString unsettled_;
};

// Marks the start of a user's action (a handler, a command-line action): a connection lost after
// the action's writes were committed did not undo them, so the error is then told as "written"
// (lostAfterWrite), not as "not done". The writes are counted for the whole program.
class WriteMark {
public:
    WriteMark();
    bool writtenSince() const;
    // The error as the user is to read it.
    DbError told(const DbError& error) const;

private:
    long long start_;
};
