// The piecework time sheet: a month's hours and money per worker in four modes (piecework, all
// work, average piecework, auxiliary works), its totals, the rebuild of the auxiliary-work rows
// and the export.
#pragma once

#include "MonthSheet.h"
#include "platform/ui/Form.h"

class DataGrid;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class Query;

class TForm27 : public Form, public monthsheet::MonthPickers {
    Q_OBJECT
public:
    explicit TForm27(QWidget* parent = nullptr);

    // The openers: mode 9 "Табель сделка", 17 "Общий табель", 15 "Табель ср. сдельная",
    // 14 "Табель хоз. работ"; the current month and year, shown modally.
    void ShowMode(int mode);

    DataGrid* DBGrid;
    QPushButton* Button2; // "Excel"
    QPushButton* Button5; // "Обновить"
    QPushButton* Button3; // "Перестроить"
    QProgressBar* PB;
    QPushButton* Button6; // hidden
    QPushButton* Button7; // "Листок": the statement of the current row's worker
    QPushButton* Button8; // "Все листки": the statements of every worker of the month
    QPushButton* Button1; // "Выход"
    QLabel* Label8;       // "Ср. сдел.:" value
    QLabel* Label7;       // "Хоз. работы:" value
    QLabel* Label6;       // "Сделка:" value
    QLabel* Label5;       // "Итого:" value

    Query* H_Tabel0;
    Query* H_Tabel_all;
    Query* H_Tabel7778;
    Query* H_Tabel7777;
    Query* all_price;
    Query* price;
    Query* price7;
    Query* price8;

    Query* CurrentQuery() const { return FQuery; }
    monthsheet::DayColumns* dayColumns() const { return FDayColumns; }

    void ComboBox1Change();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button7Click();
    void Button8Click();

protected:
    void FormActivate() override;

private:
    monthsheet::MonthRange Month() const;
    Query* FQuery = nullptr;
    int FNameWidth = 208; // the name column's width as the opener gives it
    monthsheet::DayColumns* FDayColumns = nullptr;
};

extern TForm27* Form27;
