#pragma once

#include "gdi_handles.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace Trelvo_counter2::win32 {

// Everything a window's user can run by name rather than by pointing at a
// control: its Alt+letter keys (the buttons' and options' SetShortcutKey,
// the form's own AddShortcutKey), its Ctrl+letter keys and the items of its menus (the menu of a
// right-click, repeated at the end of the window menu). Each has a command
// ID of its own. The keys are an accelerator table, which the message loop
// (message_loop.h) translates into WM_COMMAND before any control sees them,
// so they work wherever the focus is and the focus stays where it is; menu
// items arrive as WM_SYSCOMMAND (the window menu) or straight from the
// right-click menu. Run() takes all three.
class CommandTable {
public:
    void AddShortcut(char letter, std::function<void()> run);
    // Ctrl and the letter.
    void AddControlKey(char letter, std::function<void()> run);
    // Also appended to `window`'s window menu, after a separator; with no
    // window yet, kept for WindowMade. `enabled`, when given, greys the item
    // whenever it says false, and the command does not run then.
    void AddMenuItem(HWND window, const std::wstring& text, std::function<void()> run,
        std::function<bool()> enabled = {});
    // The window has just been made: the menu items added before go on its
    // window menu.
    void WindowMade(HWND window);
    // Greys or enables the items of `window`'s window menu as they say
    // (WM_INITMENUPOPUP of the window menu).
    void UpdateWindowMenu(HWND window) const;

    // The keys as an accelerator table, made when first asked for after a
    // change: at the first key press, not while the window starts.
    HACCEL Accelerators();
    // A key-down of Alt, or of Ctrl, and one of the table's letters for it.
    bool IsShortcutKey(const MSG& message) const;
    // Shows the right-click menu at `at` (screen; -1, -1 from the keyboard:
    // the window's corner): the command chosen, or 0.
    UINT ShowContextMenu(HWND window, POINT at) const;
    // Runs the command; false when `id` is none of the table's.
    bool Run(UINT id) const;

private:
    struct Command {
        UINT id;
        char letter;       // Alt and this letter (Ctrl, with `control`), or 0
        std::wstring text; // the menu item's text, or ""
        std::function<void()> run;
        std::function<bool()> enabled = {};
        bool control = false;

        bool Enabled() const { return !enabled || enabled(); }
    };
    UINT NextId() const;
    void AppendToWindowMenu(HWND window, const Command& command);

    std::vector<Command> commands_;
    UniqueHandle<HACCEL, DestroyAcceleratorTable> accelerators_;
    bool acceleratorsOutdated_ = true;
    bool windowMenuExtended_ = false;
};

} // namespace Trelvo_counter2::win32
