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

    // Called with each statement just before it is sent (tests stop the server at a chosen point).
    void setStatementHook(std::function<void(const QString& sql)> hook) { statementHook_ = std::move(hook); }

    // The password a connection uses, strongest first: the environment (VARNEK_DB_PASSWORD, then
    // PGPASSWORD), the entry for this host, port, database and user in the user's PostgreSQL
    // password file (PGPASSFILE, or ~/.pgpass), the password of the connection string.
    static QString chosenPassword(const QMap<QString, QString>& keywords);

    // The libpq keywords a connection string translates to (SERVER->host and so on).
    static QMap<QString, QString> libpqKeywords(const QString& odbcString);
    // Parameter value as the text the server reads (dates ISO, decimals with a point).
    static QString paramText(const QVariant& value);

private:
    friend class Transaction;
    void connectSession();
    void reconnect();
    bool sessionAlive(int session) const;

    QString connectionString_;
    pg_conn* conn_ = nullptr;
    bool open_ = false;
    bool broken_ = false; // the session broke; the next statement opens a new one
    int session_ = 0;    // counts the sessions opened; a new one after each reconnect
    int units_ = 0;      // Transactions open, the outermost included
    int savepoints_ = 0; // names the savepoints of the units inside the outermost one
    QString lastBreak_;  // what the server or the network said when the session broke
    std::function<void(const QString&)> statementHook_;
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
    int session_ = 0;   // the session the unit began on
    bool open_ = false;
};
