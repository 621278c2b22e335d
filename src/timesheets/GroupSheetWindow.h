// The frame the two sheets by nomenclature group share: the grouped grid above; the month and
// year pickers, "Excel", "Обновить" and "Выход" below; the year list the year picker offers.
#pragma once

#include "MonthSheet.h"
#include "platform/ui/Form.h"

class GroupedGrid;
class QComboBox;
class QPushButton;
class Query;

class GroupSheetWindow : public Form, public monthsheet::MonthPickers {
    Q_OBJECT
public:
    GroupedGrid* DBGridEh1; // the sheet, grouped by nomenclature group
    QPushButton* Button2;   // "Excel"; its caption shows the progress of the export
    QPushButton* Button5;   // "Обновить"
    QPushButton* Button1;   // "Выход"

    // A month or a year chosen: the sheet of that month.
    virtual void ComboBox1Change() = 0;
    // "Excel": the shown sheet into a new workbook.
    virtual void Button2Click() = 0;
    // "Обновить": the same month read again, with what other workstations changed meanwhile.
    virtual void Button5Click() = 0;
    void Button1Click();

    // The month and year chosen.
    monthsheet::MonthRange Range() const;

protected:
    GroupSheetWindow(const char* objectName, const QString& caption, QWidget* parent);
    // A column of the sheet: a display mask for money, hidden when not visible.
    static GridColumn Column(const QString& field, const QString& title, int width, Qt::Alignment alignment = {},
                             const QString& mask = {}, bool visible = true);
    // Lets the day columns be narrow and puts every column at its declared width (after the grid's
    // header is in place).
    void FitGrid();
    // After the sheet is read: the window large enough for its columns and rows, when the screen
    // allows (grows only while shown).
    void FitToSheet();
    // Chooses the month and the year and reads the year list (the opener, before the month change).
    void ChooseMonth(int month, int year);
    // Shows the window modally, large enough for the sheet's columns and rows when the screen allows;
    // the year list and the sheet are closed when it returns.
    void RunModal(Query* sheet);
};
