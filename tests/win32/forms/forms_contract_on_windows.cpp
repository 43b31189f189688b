// The forms layer's contract (forms_contract_cases.h) over Win32, with keys
// pressed as a person presses them (SendInput: down, held, up) and every
// message handled as the program's own loop handles it. The same cases run
// under Qt Test on Linux.
#include "child_control.h"
#include "form_window.h"
#include "forms/application.h"
#include "forms_contract_cases.h"
#include "held_keys.h"
#include "child_windows.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "wide_text.h"
#include "window_names.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <map>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using namespace std::chrono_literals;

namespace {

// Null until the form first shows, since its window is made then; Shown relies on that. The cast
// to a reference throws if the peer is not a Win32 window.
HWND HandleOf(forms::Form& form)
{
    return dynamic_cast<win32::FormWindow&>(form.Peer()).Handle();
}

// Keys and clicks go through the system's input queue, not to a given window: keys reach whatever
// has the focus, so a case needs ShowActive to have succeeded before it presses any.
class Win32FormsPlatform final : public FormsPlatform {
public:
    // The subclass holds a pointer to paints_, so it must be gone before this object is.
    ~Win32FormsPlatform() override { StopCounting(); }

    bool ShowActive(forms::Form& form) override
    {
        form.Show();
        const HWND window = HandleOf(form);
        // Windows may refuse to hand over the foreground, so it is asked for again at each look
        // until the form has it.
        return PumpUntil([&] {
            if (GetForegroundWindow() != window)
                SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        });
    }
    bool Shown(forms::Form& form) override
    {
        const HWND window = HandleOf(form);
        return window != nullptr && IsWindowVisible(window);
    }
    bool WaitUntil(const std::function<bool()>& done) override { return PumpUntil(done, 15s); }
    void RunPending() override
    {
        // Twice: what the first round's messages post, and the paints they ask for.
        for (int round = 0; round < 2; ++round) {
            PumpFor(30ms);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                win32::HandleThreadMessage(message);
        }
    }
    std::string FocusedName(forms::Form& form) override
    {
        // GetFocus knows only this thread's focus, so the foreground is checked too; without both,
        // the name is empty.
        if (GetForegroundWindow() != HandleOf(form) || GetFocus() == nullptr)
            return {};
        return win32::Narrow(win32::NameOfWindow(GetFocus()));
    }
    void PressTab(bool shift) override
    {
        if (shift)
            SendKey(VK_SHIFT, true);
        HoldKey(VK_TAB, 80ms);
        if (shift)
            SendKey(VK_SHIFT, false);
    }
    void PressEnter() override { HoldKey(VK_RETURN, 80ms); }
    void PressEscape() override { HoldKey(VK_ESCAPE, 80ms); }
    void Type(const std::string& letters) override
    {
        // A letter's virtual-key code is its capital: 'a' becomes 0x41, the A key. Digits and the
        // space are their own codes. Shift is not pressed, so 'A' and 'a' press the same key.
        for (char letter : letters)
            HoldKey(static_cast<WORD>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter), 80ms);
    }
    void Click(forms::Form& form, const std::string& name) override
    {
        HWND control = nullptr;
        // Names reach the windows once the first frame is drawn.
        PumpUntil([&] { return (control = ChildNamed(HandleOf(form), win32::Widen(name))) != nullptr; }, 15s);
        if (!control)
            return;
        RECT rect {};
        GetWindowRect(control, &rect);
        // The button events carry no position, so the cursor must be on the control first. Edges
        // at 100 and 180 give 140.
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        PumpFor(30ms);
        SendMouseButton(MOUSEEVENTF_LEFTDOWN);
        PumpFor(80ms);
        SendMouseButton(MOUSEEVENTF_LEFTUP);
        PumpFor(30ms);
    }
    void CountPaints(forms::Form& form, const std::string& name) override
    {
        // Takes the counter off an earlier control, whose paints would otherwise add to the new
        // count.
        StopCounting();
        paints_ = 0;
        // Names reach the windows once the first frame is drawn.
        PumpUntil([&] { return (counted_ = ChildNamed(HandleOf(form), win32::Widen(name))) != nullptr; }, 15s);
        // Counting starts only here, so paints during the wait for the name are left out. The
        // procedure and the ID 1 together identify the subclass when it is removed.
        if (counted_)
            SetWindowSubclass(counted_, &CountPaint, 1, reinterpret_cast<DWORD_PTR>(&paints_));
    }
    int Paints() const override { return paints_; }

private:
    static void SendMouseButton(DWORD flags)
    {
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
    // Counts messages, then passes each on unchanged, so the control behaves as without it.
    static LRESULT CALLBACK CountPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        // A stock button draws a new text inside WM_SETTEXT, without a WM_PAINT.
        if (message == WM_PAINT || message == WM_SETTEXT)
            ++*reinterpret_cast<int*>(data);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    void StopCounting()
    {
        // The control may have been destroyed with its form by now.
        if (counted_ && IsWindow(counted_))
            RemoveWindowSubclass(counted_, &CountPaint, 1);
        counted_ = nullptr;
    }

    HWND counted_ = nullptr;
    int paints_ = 0;
};

// What a box of the window's own meets while it is up, done from its modal
// loop by a thread timer: the activation taken to no window (as a late
// change of the X focus takes it under Wine), then the box's OK.
struct BoxCloser {
    HWND owner = nullptr;
    bool activationGone = false;
    bool closed = false;
};
BoxCloser boxCloser;

void CALLBACK CloseOwnBox(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND box = FindWindowW(L"#32770", nullptr);
    if (!box || GetWindow(box, GW_OWNER) != boxCloser.owner || boxCloser.closed)
        return;
    if (!boxCloser.activationGone) {
        if (GetForegroundWindow() == box)
            boxCloser.activationGone = SetForegroundWindow(GetDesktopWindow()) != FALSE;
        return;
    }
    boxCloser.closed = true;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace

int main()
{
    forms::Application application("forms_contract_on_windows");
    forms::Application::EnableVisualStyles();
    PlainHarness harness;
    for (const FormsContractCase& row : kFormsContractCases)
        harness.Run(std::string("forms contract / ") + row.name, [&](CaseCheck& check) {
            Win32FormsPlatform platform;
            row.run(check, platform);
        });
    harness.Run("a message box closed gives the window back the keys, even when the activation went to no window "
                "meanwhile",
        [&](CaseCheck& check) {
            Win32FormsPlatform platform;
            int unused = 0;
            forms_contract::ProbeForm form(unused);
            form.timer->SetEnabled(false);
            if (!CASE_TRUE(check, platform.ShowActive(form)))
                return;
            form.boxes[1]->Focus();
            CASE_TRUE(check, platform.WaitUntil([&] { return platform.FocusedName(form) == "second"; }));
            boxCloser = BoxCloser { HandleOf(form) };
            const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseOwnBox);
            form.Peer().ShowMessage("text", "caption");
            KillTimer(nullptr, timer);
            CASE_TRUE(check, boxCloser.activationGone && boxCloser.closed);
            // As the box is gone, before any other message: no window
            // manager's later choice is waited for.
            CASE_EQUAL(check, platform.FocusedName(form), std::string("second"));
        });
    // A window whose code names no icon (設定, 記録, the stand-alone 記録)
    // carries the program's all the same: the title bar's (small) and the
    // task bar's and Alt+Tab's (big), the window's own and its class's.
    harness.Run("every window carries the program's icon", [&](CaseCheck& check) {
        Win32FormsPlatform platform;
        int unused = 0;
        forms_contract::ProbeForm form(unused);
        form.timer->SetEnabled(false);
        if (!CASE_TRUE(check, platform.ShowActive(form)))
            return;
        const HWND window = HandleOf(form);
        CASE_TRUE(check, SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0);
        CASE_TRUE(check, SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0);
        CASE_TRUE(check, GetClassLongPtrW(window, GCLP_HICON) != 0);
        CASE_TRUE(check, GetClassLongPtrW(window, GCLP_HICONSM) != 0);
    });
    return harness.Finish();
}
