// The login window, the application's main window.
#pragma once

#include "db/Roles.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

class TForm23 : public Form {
    Q_OBJECT
public:
    explicit TForm23(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QTimer* Timer1;
    // Why nobody may log in: the database's schema is older than this build needs (hidden otherwise).
    QLabel* LabelSchema;

    void Button1Click();
    void Button2Click();

public slots:
    void reject() override; // Escape: as "Отмена"

protected:
    void FormActivate() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Checks the database's schema first and shows the refusal in the window when it is outdated;
    // answers whether the schema is current.
    bool SchemaChecked();
    // Hides the login window, shows the journal modally and, when it closes, ends the program.
    void OpenJournal();
};

extern TForm23* Form23;
