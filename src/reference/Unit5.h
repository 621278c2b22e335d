// The workers list: maintains the workers and serves as the worker picker.
#pragma once

#include "ListWindow.h"

class TForm5 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    // Tag: 0 list mode; 1 picker for the shift record editor; 24 picker for the auxiliary works
    // entry dialog.

    QPushButton* Button1; // "Добавить"
    QPushButton* Button2; // "Изменить" / "Выбрать"
    QPushButton* Button3; // "Удалить"
    QPushButton* Button4; // "Выход"

    // The menu's "Рабочие".
    void ShowAsList();
    // The worker pickers (tag 1 or 24): the chosen worker's name and id; nothing when the list
    // was left without a choice or had no rows.
    std::optional<reflist::Choice> ShowAsPicker(int tag);

    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern TForm5* Form5;
