// The prices list: the operations with their lowest norm price; maintains the operations and serves
// as the operation picker of the shift record editor.
#include "Unit4.h"

#include "RefList.h"
#include "Unit10.h"
#include "Unit22.h"
#include "db/RowVersion.h"
#include "db/Unit6.h"
#include "export/ExcelLink.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/data/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm4* Form4 = nullptr;

namespace {

const char* const kXlsRep =
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN,(SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE "
    "'Заготовки' END)) as nmn, oper.CENA_new as cena, oper.id, oper.i_id,\n"
    " oper.VID as oper_vid from accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER where OPER.i_id=IZDEL.id \n"
    "and oper.vid=vid_oper.id order by izdel.marka, vid_oper.vid, oper.naimen";

GridColumn hidden(const QString& field)
{
    GridColumn c = reflist::column(field, field, 0);
    c.visible = false;
    return c;
}

// The mark of an item, read through the data module's ad-hoc query.
QString markOf(int itemId)
{
    return DataModule6->Scalar(QStringLiteral("select marka from accounts_dep.izdel where id=") + sqltext::integer(itemId))
        .toString()
        .trimmed();
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : ListWindow(parent, "Form4", QStringLiteral("Цены (4)"), DataModule6->Oper,
                 {reflist::column(QStringLiteral("marka"), QStringLiteral("Марка"), 300),
                  reflist::column(QStringLiteral("s_caption"), QStringLiteral("Ном. гр. "), 300),
                  reflist::column(QStringLiteral("vid"), QStringLiteral("Опреция"), 243),
                  reflist::column(QStringLiteral("cena"), QStringLiteral("Цена (min)"), 74),
                  reflist::column(QStringLiteral("nmn"), QStringLiteral("Вид"), 139), hidden(QStringLiteral("id")),
                  hidden(QStringLiteral("i_id")), hidden(QStringLiteral("oper_vid")),
                  reflist::column(QStringLiteral("norma"), QStringLiteral("Нормы (шт.)"), 76)})
{
    // Tahoma 8, the size the grid's column widths were laid out for ("Цена (min)" in 74 points).
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    DBGrid1->setMinimumHeight(420);
    Edit1->setMinimumWidth(260);
    Edit1->setPlaceholderText(QStringLiteral("Марка"));
    CheckBox1 = new QCheckBox(QStringLiteral("Цены"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = Button("Button1", QStringLiteral("Добавить"), [this] { Button1Click(); });
    Button1->setDefault(true);
    Button2 = Button("Button2", QStringLiteral("Изменить"), [this] { Button2Click(); });
    Button3 = Button("Button3", QStringLiteral("Удалить"), [this] { Button3Click(); });
    Button5 = Button("Button5", QStringLiteral("Excel"), [this] { Button5Click(); });
    Button4 = ExitButton("Button4");
    SetRoles(Button1, Button2, Button3, [this] { DBGrid1DblClick(); });
    BindSearch(QStringLiteral("marka"), reflist::SearchKeys::TypingOnly, reflist::SearchMatch::Contains);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(Edit1);
    bottom->addSpacing(12);
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button4}) bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    ui::makeResizable(this);

    XLS_Rep = new Query(DataModule6->ADO_DB, this);
    XLS_Rep->setObjectName(QStringLiteral("XLS_Rep"));
    XLS_Rep->setSql(QString::fromUtf8(kXlsRep));
}

void TForm4::ApplySearch()
{
    reflist::applySearch(Edit1, DataModule6->Oper, QStringLiteral("marka"), reflist::SearchMatch::Contains);
}

// The list is read afresh (the shift record editor may have left older rows open), and the search
// text left from last time narrows it again (the journal uses the same query's filter for itself).
void TForm4::ShowAsList()
{
    reflist::prepareListMode(this, {Button1, Button2, Button3}, true);
    Query* oper = DataModule6->Oper;
    oper->close();
    oper->open();
    ApplySearch();
    ShowModal();
    oper->close();
}

std::optional<reflist::Choice> TForm4::ShowAsPicker(int operId)
{
    Query* oper = DataModule6->Oper;
    // Read afresh every time, so that prices changed since the last choice are the ones handed back.
    auto choice = RunAsPicker(
        1,
        [oper, operId] {
            oper->close();
            oper->setFiltered(false);
            oper->open();
            if (operId != 0) oper->locate(QStringLiteral("id"), operId);
        },
        true);
    // Switching the filter off would go to the first row; the chosen row stays current.
    const int current = CurrentId();
    oper->setFiltered(false);
    if (current != 0) oper->locate(QStringLiteral("id"), current);
    return choice;
}

double TForm4::RaisedPrice(double cena, bool dayOff, int shift)
{
    double price = dayOff ? cena * 2 : cena;
    if (shift == 3)
        price *= 1.2;
    else if (shift == 4)
        price *= 1.5;
    return price;
}

// "Добавить": a new operation. It shows in the list with the first norm row the database gives it.
void TForm4::Button1Click()
{
    Form10->PrepareAdd();
    Form10->ShowModal();
}

// "Изменить" changes the current operation; "Выбрать" hands it back to the shift record editor (from
// an empty list nothing is handed back). The operations of the hourly works are left alone.
void TForm4::Button2Click()
{
    if (!HasRows()) {
        if (Picking()) Choose(std::nullopt);
        return;
    }
    if (reflist::isReserved(CurrentId())) return;
    Query* oper = DataModule6->Oper;
    if (Picking()) {
        reflist::Choice c;
        c.id = CurrentId();
        c.itemId = reflist::currentInt(oper, QStringLiteral("i_id"));
        c.price = oper->fieldByName(QStringLiteral("cena")).asFloat();
        c.text = reflist::operationText(markOf(c.itemId), reflist::currentText(oper, QStringLiteral("vid")),
                                        reflist::currentInt(oper, QStringLiteral("naimen")));
        Choose(c);
        return;
    }
    const int id = CurrentId();
    Form10->PrepareChange(reflist::currentText(oper, QStringLiteral("marka")), reflist::currentText(oper, QStringLiteral("vid")),
                          reflist::currentInt(oper, QStringLiteral("naimen")), reflist::currentInt(oper, QStringLiteral("i_id")),
                          reflist::currentInt(oper, QStringLiteral("oper_vid")), rowversion::of(oper));
    Form10->ShowModal();
    oper->locate(QStringLiteral("id"), id); // the list stays on the changed operation
}

// "Удалить": the current operation, after one question; its norm rows go with it, and the database
// refuses an operation that shift records use.
void TForm4::Button3Click()
{
    if (!HasRows()) return;
    const int id = CurrentId();
    if (reflist::isReserved(id)) return;
    if (ui::messageBox(QStringLiteral("Удалить операцию?"), QStringLiteral("Удаление"), 36) != ui::IDYES) return;
    DataModule6->Oper_del->paramByName(QStringLiteral("id")).setValue(id);
    DataModule6->Oper_del->execute();
    rows()->refresh();
}

// With "Цены" checked a double-click in the list opens the operation's norms (also those of the hourly
// works); otherwise it acts as "Изменить" or "Выбрать".
void TForm4::DBGrid1DblClick()
{
    if (!Picking() && CheckBox1->isChecked()) {
        if (!HasRows()) return;
        Form22->ShowForOperation(CurrentId());
        return;
    }
    Button2Click();
}

// "Excel": every operation, with or without norm rows, into a new workbook: mark, kind, the
// operation's own price and product kind, one row per operation under a header row.
void TForm4::Button5Click()
{
    XLS_Rep->close();
    XLS_Rep->open();
    {
        ui::BusyCursor busy;
        ExcelLink link(ExcelLink::Plain, ReportsExcelHandle());
        ExportPrices(link, *XLS_Rep);
    }
    XLS_Rep->close();
}

QString TForm4::PricesExportSql() { return QString::fromUtf8(kXlsRep); }

bool TForm4::ExportPrices(ExcelLink& link, Query& rows)
{
    if (link.ExcelOpen(QString()) == -1) return false;
    link.ExcelTitle(QStringLiteral("Цены на ") + dateToStr(appclock::today()));
    const QStringList header{QStringLiteral("Марка"), QStringLiteral("Операция"), QStringLiteral("Цена"), QStringLiteral("Вид")};
    for (int c = 0; c < header.size(); ++c) link.ExcelPutCell(1, c + 1, 1, header[c]);
    int row = 2;
    for (rows.first(); !rows.eof(); rows.next(), ++row) {
        link.ExcelPutCell(1, 1, row, rows.fieldByName(QStringLiteral("marka")).asString().trimmed());
        link.ExcelPutCell(1, 2, row, rows.fieldByName(QStringLiteral("vid")).asString().trimmed());
        link.ExcelPutCell(1, 3, row, floatToStr(rows.fieldByName(QStringLiteral("cena")).asFloat()));
        link.ExcelPutCell(1, 4, row, reflist::productKindText(rows.fieldByName(QStringLiteral("naimen")).asInteger()));
    }
    link.ExcelShow(true);
    return true;
}
