// A sample report over generated rows: every kind of band, groups with subtotals, page numbers.
// Benchmarks and tests of the engine build it over as many rows as they need.
#pragma once

#include <QString>

class Dataset;

namespace report {

class Report;

// A statement giving `rows` rows: grp (a new group every 20 rows), name, qty, price, note.
QString exampleStatement(int rows);
// Defines the sample report on an empty report, bound to a dataset opened over that statement.
void defineExampleReport(Report& report, Dataset* dataset);

} // namespace report
