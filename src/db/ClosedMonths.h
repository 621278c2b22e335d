// Closed months: a month the administrator closed once it was paid takes no write of its shift
// records, its auxiliary work records or its hours grid; the database refuses them (SQLSTATE VA001,
// "Месяц Октябрь 2026 закрыт: ..."). The windows ask here, so that they switch off beforehand what
// would be refused and say why; the month work asks first before it writes anything.
#pragma once

#include <QString>

class Connection;
class Query;
struct ResultSet;

namespace closedmonths {

// What a window shows while its month is closed ("Месяц Октябрь 2026 закрыт: записи этого месяца не
// добавляются, не изменяются, не принимаются и не удаляются."); empty while the month is open.
QString notice(Query* control, int month, int year);
// The same in two halves, for a window that reads it together with its lists in one round trip: the
// statement, and the notice its result gives.
QString noticeSql(int month, int year);
QString noticeFrom(const ResultSet& result);

// Refuses, as the database refuses a write of a closed month, when the month is closed: the rebuilds
// and the average rate call it first in their unit, so that nothing of them is written.
void checkOpen(Query* control, int month, int year);
// The same check sent with the unit's next statement (Connection::defer): its refusal is that
// statement's error, and nothing after it in the unit is done.
void deferCheckOpen(Connection* db, int month, int year);

// Closes or reopens the month; the history of changes records who did it and when.
void setClosed(Connection* db, int month, int year, bool closed);

} // namespace closedmonths
