// The counter's window when the user's colours change while it runs: the
// system's colours change (SetSysColors, as the Control Panel changes them
// for this session), every window hears WM_SYSCOLORCHANGE, and the window is
// drawn again in the new colours, with no restart. The session's colours are
// put back whatever happens.
#include "fake_ports.h"
#include "form_window.h"
#include "forms/application.h"
#include "main_form.h"
#include "plain_harness.h"
#include "workout_state.h"

#include <windows.h>

#include <chrono>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// Runs the message loop until `done` or five seconds.
template <typename Done>
bool PumpUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MSG message;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

void SetColours(const int* indices, const COLORREF* values, int count)
{
    SetSysColors(count, indices, values);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
}

// The session's colours as they were, put back when it goes (a failed
// check included), and on Restore().
class ColoursBack {
public:
    static constexpr int kIndices[2] = { COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION };
    ColoursBack()
    {
        for (int i = 0; i < 2; ++i)
            values_[i] = GetSysColor(kIndices[i]);
    }
    ~ColoursBack() { Restore(); }
    void Restore() const { SetColours(kIndices, values_, 2); }

private:
    COLORREF values_[2] {};
};

} // namespace

int main()
{
    forms::Application application("color_change_on_windows");
    forms::Application::EnableVisualStyles();
    PlainHarness harness;
    WorkoutState workout;
    FakeClock clock;
    FakeBeeper beeper;
    MainForm form(workout, clock, beeper);
    auto& window = dynamic_cast<win32::FormWindow&>(form.Peer());
    form.Show();
    const ColoursBack restore;

    // A point of the window's own back, away from every control.
    const auto back = [&] {
        HDC dc = GetDC(window.Handle());
        const COLORREF colour = GetPixel(dc, 5, MulDiv(200, window.Dpi(), 96));
        ReleaseDC(window.Handle(), dc);
        return colour;
    };
    const COLORREF before = GetSysColor(COLOR_GRADIENTACTIVECAPTION);

    harness.Run("the window is drawn in the system's colour", [&](CaseCheck& check) {
        CASE_TRUE(check, PumpUntil([&] { return back() == before; }));
    });

    harness.Run("a change while it runs draws it again in the new colour", [&](CaseCheck& check) {
        const COLORREF dark[2] = { RGB(0, 0, 0), RGB(0x20, 0x20, 0x20) };
        SetColours(ColoursBack::kIndices, dark, 2);
        CASE_TRUE(check, PumpUntil([&] { return back() == RGB(0, 0, 0); }));
        CASE_TRUE(check, window.Palette().gradientInactiveCaption == (forms::Color { 0x20, 0x20, 0x20 }));
    });

    harness.Run("and back again", [&](CaseCheck& check) {
        restore.Restore();
        CASE_TRUE(check, PumpUntil([&] { return back() == before; }));
    });
    return harness.Finish();
}
