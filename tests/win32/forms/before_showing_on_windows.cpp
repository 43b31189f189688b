// What a form's code asks of its window before the window first shows, when
// there is no window yet: the window is made at the first showing, and
// everything asked before must be there once it shows, as if the window had
// been there all along. A form that has not shown yet is open until it is
// closed, and a close before the showing asks first, as any close does.
#include "child_control.h"
#include "dpi.h"
#include "form_window.h"
#include "forms/application.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "wide_text.h"
#include "window_names.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using namespace std::chrono_literals;

namespace {

constexpr char kIcon[] = "Trelvo_counter2.MainForm.resources/$this.Icon";

// A window whose code asks everything of it in its constructor, before any
// showing, some of it twice.
class AskingForm : public forms::Form {
public:
    AskingForm()
    {
        forms::FormPeer& window = Peer();
        window.SetText("a title given first");
        box = &NewTextBox({ .name = "box", .bounds = { 10, 10, 120, 24 } });
        ticking = &NewTimer({ .interval = 20, .tick = [this] { ++ticks; } });
        stopped = &NewTimer({ .interval = 10, .tick = [this] { ++stoppedTicks; } });
        stopped->SetEnabled(false); // started, then stopped before the window is there
        window.AddMenuItem("&Record", [this] { ++menuChoices; });
        window.SetFixedClientSize(300, 120);
        window.SetIcon(kIcon);
        window.SetName("asking");
        window.SetText("the title given last");
        window.SetTopMost(true);
        window.CenterOnScreen();
        FormClosing = [this](forms::FormClosingEventArgs& e) {
            ++closings;
            e.Cancel = refuseClose;
        };
    }
    ~AskingForm() override { Dispose(); }

    win32::FormWindow& Window() { return dynamic_cast<win32::FormWindow&>(Peer()); }
    HWND Handle() { return Window().Handle(); }

    forms::TextBox* box = nullptr;
    forms::Timer* ticking = nullptr;
    forms::Timer* stopped = nullptr;
    int ticks = 0;
    int stoppedTicks = 0;
    int menuChoices = 0;
    int closings = 0;
    bool refuseClose = false;
};

std::wstring TitleOf(HWND window)
{
    wchar_t text[256] {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The last item of the window's window menu: its ID and text.
std::pair<UINT, std::wstring> LastWindowMenuItem(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    const int count = GetMenuItemCount(menu);
    if (count <= 0)
        return {};
    wchar_t text[128] {};
    GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 128, MF_BYPOSITION);
    return { GetMenuItemID(menu, count - 1), text };
}

// The form, asked everything before it shows, then shown, as each row sees it.
struct Shown {
    AskingForm& form;
    HWND window;
    int dpiLaidOut; // the DPI the form was laid out at before its window was there
};

struct Asked {
    const char* name;
    void (*check)(CaseCheck&, Shown&);
};

const Asked kAsked[] = {
    { "its title, the last one given",
        [](CaseCheck& check, Shown& shown) { CASE_TRUE(check, TitleOf(shown.window) == L"the title given last"); } },
    { "on top of the windows that are not",
        [](CaseCheck& check, Shown& shown) {
            CASE_TRUE(check, (GetWindowLongPtrW(shown.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
        } },
    { "laid out at the DPI the window has",
        [](CaseCheck& check, Shown& shown) { CASE_EQUAL(check, win32::DpiOf(shown.window), shown.dpiLaidOut); } },
    { "its client area at the size given, at the window's DPI",
        [](CaseCheck& check, Shown& shown) {
            RECT client {};
            GetClientRect(shown.window, &client);
            const int dpi = win32::DpiOf(shown.window);
            CASE_EQUAL(check, static_cast<int>(client.right), win32::Scale(300, dpi));
            CASE_EQUAL(check, static_cast<int>(client.bottom), win32::Scale(120, dpi));
        } },
    { "in the middle of its screen's work area",
        [](CaseCheck& check, Shown& shown) {
            RECT frame {};
            GetWindowRect(shown.window, &frame);
            MONITORINFO monitor {};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromWindow(shown.window, MONITOR_DEFAULTTONEAREST), &monitor);
            const RECT& work = monitor.rcWork;
            // Halves of odd sizes round one way or the other.
            CASE_TRUE(check, std::abs((frame.left - work.left) - (work.right - frame.right)) <= 1);
            CASE_TRUE(check, std::abs((frame.top - work.top) - (work.bottom - frame.bottom)) <= 1);
        } },
    { "its icons, large and small",
        [](CaseCheck& check, Shown& shown) {
            CASE_TRUE(check, SendMessageW(shown.window, WM_GETICON, ICON_BIG, 0) != 0);
            CASE_TRUE(check, SendMessageW(shown.window, WM_GETICON, ICON_SMALL, 0) != 0);
        } },
    { "its menu item at the end of the window menu, which runs it",
        [](CaseCheck& check, Shown& shown) {
            const auto [id, text] = LastWindowMenuItem(shown.window);
            if (!CASE_TRUE(check, text == L"&Record"))
                return; // another item's command could open a window of the system's
            SendMessageW(shown.window, WM_SYSCOMMAND, id, 0);
            CASE_EQUAL(check, shown.form.menuChoices, 1);
        } },
    { "its name, read from outside once the first frame is drawn",
        [](CaseCheck& check, Shown& shown) {
            CASE_TRUE(check, PumpUntil([&] { return win32::NameOfWindow(shown.window) == L"asking"; }, 10s));
        } },
    { "its running timer ticks, and the stopped one does not",
        [](CaseCheck& check, Shown& shown) {
            // The stopped one would tick twice as often as the running one.
            CASE_TRUE(check, PumpUntil([&] { return shown.form.ticks >= 3; }, 10s));
            CASE_EQUAL(check, shown.form.stoppedTicks, 0);
        } },
};

} // namespace

int main()
{
    forms::Application application("before_showing_on_windows");
    forms::Application::EnableVisualStyles();
    PlainHarness harness;

    harness.Run("a form not shown yet is open, with no window made for it", [&](CaseCheck& check) {
        AskingForm form;
        CASE_TRUE(check, form.IsOpen());
        CASE_TRUE(check, form.Handle() == nullptr);
    });

    {
        AskingForm form;
        const int dpiLaidOut = form.Window().Dpi();
        form.Show();
        Shown shown { form, form.Handle(), dpiLaidOut };
        harness.Run("asked before the first showing, it shows", [&](CaseCheck& check) {
            CASE_TRUE(check, shown.window != nullptr && IsWindowVisible(shown.window));
        });
        harness.RunTable("asked before the first showing, the shown window has", kAsked,
            [&](CaseCheck& check, const Asked& row) {
                if (shown.window)
                    row.check(check, shown);
                else
                    CASE_TRUE(check, shown.window != nullptr);
            });
        form.Close();
    }

    harness.Run("a close refused before the first showing leaves the form to show", [&](CaseCheck& check) {
        AskingForm form;
        form.refuseClose = true;
        form.Close();
        CASE_EQUAL(check, form.closings, 1);
        CASE_TRUE(check, form.IsOpen());
        form.Show();
        CASE_TRUE(check, form.Handle() != nullptr && IsWindowVisible(form.Handle()));
        form.refuseClose = false;
        form.Close();
    });

    harness.Run("a close granted before the first showing ends the form, which never shows", [&](CaseCheck& check) {
        AskingForm form;
        form.Close();
        CASE_EQUAL(check, form.closings, 1);
        CASE_TRUE(check, !form.IsOpen());
        form.Show();
        CASE_TRUE(check, form.Handle() == nullptr);
        form.Close(); // asked once only
        CASE_EQUAL(check, form.closings, 1);
    });

    harness.Run("Activate before the first showing shows the window, its controls in it, in front",
        [&](CaseCheck& check) {
            AskingForm form;
            form.Activate();
            const HWND window = form.Handle();
            if (!CASE_TRUE(check, window != nullptr && IsWindowVisible(window)))
                return;
            const HWND box = dynamic_cast<win32::ChildControl*>(form.box)->Handle();
            CASE_TRUE(check, box != nullptr && GetParent(box) == window);
            CASE_TRUE(check, PumpUntil([&] { return GetForegroundWindow() == window; }, 15s));
            form.Close();
        });

    return harness.Finish();
}
