// The counter and its record window as the window system sees them made:
// the window itself and each of its child windows is created once, already
// where it stays, with the text it shows (the window on top, as the program
// asks), and nothing moves or retitles any of them before the window first
// shows.
// The window system's own record is read through hooks on the test's thread
// (creation through WH_CBT, sent messages through WH_CALLWNDPROC), so what
// is checked is what reached the windows, whatever the code that sent it.
#include "child_windows.h"
#include "counter_under_test.h"
#include "files/fake_files.h"
#include "plain_harness.h"
#include "record_form.h"
#include "wide_text.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

struct Creation {
    HWND window;
    HWND parent;
    RECT place; // as CreateWindowExW was given it, in the parent's client area (the screen's, for a window)
    std::wstring text;
    LONG style;
    DWORD exStyle;
};

// What the hooks saw, until the first WM_SHOWWINDOW of a top-level window.
struct Seen {
    std::vector<Creation> created;
    std::vector<HWND> destroyed;
    std::map<HWND, std::map<UINT, int>> sent; // per window, per message: how many
    bool shown = false;
} seen;

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW& made = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool named = made.lpszName != nullptr && !IS_INTRESOURCE(made.lpszName);
        seen.created.push_back({ reinterpret_cast<HWND>(wParam), made.hwndParent,
            RECT { made.x, made.y, made.x + made.cx, made.y + made.cy }, named ? made.lpszName : L"", made.style,
            made.dwExStyle });
    } else if (code == HCBT_DESTROYWND) {
        seen.destroyed.push_back(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT& message = *reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && !seen.shown) {
        if (message.message == WM_SHOWWINDOW && message.wParam && GetParent(message.hwnd) == nullptr)
            seen.shown = true;
        else
            ++seen.sent[message.hwnd][message.message];
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

RECT PlaceInParent(HWND child)
{
    RECT place {};
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::string Described(const Creation& made)
{
    const std::string text = " \"" + win32::Narrow(made.text) + "\"";
    return made.parent == nullptr ? "the window" + text : "control " + std::to_string(GetDlgCtrlID(made.window)) + text;
}

// Messages that redo, on a window already made, what its creation could
// have done: none of them may reach the window or a control before the
// window shows.
struct Redone {
    const char* name;
    UINT message;
    int allowed;
};
constexpr Redone kRedone[] = {
    { "moved or sized (WM_WINDOWPOSCHANGING)", WM_WINDOWPOSCHANGING, 0 },
    { "given its text again (WM_SETTEXT)", WM_SETTEXT, 0 },
    { "turned into another kind of button (BM_SETSTYLE)", BM_SETSTYLE, 0 },
    { "given a font more than once (WM_SETFONT)", WM_SETFONT, 1 },
};

// One window's controls as the hooks saw them made.
struct Window {
    std::string name;
    HWND form;
    Seen seen;
    std::vector<Creation> controls; // the form's own children
    std::vector<Creation> itself;   // the form's window, each time it was created
};

// Makes a window with `make` (which returns it shown) under the hooks' eyes.
template <typename Make>
Window Watch(const std::string& name, Make make)
{
    seen = {};
    const HWND form = make();
    Window window { name, form, std::move(seen), {} };
    for (const Creation& made : window.seen.created) {
        if (made.parent == form)
            window.controls.push_back(made);
        else if (made.window == form)
            window.itself.push_back(made);
    }
    return window;
}

// Shown as the program shows it: on top of the windows that are not.
HWND Shown(forms::Form& form)
{
    form.SetTopMost(true);
    form.Show();
    return dynamic_cast<win32::FormWindow&>(form.Peer()).Handle();
}

void CheckMadeOnce(PlainHarness& harness, Window& window)
{
    const std::vector<Creation>& controls = window.controls;
    harness.Run(window.name + " / the hooks saw the window shown", [&](CaseCheck& check) {
        CASE_TRUE(check, window.seen.shown);
    });

    harness.Run(window.name + " / each control's window is created once, and none is destroyed", [&](CaseCheck& check) {
        std::size_t direct = 0;
        for (HWND child : ChildWindows(window.form))
            direct += GetParent(child) == window.form ? 1 : 0;
        CASE_TRUE(check, controls.size() >= 10);
        CASE_EQUAL(check, controls.size(), direct);
        for (const Creation& made : controls)
            check.True(IsWindow(made.window) != FALSE, (Described(made) + " is gone").c_str(), __LINE__);
        CASE_EQUAL(check, window.seen.destroyed.size(), std::size_t { 0 });
    });

    harness.Run(window.name + " / each control is created where it stays, with the text and style it shows",
        [&](CaseCheck& check) {
            for (const Creation& made : controls) {
                const RECT now = PlaceInParent(made.window);
                check.True(EqualRect(&now, &made.place) != FALSE, (Described(made) + " moved after creation").c_str(),
                    __LINE__);
                check.True(TextOf(made.window) == made.text, (Described(made) + " shows another text").c_str(),
                    __LINE__);
                // An option button takes the tab stop itself when it is checked.
                const LONG style = static_cast<LONG>(GetWindowLongPtrW(made.window, GWL_STYLE));
                check.True(((style ^ made.style) & ~WS_TABSTOP) == 0, (Described(made) + " was restyled").c_str(),
                    __LINE__);
            }
        });

    harness.Run(window.name + " / the window itself is created once, where it shows, with its title, on top",
        [&](CaseCheck& check) {
            if (!CASE_EQUAL(check, window.itself.size(), std::size_t { 1 }))
                return;
            const Creation& made = window.itself.front();
            RECT now {};
            GetWindowRect(window.form, &now);
            CASE_TRUE(check, EqualRect(&now, &made.place) != FALSE);
            CASE_TRUE(check, TextOf(window.form) == made.text);
            CASE_TRUE(check, !made.text.empty());
            CASE_TRUE(check, (made.exStyle & WS_EX_TOPMOST) != 0);
        });

    harness.RunTable((window.name + " / before the window shows, neither it nor any control is").c_str(), kRedone,
        [&](CaseCheck& check, const Redone& row) {
            std::vector<Creation> windows = controls;
            windows.insert(windows.end(), window.itself.begin(), window.itself.end());
            for (const Creation& made : windows) {
                const int count = window.seen.sent[made.window][row.message];
                check.True(count <= row.allowed, (Described(made) + ": " + std::to_string(count)).c_str(), __LINE__);
            }
        });
}

} // namespace

int main()
{
    const DWORD thread = GetCurrentThreadId();
    HHOOK cbt = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, thread);
    HHOOK sent = SetWindowsHookExW(WH_CALLWNDPROC, &OnSent, nullptr, thread);

    std::unique_ptr<CounterUnderTest> counter;
    Window counterWindow = Watch("the counter", [&] {
        counter = std::make_unique<CounterUnderTest>("made_once_on_windows");
        return Shown(counter->form);
    });
    MemoryFiles files;
    std::unique_ptr<RecordForm> record;
    Window recordWindow = Watch("the record window", [&] {
        record = std::make_unique<RecordForm>(files, LogLocationIn("C:\\trelvo", "C:\\temp", '\\'), counter->clock);
        return Shown(*record);
    });
    UnhookWindowsHookEx(sent);
    UnhookWindowsHookEx(cbt);

    PlainHarness harness;
    harness.Run("the hooks are set", [&](CaseCheck& check) { CASE_TRUE(check, cbt != nullptr && sent != nullptr); });
    for (Window* window : { &counterWindow, &recordWindow })
        CheckMadeOnce(harness, *window);
    return harness.Finish();
}
