// The operation kinds list: maintains the kinds and serves as the kind picker of the operation
// editor.
#pragma once

#include "ListWindow.h"


class TForm8 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    // Tag: 0 list mode, 1 picker for the operation editor.

    // Edit1: the search box, shown only while picking.
    QPushButton* Button1; // "Добавить"
    QPushButton* Button2; // "Изменить" / "Выбрать"
    QPushButton* Button3; // "Удалить"
    QPushButton* Button4; // "Выход"

    // The menu's "Операции".
    void ShowAsList();
    // The operation editor's kind picker: the chosen kind's name and id (an empty name and 0 from
    // an empty list); nothing when the list was left without a choice.
    std::optional<reflist::Choice> ShowAsPicker();

    void Button1Click();
    void Button2Click();
    void Button3Click();

};

extern TForm8* Form8;
