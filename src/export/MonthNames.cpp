// The month names the sheets, their exports and the printed reports title a month with.
#include "MonthNames.h"

namespace months {

const QStringList& monthNames()
{
    static const QStringList names{
        QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),    QStringLiteral("Апрель"),
        QStringLiteral("Май"),    QStringLiteral("Июнь"),    QStringLiteral("Июль"),    QStringLiteral("Август"),
        QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
    return names;
}

QString monthName(int month) { return monthNames().value(month - 1); }

} // namespace months
