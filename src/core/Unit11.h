// The shift record editor: one shift record entered, copied or changed.
#pragma once

#include "platform/data/Connection.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <memory>

class Command;
class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Query;

class TForm11 : public Form {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    // Tag: 1 add, 2 change, 3 copy (a new record from a copy of the current one).

    int FWorkerId = 0;
    int FOperId = 0;
    int FItemId = 0;
    double FPrice = 0;

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;   // worker's name
    QPushButton* Button3; // worker picker
    QLineEdit* Edit2;   // "{mark}; {kind}; {product kind}"
    QPushButton* Button4; // operation picker
    QLineEdit* Edit3;   // quantity
    QLineEdit* Edit6;   // hours
    QLabel* Label6;
    QLineEdit* Edit5;   // colour of painting operations
    DatePicker* DTimeP;
    QLineEdit* Edit4;   // defects
    QLineEdit* Edit8;   // base price
    QLineEdit* Edit7;   // price of this record
    QLineEdit* Edit9;   // amount
    QPushButton* Button1; // "Запись"
    QPushButton* Button2; // "Отмена"

    ~TForm11() override;

    // The journal's shift and day-off box the record is entered for: the shift it is saved in, and
    // what raises the price of the operation chosen.
    int FShift = 1;
    bool FDayOff = false;

    // The journal's "Добавить": an empty record of that date (defects and hours "0"), with no worker,
    // operation or price chosen yet, and the colour box closed until a painting operation is chosen.
    void PrepareAdd(const QDate& date, int shift, bool dayOff);
    // The journal's "Изменить" (copy false) and "Копия" (copy true): the boxes filled from the
    // current record of the journal query, which the editor changes (or copies) when it saves.
    void PrepareChange(Query* journal, int shift, bool dayOff, bool copy);

    void Button1Click(); // "Запись": check, write, refresh the journal, recount the hours grid
    // The id of the record the last "Запись" wrote; 0 when a press before it had written the record
    // (its outcome was unknown then) and the id is not known.
    long long SavedId() const { return FSavedId; }
    void Button3Click(); // the worker picker
    void Button4Click(); // the operation picker
    // The price of this record, the operation's base price and the amount, from the boxes.
    void Amounts();

    // A painting operation: its text, in upper case, contains "КРАСКА".
    static bool IsPainting(const QString& text);

protected:
    void FormActivate() override;

private:
    bool FieldsComplete() const;
    bool ReadNumbers(QList<long long>& values) const;
    bool WriteRecord(const QList<QVariant>& params, const QString& id, long long& savedId, bool& duplicate);
    void ShowColourBox(bool painting);

    Query* FJournal = nullptr; // the journal query of the record being changed or copied
    QString FVersion;          // the version of the record being changed, as the journal read it
    RepeatableWrite FSave;     // the save of this opening of the editor, pressed again after a lost connection
    long long FSavedId = 0;
};

extern TForm11* Form11;
