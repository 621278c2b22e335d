// The daily work journal, the working window of the system.
#pragma once

#include "db/Roles.h"
#include "db/Users.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <memory>

class Command;
class DataGrid;
class DatePicker;
class QAction;
class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStyleOptionViewItem;
class QTimer;
class Query;
class Table;
struct GridColumn;

class TForm1 : public Form {
    Q_OBJECT
public:
    // Creates the data module, connects to the database named by the command line and creates the
    // login window. Started() is false when the connection failed (the user has been told).
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    bool Started() const { return FStarted; }

    // The role's rights: what it may not do is switched off (the login, once per run).
    void SetRights(const Rights& rights);
    // The user logged in, named in the status line (the login, once per run).
    void SetUser(const users::User& user);

    // Compares the database's schema version with the one this build needs, before anything else:
    // an older schema keeps its refusal in FSchemaRefusal and answers false. Until the schema is
    // current the version row is left alone, so the workstations of the older build keep working
    // until the administrator upgrades the database.
    bool CheckSchema();
    // Compares the build stamp with the version row: records a newer build, stops an older one.
    void CheckVersion();
    // Timer1's tick: the version check, quiet while the server is out of reach (the next tick
    // tries again), skipped while the box of an earlier check is still open and while the schema
    // has not been found current.
    void Timer1Timer();

    int FBuildDate = 0;
    int FBuildTime = 0;
    bool FSchemaCurrent = false;
    QString FSchemaRefusal;
    int FShift = 1;
    QString FLoginCode;
    // What the role logged in may do; as designed (everything) until the login sets it.
    Rights FRights = rightsOf(Role::Administrator);
    Query* FCurQuery = nullptr;
    // The closed month's notice while the date's month is closed (add, change and delete are off
    // then); empty while it is open.
    QString FClosedMonth;

    QTimer* Timer1;
    Query* ver;

    // The shift buttons ("Смена №1", "Смена №2", "Смена №3", "Переработка"), the date and the day off.
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    DatePicker* DateT;
    QCheckBox* CBox1;
    // The records of the date and shift: the grid shows the journal query of the current shift.
    DataGrid* DBGrid2;
    QPushButton* Button1; // "Добавить"; right-click opens PopupMenu1
    QPushButton* Button2; // "Изменить"
    QPushButton* Button3; // "Удалить"
    QPushButton* Button8; // "Обновить"
    QPushButton* Button9; // "История" of the current record
    QPushButton* Button5; // "Ср.сд./хоз. работы"
    QPushButton* Button4; // "Выход"
    QMenu* PopupMenu1;
    QAction* N21;         // "Копия"
    QLabel* Label1;       // the status line: who is logged in
    QLabel* Label2;       // the status line: why records cannot be changed (a closed month)
    std::unique_ptr<Command> updtOK; // the acceptance mark of one record

    // Main menu: submenus and items (N2 "Справочники", N11 "Табель", N14 "Табель хоз. работ",
    // N15 "Табель ср. сдельная", N7 "Отчеты"; N5 "Выход").
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N2 = nullptr;
    QMenu* N11 = nullptr;
    QMenu* N14 = nullptr;
    QMenu* N15 = nullptr;
    QMenu* N7 = nullptr;
    QAction* N1 = nullptr;  // "Рабочие"
    QAction* N3 = nullptr;  // "Изделия"
    QAction* N4 = nullptr;  // "Цены"
    QAction* N6 = nullptr;  // "Операции"
    QAction* N8 = nullptr;  // "Ном. группы"
    QAction* N26 = nullptr; // "Пользователи"
    QAction* N9 = nullptr;  // "Табель сделка"
    QAction* N13 = nullptr; // "Табель по сменам"
    QAction* N20 = nullptr; // "Табель хоз. работ" / "По людям"
    QAction* N22 = nullptr; // "Табель хоз. работ" / "По номенклатуре"
    QAction* N18 = nullptr; // "Табель ср. сдельная" / "По людям"
    QAction* N19 = nullptr; // "Табель ср. сдельная" / "По номенклатуре"
    QAction* N17 = nullptr; // "Общий табель"
    QAction* N23 = nullptr; // "Общий табель ЗП"
    QAction* N27 = nullptr; // "Закрытие месяца"
    QAction* N10 = nullptr; // "Отчеты" / "Сводные отчеты"
    QAction* N24 = nullptr; // "Отчеты" / "Листки выработки"
    QAction* N25 = nullptr; // "Отчеты" / "Диаграммы"
    QAction* N28 = nullptr; // "Отчеты" / "Журнал изменений"
    QAction* N5 = nullptr;  // "Выход"

    // Menu openers (Unit1Menu.cpp): each prepares its window, shows it modally and tidies up.
    void N1Click();
    void N3Click();
    void N4Click();
    void N6Click();
    void N8Click();
    void N26Click();
    void N9Click();
    void N13Click();
    void N20Click();
    void N22Click();
    void N18Click();
    void N19Click();
    void N17Click();
    void N23Click();
    void N27Click();
    void N10Click();
    void N24Click();
    void N25Click();
    void N28Click();
    // Whether the user's role may see the workers' pay one by one: print their month statements and
    // look at the month's charts. The administrator and the planner may.
    bool MayPrintStatements() const;
    void N5Click();

    // Journal actions.
    void DateTChange();
    void DateTFollow();
    void RadioButtonClick(int shift);
    void CBox1Click();
    void Button1Click();
    void N21Click();
    void Button2Click();
    // "Изменить" (copy false) and "Копия" (copy true) of the current record in the editor.
    void EditRecord(bool copy);
    void Button3Click();
    void Button8Click();
    // "История": the changes of the current record.
    void Button9Click();
    void Button5Click();
    void Button4Click();
    void DBGrid2DblClick();
    void DBGrid2DrawColumnCell(int recNo, const GridColumn& column, QStyleOptionViewItem& option);

protected:
    void FormActivate() override;
    // Escape and the window's close box end the work only after the user says so.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // "Завершить работу?" (Да/Нет): true when the user ends the work.
    bool ConfirmExit();
    void FormCreate(const QStringList& arguments);
    void CreateControls();
    void CreateMainMenu();
    QRadioButton* ShiftButton(int shift) const;
    // Closes the four journal queries and opens them again for the date of DateT.
    void ReopenJournal();
    // Whether the date's month is closed: the notice in the status line, and add, change and delete
    // as the role and the month allow.
    void ShowMonthState(const QString& notice);
    void EnableRecordButtons();
    bool FStarted = false;
    bool FCheckingVersion = false;
};

extern TForm1* Form1;
