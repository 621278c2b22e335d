// The grouped grid: a dataset's rows in groups, each group opened by a row with its name and
// closed by a footer row with a text and the group's sums.
#pragma once

#include "DataGrid.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <functional>

class Dataset;
class GroupedModel;

// The rows of one group, as the dataset numbers them (from 1).
struct GroupRange {
    int firstRecNo = 0;
    int lastRecNo = 0;
};

class GroupedGrid : public QTableView {
    Q_OBJECT
public:
    enum class RowKind { Group, Detail, Footer };

    explicit GroupedGrid(QWidget* parent = nullptr);

    // The rows shown, in the dataset's order; re-reading the dataset rebuilds the groups.
    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const;
    int columnCount() const;
    void setGridColumnWidth(int column, int width);
    int gridColumnWidth(int column) const;
    void setGridColumnVisible(int column, bool visible);
    bool gridColumnVisible(int column) const;

    // A group is a run of rows with equal values of this field, as the query orders them; its
    // group row shows that value.
    void setGroupField(const QString& field);
    // The footer shows this text under the column of `field` ("ИТОГО:" under the name column).
    void setFooterText(const QString& field, const QString& text);
    // The footer shows the group's sum of `field` under its column (empty values count 0).
    void setFooterSum(const QString& field);
    // The footer shows what the window computes for the group under the column of `field`.
    using GroupValue = std::function<QVariant(const GroupRange& group)>;
    void setFooterValue(const QString& field, GroupValue value);

    // Called for every detail cell before it is painted; may change its font and colours.
    void setDrawHook(DataGrid::DrawHook hook) { drawHook_ = std::move(hook); }
    const DataGrid::DrawHook& drawHook() const { return drawHook_; }

    // What is shown, row by row (from 0): the kind and the text of each cell as painted. A group
    // row has its name in the first visible column.
    int shownRowCount() const;
    RowKind rowKind(int row) const;
    QString shownText(int row, int column) const;
    QStringList shownTexts(int row) const;
    // The dataset's row shown in a detail row; for a group or footer row, the first of its group.
    int recNoOfRow(int row) const;

private:
    void applyLayout();
    void syncFromDataset();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    QPointer<Dataset> dataset_; // null as soon as the dataset is being destroyed
    GroupedModel* model_;
    DataGrid::DrawHook drawHook_;
    bool syncing_ = false;
};

// The rows of a grouped grid: group, detail and footer rows over a dataset.
class GroupedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GroupedModel(QObject* parent = nullptr);

    struct Row {
        GroupedGrid::RowKind kind;
        int recNo;  // detail: its row; group and footer: the first row of the group
        int group;  // index into groups_
    };

    void setDataset(Dataset* dataset);
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return cells_->columns(); }
    GridColumn& column(int i) { return cells_->column(i); }
    void setGroupField(const QString& field) { groupField_ = field; }
    void setFooterText(const QString& field, const QString& text) { footerTexts_[field.toLower()] = text; }
    void setFooterValue(const QString& field, GroupedGrid::GroupValue value) { footerValues_[field.toLower()] = std::move(value); }
    void setFooterSum(const QString& field);
    // Reads the dataset's rows into groups again.
    void rebuild();

    const QList<Row>& shownRows() const { return rows_; }
    int rowOfRecNo(int recNo) const;
    QString text(int row, int column) const;
    int firstVisibleColumn() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString footerText(const GroupRange& group, int column) const;
    QString numberText(int column, const QVariant& value) const;

    QPointer<Dataset> dataset_; // null as soon as the dataset is being destroyed
    DatasetModel* cells_; // texts of the dataset's cells, as the data grid shows them
    QString groupField_;
    QHash<QString, QString> footerTexts_;
    QHash<QString, GroupedGrid::GroupValue> footerValues_;
    QList<GroupRange> groups_;
    QList<Row> rows_;
};
