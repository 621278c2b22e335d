// The auxiliary works entry dialog: one record of auxiliary works or average piecework.
#pragma once

#include "platform/data/Connection.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <optional>

class LookupCombo;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Query;

// What the list window hands the dialog: where new records go and how they are priced.
struct AuxiliaryEntryPlace {
    QDate date;          // the list's date
    bool dayOff = false; // the list's "Выходной"
    int shift = 1;       // the shift of new records
};

// The record being changed, as the list shows it, with the version the list read it with.
struct AuxiliaryEntryRecord {
    int id = 0;
    QString workerName, groupName;
    int workerId = 0, kind = 0, night = 0, hours = 0;
    long long groupId = 0;
    QString version;
};

class TForm24 : public Form {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);

    // The two modes (Tag 0 add, 1 change). Add: nothing when nothing was saved, else the new
    // record's id (0 when the save's answer was lost and it was found done: the id is unknown).
    // Change: the id of the record saved, 0 when none was.
    std::optional<int> ShowToAdd(const AuxiliaryEntryPlace& place);
    int ShowToChange(const AuxiliaryEntryPlace& place, const AuxiliaryEntryRecord& record);

    int FWorkerId = 0;        // the chosen worker, 0 when none is chosen
    long long FGroupId = 0;   // the chosen nomenclature group, 0 when none is chosen

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;     // "ФИО"
    QPushButton* Button3; // worker picker
    QLineEdit* Edit2;     // "Номенклатура"
    QPushButton* Button4; // nomenclature group picker
    LookupCombo* cb_type_work;
    QLineEdit* Edit6;     // hours
    QLineEdit* DBEdit1;   // the kind's base price
    QLineEdit* DBEdit2;   // base price times the hours
    QCheckBox* CBox1;     // "Ночные"
    QPushButton* Button1; // "Записать"
    QPushButton* Button6; // "Выход"
    Query* type_work;

    void Button3Click();
    void Button4Click();
    void Button1Click();

private:
    void ShowPrice();
    int Run();
    AuxiliaryEntryPlace FPlace;
    int FRecordId = 0; // the record changed, or the one added
    QString FVersion;  // the version of the record changed, as the list read it
    RepeatableWrite FSave; // the save of this opening, pressed again after a lost connection
};

extern TForm24* Form24;
