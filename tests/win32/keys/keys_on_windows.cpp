// The window's keys and what finds its controls, under Wine, with keys
// pressed as a person presses them (SendInput: down, held, up) and run
// through the program's own message handling (message_loop.h):
// - a held Alt+letter presses its button once, whatever the keyboard's
//   auto-repeat sends, and the focus stays in the input box;
// - Tab goes through a dialog-keys window in the order of its tab indexes,
//   not the order its controls were made in;
// - the counter's controls are found by the names their windows carry;
// - no control of the counter's or the record's window has an ID the dialog
//   manager keeps for itself (IDOK, IDCANCEL, ...).
#include "child_control.h"
#include "child_windows.h"
#include "counter_under_test.h"
#include "files/fake_files.h"
#include "held_keys.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "record_form.h"
#include "wide_text.h"
#include "window_names.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using namespace std::chrono_literals;

namespace {

// A chord as a person makes it: the modifier down, the key held, both up.
void Chord(WORD modifier, WORD key, std::chrono::milliseconds held = 100ms)
{
    SendKey(modifier, true);
    PumpFor(40ms);
    HoldKey(key, held);
    PumpFor(40ms);
    SendKey(modifier, false);
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] {};
    GetWindowTextW(window, text, 256);
    return text;
}

bool ForegroundWithFocus(HWND window, HWND focus)
{
    if (GetForegroundWindow() != window)
        SetForegroundWindow(window);
    return GetForegroundWindow() == window && GetFocus() == focus;
}

// A window as the counter is: the keyboard in a text box, two buttons
// pressed by Alt and a letter, each counting its clicks.
class ShortcutForm : public forms::Form {
public:
    ShortcutForm()
    {
        forms::FormPeer& window = Peer();
        window.SetText("shortcut keys");
        box = &window.NewTextBox();
        box->SetBounds(10, 10, 120, 24);
        start = &window.NewButton();
        start->SetBounds(10, 40, 80, 30);
        start->SetCaption("start");
        start->SetShortcutKey('S');
        start->Click = [this] { ++starts; };
        stop = &window.NewButton();
        stop->SetBounds(100, 40, 80, 30);
        stop->SetCaption("stop");
        stop->SetShortcutKey('T');
        stop->Click = [this] { ++stops; };
        window.SetFixedClientSize(200, 80);
    }
    ~ShortcutForm() override { Dispose(); }

    HWND Handle() { return dynamic_cast<win32::FormWindow&>(Peer()).Handle(); }

    forms::TextBox* box = nullptr;
    forms::Button* start = nullptr;
    forms::Button* stop = nullptr;
    int starts = 0;
    int stops = 0;
};

// A window moved through by keys as a dialog is, its tab indexes the
// reverse of the order its controls were made in, but for the last.
class TabOrderForm : public forms::Form {
public:
    TabOrderForm()
    {
        forms::FormPeer& window = Peer();
        window.SetText("tab order");
        const int tabIndexes[] = { 2, 1, 0, 3 };
        for (int made = 0; made < 4; ++made) {
            forms::Button& button = window.NewButton();
            button.SetBounds(10 + 50 * made, 10, 45, 30);
            button.SetCaption(std::to_string(made));
            button.SetTabIndex(tabIndexes[made]);
            button.SetTabStop(true);
        }
        window.UseDialogKeys();
        window.SetFixedClientSize(220, 50);
    }
    ~TabOrderForm() override { Dispose(); }

    HWND Handle() { return dynamic_cast<win32::FormWindow&>(Peer()).Handle(); }
    HWND ButtonMade(int made)
    {
        for (HWND child : ChildWindows(Handle()))
            if (TextOf(child) == std::to_wstring(made))
                return child;
        return nullptr;
    }
};

// Every child's ID: above the dialog manager's own, and each once.
void CheckIds(CaseCheck& check, HWND window)
{
    std::set<int> seen;
    const std::vector<HWND> children = ChildWindows(window);
    CASE_TRUE(check, !children.empty());
    for (HWND child : children) {
        if (GetParent(child) != window)
            continue; // a list view's header belongs to the list
        const int id = GetDlgCtrlID(child);
        check.True(id > IDCONTINUE, ("ID " + std::to_string(id) + " is one of the dialog manager's").c_str(), __LINE__);
        check.True(seen.insert(id).second, ("ID " + std::to_string(id) + " twice").c_str(), __LINE__);
    }
    // What IsDialogMessage sends for Enter and Esc reaches no control.
    CASE_TRUE(check, GetDlgItem(window, IDOK) == nullptr && GetDlgItem(window, IDCANCEL) == nullptr);
}

// Whether the window menu shows the item of `text` greyed, as it shows it
// when it opens.
bool WindowMenuItemGreyed(HWND window, const std::wstring& text)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t item[128] {};
        GetMenuStringW(menu, static_cast<UINT>(i), item, 128, MF_BYPOSITION);
        if (text == item)
            return (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
    }
    return false;
}

} // namespace

int main()
{
    CounterUnderTest counter("keys_on_windows");
    PlainHarness harness;

    {
        ShortcutForm form;
        form.Show();
        const HWND box = dynamic_cast<win32::ChildControl*>(form.box)->Handle();
        form.box->Focus();
        harness.Run("a held Alt+S presses its button once, the focus staying in the box", [&](CaseCheck& check) {
            CASE_TRUE(check, PumpUntil([&] { return ForegroundWithFocus(form.Handle(), box); }));
            // The window system takes the keyboard's state in a moment after
            // the activation, and may drop an Alt pressed before that: Alt+T
            // until it has pressed its button once.
            CASE_TRUE(check, PumpUntil([&] {
                if (form.stops == 0)
                    Chord(VK_MENU, 'T');
                return form.stops > 0;
            }));
            form.box->SetText(""); // what a dropped Alt let through
            const int stops = form.stops;
            Chord(VK_MENU, 'S', 700ms); // long past the keyboard's repeat delay
            // Keys are taken in order: once Alt+T has pressed its button
            // again, every repeat of the held S has been seen.
            Chord(VK_MENU, 'T');
            CASE_TRUE(check, PumpUntil([&] { return form.stops == stops + 1; }, 15s));
            CASE_EQUAL(check, form.starts, 1);
            CASE_TRUE(check, GetFocus() == box);
            check.True(TextOf(box).empty(), ("typed into the box: " + win32::Narrow(TextOf(box))).c_str(), __LINE__);
        });
        harness.Run("pressed again, it presses again", [&](CaseCheck& check) {
            const int starts = form.starts;
            Chord(VK_MENU, 'S');
            CASE_TRUE(check, PumpUntil([&] { return form.starts == starts + 1; }, 15s));
        });
        form.Close();
    }

    {
        TabOrderForm form;
        form.Show();
        harness.Run("Tab follows the tab indexes, not the order of making", [&](CaseCheck& check) {
            // Activated, the window's first tab stop has the focus: index 0.
            CASE_TRUE(check, PumpUntil([&] { return ForegroundWithFocus(form.Handle(), form.ButtonMade(2)); }));
            for (const int next : { 1, 0, 3, 2 }) {
                HoldKey(VK_TAB, 80ms);
                check.True(PumpUntil([&] { return GetFocus() == form.ButtonMade(next); }, 15s),
                    ("Tab to the button made " + std::to_string(next) + "th").c_str(), __LINE__);
            }
            SendKey(VK_SHIFT, true);
            HoldKey(VK_TAB, 80ms);
            SendKey(VK_SHIFT, false);
            CASE_TRUE(check, PumpUntil([&] { return GetFocus() == form.ButtonMade(3); }, 15s));
        });
        form.Close();
    }

    win32::FormWindow& window = counter.window;
    counter.form.Show();
    harness.Run("the counter's controls are found by the names their windows carry", [&](CaseCheck& check) {
        std::map<std::string, HWND> named;
        CASE_TRUE(check, PumpUntil([&] {
            named.clear();
            for (HWND child : ChildWindows(window.Handle()))
                if (const std::wstring name = win32::NameOfWindow(child); !name.empty())
                    named[win32::Narrow(name)] = child;
            return named.size() == 22;
        }));
        CASE_TRUE(check, win32::NameOfWindow(window.Handle()) == L"MainForm");
        const std::pair<const char*, const wchar_t*> texts[] = {
            { "btn_start", L"開始" }, { "btn_stop", L"停止" }, { "btn_close", L"閉じる" }, { "label1", L"スタート" },
            { "label3", L"かかった時間" }, { "radioButton_soundon", L"カウント音on" },
        };
        for (const auto& [name, text] : texts)
            check.True(named.count(name) && TextOf(named[name]) == text, name, __LINE__);
        CASE_TRUE(check, named["textBox_kbinput"] == GetFocus());
    });

    harness.Run("a held Ctrl+Z takes back one count, and the input box never undoes", [&](CaseCheck& check) {
        const std::wstring takeBack = L"最後のカウントを取り消す(&Z)";
        HWND box = nullptr;
        for (HWND child : ChildWindows(window.Handle()))
            if (win32::NameOfWindow(child) == L"textBox_kbinput")
                box = child;
        CASE_TRUE(check, PumpUntil([&] { return ForegroundWithFocus(window.Handle(), box); }));
        CASE_TRUE(check, WindowMenuItemGreyed(window.Handle(), takeBack));
        CASE_TRUE(check, PumpUntil([&] {
            if (!counter.workout.running)
                Chord(VK_MENU, 'S');
            return counter.workout.running;
        }));
        // Two counts: the lock-out waited out, a space held as a person holds it.
        for (int count = 1; count <= 2; ++count) {
            counter.workout.ticksSinceCount = 100;
            HoldKey(VK_SPACE, 100ms);
            check.True(PumpUntil([&] { return counter.workout.count == count; }, 15s),
                ("count " + std::to_string(count)).c_str(), __LINE__);
        }
        CASE_TRUE(check, !WindowMenuItemGreyed(window.Handle(), takeBack));
        // A space thrown away by the lock-out, then Ctrl+Z held long past
        // the keyboard's repeat delay: the box's own undo would put the
        // space back, to be counted at the next look.
        HoldKey(VK_SPACE, 80ms);
        PumpFor(400ms);
        const int beeps = counter.beeper.beeps;
        Chord(VK_CONTROL, 'Z', 700ms);
        CASE_TRUE(check, PumpUntil([&] { return counter.workout.count == 1; }, 15s));
        counter.workout.ticksSinceCount = 100;
        PumpFor(1200ms); // four ticks look at the box
        CASE_EQUAL(check, counter.workout.count, 1);
        CASE_EQUAL(check, counter.beeper.beeps, beeps);
        check.True(TextOf(box).empty(), ("left in the box: " + win32::Narrow(TextOf(box))).c_str(), __LINE__);
        Chord(VK_CONTROL, 'Z');
        CASE_TRUE(check, PumpUntil([&] { return counter.workout.count == 0; }, 15s));
        CASE_TRUE(check, WindowMenuItemGreyed(window.Handle(), takeBack));
        CASE_TRUE(check, counter.workout.running);
    });

    harness.Run("the counter's control IDs stay clear of the dialog manager's", [&](CaseCheck& check) {
        CheckIds(check, window.Handle());
    });

    harness.Run("so do the record window's", [&](CaseCheck& check) {
        MemoryFiles files;
        RecordForm record(files, LogLocationIn("C:\\trelvo", "C:\\temp", '\\'), counter.clock);
        record.Show(); // its controls' windows are made as it first shows
        CheckIds(check, dynamic_cast<win32::FormWindow&>(record.Peer()).Handle());
    });

    counter.form.Close();
    return harness.Finish();
}
