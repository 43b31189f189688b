#include "message_loop.h"

#include "form_window.h"

namespace Trelvo_counter2::win32 {

namespace {

bool IsRepeat(const MSG& message)
{
    constexpr LPARAM kKeyWasDown = 1 << 30;
    return (message.lParam & kKeyWasDown) != 0;
}

thread_local bool keyDownRepeats = false;

// True when the message was one of the form's command keys.
bool TakeCommandKey(FormWindow& form, MSG& message)
{
    CommandTable& commands = form.Commands();
    if (!commands.IsShortcutKey(message))
        return false;
    if (IsRepeat(message))
        return true;
    return TranslateAcceleratorW(form.Handle(), commands.Accelerators(), &message) != 0;
}

} // namespace

bool KeyDownRepeats()
{
    return keyDownRepeats;
}

void HandleThreadMessage(MSG& message)
{
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
        keyDownRepeats = IsRepeat(message);
    if (FormWindow* form = FormWindow::Of(message.hwnd)) {
        if (form->TakeSpaceKey(message) || TakeCommandKey(*form, message) || form->TakeDialogKey(message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace Trelvo_counter2::win32
