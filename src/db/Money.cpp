// Amounts of money as the workshop counts them.
#include "Money.h"

#include <cmath>

namespace money {

QString shiftRecordSql(const QString& alias)
{
    return QStringLiteral("round((%1.kol_vo-%1.brak)*%1.cena::numeric,2)").arg(alias);
}

QString auxiliaryRecordSql(const QString& alias) { return QStringLiteral("round(%1.cnt*%1.price,2)").arg(alias); }

qint64 kopecks(double roubles) { return std::llround(roubles * 100); }

double roubles(qint64 kopecks) { return double(kopecks) / 100; }

qint64 withoutCoefficient(qint64 kopecks)
{
    // kopecks / 1.2 = kopecks * 5 / 6, rounded to the nearest whole kopeck, halves away from zero.
    const qint64 twice = 2 * 5 * (kopecks < 0 ? -kopecks : kopecks);
    const qint64 rounded = (twice + 6) / 12;
    return kopecks < 0 ? -rounded : rounded;
}

} // namespace money
