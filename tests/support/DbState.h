// The state of a test database as a whole, for tests that break an action half-way (a server
// stopped, a connection cut): the rows of the tables an action touches, and the hours grid set
// against what a fresh rebuild makes of the records.
#pragma once

#include "TestDb.h"

#include <QStringList>

// Runs a statement on the test's own connection, once more on a new session when the server was
// restarted since.
ResultSet execAgain(FreshDatabase& db, const QString& sql);

// The rows of the records, the hours grid, the reference tables, the users, the closed months and
// the history of changes (not the receipts), one checksum per table.
QStringList tablesState(FreshDatabase& db);

// The rows of the hours grid that a fresh rebuild of their month from the records (done in a unit
// that is rolled back, a closed month opened in it) would not make ("grid: ..."), and those it would make that are missing
// ("rebuild: ..."), for every month with records or rows; empty when the grid agrees.
QStringList hoursGridDifferences(FreshDatabase& db);
