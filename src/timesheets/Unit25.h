// The auxiliary works of one date: the list, the day-off box, add, change, delete and the average
// piece rate of the month.
#pragma once

#include "db/Roles.h"
#include "platform/ui/Form.h"

class DataGrid;
class DatePicker;
class QCheckBox;
class QLabel;
class QPushButton;
class Query;

class TForm25 : public Form {
    Q_OBJECT
public:
    explicit TForm25(QWidget* parent = nullptr);

    // The opener: the list of that date, "Выходной" ticked on a Saturday or Sunday, shown modally
    // with what the role may do (a role that may not add, change or delete the journal's records may
    // not do it here either; only the administrator computes the average rate).
    void ShowForDate(const QDate& date, const Rights& rights);

    DataGrid* DBGrid1;
    DatePicker* DTPcker1;
    QCheckBox* CBox1;     // "Выходной"
    QPushButton* Button5; // "Добавить"
    QPushButton* Button6; // "Изменить"
    QPushButton* Button7; // "Удалить"
    QPushButton* Button1; // "Расчитать ср.сд."
    QPushButton* Button8; // "Выход"
    QLabel* Label1;       // why the records cannot be changed (a closed month)
    Query* fatigue;

    int FShift = 1; // the shift of new records
    Rights FRights; // what the role may do here
    // The closed month's notice while the date's month is closed (add, change, delete and the
    // average rate are off then); empty while it is open.
    QString FClosedMonth;

    void DTPcker1Change();
    void CBox1Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button1Click();

protected:
    void FormActivate() override;

private:
    // Re-reads the list (unless it was read since readsBefore, when that is given) and stands on the
    // record with that id, else on that row number.
    void Reload(int row, int id = 0, int readsBefore = -1);
    // Reads the date's list and whether its month is closed (one round trip), and shows both.
    void ReadList();
    // Shows why the date's month is closed (empty: open) and switches the buttons accordingly.
    void ShowMonthState(const QString& closedNotice);

    int FReads = 0; // how many times the list was read
};

extern TForm25* Form25;
