// The history of one record ("История"): when, who, what was done, each changed field with its old
// and new value, names in place of numbers.
#pragma once

#include "platform/ui/Form.h"

class DataGrid;
class QLabel;
class QPushButton;
class Query;

class TForm36 : public Form {
    Q_OBJECT
public:
    explicit TForm36(QWidget* parent = nullptr);

    // Shows the changes of the record of that kind (its table, "accounts_dep.smena") and number
    // modally, oldest first; `what` names the record above the list.
    void ShowForRecord(const QString& table, long long id, const QString& what);

    QLabel* Label1;       // which record
    DataGrid* DBGrid1;    // a line per changed field
    QPushButton* Button1; // "Выход" (Enter, Escape)
    Query* History;
};

extern TForm36* Form36;
