// Numbers and dates the program itself produced (ids read with a record, dates, counts), written
// into statement texts. Whatever the user typed or chose is never written into a statement's text:
// it goes as the value of a :name parameter (Query::setSql(text, values), Command::setSql).
#pragma once

#include <QDate>
#include <QString>

namespace sqltext {

// An integer in decimal without leading zeros.
inline QString integer(long long value) { return QString::number(value); }
// DD.MM.YYYY with two-digit day and month, as to_date(..., 'DD.MM.YYYY') reads it.
QString date(const QDate& date);
// A decimal number with a full stop, in its shortest form.
QString decimal(double value);

} // namespace sqltext
