// A month whose records' money, unrounded, ends in half kopecks: March 2025, all of it Авдеев's
// (worker 5, who has no other records). Each record is rounded to the kopeck on its own (0.125 is
// 0.13, 2.345 is 2.35, 1.115 is 1.12), so a sheet that rounds a sum of a day, a group or the month
// instead shows a kopeck or two less. Every sheet, report and export must show the totals below.
#pragma once

#include "TestDb.h"

namespace halfkopecks {

constexpr int kMonth = 3;
constexpr int kYear = 2025;
constexpr int kWorker = 5;
inline const char* const kName = "Авдеев Олег Николаевич";

// The worker's money in the month: piecework, auxiliary works (7777), average piecework (7778),
// all of it, and all of it without the regional coefficient; by nomenclature group, piecework and
// hourly work together: Стеллажи (1) and Шкафы (2).
inline const char* const kPiecework = "3.99";   // 0.13 + 2.35 + 1.12 + 0.38 + 0.01 (unrounded 3.965)
inline const char* const kAuxiliary = "0.13";   // 1 h at 0.125
inline const char* const kAverage = "0.02";     // 3 h at 0.005
inline const char* const kAll = "4.14";
inline const char* const kAllNet = "3.45";      // 4.14 / 1.2
inline const char* const kShelves = "3.74";     // 0.13 + 2.35 + 1.12 + 0.01 + 0.13
inline const char* const kShelvesNet = "3.12";  // 3.116...
inline const char* const kCabinets = "0.40";    // 0.38 + 0.02
inline const char* const kCabinetsNet = "0.33";

// The records, and the hours grid rows a rebuild of the month makes from them.
inline void add(FreshDatabase& db)
{
    db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok,"
            " prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values"
            " (5, 1, 1, 0.125, 1, 0, '2025-03-03', 1, 0, 4, '2025-03-03', 'ok', 0, 0, 0, 0, 0, 0),"
            " (5, 1, 2, 2.345, 1, 0, '2025-03-03', 1, 0, 4, '2025-03-03', 'ok', 0, 0, 0, 0, 0, 0),"
            " (5, 1, 1, 1.115, 2, 1, '2025-03-04', 1, 0, 4, '2025-03-04', 'ok', 0, 0, 0, 0, 0, 0),"
            " (5, 3, 4, 0.125, 3, 0, '2025-03-04', 1, 0, 4, '2025-03-04', 'ok', 0, 0, 0, 0, 0, 0),"
            " (5, 2, 3, 0.005, 1, 0, '2025-03-05', 1, 0, 8, '2025-03-05', 'ok', 0, 0, 0, 0, 0, 0)");
    db.exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price,"
            " i_holiday, i_night) values (1, 7777, 5, '2025-03-10', 3, 2025, 1, 1, 0.125, 0, 0),"
            " (2, 7778, 5, '2025-03-11', 3, 2025, 1, 3, 0.005, 0, 0)");
    db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, i_type, i_night, id_nom, d3, d4, d5, d10, d11)"
            " values (5, 3, 2025, 1, 0, 0, null, 8, 8, 8, null, null), (5, 3, 2025, 0, 7777, 0, 1, null, null, null, 1, null),"
            " (5, 3, 2025, 0, 7778, 0, 2, null, null, null, null, 3)");
}

} // namespace halfkopecks
