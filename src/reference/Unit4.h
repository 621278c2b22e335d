// The prices list: the operations with their lowest norm price; maintains the operations and serves
// as the operation picker of the shift record editor.
#pragma once

#include "ListWindow.h"

class ExcelLink;
class QCheckBox;
class Query;

class TForm4 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Tag: 0 list mode, 1 picker for the shift record editor.

    // Edit1: the search box on the mark.
    QPushButton* Button1; // "Добавить"
    QPushButton* Button2; // "Изменить" / "Выбрать"
    QPushButton* Button3; // "Удалить"
    QCheckBox* CheckBox1; // "Цены": a double-click opens the operation's norms
    QPushButton* Button5; // "Excel"
    QPushButton* Button4; // "Выход"
    Query* XLS_Rep;       // every operation, with or without norm rows, for the export

    // The menu's "Цены": the list, read afresh, with the search text it had last time.
    void ShowAsList();
    // The shift record editor's operation picker, on the operation with that id (the first row for 0
    // or an operation the list does not show): the chosen operation's id, item, lowest norm price and
    // text "{mark}; {kind}; {product kind}"; nothing when the list was left without a choice or had
    // no rows. Afterwards Oper stays open, unfiltered, on the row that was current when the list
    // closed.
    std::optional<reflist::Choice> ShowAsPicker(int operId);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void DBGrid1DblClick();

    // "Excel": every operation, with or without norm rows, into a new workbook "Цены на {сегодня}":
    // mark, kind, the operation's own price and product kind, one row per operation under a header
    // row. The rows are those of a query holding PricesExportSql(), open. False when no workbook
    // could be opened.
    static QString PricesExportSql();
    static bool ExportPrices(ExcelLink& link, Query& rows);

    // The price of one piece the shift record editor takes for an operation whose lowest norm price
    // is `cena`: twice on a day off, and then 1.2 times in shift 3 or 1.5 times in overtime (shift 4).
    static double RaisedPrice(double cena, bool dayOff, int shift);

private:
    void ApplySearch();
};

extern TForm4* Form4;
