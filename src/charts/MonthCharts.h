// The month at a glance: the figures the charts of "Диаграммы" show, read without any window, so
// that the window, its printing and the tests take the same series. Money is counted by the rule
// of money (each record's money rounded to the kopeck, sums of those) and kept in whole kopecks.
#pragma once

#include "timesheets/MonthSheet.h"

#include <QList>
#include <QString>

class Connection;

namespace monthcharts {

// The twenty workers with the most money.
constexpr int kTopWorkers = 20;

// The workshop's money of one day: piecework (shift records), auxiliary works (7777) and average
// piecework (7778).
struct DayMoney {
    qint64 piecework = 0;
    qint64 auxiliary = 0;
    qint64 average = 0;
};

// A nomenclature group or a worker with its money (and, for a worker, his hours).
struct Share {
    int id = 0;
    QString name;
    qint64 money = 0;
    qint64 hours = 0;
};

struct MonthFigures {
    monthsheet::MonthRange month;
    QList<DayMoney> days;  // one per day of the month, the first day first
    QList<Share> groups;   // piecework and hourly work booked to each group, most money first
    QList<Share> workers;  // the kTopWorkers with the most money, most first, with their hours

    bool isEmpty() const;
    // The month's sums of the days: piecework, auxiliary works, average piecework.
    qint64 piecework() const;
    qint64 auxiliary() const;
    qint64 average() const;
};

// Reads the month's figures: three statements over the month's records.
MonthFigures load(Connection* db, const monthsheet::MonthRange& range);

} // namespace monthcharts
