// The frame every reference list is built on: the grid over its rows, the search box, the buttons,
// the two ways a list is opened (maintenance from the menu, picker for an editor) and the choice a
// picker hands back to the window that opened it.
#pragma once

#include "RefList.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

class Dataset;
class DataGrid;
class QLineEdit;
class QPushButton;

class ListWindow : public Form {
    Q_OBJECT
public:
    DataGrid* DBGrid1;
    QLineEdit* Edit1; // search box

protected:
    ListWindow(QWidget* parent, const char* name, const QString& caption, Dataset* rows,
               const QList<GridColumn>& columns);

    Dataset* rows() const { return rows_; }
    bool Picking() const { return Tag != 0; }
    bool HasRows() const;
    int CurrentId() const { return reflist::currentInt(rows_, QStringLiteral("id")); }

    // A button with its designed name whose click runs the handler through the guard.
    QPushButton* Button(const char* name, const QString& text, std::function<void()> handler);
    // The button that leaves the window.
    QPushButton* ExitButton(const char* name);
    // Which buttons add, change (or choose) and delete, for the two modes; a double-click in the
    // grid runs the handler given (the change button's by default).
    void SetRoles(QPushButton* add, QPushButton* change, QPushButton* remove,
                  std::function<void()> doubleClick = {});
    // Typing into the search box narrows the rows to those whose field matches.
    void BindSearch(const QString& field, reflist::SearchKeys keys,
                    reflist::SearchMatch match = reflist::SearchMatch::BeginsWith);

    // Maintenance from the menu: Tag 0, the rows read while the window is shown.
    void RunAsList(bool addIsDefault = true);
    // The picker of the caller whose Tag is given: what was chosen, nothing when the list was left
    // without a choice. `open` reads the rows (their plain open() when not given); the rows are
    // closed afterwards unless keepOpen.
    std::optional<reflist::Choice> RunAsPicker(int tag, std::function<void()> open = {}, bool keepOpen = false);
    // In picker mode: hands the choice back and closes the list.
    void Choose(std::optional<reflist::Choice> choice);

    // Runs an editor (or anything that re-reads the rows) and makes the row current again that was
    // current before.
    void KeepingRow(const std::function<void()>& work);

    // The search box when it is shown, otherwise the grid, takes the focus.
    void FormActivate() override;

private:
    Dataset* rows_;
    reflist::ListButtons roles_{};
    std::function<void()> changeHandler_;
    std::optional<reflist::Choice> FChoice;
};
