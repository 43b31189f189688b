/*
 * Holds one list of commands that feeds the accelerator table, the window's system menu and a
 * popup menu. A command gets its ID from its position in the list, and whichever way it is chosen,
 * that ID leads to its function through Run. Replaced shortcuts therefore stay in the list with
 * their letter cleared, as removing an entry would make later IDs repeat. The accelerator table is
 * rebuilt on the next request after a key is added.
 */
#include "command_table.h"

#include <algorithm>

namespace Trelvo_counter2::win32 {

namespace {

// Command IDs are above every control's ID and below the window menu's own
// commands (0xF000 and up); WM_SYSCOMMAND keeps the low four bits of an ID
// for the system, so the IDs step by 16.
constexpr UINT kFirstCommand = 0x1000;
constexpr UINT kCommandStep = 0x10;

bool IsAltLetterKey(const MSG& message)
{
    // Bit 29 tells that Alt is down; WM_SYSKEYDOWN also arrives without Alt when no window has the
    // focus. Letter key codes equal the capitals, so shortcuts have to be given as capital
    // letters.
    constexpr LPARAM kAltDown = 1 << 29;
    return message.message == WM_SYSKEYDOWN && (message.lParam & kAltDown) != 0 && message.wParam >= 'A'
        && message.wParam <= 'Z';
}

// Ctrl and a letter, without Alt (Ctrl+Alt is AltGr on many keyboards).
bool IsControlLetterKey(const MSG& message)
{
    return message.message == WM_KEYDOWN && message.wParam >= 'A' && message.wParam <= 'Z'
        && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

} // namespace

UINT CommandTable::NextId() const
{
    // The IDs run 0x1000, 0x1010, 0x1020 and so on, which leaves room for 3584 commands below
    // 0xF000.
    return kFirstCommand + static_cast<UINT>(commands_.size()) * kCommandStep;
}

void CommandTable::AddShortcut(char letter, std::function<void()> run)
{
    // A letter given again presses what it was given last.
    for (Command& command : commands_)
        if (command.letter == letter && !command.control)
            command.letter = 0;
    commands_.push_back(Command { NextId(), letter, {}, std::move(run) });
    acceleratorsOutdated_ = true;
}

void CommandTable::AddControlKey(char letter, std::function<void()> run)
{
    // Only Ctrl entries are cleared, so one letter can serve with Alt and with Ctrl at once.
    for (Command& command : commands_)
        if (command.letter == letter && command.control)
            command.letter = 0;
    commands_.push_back(Command { NextId(), letter, {}, std::move(run), {}, true });
    acceleratorsOutdated_ = true;
}

void CommandTable::AddMenuItem(HWND window, const std::wstring& text, std::function<void()> run,
    std::function<bool()> enabled)
{
    commands_.push_back(Command { NextId(), 0, text, std::move(run), std::move(enabled) });
    // Without a window the item just waits in the list for WindowMade to append it.
    if (window)
        AppendToWindowMenu(window, commands_.back());
}

// Appends every item that has a text, so a second call for the same window would list them twice.
void CommandTable::WindowMade(HWND window)
{
    for (const Command& command : commands_)
        if (!command.text.empty())
            AppendToWindowMenu(window, command);
}

void CommandTable::AppendToWindowMenu(HWND window, const Command& command)
{
    // FALSE asks for the window's own copy of the system menu, which may be changed.
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!windowMenuExtended_) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        windowMenuExtended_ = true;
    }
    AppendMenuW(menu, MF_STRING, command.id, command.text.c_str());
}

HACCEL CommandTable::Accelerators()
{
    // A table handed out earlier is replaced after a key is added, so callers should ask for it
    // each time rather than keep it.
    if (!acceleratorsOutdated_)
        return accelerators_.get();
    acceleratorsOutdated_ = false;
    std::vector<ACCEL> keys;
    for (const Command& command : commands_) {
        if (command.letter == 0)
            continue;
        const auto key = static_cast<WORD>(command.letter);
        const auto id = static_cast<WORD>(command.id);
        if (command.control) {
            keys.push_back(ACCEL { FVIRTKEY | FCONTROL, key, id });
            continue;
        }
        // Alt+Shift and the letter press it too.
        keys.push_back(ACCEL { FVIRTKEY | FALT, key, id });
        keys.push_back(ACCEL { FVIRTKEY | FALT | FSHIFT, key, id });
    }
    // Without keys there is no table, and the result is null.
    accelerators_.reset(keys.empty() ? nullptr : CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
    return accelerators_.get();
}

bool CommandTable::IsShortcutKey(const MSG& message) const
{
    const bool alt = IsAltLetterKey(message);
    if (!alt && !IsControlLetterKey(message))
        return false;
    // An Alt key matches entries without the control flag, a Ctrl key those with it. Disabled
    // commands match too; Run is what holds them back.
    for (const Command& command : commands_)
        if (command.letter != 0 && command.control != alt && static_cast<WPARAM>(command.letter) == message.wParam)
            return true;
    return false;
}

// Returns the chosen ID without running it. Zero means nothing was chosen or there are no items,
// and cannot be mistaken for a command, as IDs start at 0x1000.
UINT CommandTable::ShowContextMenu(HWND window, POINT at) const
{
    const auto inMenu = [](const Command& command) { return !command.text.empty(); };
    if (std::none_of(commands_.begin(), commands_.end(), inMenu))
        return 0;
    HMENU menu = CreatePopupMenu();
    for (const Command& command : commands_)
        if (inMenu(command))
            AppendMenuW(menu, MF_STRING | (command.Enabled() ? 0 : MF_GRAYED), command.id, command.text.c_str());
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the window's corner
        at = POINT { 0, 0 };
        ClientToScreen(window, &at);
    }
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
    return chosen;
}

void CommandTable::UpdateWindowMenu(HWND window) const
{
    HMENU menu = GetSystemMenu(window, FALSE);
    // Asks each command for its state at the moment of the call, so it has to be repeated before
    // the menu is shown again.
    for (const Command& command : commands_)
        if (!command.text.empty())
            EnableMenuItem(menu, command.id, MF_BYCOMMAND | (command.Enabled() ? MF_ENABLED : MF_GRAYED));
}

// True means the ID belongs to this table, even if the command is disabled; false leaves it for
// others to handle.
bool CommandTable::Run(UINT id) const
{
    for (const Command& command : commands_) {
        if (command.id != id)
            continue;
        if (!command.Enabled())
            return true; // a greyed item's key does nothing
        const std::function<void()> run = command.run; // it may close the window, or add a command
        run();
        // Returns at once, since the call may have moved the list in memory and left `command`
        // dangling.
        return true;
    }
    return false;
}

} // namespace Trelvo_counter2::win32
