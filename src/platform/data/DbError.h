// Database failure carrying the server's message, shown to the user as it stands.
#pragma once

#include <QString>
#include <stdexcept>

// SQLSTATEs the program gives its own errors: the session broke (or a statement met a session
// that had broken inside its transaction) and what was asked is known not to be done; a new session
// could not be opened; a write's session broke while it committed and whether it took effect could
// not be found out; the session broke after the action's writes were committed; a text held a NUL.
inline const char* const kSqlStateConnectionLost = "08006";
inline const char* const kSqlStateCannotConnect = "08001";
inline const char* const kSqlStateOutcomeUnknown = "08007";
// The session broke after the action's writes were committed (reading the window again failed).
inline const char* const kSqlStateLostAfterWrite = "08W01";
inline const char* const kSqlStateNulCharacter = "22021";
// A save found the row it was to change changed or deleted by another session since it was read
// (its version is no longer the one seen): nothing was written.
inline const char* const kSqlStateRowChanged = "40W01";

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = QString())
        : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState) {}

    const QString& message() const { return message_; }
    // Five-character SQLSTATE of a server error; empty for errors raised by the program itself.
    const QString& sqlState() const { return sqlState_; }
    // The connection to the server broke or could not be made again (SQLSTATE class 08).
    bool connectionLost() const { return sqlState_.startsWith(QLatin1String("08")); }
    // The session broke while a write committed, and no new session could tell whether it did.
    bool outcomeUnknown() const { return sqlState_ == QLatin1String(kSqlStateOutcomeUnknown); }
    // The session broke (or no new one opened) after the action's writes were committed.
    bool lostAfterWrite() const { return sqlState_ == QLatin1String(kSqlStateLostAfterWrite); }
    // A save refused because its row was changed or deleted elsewhere since it was read.
    bool rowChanged() const { return sqlState_ == QLatin1String(kSqlStateRowChanged); }

    // The receipt of the write whose outcome is unknown (Connection::receiptFound asks for it later).
    const QString& receipt() const { return receipt_; }
    DbError& withReceipt(const QString& receipt)
    {
        receipt_ = receipt;
        return *this;
    }

private:
    QString message_;
    QString sqlState_;
    QString receipt_;
};

// How a database error reads to the user. The program may install a describer that puts the
// refusals users can cause (a row still in use, a text too long) into its own words; without one
// the server's text stands.
using DbErrorDescriber = QString (*)(const DbError& error);
void setDbErrorDescriber(DbErrorDescriber describer);
QString describeDbError(const DbError& error);
