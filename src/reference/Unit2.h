// The worker editor: a worker's name and the department, position and role chosen for him.
#pragma once

#include "platform/data/Connection.h"
#include "platform/ui/Form.h"

#include <memory>

class Command;
class LookupCombo;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Table;

class TForm2 : public Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The list's "Добавить": an empty name, the boxes as the reference tables stand now.
    void PrepareAdd();
    // The list's "Изменить": the worker's name, and the department box on the department stored
    // for him. A stored department the box does not list is kept unless the user chooses one. The
    // worker is saved only while his row has the version the list read (version).
    void PrepareChange(int id, const QString& name, const QString& department, const QString& version);
    // The list's "Удалить".
    void DeleteWorker(int id);

    // Tag: 1 add a worker, 2 change the worker worker_id.
    int worker_id = 0;

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;               // "ФИО"
    LookupCombo* LCB_department;    // "Подразделение"
    LookupCombo* LCB_staffpos;      // "Должность"
    LookupCombo* LCB_roles;         // "Роль"
    QPushButton* Button1;           // "Записать"
    QPushButton* Button2;           // "Отмена"
    std::unique_ptr<Command> cmd_person; // the editor's insert or update, and the list's delete

    // The installation's reference tables behind the three boxes, read in full.
    Table* roles;
    Table* staffpos;
    Table* department;

    // Closes and reopens the three reference tables so that the boxes show their current rows.
    void ReopenLookups();

    void Button1Click();

protected:
    void FormActivate() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString FStoredDepartment; // change mode: the department the worker has now
    QString FVersion;          // change mode: the version of the worker's row as the list read it
    RepeatableWrite FSave;     // the save of this opening, pressed again after a lost connection
};

extern TForm2* Form2;
