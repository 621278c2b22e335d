// The time sheet by nomenclature groups: each worker's hours of one kind of hourly work per day,
// booked to each group, with the hours, money and price per hour of the month, grouped by group
// with the group's money.
#pragma once

#include "GroupSheetWindow.h"

class TForm31 : public GroupSheetWindow {
    Q_OBJECT
public:
    explicit TForm31(QWidget* parent = nullptr);

    // Shows the sheet of a kind (Tag 7777 auxiliary works, 7778 average piecework) for the month
    // modally; the sheet and the year list are closed afterwards.
    void ShowForMonth(int mode, int month, int year);

    Query* H_Tabel_7777;
    Query* H_Tabel_7778;
    monthsheet::DayColumns* FDays; // weekend and past-the-end colours of d1..d31

    void ComboBox1Change() override;
    void Button2Click() override;
    void Button5Click() override;

    // The sheet of the mode shown.
    Query* CurrentQuery() const { return FQuery; }

private:
    Query* FQuery;
};

extern TForm31* Form31;
