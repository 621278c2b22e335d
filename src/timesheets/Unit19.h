// The hours time sheet: a month's shift rows of the hours grid, one tab per shift, with the
// rebuild of the month, the export and the print of the monthly hours.
#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
namespace monthsheet {
class DayColumns;
struct MonthRange;
}

class TForm19 : public Form {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);

    // The opener: chooses the month and year (a year outside the list is put into it), loads the
    // three tabs and shows the window modally; closes the tab queries afterwards.
    void ShowForMonth(int month, int year);

    QComboBox* ComboBox1; // month
    QComboBox* ComboBox2; // year
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    DataGrid* DBGrid1;
    DataGrid* DBGrid2;
    DataGrid* DBGrid3;
    QPushButton* Button1; // "Перестроить"
    QProgressBar* PB;
    QPushButton* Button2; // "Excel"
    QPushButton* Button5; // "Обновить"
    QPushButton* Button6; // "Печать"
    QPushButton* Button4; // "Выход"

    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button5Click();
    void Button6Click();

    monthsheet::DayColumns* dayColumns(int shift) const { return FDayColumns[shift - 1]; }

protected:
    void FormActivate() override;

private:
    monthsheet::MonthRange Month() const;
    void OpenTabs();
    monthsheet::DayColumns* FDayColumns[3] = {};
};

extern TForm19* Form19;
