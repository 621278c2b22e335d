// The data module: the one database connection and the statements several windows share.
#pragma once

#include "platform/data/Dataset.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TDataModule6 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule6(QObject* parent = nullptr);
    ~TDataModule6() override;

    // The connection string for the command line: argument 1 the database, argument 2 the server;
    // both are used only when argument 2 is given and not empty.
    static QString ConnectionStringFor(const QStringList& arguments);
    static QString ConnectionString(const QString& database, const QString& server);

    // Counts with a statement whose result has the integer column cnt; when it is above zero shows
    // the message (flags 16, "Ошибка") and answers true.
    bool CheckDuplicate(const QString& sql, const QVariantMap& values, const QString& message = QString());
    // Statements whose answer is read at once run through Control, which is closed again afterwards
    // (also when the statement fails). Scalar: the first field of the first row, null without a
    // row. Exists: whether there is a row. ForEachRow: Control stands on each row in turn. The
    // values are those of the statement's :name parameters, every one given (Params::bindAll): what
    // the user typed or chose goes there, never into the statement's text.
    QVariant Scalar(const QString& sql, const QVariantMap& values = {});
    bool Exists(const QString& sql, const QVariantMap& values = {});
    void ForEachRow(const QString& sql, const std::function<void(Query* row)>& row);
    void ForEachRow(const QString& sql, const QVariantMap& values, const std::function<void(Query* row)>& row);
    // The same on another ad-hoc query (another workstation's connection); FirstValue has no value
    // when the statement returns no row.
    static void ForEachRow(Query* on, const QString& sql, const std::function<void(Query* row)>& row);
    static void ForEachRow(Query* on, const QString& sql, const QVariantMap& values, const std::function<void(Query* row)>& row);
    static std::optional<QVariant> FirstValue(Query* on, const QString& sql, const QVariantMap& values = {});

    const QString& DecimalDelim() const { return FDecimalDelim; }
    void SetDecimalDelim(const QString& delim) { FDecimalDelim = delim; }

    // The journal query of a shift (1 to 4).
    Query* SmenaQuery(int shift) const;
    // The four journal queries (closed beforehand) read for a day in one round trip, together with
    // whether the day's month is closed: answers the notice a window shows (empty while open).
    QString OpenJournal(const QDate& day);

    Connection* ADO_DB;

    // Queries with a stored statement.
    Query* Workers;
    Query* Izdel;
    Query* Oper;
    Query* Vid_oper;
    Query* Smena1;
    Query* Smena2;
    Query* Smena3;
    Query* Smena4;
    Query* H_Tabel_1;
    Query* H_Tabel_2;
    Query* H_Tabel_3;
    Query* H_Tabel_4; // overtime ("Переработка", shift 4)

    // Commands with a stored statement.
    std::unique_ptr<Command> Oper_del;
    std::unique_ptr<Command> Oper_ins;
    std::unique_ptr<Command> Oper_ed;

    // Statements whose text each user sets.
    Query* Control;
    std::unique_ptr<Command> DelSmena;
    std::unique_ptr<Command> H_Tabel_ins;
    std::unique_ptr<Command> SQL_exec;

private:
    QString FDecimalDelim;
};

extern TDataModule6* DataModule6;
