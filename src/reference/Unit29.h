// The nomenclature group editor: a group's caption and whether it is still in use.
#pragma once

#include "platform/data/Connection.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TForm29 : public Form {
    Q_OBJECT
public:
    explicit TForm29(QWidget* parent = nullptr);

    // Tag: 1 add a group, 2 change the group that is the current row of the list's item.

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;      // "Наименование"
    QCheckBox* CheckBox1;  // "Не используется"
    QPushButton* Button1;  // "Записать"
    QPushButton* Button6;  // "Выход"

    // The list's "Добавить" (an empty name) and "Изменить" (the group's name and mark; saved only
    // while the group's row has the version the list read).
    void PrepareAdd();
    void PrepareChange(const QString& name, bool excluded, const QString& version);

    void Button1Click();

protected:
    void FormActivate() override;

private:
    RepeatableWrite FSave; // the save of this opening, pressed again after a lost connection
    QString FVersion;      // change mode: the version of the group's row as the list read it
};

extern TForm29* Form29;
