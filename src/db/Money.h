// Amounts of money as the workshop counts them: a record's money is rounded to the kopeck where the
// record is priced (in the statements: round((kol_vo - brak) * cena::numeric, 2) for a shift record,
// round(cnt * price, 2) for an auxiliary work record), every sum of money is the sum of those, and
// an amount without the regional coefficient is such a sum divided by 1.2 and rounded once. Sums
// the program adds itself (an export's group and grand totals) are added here in whole kopecks.
#pragma once

#include <QString>
#include <QtGlobal>

namespace money {

// The rule in the statements' own words: the money of a shift record of accounts_dep.smena under
// the alias given, "round((s.kol_vo-s.brak)*s.cena::numeric,2)", and of an auxiliary work record
// of accounts_dep.fatigue, "round(f.cnt*f.price,2)". Every sum of money is a sum of these.
QString shiftRecordSql(const QString& alias = QStringLiteral("s"));
QString auxiliaryRecordSql(const QString& alias = QStringLiteral("f"));

// The divisor that takes the regional coefficient out of an amount ("без р/к", "без РК").
inline constexpr double kRegionalCoefficient = 1.2;

// An amount in whole kopecks: the nearest to a value that carries at most two decimals.
qint64 kopecks(double roubles);
double roubles(qint64 kopecks);
// The amount without the regional coefficient: divided by 1.2 and rounded once to the kopeck, a
// half away from zero, as the database's round() does.
qint64 withoutCoefficient(qint64 kopecks);

} // namespace money
