#include "list_view.h"

#include "dpi.h"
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
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    InsertColumns();
    SendMessageW(Handle(), LVM_SETITEMCOUNT, rows_.size(), LVSICF_NOINVALIDATEALL);
    if (!rows_.empty())
        SelectFirstRow();
}

void ListView::InsertColumns()
{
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
    for (std::size_t i = 0; i < columns_.size(); ++i)
        SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, i, Scale(columns_[i].Width, Dpi()));
}

void ListView::SetColumns(const std::vector<Column>& columns)
{
    columns_ = columns;
    if (Handle())
        InsertColumns();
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

bool ListView::OnNotify(const NMHDR& header, LRESULT& result)
{
    if (header.code != LVN_GETDISPINFOW)
        return false;
    auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
    LVITEMW& item = info.item;
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        const std::size_t row = static_cast<std::size_t>(item.iItem);
        const std::size_t column = static_cast<std::size_t>(item.iSubItem);
        const std::wstring* text = row < rows_.size() && column < rows_[row].size() ? &rows_[row][column] : nullptr;
        lstrcpynW(item.pszText, text != nullptr ? text->c_str() : L"", item.cchTextMax);
    }
    result = 0;
    return true;
}

} // namespace Trelvo_counter2::win32
