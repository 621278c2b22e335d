// The monthly hours sheet print: one line per worker with the hours of each day of the month and
// the month's total, on A4 landscape pages.
#pragma once

#include "ReportForm.h"

class TForm15 : public ReportForm {
public:
    explicit TForm15(Connection* connection = nullptr);

    // The statement of H_Tabel: per worker the sums sd1..sd31 of the hours grid's rows of a month
    // (parameter mnth, 1 to 12) and year (yea), ordered by name; two workers of one name keep a
    // line each.
    static const QString kSql;

    // Sets the month and year and opens H_Tabel (the hours time sheet's export reads it too).
    void OpenMonth(int month, int year);
    // "Май 2024 г.": the caption of QRLabel33, the sheet's title.
    static QString MonthCaption(int month, int year);
    // Reads the month, builds the pages and closes H_Tabel again.
    const report::Document& Build(int month, int year);
    // Builds the month and shows it in the print preview (the hours time sheet's "Печать").
    void ShowForMonth(int month, int year);

    Query* H_Tabel;
};

extern TForm15* Form15;
