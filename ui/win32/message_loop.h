#pragma once

#include <windows.h>

namespace Trelvo_counter2::win32 {

// One message of the thread's queue, handled as the program's message loop
// (Application::Run) handles it, in this order:
// 1. An Alt+letter key of the form's command table (command_table.h) goes
//    through TranslateAcceleratorW and runs its command, before any control
//    sees it. A key that is held repeats its key-down: the repeats (bit 30
//    of lParam) run nothing and reach nothing, so a held Alt+S presses the
//    button once, and no control looks for a menu and beeps.
// 2. A form that uses dialog keys (Tab, arrows, Esc) takes them
//    (FormWindow::TakeDialogKey).
// 3. Everything else is translated and dispatched.
// Tests run their windows' messages through it too.
void HandleThreadMessage(MSG& message);

// Whether the key-down being handled now is a repeat of a key held down:
// for a control told of a key without its message (a list's LVN_KEYDOWN).
bool KeyDownRepeats();

} // namespace Trelvo_counter2::win32
