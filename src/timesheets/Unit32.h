// The workers' month statements ("Листки выработки"): month, year, one worker or all, and the
// statements in the print preview.
#pragma once

#include "MonthSheet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;
class Query;

class TForm32 : public Form, public monthsheet::MonthPickers {
    Q_OBJECT
public:
    explicit TForm32(QWidget* parent = nullptr);

    // Shows the window on the month modally; its lists are closed afterwards.
    void ShowForMonth(int month, int year);

    QComboBox* ComboBox2;  // "Все рабочие", then the workers with work in the month (id in the item's data)
    QPushButton* Button1;  // "Просмотр" (Enter)
    QPushButton* Button2;  // "Выход" (Escape)
    Query* Workers;        // the workers with records in the month: id, fio

    // A month or a year chosen: the workers of that month, the chosen one kept when he is among them.
    void ComboBox1Change();
    // "Просмотр": the chosen worker's statement, or every worker's.
    void Button1Click();
    // The worker chosen: his number, or statements::kAllWorkers.
    int ChosenWorker() const;
    monthsheet::MonthRange Range() const;
};

extern TForm32* Form32;
