// The items list: maintains the items and serves as the item picker of the operation editor.
#pragma once

#include "ListWindow.h"

class Query;

class TForm3 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Tag: 0 list mode, 1 picker for the operation editor.

    QPushButton* Button1; // "Добавить"
    QPushButton* Button2; // "Изменить" / "Выбрать"
    QPushButton* Button3; // "Удалить"
    QPushButton* Button4; // "Выход"
    Query* Izdel_Smena;   // an item's shift records from a date on
    Query* ii_oper;       // an item's operations

    // The menu's "Изделия".
    void ShowAsList();
    // The operation editor's item picker (which afterwards leaves the search box hidden): the
    // chosen item's mark and id (an empty mark and 0 from an empty list); nothing when the list was
    // left without a choice.
    std::optional<reflist::Choice> ShowAsPicker();

    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Shift records dated from this day on make the delete ask its longer question: the first day
    // of the month before today's, always in the year 2000, as "01.M.2000".
    static QString CutOffText(const QDate& today);

private:
    void DeleteItem(int id, bool operations, bool records, bool item);
};

extern TForm3* Form3;
