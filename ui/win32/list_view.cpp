/*
 * Runs a report list view that holds only a row count, while the texts stay in rows_ as wide
 * strings. The control asks for a cell with LVN_GETDISPINFOW and OnNotify answers it from rows_,
 * so the count sent to the control has to follow a change of rows_. Columns and rows set before
 * the window exists are kept and applied by OnWindowCreated. Keys and right clicks also come in
 * through OnNotify, and lead to the row menu or to DeletePressed with the row's index.
 */
#include "list_view.h"

#include "dpi.h"
#include "forms/raise_event.h"
#include "message_loop.h"
#include "wide_text.h"

#include <commctrl.h>

namespace Trelvo_counter2::win32 {

namespace {

int FormatOf(forms::HorizontalAlignment alignment)
{
    switch (alignment) {
    case forms::HorizontalAlignment::Center:
        return LVCFMT_CENTER;
    case forms::HorizontalAlignment::Right:
        return LVCFMT_RIGHT;
    // Left shares the final return, which also gives any value outside the enumeration a defined
    // format.
    case forms::HorizontalAlignment::Left:
        break;
    }
    return LVCFMT_LEFT;
}

} // namespace

ListView::ListView(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

ChildControl::WindowKind ListView::Kind() const
{
    return { WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
        WS_EX_CLIENTEDGE };
}

void ListView::OnWindowCreated()
{
    // A zero wParam is no mask at all: the whole extended style is replaced by these two flags.
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    InsertColumns();
    SendMessageW(Handle(), LVM_SETITEMCOUNT, rows_.size(), LVSICF_NOINVALIDATEALL);
    if (!rows_.empty())
        SelectFirstRow();
}

void ListView::InsertColumns()
{
    // Deleting column 0 moves the next one into its place, and the message returns FALSE once none
    // is left, so this ends with an empty header.
    while (SendMessageW(Handle(), LVM_DELETECOLUMN, 0, 0))
        ;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        std::wstring title = Widen(columns_[i].Title);
        LVCOLUMNW column {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = FormatOf(columns_[i].Align);
        column.cx = Scale(columns_[i].Width, Dpi());
        column.pszText = title.data();
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void ListView::ApplyDpi()
{
    ChildControl::ApplyDpi();
    // Widths are scaled from the design values, not from the current ones, so rounding doesn't
    // build up over several DPI changes; a width the user dragged is replaced.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, i, Scale(columns_[i].Width, Dpi()));
}

void ListView::SetColumns(const std::vector<Column>& columns)
{
    columns_ = columns;
    if (Handle())
        InsertColumns();
}

void ListView::Announce(const std::string& message)
{
    Annotate(AccessibleAnnotations::Property::Description, Widen(message));
    if (Handle())
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void ListView::SetRows(std::vector<std::vector<std::string>> rows)
{
    const bool hadRows = !rows_.empty();
    rows_.clear();
    rows_.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        std::vector<std::wstring> wide;
        wide.reserve(row.size());
        for (const std::string& text : row)
            wide.push_back(Widen(text));
        rows_.push_back(std::move(wide));
    }
    if (!Handle())
        return; // the window is made with them
    SendMessageW(Handle(), LVM_SETITEMCOUNT, rows_.size(), 0);
    InvalidateRect(Handle(), nullptr, FALSE);
    // Only a list that was empty gets its first row selected: going from 0 to 5 rows selects row
    // 0, while going from 5 to 6 leaves the user's selection alone.
    if (!hadRows && !rows_.empty())
        SelectFirstRow();
}

// The first row is focused and selected, so the keyboard and a screen reader
// start there, and the row is seen when the list has the keyboard.
void ListView::SelectFirstRow()
{
    LVITEMW state {};
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(Handle(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
}

void ListView::AddRowMenuItem(const std::string& text, std::function<void(std::size_t row)> choose,
    std::function<bool(std::size_t row)> enabled)
{
    rowMenu_.push_back({ Widen(text), std::move(choose), std::move(enabled) });
}

int ListView::FocusedRow() const
{
    // Starting at -1 includes row 0 in the search; the result is -1 when no row has the focus.
    return Handle() ? static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED))
                    : -1;
}

void ListView::ShowRowMenu(int row, POINT at)
{
    // A right click on the empty part of the list arrives here with row -1.
    if (rowMenu_.empty() || row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return;
    // The row the menu is for is the row with the keyboard, and selected.
    LVITEMW state {};
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < rowMenu_.size(); ++i) {
        // An item without an enabled callback can always be chosen; the others are asked anew each
        // time the menu opens.
        const bool enabled = !rowMenu_[i].enabled || rowMenu_[i].enabled(static_cast<std::size_t>(row));
        // IDs start at 1 because TrackPopupMenu returns 0 when the menu is dismissed: choosing the
        // second item returns 2, which is rowMenu_[1].
        AppendMenuW(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), i + 1, rowMenu_[i].text.c_str());
    }
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    if (chosen >= 1 && chosen <= rowMenu_.size()) {
        const std::function<void(std::size_t)> choose = rowMenu_[chosen - 1].choose; // it may change the rows
        choose(static_cast<std::size_t>(row));
    }
}

bool ListView::OnKeyDown(WORD key)
{
    const int row = FocusedRow();
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (key == VK_DELETE && !shift && row >= 0) {
        forms::Raise(DeletePressed, static_cast<std::size_t>(row));
        return true;
    }
    if ((key == VK_APPS || (key == VK_F10 && shift)) && row >= 0) {
        RECT cell {};
        // LVM_GETITEMRECT reads from left which rectangle is wanted, then overwrites it with the
        // answer.
        cell.left = LVIR_BOUNDS;
        SendMessageW(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        POINT at { cell.left + 8, (cell.top + cell.bottom) / 2 };
        ClientToScreen(Handle(), &at);
        ShowRowMenu(row, at);
        return true;
    }
    return false;
}

bool ListView::OnNotify(const NMHDR& header, LRESULT& result)
{
    if (header.code == LVN_KEYDOWN) {
        const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
        result = 0;
        // A key held down repeats its LVN_KEYDOWN: Delete asks once.
        if (KeyDownRepeats())
            return key.wVKey == VK_DELETE || key.wVKey == VK_APPS;
        return OnKeyDown(key.wVKey);
    }
    if (header.code == NM_RCLICK) {
        const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
        POINT at = click.ptAction;
        ClientToScreen(Handle(), &at);
        ShowRowMenu(click.iItem, at);
        // Nonzero keeps the control from its default handling of the click.
        result = 1;
        return true;
    }
    if (header.code != LVN_GETDISPINFOW)
        return false;
    auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
    LVITEMW& item = info.item;
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        const std::size_t row = static_cast<std::size_t>(item.iItem);
        const std::size_t column = static_cast<std::size_t>(item.iSubItem);
        // A row shorter than the column list shows blank cells; a negative index becomes a huge
        // unsigned one and fails the same test.
        const std::wstring* text = row < rows_.size() && column < rows_[row].size() ? &rows_[row][column] : nullptr;
        // Copies at most cchTextMax - 1 characters and always terminates, so a long text is cut to
        // the control's buffer.
        lstrcpynW(item.pszText, text != nullptr ? text->c_str() : L"", item.cchTextMax);
    }
    result = 0;
    return true;
}

} // namespace Trelvo_counter2::win32
