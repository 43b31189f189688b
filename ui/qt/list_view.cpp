/*
 * Shows rows of text in a QTreeView through a flat table model and passes the user's keys and menu
 * choices back to the window's code. The adapter hands columns and rows to the model, and the view
 * then asks the model for each cell as it needs it. Two event filters on the view share its
 * current row: one remembers it when the focus leaves and restores it when the focus returns, the
 * other acts on it for Delete and the row menu. New rows must reach the model before the
 * remembered row is reset, as the reset looks up an index in them.
 */
#include "list_view.h"

#include "accessibility.h"
#include "alignment.h"

#include "forms/raise_event.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <QHeaderView>
#include <QMetaObject>

namespace Trelvo_counter2::forms::qt {

void RowsModel::SetColumns(const std::vector<ListView::Column>& columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void RowsModel::SetRows(std::vector<std::vector<std::string>> rows)
{
    // The swap has to stay between the begin and end calls: a reset makes the view drop its
    // current row, selection and indexes, which would otherwise point into the old rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children, so the tree view finds a flat list.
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
    // A row may hold fewer texts than there are columns: with two texts under three columns, the
    // third cell is empty.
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

CurrentRowKeeper::CurrentRowKeeper(QTreeView* view)
    : QObject(view)
    , view_(view)
{
    view->installEventFilter(this);
}

void CurrentRowKeeper::RowsReplaced()
{
    row_ = 0;
    if (view_->hasFocus())
        MakeCurrent(0);
}

bool CurrentRowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::FocusOut) {
        // Remembered before the clearing below; if no row is current, the earlier number stays.
        if (view_->currentIndex().isValid())
            row_ = view_->currentIndex().row();
        view_->selectionModel()->clearCurrentIndex();
        view_->selectionModel()->clearSelection();
    } else if (watched == view_ && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        // A click chooses its own row (the one under the pointer), after
        // this; putting the old row back then would take the click's away.
        // Once the list's own focus has been told: the row's focus follows it.
        QMetaObject::invokeMethod(this, [this] {
            if (view_->hasFocus())
                MakeCurrent(row_);
        }, Qt::QueuedConnection);
    }
    return false;
}

void CurrentRowKeeper::MakeCurrent(int row)
{
    const int rows = view_->model()->rowCount();
    if (rows == 0)
        return;
    // A number past the end falls to the last row: 7 in a list of 5 gives 4.
    const QModelIndex index = view_->model()->index(std::min(row, rows - 1), 0);
    view_->selectionModel()->clearCurrentIndex(); // a change, so that it is told again
    // Selected too, so that the row with the keyboard is plainly seen, as the
    // arrow keys' rows are.
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

ListKeysFilter::ListKeysFilter(QTreeView* view, ListViewAdapter& list)
    : QObject(view)
    , view_(view)
    , list_(list)
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool ListKeysFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Without menu items the event goes on to Qt; with them it is consumed, even where no row is
    // hit.
    if (event->type() == QEvent::ContextMenu && !list_.rowMenu_.empty()) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menu->reason() == QContextMenuEvent::Keyboard;
        // Positions sent to the view count from above the header, but rows are looked up from the
        // viewport's corner: with the viewport 24 pixels down, y 100 becomes 76.
        const QPoint at = watched == view_ ? view_->viewport()->mapFrom(view_, menu->pos()) : menu->pos();
        list_.ShowRowMenu(at, keyboard);
        return true;
    }
    if (watched != view_ || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A held Delete counts once, and Delete with a modifier is left to the view.
    if (key->key() != Qt::Key_Delete || key->isAutoRepeat() || key->modifiers() != Qt::NoModifier)
        return false;
    const QModelIndex current = view_->currentIndex();
    if (current.isValid())
        Raise(list_.DeletePressed, std::size_t(current.row()));
    return true;
}

ListViewAdapter::ListViewAdapter(QTreeView* view)
    : ControlAdapter(view)
    , model_(new RowsModel)
{
    // A view does not own the model it is given, so the parent is what deletes it.
    model_->setParent(view);
    view->setModel(model_);
    currentRow_ = new CurrentRowKeeper(view);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionsMovable(false);
    new ListKeysFilter(view, *this);
}

void ListViewAdapter::AddRowMenuItem(const std::string& text, std::function<void(std::size_t row)> choose,
    std::function<bool(std::size_t row)> enabled)
{
    rowMenu_.push_back({ FromUtf8(text), std::move(choose), std::move(enabled) });
}

void ListViewAdapter::ShowRowMenu(const QPoint& at, bool fromKeyboard)
{
    // None over the empty space below the rows.
    const QModelIndex index = fromKeyboard ? widget_->currentIndex() : widget_->indexAt(at);
    if (!index.isValid())
        return;
    const QPoint where = fromKeyboard ? widget_->visualRect(index).center() : at;
    widget_->setCurrentIndex(index);
    // Kept as a number because opening the menu can take the focus from the list, which clears the
    // current row.
    const std::size_t row = std::size_t(index.row());
    QMenu menu(widget_);
    for (const RowMenuItem& item : rowMenu_) {
        QAction* action = menu.addAction(item.text);
        // Asked anew at each opening; an item without a condition is always enabled.
        action->setEnabled(!item.enabled || item.enabled(row));
        QObject::connect(action, &QAction::triggered, widget_, [choose = item.choose, row] { choose(row); });
    }
    menu.exec(widget_->viewport()->mapToGlobal(where));
}

void ListViewAdapter::SetColumns(const std::vector<Column>& columns)
{
    // The columns come first, since a width can only be set on a column the header already has.
    model_->SetColumns(columns);
    for (int i = 0; i < int(columns.size()); ++i)
        widget_->setColumnWidth(i, columns[std::size_t(i)].Width);
}

void ListViewAdapter::Announce(const std::string& message)
{
    Trelvo_counter2::AnnounceDescription(widget_, QString::fromStdString(message));
}

void ListViewAdapter::SetRows(std::vector<std::vector<std::string>> rows)
{
    model_->SetRows(std::move(rows));
    currentRow_->RowsReplaced();
}

} // namespace Trelvo_counter2::forms::qt
