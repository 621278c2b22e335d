// The frame every reference list is built on.
#include "ListWindow.h"

#include "platform/ui/Widgets.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QLineEdit>
#include <QPushButton>

ListWindow::ListWindow(QWidget* parent, const char* name, const QString& caption, Dataset* rows,
                       const QList<GridColumn>& columns)
    : Form(parent), rows_(rows)
{
    setObjectName(QString::fromLatin1(name));
    setCaption(caption);
    DBGrid1 = reflist::makeGrid(this, "DBGrid1", rows, columns);
    Edit1 = reflist::makeEdit(this, "Edit1");
    ui::on(DBGrid1, &DataGrid::dblClick, this, [this] {
        if (changeHandler_) changeHandler_();
    });
}

// False as well while the rows are closed, so it can be asked before RunAsList or RunAsPicker has
// opened them.
bool ListWindow::HasRows() const { return rows_->active() && !rows_->isEmpty(); }

QPushButton* ListWindow::Button(const char* name, const QString& text, std::function<void()> handler)
{
    // These buttons are autoDefault, unlike makeButton's own default, so a focused button becomes
    // the window's default and Enter presses it.
    QPushButton* b = ui::makeButton(this, name, text, true);
    ui::on(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
    return b;
}

QPushButton* ListWindow::ExitButton(const char* name)
{
    QPushButton* b = ui::makeButton(this, name, QStringLiteral("Выход"), true);
    // Rejecting ends ShowModal without calling Choose, so a picker run returns nothing.
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

void ListWindow::SetRoles(QPushButton* add, QPushButton* change, QPushButton* remove, std::function<void()> doubleClick)
{
    roles_ = {add, change, remove};
    // Without a handler of its own, a double-click clicks the change button, which must then not
    // be null; before SetRoles is called, a double-click does nothing.
    changeHandler_ = doubleClick ? std::move(doubleClick) : std::function<void()>([change] { change->click(); });
}

void ListWindow::BindSearch(const QString& field, reflist::SearchKeys keys, reflist::SearchMatch match)
{
    reflist::bindSearchBox(Edit1, rows_, field, keys, match);
}

void ListWindow::RunAsList(bool addIsDefault)
{
    reflist::prepareListMode(this, roles_, addIsDefault);
    rows_->open();
    ShowModal();
    rows_->close();
}

std::optional<reflist::Choice> ListWindow::RunAsPicker(int tag, std::function<void()> open, bool keepOpen)
{
    reflist::preparePickerMode(this, tag, roles_, Edit1);
    // Cleared first, so that a choice left from an earlier run is never handed back.
    FChoice.reset();
    if (open)
        open();
    else
        rows_->open();
    ShowModal();
    // Picker mode made the change button the default button; it stops being the default once the
    // window is closed.
    roles_.change->setDefault(false);
    if (!keepOpen) rows_->close();
    // Returns the stored choice and leaves FChoice empty for the next run.
    return std::exchange(FChoice, std::nullopt);
}

void ListWindow::Choose(std::optional<reflist::Choice> choice)
{
    // Accepting ends the ShowModal in RunAsPicker, which then returns this choice.
    FChoice = std::move(choice);
    accept();
}

void ListWindow::KeepingRow(const std::function<void()>& work)
{
    // The number is only remembered; if the work leaves 5 rows where there were 8 and row 7 was
    // current, returnToRow makes row 5 current.
    const int row = rows_->recNo();
    work();
    reflist::returnToRow(rows_, row);
}

void ListWindow::FormActivate()
{
    if (!Edit1->isHidden())
        Edit1->setFocus();
    else
        DBGrid1->setFocus();
}
