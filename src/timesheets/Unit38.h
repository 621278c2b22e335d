// Closing a month ("Закрытие месяца", the administrator's): the months with their state, who closed
// or reopened each and when, and "Закрыть", "Открыть" with a question first. A closed month takes no
// write of its records or its hours grid, whatever writes; its sheets, reports and exports are read
// as before.
#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QPushButton;
class Query;

class TForm38 : public Form {
    Q_OBJECT
public:
    explicit TForm38(QWidget* parent = nullptr);

    // Shows the months modally, standing on the month given.
    void ShowForMonth(int month, int year);

    DataGrid* DBGrid1;
    QPushButton* Button1; // "Закрыть"
    QPushButton* Button2; // "Открыть"
    QPushButton* Button3; // "Выход" (Escape)
    // Every month from the first shift record's to today's, and any month closed or reopened: year,
    // month, title ("Октябрь 2026"), closed, state ("закрыт", "открыт"), changed_by, changed_at.
    Query* Months;

    // "Закрыть" and "Открыть": the current month, after the question.
    void Button1Click();
    void Button2Click();

private:
    // Closes (true) or reopens the current month when the user says so.
    void SetCurrentClosed(bool closed);
    // Reads the months again, standing on that one.
    void Reload(int month, int year);
    // "Закрыть" only for an open month, "Открыть" only for a closed one.
    void EnableButtons();
};

extern TForm38* Form38;
