// The month names the sheets, their exports and the printed reports title a month with.
#pragma once

#include <QString>
#include <QStringList>

namespace months {

// "Январь" .. "Декабрь"; month M is item M - 1.
const QStringList& monthNames();
// The name of month 1 to 12; empty for any other number.
QString monthName(int month);

} // namespace months
