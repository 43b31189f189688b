#include "text_box.h"

#include "accessibility.h"
#include "color.h"
#include "control_host.h"
#include "radio_button.h"
#include "forms/raise_event.h"
#include "wide_text.h"

#include <imm.h>

namespace Trelvo_counter2::win32 {

TextBox::TextBox(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

ChildControl::WindowKind TextBox::Kind() const
{
    return { L"EDIT", ES_AUTOHSCROLL | alignment_ | (readOnly_ ? ES_READONLY : 0) | WS_TABSTOP, WS_EX_CLIENTEDGE };
}

void TextBox::OnWindowCreated()
{
    if (maxLength_ > 0)
        SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    if (inputMethodOff_)
        ImmAssociateContext(Handle(), nullptr);
}

void TextBox::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (!Handle())
        return;
    SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    ApplyFont();
}

void TextBox::SetMaxLength(int length)
{
    // EM_SETLIMITTEXT limits typing only; the program's own SetText is whole.
    maxLength_ = length;
    if (Handle())
        SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
}

void TextBox::SetTextAlign(forms::HorizontalAlignment alignment)
{
    DWORD wanted = ES_LEFT;
    if (alignment == forms::HorizontalAlignment::Center)
        wanted = ES_CENTER;
    else if (alignment == forms::HorizontalAlignment::Right)
        wanted = ES_RIGHT;
    if (wanted == alignment_)
        return;
    alignment_ = wanted;
    // An edit control reads its alignment only when it is created: the box
    // is made again in its place, with its text, ID and tab position.
    RemakeWindow();
}

void TextBox::Announce(const std::string& message)
{
    Annotate(AccessibleAnnotations::Property::Description, Widen(message));
    if (Handle())
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TextBox::SetDescription(const std::string& description)
{
    Annotate(AccessibleAnnotations::Property::Description, Widen(description));
}

void TextBox::DisableInputMethod()
{
    inputMethodOff_ = true;
    if (Handle())
        ImmAssociateContext(Handle(), nullptr);
}

void TextBox::SetShownText(const std::wstring& text)
{
    // What the user typed is in the window, not in any copy of ours; until
    // the window is made, the text it is made with is kept as any control's.
    if (!Handle()) {
        ChildControl::SetShownText(text);
        return;
    }
    if (text == ShownText())
        return; // nothing changes, nothing is drawn again
    SetWindowTextW(Handle(), text.c_str());
    if (FitsText())
        ApplyFont();
}

int TextBox::TextRoom() const
{
    const LRESULT margins = SendMessageW(Handle(), EM_GETMARGINS, 0, 0);
    return ChildControl::TextRoom() - LOWORD(margins) - HIWORD(margins) - 2;
}

std::wstring TextBox::ShownText() const
{
    if (!Handle())
        return ChildControl::ShownText();
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

forms::Color TextBox::DefaultBack() const
{
    // A box nobody can type into shows the face colour, as Windows draws it.
    return FromColorRef(GetSysColor(readOnly_ || !EnabledWindow() ? COLOR_BTNFACE : COLOR_WINDOW));
}

LRESULT TextBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (IsRepeat(lParam))
            return 0;
        if (wParam == VK_TAB) {
            MoveToNextTabStop(GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (IsRepeat(lParam) || wParam == L'\t')
            return 0;
        break;
    case WM_CONTEXTMENU:
        return 0;
    case WM_KILLFOCUS: {
        const HWND next = reinterpret_cast<HWND>(wParam);
        if (next && IsChild(host_.Handle(), next))
            host_.PostLeave(Id());
        break;
    }
    }
    return StockMessage(message, wParam, lParam);
}

void TextBox::RaiseLeave()
{
    forms::Raise(Leave);
}

void TextBox::MoveToNextTabStop(bool backwards)
{
    // As in a dialog, a group of option buttons is entered at its checked one.
    HWND next = Handle();
    for (int tries = 0; tries < 64; ++tries) {
        next = GetNextDlgTabItem(host_.Handle(), next, backwards ? TRUE : FALSE);
        if (!next || next == Handle())
            return;
        const auto* option = dynamic_cast<const RadioButton*>(host_.ControlOf(next));
        if (!option || option->Checked())
            break;
    }
    SetFocus(next);
}

} // namespace Trelvo_counter2::win32
