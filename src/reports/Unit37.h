// The history of every change ("Журнал изменений", the administrator's): a period, a user and a kind
// of record to narrow it, the lines (a line per changed field) and their export.
#pragma once

#include "ChangeLog.h"
#include "platform/ui/Form.h"

class DataGrid;
class DatePicker;
class QComboBox;
class QLabel;
class QPushButton;
class Query;

class TForm37 : public Form {
    Q_OBJECT
public:
    explicit TForm37(QWidget* parent = nullptr);

    // Shows the changes of the period (first day included, last excluded) modally.
    void ShowForPeriod(const QDate& from, const QDate& to);

    DatePicker* DTPicker1; // first day of the period (included)
    DatePicker* DTPicker2; // day after the period (excluded)
    QComboBox* ComboBox1;  // "Все пользователи", the users by name, "Без пользователя"
    QComboBox* ComboBox2;  // "Все записи", then each kind of record
    QPushButton* Button1;  // "Показать" (Enter)
    QPushButton* Button2;  // "Excel"; its caption shows the progress
    QPushButton* Button3;  // "Выход" (Escape)
    QLabel* Label1;        // how many lines are shown
    DataGrid* DBGrid1;
    Query* Lines;

    // The period, user and kind as the window shows them.
    changelog::Filter Selection() const;
    // "Показать": the lines of the selection.
    void Button1Click();
    // "Excel": the lines of the selection, read again, into a workbook.
    void Button2Click();

private:
    void FillUsers();
};

extern TForm37* Form37;
