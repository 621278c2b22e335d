// The statements of the piecework time sheet: its four queries, its totals and its year list.
#pragma once

#include <QString>

namespace sheetsql {

// The piecework time sheet's modes (the window's tag).
enum PieceworkMode { Piecework = 9, Average = 15, Auxiliary = 14, All = 17 };
// H_Tabel0 (9), H_Tabel7778 (15), H_Tabel7777 (14), H_Tabel_all (17); f_price is the sum of the
// records' money, each rounded to the kopeck as the journal shows it.
QString piecework(int mode);
// The four totals under the sheet: all_price, price, price7, price8. Money is counted per record,
// rounded to the kopeck there, and summed.
QString allPrice();
QString price();
QString price7();
QString price8();
// The years the hours grid holds.
QString years();

// Sub-selects of one worker's records in a month, the pieces the sheets and the worker's month
// statement are made of. The month is given by the names of two date parameters (the first day
// of the next month, the first day of the month), the worker by a column or a value.
// The hours of the worker's shift records.
QString shiftHours(const QString& next, const QString& first, const QString& worker = QStringLiteral("p.id"));
// Their money, each record's rounded to the kopeck.
QString shiftMoney(const QString& next, const QString& first, const QString& worker = QStringLiteral("p.id"));
// The piecework hourly rate, "Час (р.)" of "Табель сделка": the money of the records unrounded
// over their hours, to two decimals; 0 without hours.
QString pieceworkRate(const QString& next, const QString& first, const QString& worker = QStringLiteral("p.id"));
// The hours and the money of the worker's auxiliary work records of both kinds.
QString auxiliaryHours(const QString& next, const QString& first, const QString& worker = QStringLiteral("p.id"));
QString auxiliaryMoney(const QString& next, const QString& first, const QString& worker = QStringLiteral("p.id"));

} // namespace sheetsql
