// Numbers and dates the program itself produced, written into statement texts.
#include "SqlText.h"

#include "platform/Format.h"

namespace sqltext {

QString date(const QDate& d) { return sqlDateText(d); }

QString decimal(double value) { return floatToSqlText(value); }

} // namespace sqltext
