// The summary reports window: the period, the product kind, and the report and export buttons.
#pragma once

#include "SummaryReports.h"
#include "db/Roles.h"
#include "platform/ui/Form.h"

#include <memory>

class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class RadioGroup;

class TForm18 : public Form {
    Q_OBJECT
public:
    explicit TForm18(QWidget* parent = nullptr);
    ~TForm18() override;

    RadioGroup* RadioGroup1;   // "Вид продукции": 0 all, 1 finished goods, 2 blanks
    QGroupBox* GroupBox1;      // "Период отбора"
    QLabel* Label1;
    DatePicker* DTPicker1;     // first day of the period (included)
    QLabel* Label2;
    DatePicker* DTPicker2;     // day after the period (excluded)
    QPushButton* Button4;      // "Отчет по рабочим"
    QPushButton* Button2;      // "Отчет по продукции"
    QPushButton* Button1;      // "Детальный отчет по рабочим"
    QPushButton* Button3;      // "Детальный отчет по продукции"
    QPushButton* Button6;      // the spreadsheet export; its caption shows the progress
    QPushButton* Button5;      // "Выход"

    std::unique_ptr<Query> XLS_Rep; // the output by products for the spreadsheet

    // The role's rights: the reports it may not print are switched off, and a role that sees finished
    // goods only has that kind chosen and fixed (the login, once per run).
    void SetRights(const Rights& rights);

    // The period and product kind as the window shows them.
    summary::Request Selection() const;

    void Button4Click(); // report by workers
    void Button2Click(); // report by products
    void Button1Click(); // detailed report by workers
    void Button3Click(); // detailed report by products
    void Button6Click(); // the output by products into a spreadsheet
    void Button5Click();
};

extern TForm18* Form18;
