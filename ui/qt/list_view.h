#pragma once

#include "control_adapter.h"

#include <QAbstractTableModel>
#include <QTreeView>

#include <functional>
#include <vector>

namespace Trelvo_counter2::forms::qt {

// The rows of a list view, shown as they are: a model over the window
// code's texts, so that a long list costs nothing until it is scrolled to.
class RowsModel final : public QAbstractTableModel {
public:
    void SetColumns(const std::vector<ListView::Column>& columns);
    void SetRows(std::vector<std::vector<std::string>> rows);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ListView::Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// Keeps a list's current row for as long as the list has the keyboard, and
// for then only. Qt tells a screen reader that the current row is focused
// wherever the keyboard is, so a current row in a list without it would draw
// the screen reader away from the focused control. When the list gets the
// keyboard, the row it had (or the first) becomes current again, after the
// list itself was announced, so the screen reader reads the row; when a
// click gets it the keyboard, the clicked row is current.
class CurrentRowKeeper final : public QObject {
public:
    explicit CurrentRowKeeper(QTreeView* view);
    // New rows: the first is current if the list has the keyboard.
    void RowsReplaced();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeCurrent(int row);

    QTreeView* view_;
    int row_ = 0;
};

// A list view over a QTreeView without branches: a header, whole rows
// selected, every row as high as the others.
class ListKeysFilter;

class ListViewAdapter final : public ControlAdapter<forms::ListView, QTreeView> {
public:
    explicit ListViewAdapter(QTreeView* view);

    void SetText(const std::string&) override { }
    std::string Text() const override { return {}; }
    void SetTabStop(bool stop) override { widget_->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus); }
    void SetColumns(const std::vector<Column>& columns) override;
    void SetRows(std::vector<std::vector<std::string>> rows) override;
    void Announce(const std::string& message) override;
    void AddRowMenuItem(const std::string& text, std::function<void(std::size_t row)> choose,
        std::function<bool(std::size_t row)> enabled) override;

private:
    struct RowMenuItem {
        QString text;
        std::function<void(std::size_t)> choose;
        std::function<bool(std::size_t)> enabled;
    };
    friend class ListKeysFilter;
    // The menu of the row at `at` (the viewport's), or of the row with the
    // keyboard when the menu key asked.
    void ShowRowMenu(const QPoint& at, bool fromKeyboard);

    RowsModel* model_;
    CurrentRowKeeper* currentRow_;
    std::vector<RowMenuItem> rowMenu_;
};

// A list's Delete key and its rows' menu: Delete goes to the list's handler
// with the row that has the keyboard; a right-click (on the rows, which Qt
// gives the viewport) or the menu key opens the row menu.
class ListKeysFilter final : public QObject {
public:
    ListKeysFilter(QTreeView* view, ListViewAdapter& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* view_;
    ListViewAdapter& list_;
};

} // namespace Trelvo_counter2::forms::qt
