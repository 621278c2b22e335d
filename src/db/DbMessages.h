// The refusals of the database that users can cause, in the system's own words.
#pragma once

#include <QString>

class DbError;

namespace dbmessages {

// The message shown for a database error: for a row still in use, a text too long for its column,
// a duplicate or a number out of range a Russian sentence that names what blocks the action,
// followed by the server's text as detail; a lost connection to the server as "Нет связи с
// сервером базы данных" with the server's or the network's text, saying whether the action is
// known not done or its outcome is unknown; the database's own Russian refusals (a closed month, the
// users' rules, the history's) as it words them, with its hint; any other error as the server gives it.
QString describe(const DbError& error);
// The refusal of a text longer than its field holds (limit in characters; 0 when unknown), for
// the windows that check a length themselves.
QString textTooLong(int limit);

} // namespace dbmessages
