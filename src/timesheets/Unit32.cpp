// The workers' month statements: the month, one worker or all, and their pages.
#include "Unit32.h"

#include "SheetSql.h"
#include "Statements.h"
#include "db/Unit6.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// The one TForm32 the program shows; it stays null until something creates the window and stores
// it here.
TForm32* Form32 = nullptr;

namespace {

// The workers with records of either kind in the month, by name.
const char* const kWorkersSql =
    "select p.id, p.s_caption fio from cmn_contractor.person p\n"
    "where exists (select 1 from accounts_dep.smena s where s.w_id=p.id and s.data<:next and s.data>=:first)\n"
    " or exists (select 1 from accounts_dep.fatigue f where f.id_p=p.id and f.d_date<:next and f.d_date>=:first)\n"
    "order by fio, p.id";

} // namespace

// The callback handed to MonthPickers calls ComboBox1Change, so each change of month or year
// reloads the worker list for the new month.
TForm32::TForm32(QWidget* parent) : Form(parent), MonthPickers(this, sheetsql::years(), [this] { ComboBox1Change(); })
{
    setObjectName(QStringLiteral("Form32"));
    setCaption(QStringLiteral("Листки выработки (32)"));
    // Only the close button stays on the title bar; the layout below fixes the window's size.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    Workers = new Query(DataModule6->ADO_DB, this);
    Workers->setObjectName(QStringLiteral("Workers"));
    Workers->setSql(QString::fromUtf8(kWorkersSql));

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setMinimumWidth(340);
    ComboBox2->setMaxVisibleItems(20);
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Просмотр"), true);
    Button1->setDefault(true);
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Выход"));

    auto* month = new QHBoxLayout();
    month->addWidget(ComboBox1);
    month->addWidget(cb_year);
    month->addStretch();
    auto* fields = new QFormLayout();
    fields->addRow(QStringLiteral("Месяц"), month);
    fields->addRow(QStringLiteral("Рабочий"), ComboBox2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::on(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

void TForm32::ShowForMonth(int month, int year)
{
    // The guard runs on every way out of ShowForMonth, exceptions included, so the year list and
    // Workers are closed once the modal loop ends.
    choose(month, year);
    const auto closeLists = qScopeGuard([this] {
        closeYears();
        Workers->close();
    });
    // With the list emptied, ChosenWorker sees index -1 and returns kAllWorkers, so each showing
    // starts on "Все рабочие" and not on the worker from the previous showing.
    ComboBox2->clear();
    ComboBox1Change();
    ComboBox2->setFocus();
    ShowModal();
}

monthsheet::MonthRange TForm32::Range() const { return chosen(); }

void TForm32::ComboBox1Change()
{
    // Read before the list is cleared, because after clear() the combo has no selection and the
    // choice would be lost.
    const int chosen = ChosenWorker();
    Workers->close();
    // The query keeps dates >= :first and < :next, so the range's end is exclusive and a record on
    // the next month's first day is left out.
    monthsheet::setRangeParams(*Workers, Range(), {QStringLiteral("first")}, {QStringLiteral("next")});
    Workers->open();
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("Все рабочие"), statements::kAllWorkers);
    const int id = Workers->fieldIndex(QStringLiteral("id"));
    const int fio = Workers->fieldIndex(QStringLiteral("fio"));
    // valueAt counts rows from 1; a worker with id 12 gets the text "<name>, таб. № 12" and 12 as
    // the item's data.
    for (int r = 1; r <= Workers->recordCount(); ++r) {
        const int worker = Workers->valueAt(r, id).toInt();
        ComboBox2->addItem(QStringLiteral("%1, таб. № %2").arg(Workers->valueAt(r, fio).toString().trimmed()).arg(worker), worker);
    }
    // findData gives -1 when the previous worker has no records in the new month, and std::max
    // turns that into index 0, "Все рабочие".
    ComboBox2->setCurrentIndex(std::max(0, ComboBox2->findData(chosen)));
}

int TForm32::ChosenWorker() const
{
    return ComboBox2->currentIndex() < 0 ? statements::kAllWorkers : ComboBox2->currentData().toInt();
}

void TForm32::Button1Click() { statements::Preview(Range(), ChosenWorker()); }
