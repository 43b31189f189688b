// The form's space key (FormPeer::OfferSpaceKey): a space, or an
// ideographic space typed as a character (an input method's, or a key that
// types one), taken from the message loop before the control with the
// keyboard sees it, so that a focused button is not pressed by it.
#include "form_window.h"

namespace Trelvo_counter2::win32 {

namespace {

constexpr wchar_t kIdeographicSpace = 0x3000;

bool WasDown(const MSG& message)
{
    constexpr LPARAM kKeyWasDown = 1 << 30;
    return (message.lParam & kKeyWasDown) != 0;
}

// Ctrl or Alt with the space bar are other keys (an input method's switch,
// the window menu).
bool PlainSpace(const MSG& message)
{
    return message.wParam == VK_SPACE && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

} // namespace

bool FormWindow::TakeSpaceKey(const MSG& message)
{
    if (!spaceKey_)
        return false;
    switch (message.message) {
    case WM_KEYDOWN:
        if (!PlainSpace(message))
            return false;
        if (WasDown(message)) // the key's auto-repeat
            return spaceHeld_;
        spaceHeld_ = spaceKey_();
        return spaceHeld_;
    case WM_KEYUP:
        if (message.wParam != VK_SPACE)
            return false;
        if (spaceHeld_) {
            spaceHeld_ = false;
            return true;
        }
        return false;
    case WM_CHAR:
    case WM_IME_CHAR:
        // A space bar's own character never comes while its key is taken;
        // an input method's ideographic space comes only as a character.
        if (message.wParam != kIdeographicSpace && !(message.message == WM_IME_CHAR && message.wParam == L' '))
            return false;
        if (WasDown(message))
            return ideographicHeld_;
        ideographicHeld_ = spaceKey_();
        return ideographicHeld_;
    default:
        return false;
    }
}

} // namespace Trelvo_counter2::win32
