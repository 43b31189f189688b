#pragma once

#include <windows.h>

#include <functional>

namespace Trelvo_counter2::win32 {

// A mouse press on a button that leaves the keyboard focus where it is.
//
// A stock Win32 button takes the focus when pressed, and drops its pressed
// state when it loses the focus again. The window puts the focus straight
// back into its input box whenever another control takes it, so with the
// stock behaviour the press would be cancelled before the release and a
// person's held click would do nothing. Here the press is the button's own
// business: the mouse is captured, the pushed look follows the pointer in
// and out, and the release inside the button is the click. The focus never
// moves.
class FocuslessPress {
public:
    // Takes the button's mouse messages. True when the message is the
    // press's alone: the stock button must never see the press, or it would
    // take the focus. `click` runs when a release completes a click.
    bool OnMouseMessage(HWND button, UINT message, LPARAM position, const std::function<void()>& click);

private:
    void OnButtonDown(HWND button);
    void OnMouseMove(HWND button, LPARAM position);
    // True when the release completes a click.
    bool OnButtonUp(HWND button, LPARAM position);
    void OnCaptureLost(HWND button);
    static bool Inside(HWND button, LPARAM position);
    bool pressed_ = false;
};

} // namespace Trelvo_counter2::win32
