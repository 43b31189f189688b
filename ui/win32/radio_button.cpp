#include "radio_button.h"

#include "dpi.h"
#include "control_host.h"
#include "forms/raise_event.h"

#include <algorithm>

namespace Trelvo_counter2::win32 {

RadioButton::RadioButton(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

ChildControl::WindowKind RadioButton::Kind() const
{
    return { L"BUTTON", BS_AUTORADIOBUTTON, 0 };
}

void RadioButton::OnWindowCreated()
{
    if (checked_) // a new button is unchecked
        SendMessageW(Handle(), BM_SETCHECK, BST_CHECKED, 0);
}

void RadioButton::SetChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    if (Handle())
        SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // As in Windows Forms: the others of the group are cleared (and say so)
    // before this one reports its own change.
    if (checked) {
        for (RadioButton* other : host_.RadioButtons())
            if (other != this)
                other->SetChecked(false);
    }
    forms::Raise(CheckedChanged);
}

// As a click: checks the option if it is not checked yet.
void RadioButton::SetShortcutKey(char letter)
{
    SetShortcutKeyOf(letter, [this] {
        if (EnabledWindow() && !Checked())
            SetChecked(true);
    });
}

void RadioButton::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Relayout();
}

LRESULT RadioButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An option that takes the focus is clicked as the stock button clicks
    // (focus on the press, BN_CLICKED on the release: OnCommand); the others
    // keep the focus where it is (FocuslessPress).
    if (!focusOnClick_ && press_.OnMouseMessage(Handle(), message, lParam, [this] {
            SetChecked(true);
            if (Handle())
                NotifyParent(BN_CLICKED);
        }))
        return 0;
    return StockMessage(message, wParam, lParam);
}

void RadioButton::OnCommand(WORD notification)
{
    // The stock button checks itself and clears the group on a key press
    // (space while it has the focus); that change becomes ours here.
    if (notification == BN_CLICKED && !checked_
        && SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED)
        SetChecked(true);
}

SIZE RadioButton::LaidOutSize() const
{
    SIZE size = ChildControl::LaidOutSize();
    if (!autoSize_)
        return size;
    // The round mark, the gap after it, the text, and a small margin; the
    // height stays as laid out, so two options stacked just touch.
    const int width = MarkAndGap() + MeasureText(ShownText()).cx + Scale(3, Dpi());
    size.cx = std::min<LONG>(width, RoomToRightEdge());
    return size;
}

int RadioButton::MarkAndGap() const
{
    return SystemMetricForDpi(SM_CXMENUCHECK, Dpi()) + Scale(6, Dpi());
}

int RadioButton::TextRoom() const
{
    return ChildControl::TextRoom() - MarkAndGap();
}

void RadioButton::OnTextShown()
{
    if (autoSize_)
        Relayout();
}

} // namespace Trelvo_counter2::win32
