// The grouped grid: a dataset's rows in groups, each group opened by a row with its name and
// closed by a footer row with a text and the group's sums.
#include "GroupedGrid.h"

#include "Guard.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

using RowKind = GroupedGrid::RowKind;

// Group rows stand out on a light shade; group and footer rows are bold.
const QColor kGroupShade(236, 236, 236);

// Lets the grid's draw hook restyle cells, but only on detail rows; group and footer rows keep the
// style the model gives them.
class GroupedDelegate : public QStyledItemDelegate {
public:
    GroupedDelegate(GroupedGrid* grid, GroupedModel* model) : QStyledItemDelegate(grid), grid_(grid), model_(model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The view row is mapped through the shown rows, so the hook receives the dataset's record
        // number rather than the view's row index.
        const auto& row = model_->shownRows().at(index.row());
        // The hook runs only when one is set and the column exists in the column list.
        if (row.kind == RowKind::Detail && grid_->drawHook() && index.column() < model_->columns().size())
            grid_->drawHook()(row.recNo, model_->columns()[index.column()], *option);
    }

private:
    GroupedGrid* grid_;
    GroupedModel* model_;
};

// Removes trailing spaces only, so "Bread   " becomes "Bread" and any leading spaces stay.
QString trimmedRight(QString text)
{
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// GroupedModel

GroupedModel::GroupedModel(QObject* parent) : QAbstractTableModel(parent), cells_(new DatasetModel(this)) {}

void GroupedModel::setDataset(Dataset* dataset)
{
    // The cell model gets the dataset before the rebuild, so the reset at the end of the rebuild
    // already sees the new cell texts.
    dataset_ = dataset;
    cells_->setDataset(dataset);
    rebuild();
}

void GroupedModel::setColumns(const QList<GridColumn>& columns)
{
    // A reset makes the view read the column count again, and the grid's modelReset handler
    // applies the new widths and spans.
    beginResetModel();
    cells_->setColumns(columns);
    endResetModel();
}

void GroupedModel::setFooterSum(const QString& field)
{
    // The field index is looked up on each call, so the sum follows a re-read dataset; with no
    // dataset or an unknown field the value is null, and numberText shows that as empty. For
    // values 2, empty and 3.5 in the group's records, the sum is 5.5.
    setFooterValue(field, [this, field](const GroupRange& group) -> QVariant {
        const int f = dataset_ ? dataset_->fieldIndex(field) : -1;
        if (f < 0) return {};
        double sum = 0;
        for (int recNo = group.firstRecNo; recNo <= group.lastRecNo; ++recNo)
            sum += dataset_->valueAt(recNo, f).toDouble(); // an empty value counts 0
        return sum;
    });
}

// Groups are runs of adjacent records with equal key values, so keys A, A, B give the rows
// Group(1), Detail 1, Detail 2, Footer(1), Group(3), Detail 3, Footer(3): seven rows in two
// groups.
void GroupedModel::rebuild()
{
    beginResetModel();
    groups_.clear();
    rows_.clear();
    // An inactive or missing dataset gives no groups and no rows, not even a footer.
    const int count = dataset_ && dataset_->active() ? dataset_->recordCount() : 0;
    const int key = dataset_ ? dataset_->fieldIndex(groupField_) : -1;
    for (int recNo = 1; recNo <= count; ++recNo) {
        // Only neighbours are compared, so the keys A, B, A make three groups rather than two.
        const bool starts = recNo == 1 || dataset_->valueAt(recNo, key) != dataset_->valueAt(recNo - 1, key);
        if (starts) {
            // A new group closes the previous one first; the footer carries that group's first
            // record and its index.
            if (!groups_.isEmpty()) rows_ << Row{RowKind::Footer, groups_.last().firstRecNo, int(groups_.size()) - 1};
            groups_ << GroupRange{recNo, recNo};
            rows_ << Row{RowKind::Group, recNo, int(groups_.size()) - 1};
        }
        // Each detail row extends the current group, so lastRecNo ends on the group's final
        // record.
        groups_.last().lastRecNo = recNo;
        rows_ << Row{RowKind::Detail, recNo, int(groups_.size()) - 1};
    }
    // The last group has no following group to close it, so its footer is added here.
    if (!groups_.isEmpty()) rows_ << Row{RowKind::Footer, groups_.last().firstRecNo, int(groups_.size()) - 1};
    endResetModel();
}

// This is a linear search over the shown rows, and only detail rows match, so a record that is not
// shown (for example 0) gives -1.
int GroupedModel::rowOfRecNo(int recNo) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].kind == RowKind::Detail && rows_[i].recNo == recNo) return i;
    return -1;
}

// Falls back to 0 when every column is hidden or there are none.
int GroupedModel::firstVisibleColumn() const
{
    const auto& cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].visible) return i;
    return 0;
}

// Null gives empty text, and a string is shown as it stands even when it reads as a number. Other
// values are formatted with the column's displayFormat mask, or with floatToStr when the mask is
// empty.
QString GroupedModel::numberText(int column, const QVariant& value) const
{
    if (value.isNull()) return {};
    bool number = false;
    const double d = value.toDouble(&number);
    if (!number || value.typeId() == QMetaType::QString) return value.toString();
    const QString& mask = columns()[column].displayFormat;
    return mask.isEmpty() ? floatToStr(d) : formatFloat(mask, d);
}

QString GroupedModel::footerText(const GroupRange& group, int column) const
{
    // The setters store lower-cased keys, so the lookup lower-cases the field too; a computed
    // value wins over a plain text for the same field.
    const QString field = columns()[column].field.toLower();
    if (const auto value = footerValues_.constFind(field); value != footerValues_.cend())
        return numberText(column, (*value)(group));
    return footerTexts_.value(field);
}

QString GroupedModel::text(int row, int column) const
{
    // Out-of-range rows or columns give empty text, not an assertion.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns().size()) return {};
    const Row& r = rows_[row];
    switch (r.kind) {
    case RowKind::Detail:
        return cells_->displayText(r.recNo, column);
    case RowKind::Footer:
        return footerText(groups_[r.group], column);
    case RowKind::Group: {
        // The name appears in the first visible column only, which is where applyLayout starts the
        // group row's span.
        if (column != firstVisibleColumn() || !dataset_) return {};
        const int key = dataset_->fieldIndex(groupField_);
        return key < 0 ? QString() : trimmedRight(Dataset::valueText(dataset_->valueAt(r.recNo, key), dataset_->fieldType(key)));
    }
    }
    return {};
}

// A flat table: no index has children.
int GroupedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int GroupedModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns().size()); }

QVariant GroupedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // The row is not range-checked; a valid index is assumed to lie within the shown rows.
    const Row& r = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (r.kind == RowKind::Group) return int(Qt::AlignLeft | Qt::AlignVCenter);
        // Record numbers start at 1 and the cell model's rows at 0, hence the minus 1.
        if (r.kind == RowKind::Detail) return cells_->data(cells_->index(r.recNo - 1, index.column()), role);
        // A footer cell uses the column's own alignment when it has one; otherwise computed values
        // such as sums are right-aligned and texts left-aligned.
        if (columns()[index.column()].alignment) return int(columns()[index.column()].alignment | Qt::AlignVCenter);
        return int((footerValues_.contains(columns()[index.column()].field.toLower()) ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    case Qt::FontRole: {
        // Detail rows keep the default font; group and footer rows are bold.
        if (r.kind == RowKind::Detail) return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::BackgroundRole:
        return r.kind == RowKind::Group ? QVariant(kGroupShade) : QVariant();
    default:
        return {};
    }
}

QVariant GroupedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header is hidden and gets no data; column headers come from the cell model.
    if (orientation == Qt::Vertical) return {};
    return cells_->headerData(section, orientation, role);
}

Qt::ItemFlags GroupedModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------------------------------------
// GroupedGrid

GroupedGrid::GroupedGrid(QWidget* parent) : QTableView(parent), model_(new GroupedModel(this))
{
    setModel(model_);
    setItemDelegate(new GroupedDelegate(this, model_));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Each reset (rebuild or new columns) shifts the row indices that spans are tied to, so the
    // layout is applied again and the dataset's current record is re-selected.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyLayout();
        syncFromDataset();
    });
}

void GroupedGrid::setDataset(Dataset* dataset)
{
    // Both the grid and the model are cut from the old dataset, so its signals no longer rebuild
    // or move the selection.
    if (dataset_) {
        disconnect(dataset_, nullptr, this, nullptr);
        disconnect(dataset_, nullptr, model_, nullptr);
    }
    dataset_ = dataset;
    model_->setDataset(dataset); // first, so that the cell texts follow a re-read before the groups do
    if (dataset_) {
        // Either a re-read or a change to one row rebuilds every group, because an edited key or
        // value can move group boundaries and change the sums.
        connect(dataset_, &Dataset::rowsChanged, model_, &GroupedModel::rebuild);
        connect(dataset_, &Dataset::rowChanged, model_, &GroupedModel::rebuild);
        connect(dataset_, &Dataset::currentChanged, this, [this] { syncFromDataset(); });
        // Clearing the model's dataset rebuilds it with zero rows, so the grid empties when the
        // dataset goes away.
        connect(dataset_, &QObject::destroyed, this, [this] {
            dataset_ = nullptr;
            model_->setDataset(nullptr);
        });
    }
}

void GroupedGrid::setColumns(const QList<GridColumn>& columns) { model_->setColumns(columns); }

const QList<GridColumn>& GroupedGrid::columns() const { return model_->columns(); }

int GroupedGrid::columnCount() const { return int(model_->columns().size()); }

void GroupedGrid::setGridColumnWidth(int column, int width)
{
    // The width is stored in the column too, so a later applyLayout keeps it.
    model_->column(column).width = width;
    setColumnWidth(column, width);
}

// value() returns a default column for an out-of-range index.
int GroupedGrid::gridColumnWidth(int column) const { return model_->columns().value(column).width; }

void GroupedGrid::setGridColumnVisible(int column, bool visible)
{
    model_->column(column).visible = visible;
    applyLayout(); // the group rows' names move to the first visible column
}

bool GroupedGrid::gridColumnVisible(int column) const { return model_->columns().value(column).visible; }

void GroupedGrid::setGroupField(const QString& field)
{
    // The model only stores the field, so the rebuild here is what regroups the rows.
    model_->setGroupField(field);
    model_->rebuild();
}

void GroupedGrid::setFooterText(const QString& field, const QString& text)
{
    model_->setFooterText(field, text);
    // Footer texts change no rows, so a repaint is enough and no reset is needed.
    viewport()->update();
}

void GroupedGrid::setFooterSum(const QString& field)
{
    model_->setFooterSum(field);
    viewport()->update();
}

void GroupedGrid::setFooterValue(const QString& field, GroupValue value)
{
    model_->setFooterValue(field, std::move(value));
    viewport()->update();
}

// Widths and hidden columns as declared; each group row's name spans the visible columns.
void GroupedGrid::applyLayout()
{
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, cols[i].width);
        setColumnHidden(i, !cols[i].visible);
    }
    // Spans belong to row indices, so the old ones are cleared before the rows' new positions are
    // spanned.
    clearSpans();
    const int first = model_->firstVisibleColumn();
    // The span runs from the first visible column to the last column, hidden ones included; with 5
    // columns and column 1 first visible, it is 4 wide. Below 2 there is nothing to merge.
    const int span = int(cols.size()) - first;
    if (span < 2) return;
    const auto& rows = model_->shownRows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].kind == RowKind::Group) setSpan(i, first, 1, span);
}

int GroupedGrid::shownRowCount() const { return model_->rowCount(); }

// at() expects a row that is in range.
GroupedGrid::RowKind GroupedGrid::rowKind(int row) const { return model_->shownRows().at(row).kind; }

QString GroupedGrid::shownText(int row, int column) const { return model_->text(row, column); }

QStringList GroupedGrid::shownTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c) texts << shownText(row, c);
    return texts;
}

// Out of range, value() gives a value-initialised Row, so the record number is 0.
int GroupedGrid::recNoOfRow(int row) const { return model_->shownRows().value(row).recNo; }

void GroupedGrid::syncFromDataset()
{
    // setCurrentIndex below calls currentChanged, and syncing_ stops that call from writing the
    // row back to the dataset.
    if (syncing_) return;
    syncing_ = true;
    // When the dataset's current record is not shown, or there is no active dataset, the selection
    // is cleared instead.
    const int row = dataset_ && dataset_->active() ? model_->rowOfRecNo(dataset_->recNo()) : -1;
    if (row >= 0) {
        const int col = model_->firstVisibleColumn();
        setCurrentIndex(model_->index(row, col));
        selectRow(row);
        scrollTo(model_->index(row, col));
    } else {
        clearSelection();
    }
    syncing_ = false;
}

// A detail row chosen in the grid becomes the dataset's current row; a group or footer row
// leaves the dataset where it is.
void GroupedGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Ignores changes that syncFromDataset makes and changes with no dataset.
    if (syncing_ || !dataset_ || !current.isValid()) return;
    const auto& row = model_->shownRows().at(current.row());
    // Moving the dataset to the record it is already on is skipped.
    if (row.kind != RowKind::Detail || row.recNo == dataset_->recNo()) return;
    syncing_ = true;
    // syncing_ stays set while the record moves, so the dataset's currentChanged signal does not
    // re-select the row in the middle. An exception from setRecNo goes to the error display.
    ui::guarded([&] { dataset_->setRecNo(row.recNo); });
    syncing_ = false;
}
