// The payroll sheet: each worker's money of the month in each nomenclature group, piecework and
// auxiliary work together, with the group totals and the amounts without the regional coefficient.
#pragma once

#include "GroupSheetWindow.h"

class TForm30 : public GroupSheetWindow {
    Q_OBJECT
public:
    explicit TForm30(QWidget* parent = nullptr);

    // Shows the sheet of the month modally; the sheet and the year list are closed afterwards.
    void ShowForMonth(int month, int year);

    Query* H_Tabel; // the sheet

    void ComboBox1Change() override;
    void Button2Click() override;
    void Button5Click() override;
};

extern TForm30* Form30;
