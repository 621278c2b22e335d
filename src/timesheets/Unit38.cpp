// Closing a month: the months, their state, closing and reopening.
#include "Unit38.h"

#include "db/ClosedMonths.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/WindowSize.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TForm38* Form38 = nullptr;

namespace {

// (A plain select, not a WITH: a statement that only reads is known not done when the network cuts it.)
const char* const kMonthsSql =
    "select m.year, m.month, accounts_dep.month_name(m.month) || ' ' || m.year as title,\n"
    " coalesce(s.closed, false) as closed, case when s.closed then 'закрыт' else 'открыт' end as state,\n"
    " s.changed_by, s.changed_at\n"
    "from (select extract(year from d)::integer as year, extract(month from d)::integer as month\n"
    "        from (select least(min(data), :today) as lo, greatest(max(data), :today) as hi from accounts_dep.smena) bounds,\n"
    "             generate_series(date_trunc('month', lo), date_trunc('month', hi), interval '1 month') d\n"
    "      union select year, month from accounts_dep.month_state) m\n"
    "left join accounts_dep.month_state s on s.year=m.year and s.month=m.month\n"
    "order by m.year desc, m.month desc";

// The red that the draw hook gives a closed month's state cell, both when the row is selected and
// when it is not.
const QColor kClosedColour(192, 0, 0);

} // namespace

TForm38::TForm38(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form38"));
    setCaption(QStringLiteral("Закрытие месяца (38)"));

    Months = new Query(DataModule6->ADO_DB, this);
    Months->setObjectName(QStringLiteral("Months"));
    Months->setSql(QString::fromUtf8(kMonthsSql));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumns({
        {QStringLiteral("title"), QStringLiteral("Месяц"), 130},
        {QStringLiteral("state"), QStringLiteral("Состояние"), 90, Qt::AlignCenter},
        {QStringLiteral("changed_by"), QStringLiteral("Кто закрыл или открыл"), 200},
        {QStringLiteral("changed_at"), QStringLiteral("Когда"), 140},
    });
    DBGrid1->setDataset(Months);
    DBGrid1->setMinimumSize(600, 300);
    // The hook changes only the state column of closed months, to bold red; setting
    // HighlightedText as well keeps a selected closed row red instead of the selection's text
    // colour.
    DBGrid1->setDrawHook([this](int recNo, const GridColumn& column, QStyleOptionViewItem& option) {
        if (column.field != QLatin1String("state")) return;
        // recNo is the row being painted, not the dataset's current row, so each row is coloured
        // by its own closed flag.
        if (!Months->valueAt(recNo, Months->fieldIndex(QStringLiteral("closed"))).toBool()) return;
        option.font.setBold(true);
        option.palette.setColor(QPalette::Text, kClosedColour);
        option.palette.setColor(QPalette::HighlightedText, kClosedColour);
    });

    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Закрыть"), true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Открыть"), true);
    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Выход"), true);
    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {Button1, Button2}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(Button3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    ui::makeResizable(this);

    // The buttons follow both a move of the current row and a reload of the rows, so they always
    // match the closed flag of the row stood on.
    connect(Months, &Dataset::currentChanged, this, [this] { EnableButtons(); });
    connect(Months, &Dataset::rowsChanged, this, [this] { EnableButtons(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm38::ShowForMonth(int month, int year)
{
    Reload(month, year);
    DBGrid1->setFocus();
    ShowModal();
    // Closed only after the modal loop returns, so the grid keeps its rows for as long as the
    // window is shown.
    Months->close();
}

void TForm38::Reload(int month, int year)
{
    Months->close();
    // Binding today stretches the generated months to today's month even when the shift records
    // end earlier: with the last shift in March and today in May, March, April and May are all
    // listed.
    Months->paramByName(QStringLiteral("today")).setValue(appclock::today());
    Months->open();
    // Rows come newest first; the loop stops on the requested month and leaves the cursor there.
    for (Months->first(); !Months->eof(); Months->next()) {
        if (Months->fieldByName(QStringLiteral("month")).asInteger() == month
            && Months->fieldByName(QStringLiteral("year")).asInteger() == year)
            break;
    }
    // A month that is not listed makes the loop run to eof; the cursor then goes back to the first
    // row, the latest month.
    if (Months->eof()) Months->first();
    EnableButtons();
}

void TForm38::EnableButtons()
{
    // When the query is closed or has no rows, both "Закрыть" and "Открыть" are disabled.
    const bool any = Months->active() && !Months->isEmpty();
    const bool closed = any && Months->fieldByName(QStringLiteral("closed")).value().toBool();
    Button1->setEnabled(any && !closed);
    Button2->setEnabled(any && closed);
}

void TForm38::Button1Click() { SetCurrentClosed(true); }

void TForm38::Button2Click() { SetCurrentClosed(false); }

void TForm38::SetCurrentClosed(bool closed)
{
    if (!Months->active() || Months->isEmpty()) return;
    // Month, year and title are read before the write, because Reload reopens the query and the
    // current row no longer holds them afterwards.
    const int month = Months->fieldByName(QStringLiteral("month")).asInteger();
    const int year = Months->fieldByName(QStringLiteral("year")).asInteger();
    const QString title = Months->fieldByName(QStringLiteral("title")).asString();
    const QString question =
        closed ? QStringLiteral("Закрыть месяц %1?\n\nЗаписи табеля, хоз. работы и среднесдельную этого месяца нельзя будет "
                                "добавлять, изменять, принимать и удалять, а его табель - перестраивать, пока месяц не откроют снова.")
                     .arg(title)
               : QStringLiteral("Открыть месяц %1?\n\nЕго записи и табель снова можно будет изменять.").arg(title);
    // Any answer other than Yes leaves the month as it is.
    if (ui::messageBox(question, QStringLiteral("Закрытие месяца"), ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES) return;
    closedmonths::setClosed(DataModule6->ADO_DB, month, year, closed);
    // Reloading reads the new state, changed_by and changed_at and returns to the same month, so
    // the opposite button becomes the enabled one.
    Reload(month, year);
}
