// The hours time sheet: a month's rows of the hours grid, one tab per shift, one for overtime and one
// for the hourly works, with the rebuild of the month, the export and the print of the monthly hours.
#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
class Query;
namespace monthsheet {
class DayColumns;
struct MonthRange;
}

class TForm19 : public Form {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);

    // The opener: chooses the month and year (a year outside the list is put into it), loads the
    // tabs and shows the window modally, large enough for the month's rows when the screen allows;
    // closes the tab queries afterwards.
    void ShowForMonth(int month, int year);

    // The tabs: shifts 1 to 3, overtime, and the hourly works (the rows of auxiliary works and
    // average piecework), so that together they hold every row of the month the print sums.
    static constexpr int kTabs = 5;

    QComboBox* ComboBox1; // month
    QComboBox* ComboBox2; // year
    QTabWidget* PageControl1;
    QWidget* TabSheet1;   // "Смена №1"
    QWidget* TabSheet2;   // "Смена №2"
    QWidget* TabSheet3;   // "Смена №3"
    QWidget* TabSheet4;   // "Переработка"
    QWidget* TabSheet5;   // "Почасовые работы"
    DataGrid* DBGrid1;
    DataGrid* DBGrid2;
    DataGrid* DBGrid3;
    DataGrid* DBGrid4;
    DataGrid* DBGrid5;
    // "Перестроить" and "Excel" act on the whole month: they stand below the tabs, shown on each.
    QPushButton* Button1; // "Перестроить"
    QProgressBar* PB;
    QPushButton* Button2; // "Excel"
    QPushButton* Button5; // "Обновить"
    QPushButton* Button6; // "Печать"
    QPushButton* Button4; // "Выход"
    Query* H_TabelHourly; // the hourly works' rows of the month

    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button5Click();
    void Button6Click();

    // The grid and the day columns of a tab (1 to kTabs).
    DataGrid* grid(int tab) const;
    monthsheet::DayColumns* dayColumns(int tab) const { return FDayColumns[tab - 1]; }

protected:
    void FormActivate() override;

private:
    monthsheet::MonthRange Month() const;
    Query* TabQuery(int tab) const;
    void OpenTabs();
    monthsheet::DayColumns* FDayColumns[kTabs] = {};
};

extern TForm19* Form19;
