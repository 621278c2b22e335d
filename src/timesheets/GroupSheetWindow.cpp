// The frame the two sheets by nomenclature group share.
#include "GroupSheetWindow.h"

#include "GroupSheets.h"
#include "db/Unit6.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/WindowSize.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

// MonthPickers is built first, on this window, so ComboBox1 and cb_year already exist when the
// panel below adds them. Its callback reaches the subclass's ComboBox1Change only when the user
// picks a month or a year.
GroupSheetWindow::GroupSheetWindow(const char* objectName, const QString& caption, QWidget* parent)
    : Form(parent), MonthPickers(this, groupsheets::yearsSql(), [this] { ComboBox1Change(); })
{
    setObjectName(QString::fromLatin1(objectName));
    setCaption(caption);

    DBGridEh1 = new GroupedGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // Rows are grouped by the s_nom column, and the footer writes "ИТОГО:" under the fio column.
    DBGridEh1->setGroupField(QStringLiteral("s_nom"));
    DBGridEh1->setFooterText(QStringLiteral("fio"), QStringLiteral("ИТОГО:"));

    auto button = [this](const char* name, const QString& text) {
        QPushButton* b = ui::makeButton(this, name, text); // Enter starts nothing; "Выход" and Escape close the window
        b->setMinimumWidth(110);
        return b;
    };
    Button2 = button("Button2", QStringLiteral("Excel"));
    Button5 = button("Button5", QStringLiteral("Обновить"));
    Button1 = button("Button1", QStringLiteral("Выход"));

    auto* panel = new QHBoxLayout();
    panel->addWidget(ComboBox1);
    panel->addWidget(cb_year);
    panel->addStretch();
    // The buttons sit right of the stretch in this order: "Excel", "Обновить", "Выход".
    for (QPushButton* b : {Button2, Button5, Button1}) panel->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor 1 gives the grid all the height the panel does not need.
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(panel);
    ui::makeResizable(this);

    ui::on(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::on(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::on(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void GroupSheetWindow::Button1Click() { close(); }

monthsheet::MonthRange GroupSheetWindow::Range() const { return chosen(); }

GridColumn GroupSheetWindow::Column(const QString& field, const QString& title, int width, Qt::Alignment alignment,
                                    const QString& mask, bool visible)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    c.displayFormat = mask;
    c.visible = visible;
    return c;
}

void GroupSheetWindow::FitGrid()
{
    QHeaderView* header = DBGridEh1->horizontalHeader();
    // std::min only ever lowers the minimum, to at most 20, and keeps a smaller one that is
    // already set.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 20)); // narrow day columns
    // Setting the same column list again re-applies the declared widths now that the lowered
    // minimum no longer widens them.
    DBGridEh1->setColumns(DBGridEh1->columns());                              // at their declared widths
}

void GroupSheetWindow::FitToSheet()
{
    ui::fitWindowToGrid(this, DBGridEh1, ui::gridFullSize(DBGridEh1, 15));
    // On the first record the sheet starts at its top, the first group's row shown above it (the
    // grid scrolled to the record while it was smaller).
    if (Dataset* rows = DBGridEh1->dataset(); !rows || rows->recNo() <= 1) DBGridEh1->scrollToTop();
}

// The order is: fill the months, re-read the year list, then offer the years with the given one
// chosen.
void GroupSheetWindow::ChooseMonth(int month, int year) { choose(month, year); }

void GroupSheetWindow::RunModal(Query* sheet)
{
    // The guard runs however RunModal leaves, even by an exception. A null sheet is skipped, and
    // the year query is always closed.
    const auto closeAll = qScopeGuard([this, sheet] {
        if (sheet) sheet->close();
        closeYears();
    });
    FitToSheet();
    ShowModal(); // "Excel" keeps the last export's progress text

}
