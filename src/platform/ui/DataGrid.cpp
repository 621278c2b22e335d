// The data grid: a table view over a dataset, columns declared as the window's table gives them,
// the current row kept in step with the dataset's current row.
#include "DataGrid.h"

#include "Guard.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"
#include "platform/data/DbError.h"

#include <cmath>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Numeric fields are right-aligned, use the column's display format, and are checked when typed
// into.
bool isNumeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float || t == FieldType::Numeric;
}

// Lets the grid's draw hook adjust each cell's style option after the default one is built. The
// hook receives a 1-based record number and the cell's column.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The column check keeps the hook from receiving a column the grid does not declare.
        if (grid_->drawHook() && index.column() < grid_->columns().size())
            grid_->drawHook()(index.row() + 1, grid_->columns()[index.column()], *option);
    }

private:
    DataGrid* grid_;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// DatasetModel

void DatasetModel::setDataset(Dataset* dataset)
{
    // The reset brackets the whole switch. The old dataset's connections are dropped first so its
    // signals no longer reach this model.
    beginResetModel();
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    dataset_ = dataset;
    if (dataset_) {
        // A full reset also re-resolves field indexes, since a re-read may bring different fields.
        connections_ << connect(dataset_, &Dataset::rowsChanged, this, [this] {
            beginResetModel();
            resolveFields();
            endResetModel();
        });
        connections_ << connect(dataset_, &Dataset::rowChanged, this, [this](int recNo) {
            // Only rows inside the model are refreshed; recNo counts from 1, model rows from 0.
            if (recNo >= 1 && recNo <= rowCount())
                emit dataChanged(index(recNo - 1, 0), index(recNo - 1, columnCount() - 1));
        });
        connections_ << connect(dataset_, &Dataset::currentChanged, this, [this] { indicatorChanged(); });
        connections_ << connect(dataset_, &Dataset::stateChanged, this, [this] { indicatorChanged(); });
        // The dataset is going away, so its connections are only forgotten, not disconnected.
        connections_ << connect(dataset_, &QObject::destroyed, this, [this] {
            beginResetModel();
            dataset_ = nullptr;
            connections_.clear();
            endResetModel();
        });
    }
    // Runs without a dataset too, leaving every column at field index -1.
    resolveFields();
    endResetModel();
}

void DatasetModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    resolveFields();
    endResetModel();
}

void DatasetModel::resolveFields()
{
    fieldIndex_.clear();
    // fieldIndex_ runs in step with columns_; -1 marks a column with no field to show.
    for (const GridColumn& c : columns_) fieldIndex_ << (dataset_ ? dataset_->fieldIndex(c.field) : -1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // An inactive dataset shows no rows, whatever its record count.
    if (parent.isValid() || !dataset_ || !dataset_->active()) return 0;
    return dataset_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DatasetModel::displayText(int recNo, int column) const
{
    if (!dataset_ || column < 0 || column >= columns_.size()) return {};
    const int f = fieldIndex_.value(column, -1);
    if (f < 0) return {};
    const QVariant v = dataset_->valueAt(recNo, f);
    const FieldType type = dataset_->fieldType(f);
    // A display format applies only to a non-null value of a numeric field; anything else falls
    // through to the dataset's own text.
    if (!columns_[column].displayFormat.isEmpty() && !v.isNull() && isNumeric(type)) {
        double d = 0;
        if (tryStrToFloat(v.toString(), d) || v.canConvert<double>()) return formatFloat(columns_[column].displayFormat, v.toDouble());
    }
    QString text = Dataset::valueText(v, type);
    // A fixed-length text comes back padded with blanks; the pad is not part of what the grid shows.
    if (type == FieldType::FixedChar) {
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    }
    return text;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !dataset_) return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Model row 0 is dataset record 1.
        return displayText(index.row() + 1, col);
    case Qt::TextAlignmentRole: {
        const GridColumn& c = columns_[col];
        // A column's own alignment wins; otherwise numeric fields go right and the rest left.
        if (c.alignment) return int(c.alignment | Qt::AlignVCenter);
        const int f = fieldIndex_.value(col, -1);
        const bool right = f >= 0 && isNumeric(dataset_->fieldType(f));
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

void DatasetModel::indicatorChanged()
{
    // The whole vertical header is refreshed, since the row that held the marker before is not
    // known here.
    if (indicator_ && rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Only the section of the current record, recNo - 1, gets a marker.
        if (role != Qt::DisplayRole || !indicator_ || !dataset_ || section != dataset_->recNo() - 1) return {};
        switch (dataset_->state()) {
        case Dataset::State::Edit: return QStringLiteral("I");
        case Dataset::State::Insert: return QStringLiteral("*");
        default: return QStringLiteral("\u25BA");
        }
    }
    if (section < 0 || section >= columns_.size()) return {};
    const GridColumn& c = columns_[section];
    switch (role) {
    case Qt::DisplayRole:
        return c.title;
    case Qt::FontRole: {
        QFont f;
        f.setBold(c.titleBold);
        return f;
    }
    case Qt::TextAlignmentRole:
        return int(c.titleAlignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

QVariant DatasetModel::typedValue(int column, const QString& text) const
{
    const int f = fieldIndex_.value(column, -1);
    // Empty text becomes a null value, and non-numeric fields take the text as typed.
    if (text.isEmpty()) return QVariant();
    const FieldType type = dataset_->fieldType(f);
    if (!isNumeric(type)) return text;
    const GridColumn& c = columns_[column];
    const QString title = c.title.trimmed();
    // The refused text as the message quotes it: control characters shown as "?", a long text cut.
    QString shown = text.left(40);
    for (QChar& ch : shown)
        if (ch.category() == QChar::Other_Control) ch = QLatin1Char('?');
    // For example, a 50-character text is quoted as its first 40 characters plus an ellipsis.
    if (text.size() > shown.size()) shown += QChar(0x2026);
    double d = 0;
    const bool number = tryStrToFloat(text, d);
    const bool whole = type == FieldType::Integer || type == FieldType::LargeInt;
    // Whole-number fields refuse a fraction: "2.5" fails because 2.5 ≠ trunc(2.5) = 2.
    if (!number || (whole && d != std::trunc(d)))
        throw DbError(whole ? QStringLiteral("'%1' - недопустимое целое значение поля '%2'").arg(shown, title)
                            : QStringLiteral("'%1' - недопустимое число в поле '%2'").arg(shown, title));
    // The range the column takes: what the window allows, within what the field can store.
    double low = c.minimum, high = c.maximum;
    // For example, column limits -1e300..1e300 on an Integer field narrow to
    // -2147483648..2147483647.
    if (type == FieldType::Integer) {
        low = std::max(low, -2147483648.0);
        high = std::min(high, 2147483647.0);
    } else if (type == FieldType::LargeInt) {
        low = std::max(low, -9.2e18);
        high = std::min(high, 9.2e18);
    }
    if (d < low || d > high)
        throw DbError(QStringLiteral("'%1' - недопустимое значение поля '%2': допускаются числа от %3 до %4")
                          .arg(shown, title, floatToStr(low), floatToStr(high)));
    // Whole values are handed over as 64-bit integers, numbers with a fraction as double.
    if (whole) return QVariant(qlonglong(d));
    return QVariant(d);
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !dataset_ || !editable_) return false;
    const int f = fieldIndex_.value(index.column(), -1);
    if (f < 0) return false;
    // Unchanged text (a cell left without typing) changes nothing.
    if (value.toString() == displayText(index.row() + 1, index.column())) return true;
    bool done = false;
    // If the lambda stops before its last step, for example because typedValue throws, done stays
    // false and the refusal is recorded for commitEdit.
    ui::guarded([&] {
        const QVariant typed = typedValue(index.column(), value.toString().trimmed());
        // The dataset is moved to the edited row first, since edit and the field write apply to
        // its current record.
        if (dataset_->recNo() != index.row() + 1) dataset_->setRecNo(index.row() + 1);
        // Only a browsing dataset is switched to edit; an insert or edit already under way goes
        // on.
        if (dataset_->state() == Dataset::State::Browse) dataset_->edit();
        dataset_->field(f).setValue(typed);
        done = true;
    });
    if (!done) refused_ = true;
    return done;
}

// ---------------------------------------------------------------------------------------------
// DataGrid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this))
{
    // Starts read-only, with whole rows selected, until setEditable changes both.
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab leaves a read-only grid for the next control
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // A model reset loses the current index, so it is placed again from the dataset's current
    // record.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { syncFromDataset(); });
}

void DataGrid::setDataset(Dataset* dataset)
{
    // Only this grid's own connections to the old dataset are removed.
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    model_->setDataset(dataset);
    if (dataset_) connect(dataset_, &Dataset::currentChanged, this, [this] { syncFromDataset(); });
    applyColumnLayout();
    syncFromDataset();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    model_->setColumns(columns);
    applyColumnLayout();
}

const QList<GridColumn>& DataGrid::columns() const { return model_->columns(); }

int DataGrid::columnCount() const { return int(model_->columns().size()); }

void DataGrid::applyColumnLayout()
{
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, cols[i].width);
        setColumnHidden(i, !cols[i].visible);
    }
}

void DataGrid::setGridColumnWidth(int column, int width)
{
    // The change is stored in the model's column too, so a later applyColumnLayout keeps it.
    model_->column(column).width = width;
    setColumnWidth(column, width);
}

// A column index out of range gives a default GridColumn: width 64, visible.
int DataGrid::gridColumnWidth(int column) const { return model_->columns().value(column).width; }

void DataGrid::setGridColumnVisible(int column, bool visible)
{
    model_->column(column).visible = visible;
    setColumnHidden(column, !visible);
}

bool DataGrid::gridColumnVisible(int column) const { return model_->columns().value(column).visible; }

void DataGrid::setEditable(bool editable)
{
    editable_ = editable;
    model_->setEditable(editable);
    // Tab walks the cells of a grid typed into; from a read-only grid it goes on to the next control.
    setTabKeyNavigation(editable);
    // Typing, F2 or a double-click starts editing; moving to a cell only makes it current, so that
    // the dataset may be re-read while the current cell changes.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

bool DataGrid::commitEdit()
{
    // Cleared first so the result reflects only this commit.
    model_->clearRefused();
    if (state() != QAbstractItemView::EditingState) return true;
    // Open cell editors are direct children of the viewport; hidden ones are not in use and are
    // skipped.
    const auto editors = viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* editor : editors) {
        if (editor->isHidden()) continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return !model_->refused();
}

void DataGrid::setRowIndicator(bool on)
{
    model_->setRowIndicator(on);
    verticalHeader()->setVisible(on);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumWidth(on ? 14 : 0);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

bool DataGrid::rowIndicator() const { return model_->rowIndicator(); }

QString DataGrid::cellText(int recNo, int column) const { return model_->displayText(recNo, column); }

void DataGrid::syncFromDataset()
{
    // Setting the current index calls currentChanged, which would otherwise move the dataset back
    // to this row.
    if (syncing_) return;
    syncing_ = true;
    // The dataset's 1-based record number becomes a 0-based model row, or -1 when there is no
    // active dataset.
    const int row = dataset_ && dataset_->active() ? dataset_->recNo() - 1 : -1;
    if (row >= 0 && row < model_->rowCount()) {
        // Keeps the column in use, or the one last used before a reset. A hidden column is then
        // stepped right, stopping at the last column even if that one is hidden too.
        int col = currentIndex().isValid() ? currentIndex().column() : lastColumn_;
        if (col < 0 || col >= model_->columnCount()) col = 0;
        while (col < model_->columnCount() - 1 && isColumnHidden(col)) ++col;
        setCurrentIndex(model_->index(row, col));
        // In cell mode the current cell alone is selected; in row mode the whole row is.
        if (selectionBehavior() == QAbstractItemView::SelectRows) selectRow(row);
        scrollTo(model_->index(row, col));
    } else {
        clearSelection();
    }
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Remembered so that syncFromDataset can return to this column after the model is reset.
    if (current.isValid()) lastColumn_ = current.column();
    if (syncing_ || !dataset_ || !current.isValid()) return;
    if (current.row() + 1 != dataset_->recNo()) {
        syncing_ = true;
        // The flag stops the dataset's currentChanged from moving the grid while the dataset
        // itself is being moved.
        ui::guarded([&] { dataset_->setRecNo(current.row() + 1); });
        syncing_ = false;
        // A row the database refused to write keeps the dataset where it was; so does the grid.
        if (current.row() + 1 != dataset_->recNo()) {
            syncFromDataset();
            return;
        }
    }
    // A column change signals the old column's exit before the new one's entry.
    if (previous.isValid() && current.column() != previous.column()) {
        emit colExit();
        emit colEnter();
    }
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore(); // never starts editing a cell; it belongs to the window
        return;
    }
    // An empty grid counts as being at the bottom, so Down there also starts the first row.
    const bool atBottom = model_->rowCount() == 0 || currentIndex().row() == model_->rowCount() - 1;
    if (editable_ && dataset_ && dataset_->active() && event->key() == Qt::Key_Down
        && event->modifiers() == Qt::NoModifier && atBottom) {
        // Below the last row a new row starts, unless the last row is a new one nobody typed into.
        ui::guarded([&] {
            // An inserted row nobody typed into is not followed by another, so pressing Down
            // repeatedly adds only one blank row.
            if (dataset_->state() != Dataset::State::Insert || dataset_->modified()) dataset_->append();
        });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Entering the grid counts as entering its current column.
    emit colEnter();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Only the left button raises dblClick; the view's own double-click handling, which may start
    // editing, runs first.
    if (event->button() == Qt::LeftButton) emit dblClick();
}
