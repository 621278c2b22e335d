// The user editor: a user's name, role, login code and whether the user may log in.
#pragma once

#include "db/Users.h"
#include "platform/data/Connection.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm35 : public Form {
    Q_OBJECT
public:
    explicit TForm35(QWidget* parent = nullptr);

    // Tag: 1 add a user, 2 change one.

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;     // "Имя"
    QComboBox* ComboBox1; // "Роль", in the order of kRoles
    QLineEdit* Edit2;     // "Код входа" (not shown as typed)
    QLineEdit* Edit3;     // "Код ещё раз"
    QLabel* Label1;       // what an empty code means
    QCheckBox* CheckBox1; // "Отключён"
    QPushButton* Button1; // "Записать"
    QPushButton* Button2; // "Отмена"

    // The list's "Добавить" and "Изменить" (the user's number, name, role and whether switched off);
    // each shows the editor modally and answers the user's number once saved, 0 when left unsaved.
    int ShowToAdd();
    int ShowToChange(int id, const QString& name, Role role, bool active);

    // "Записать": the two codes must agree; the database refuses a code another user has, a new
    // user (or one switched on again) without a code, and the last administrator switched off.
    void Button1Click();

protected:
    void FormActivate() override;

private:
    void Prepare(int tag, const QString& caption);
    int FId = 0;
    int FSavedId = 0;
    RepeatableWrite FSave; // the save of this opening, pressed again after a lost connection
};

extern TForm35* Form35;
