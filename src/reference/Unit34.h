// The users ("Пользователи", the administrator's): who may log in, with which role; add a user,
// change a name, a role or a code, switch a user off. Users are never deleted: the history of
// changes names them.
#pragma once

#include "ListWindow.h"

class Query;

class TForm34 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm34(QWidget* parent = nullptr);

    QPushButton* Button1; // "Добавить"
    QPushButton* Button2; // "Изменить"
    QPushButton* Button3; // "Отключить"
    QPushButton* Button4; // "Выход"
    // id, name, role, role_title, active, s_off ("V" for a user switched off), created_at
    Query* Users;

    // The menu's "Пользователи".
    void ShowAsList();

    void Button1Click();
    void Button2Click();
    // "Отключить": the current user may no longer log in, after a question.
    void Button3Click();

private:
    // Runs the editor and stands on the user it saved.
    void Edit(const std::function<int()>& editor);
};

extern TForm34* Form34;
