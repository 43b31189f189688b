/*
 * Turns a button's raw mouse messages into a click, with `pressed_` marking a press in progress.
 * Button-down captures the mouse, moves update the pushed look, and the release or a lost capture
 * ends the press.
 */
#include "focusless_press.h"

#include <windowsx.h>

namespace Trelvo_counter2::win32 {

bool FocuslessPress::OnMouseMessage(HWND button, UINT message, LPARAM position, const std::function<void()>& click)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double-click message instead of a button-down;
    // taking it as a press makes two fast clicks count as two.
    case WM_LBUTTONDBLCLK:
        OnButtonDown(button);
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(button, position);
        return false; // the stock button still shows the pointer's hover
    case WM_LBUTTONUP:
        // The click runs last, after the pushed look and the capture are gone, so a handler that
        // opens a message box does not leave the button held down.
        if (OnButtonUp(button, position))
            click();
        return true;
    case WM_CAPTURECHANGED:
        OnCaptureLost(button);
        return false;
    default:
        return false;
    }
}

void FocuslessPress::OnButtonDown(HWND button)
{
    pressed_ = true;
    SetCapture(button);
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
}

void FocuslessPress::OnMouseMove(HWND button, LPARAM position)
{
    if (!pressed_)
        return;
    const bool inside = Inside(button, position);
    const bool shown = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    // Sent only when the pointer crosses the edge, not on every move.
    if (inside != shown)
        SendMessageW(button, BM_SETSTATE, inside ? TRUE : FALSE, 0);
}

bool FocuslessPress::OnButtonUp(HWND button, LPARAM position)
{
    if (!pressed_)
        return false;
    pressed_ = false; // before the release of the capture, which reports back
    const bool inside = Inside(button, position);
    SendMessageW(button, BM_SETSTATE, FALSE, 0);
    if (GetCapture() == button)
        ReleaseCapture();
    return inside;
}

void FocuslessPress::OnCaptureLost(HWND button)
{
    if (!pressed_)
        return;
    // Another window took the mouse (a menu, a message box): no click.
    pressed_ = false;
    SendMessageW(button, BM_SETSTATE, FALSE, 0);
}

bool FocuslessPress::Inside(HWND button, LPARAM position)
{
    RECT client {};
    GetClientRect(button, &client);
    // The coordinates are read as signed, since a captured mouse also reports positions left of or
    // above the button, which are negative.
    const POINT point { GET_X_LPARAM(position), GET_Y_LPARAM(position) };
    return PtInRect(&client, point) != FALSE;
}

} // namespace Trelvo_counter2::win32
