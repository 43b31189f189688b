#include "list_view.h"

#include "alignment.h"

#include <QHeaderView>

namespace Trelvo_counter2::forms::qt {

void RowsModel::SetColumns(const std::vector<ListView::Column>& columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void RowsModel::SetRows(std::vector<std::vector<std::string>> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const std::vector<std::string>& row = rows_[std::size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return index.column() < int(row.size()) ? FromUtf8(row[std::size_t(index.column())]) : QString();
    if (role == Qt::TextAlignmentRole && index.column() < int(columns_.size()))
        return int(ToQtAlignment(columns_[std::size_t(index.column())].Align));
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return FromUtf8(columns_[std::size_t(section)].Title);
    if (role == Qt::TextAlignmentRole)
        return int(ToQtAlignment(columns_[std::size_t(section)].Align));
    return {};
}

ListViewAdapter::ListViewAdapter(QTreeView* view)
    : ControlAdapter(view)
    , model_(new RowsModel)
{
    model_->setParent(view);
    view->setModel(model_);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionsMovable(false);
}

void ListViewAdapter::SetColumns(const std::vector<Column>& columns)
{
    model_->SetColumns(columns);
    for (int i = 0; i < int(columns.size()); ++i)
        widget_->setColumnWidth(i, columns[std::size_t(i)].Width);
}

void ListViewAdapter::SetRows(std::vector<std::vector<std::string>> rows)
{
    const bool hadRows = model_->rowCount({}) > 0;
    model_->SetRows(std::move(rows));
    // The first row is current, so the keyboard and a screen reader start there.
    if (!hadRows && model_->rowCount({}) > 0)
        widget_->setCurrentIndex(model_->index(0, 0));
}

} // namespace Trelvo_counter2::forms::qt
