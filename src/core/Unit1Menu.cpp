// The daily work journal: the openers of its main menu. Each prepares the window it opens (mode
// in Tag, caption, buttons, queries), shows it modally and closes what it opened.
#include "Unit1.h"

#include "Unit23.h"
#include "charts/Unit33.h"
#include "db/Unit6.h"
#include "platform/Clock.h"
#include "platform/ui/Widgets.h"
#include "reports/Unit18.h"
#include "reports/Unit37.h"
#include "reference/Unit26.h"
#include "reference/Unit34.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reference/Unit8.h"
#include "timesheets/GroupSheets.h"
#include "timesheets/Unit30.h"
#include "timesheets/Unit31.h"
#include "timesheets/SheetSql.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit27.h"
#include "timesheets/Unit32.h"
#include "timesheets/Unit38.h"

// "Справочники" / "Рабочие": the worker list.
void TForm1::N1Click() { Form5->ShowAsList(); }

// "Справочники" / "Изделия": the item list.
void TForm1::N3Click() { Form3->ShowAsList(); }

// "Справочники" / "Цены": the prices list.
void TForm1::N4Click() { Form4->ShowAsList(); }

// "Справочники" / "Операции": the operation kind list.
void TForm1::N6Click() { Form8->ShowAsList(); }

// "Справочники" / "Ном. группы": the nomenclature group list.
void TForm1::N8Click() { Form26->ShowAsList(); }

// "Справочники" / "Пользователи": the users, the administrator's.
void TForm1::N26Click()
{
    if (FRights.administration) Form34->ShowAsList();
}

// "Табель" / "Табель сделка": the piecework time sheet of the current month.
void TForm1::N9Click() { Form27->ShowMode(sheetsql::Piecework); }

// "Табель" / "Табель по сменам": the hours time sheet of the journal date's month.
void TForm1::N13Click() { Form19->ShowForMonth(DateT->date().month(), DateT->date().year()); }

// "Табель" / "Табель хоз. работ" / "По людям".
void TForm1::N20Click() { Form27->ShowMode(sheetsql::Auxiliary); }

// "Табель" / "Табель хоз. работ" / "По номенклатуре": auxiliary works by group, this month.
void TForm1::N22Click()
{
    const QDate today = appclock::today();
    Form31->ShowForMonth(groupsheets::kAuxiliary, today.month(), today.year());
}

// "Табель" / "Табель ср. сдельная" / "По людям".
void TForm1::N18Click() { Form27->ShowMode(sheetsql::Average); }

// "Табель" / "Табель ср. сдельная" / "По номенклатуре": average piecework by group, this month.
void TForm1::N19Click()
{
    const QDate today = appclock::today();
    Form31->ShowForMonth(groupsheets::kAveragePiecework, today.month(), today.year());
}

// "Табель" / "Общий табель".
void TForm1::N17Click() { Form27->ShowMode(sheetsql::All); }

// "Табель" / "Общий табель ЗП": the payroll sheet of this month.
void TForm1::N23Click()
{
    const QDate today = appclock::today();
    Form30->ShowForMonth(today.month(), today.year());
}

// "Табель" / "Закрытие месяца": the months and their state, on the journal date's month.
void TForm1::N27Click()
{
    if (FRights.administration) Form38->ShowForMonth(DateT->date().month(), DateT->date().year());
}

// "Отчеты" / "Сводные отчеты": the summary reports window, preset to the previous calendar month.
void TForm1::N10Click()
{
    const QDate today = appclock::today();
    const QDate monthStart(today.year(), today.month(), 1);
    Form18->DTPicker1->setDate(monthStart.addMonths(-1));
    Form18->DTPicker2->setDate(monthStart);
    Form18->ShowModal();
}

// The roles that see the workers' pay one by one, the one place the journal decides it.
bool TForm1::MayPrintStatements() const { return FRights.statements; }

// "Отчеты" / "Листки выработки": the workers' statements of this month.
void TForm1::N24Click()
{
    if (!MayPrintStatements()) return;
    const QDate today = appclock::today();
    Form32->ShowForMonth(today.month(), today.year());
}

// "Отчеты" / "Диаграммы": the month in charts, this month.
void TForm1::N25Click()
{
    if (!MayPrintStatements()) return;
    const QDate today = appclock::today();
    Form33->ShowForMonth(today.month(), today.year());
}

// "Отчеты" / "Журнал изменений": the history of every change, this month, the administrator's.
void TForm1::N28Click()
{
    if (!FRights.administration) return;
    const QDate today = appclock::today();
    const QDate monthStart(today.year(), today.month(), 1);
    Form37->ShowForPeriod(monthStart, monthStart.addMonths(1));
}
