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

} // namespace sheetsql
