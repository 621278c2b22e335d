// Pieces the reference lists share.
#include "RefList.h"

#include "platform/data/Dataset.h"
#include "platform/data/Filter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace reflist {

bool isReserved(long long id) { return id == 7777 || id == 7778; }

int currentInt(Dataset* ds, const QString& field)
{
    // A closed or empty dataset gives 0 without any field being read.
    if (!ds->active() || ds->isEmpty()) return 0;
    return ds->fieldByName(field).asInteger();
}

QString currentText(Dataset* ds, const QString& field)
{
    if (!ds->active() || ds->isEmpty()) return QString();
    return ds->fieldByName(field).asString().trimmed();
}

QString productKindText(int naimen)
{
    return naimen == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

QString operationText(const QString& mark, const QString& kind, int naimen)
{
    // Each part is trimmed first: mark " A1 ", kind "cut " and naimen 0 give "A1; cut; Готовая
    // продукция".
    return mark.trimmed() + QStringLiteral("; ") + kind.trimmed() + QStringLiteral("; ") + productKindText(naimen);
}

void returnToRow(Dataset* ds, int recNo)
{
    if (!ds->active() || ds->isEmpty() || recNo < 1) return;
    ds->setRecNo(recNo); // clamped to the last row
}

namespace {

// Backspace counts as typing although it carries no printable text; keys with Ctrl, Alt or Meta
// are shortcuts, not typing.
bool isTyping(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t[0].isPrint();
}

// Keys the window acts on: Enter presses the default button, Escape closes the window, and Tab and
// Shift+Tab move the focus.
bool reachesWindow(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

void applySearch(QLineEdit* box, Dataset* ds, const QString& field, SearchMatch match)
{
    const QString text = box->text();
    // Contains treats a box of blanks as empty; BeginsWith does not, so a leading blank already
    // narrows the rows.
    const bool showAll = match == SearchMatch::Contains ? text.trimmed().isEmpty() : text.isEmpty();
    if (showAll) {
        ds->setFiltered(false);
        return;
    }
    ds->setFilter(match == SearchMatch::Contains ? filtertext::contains(field, text) : filtertext::beginsWith(field, text));
    ds->setFiltered(true);
}

void bindSearchBox(QLineEdit* box, Dataset* ds, const QString& field, SearchKeys keys, SearchMatch match)
{
    // textChanged also fires when the text is set or cleared from code, so preparePickerMode's
    // clear() removes the filter.
    ui::on(box, &QLineEdit::textChanged, box, [box, ds, field, match] { applySearch(box, ds, field, match); });
    ui::onKeyDown(box, [ds, keys](QKeyEvent* e) {
        // Up and Down are consumed even while the dataset is closed, so they never reach the box.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            if (ds->active()) {
                if (e->key() == Qt::Key_Up)
                    ds->prior();
                else
                    ds->next();
            }
            return true;
        }
        // With ArrowsOnly, returning false leaves every other key to the box.
        if (keys == SearchKeys::ArrowsOnly) return false;
        // With TypingOnly, every other key is consumed: Left, Home, Delete or Ctrl+V are dropped,
        // and typed characters, Backspace and the keys the window needs pass on.
        return !(isTyping(e) || reachesWindow(e));
    });
}

void prepareListMode(Form* list, const ListButtons& b, bool addIsDefault)
{
    list->Tag = 0;
    // Cleared first, because an earlier picker run may have left the change button as the default.
    b.change->setDefault(false);
    b.change->setText(QStringLiteral("Изменить"));
    b.add->setVisible(true);
    b.remove->setVisible(true);
    if (addIsDefault) b.add->setDefault(true);
}

void preparePickerMode(Form* list, int tag, const ListButtons& b, QLineEdit* search)
{
    list->Tag = tag;
    b.change->setText(QStringLiteral("Выбрать"));
    b.change->setVisible(true);
    b.change->setDefault(true);
    b.add->setVisible(false);
    b.remove->setVisible(false);
    search->setVisible(true);
    // Clearing the box fires textChanged, so a bound search switches the dataset's filter off.
    search->clear();
}

QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

DataGrid* makeGrid(QWidget* parent, const char* name, Dataset* ds, const QList<GridColumn>& columns)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumns(columns);
    g->setDataset(ds);
    int width = 0;
    for (const GridColumn& c : columns) {
        if (c.visible) width += c.width;
    }
    // The sum of the visible columns' widths, plus the frame on both sides and the vertical scroll
    // bar; visible columns of 100 and 200, a frame of 1 and a bar of 17 give 320.
    g->setMinimumWidth(width + 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width());
    return g;
}

GridColumn column(const QString& field, const QString& title, int width, Qt::Alignment alignment)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    return c;
}

} // namespace reflist
