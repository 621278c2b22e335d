// The nomenclature groups list: maintains the groups and serves as the group picker of the
// auxiliary works entry dialog.
#pragma once

#include "ListWindow.h"

class Query;

class TForm26 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);

    // Tag: 0 list mode, 24 picker for the auxiliary works entry dialog.

    // Edit1: the search box.
    QPushButton* Button1; // "Удалить"
    QPushButton* Button2; // "Добавить"
    QPushButton* Button3; // "Изменить" / "Выбрать"
    QPushButton* Button4; // "Выход"
    Query* item;          // the groups, with the mark "V" for those not in use
    Query* item_gds;      // what refers to one group: items, auxiliary work records, shift records

    // The menu's "Ном. группы".
    void ShowAsList();
    // The auxiliary works entry dialog's group picker, which offers the groups in use in a narrower
    // window: the chosen group's id and caption (as stored, blanks included); nothing when the list
    // was left without a choice or had no rows.
    std::optional<reflist::Choice> ShowAsPicker();

    void Button1Click();
    void Button2Click();
    void Button3Click();

};

extern TForm26* Form26;
