// The counter's notice line under Wine, with the font that stands in for
// the program's: what the settings file had wrong, or could not be read,
// shows whole at the font's own width, never narrowed to fit.
#include "child_windows.h"
#include "fake_ports.h"
#include "files/fake_files.h"
#include "form_window.h"
#include "forms/application.h"
#include "main_form.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "settings/settings_store.h"
#include "wide_text.h"

#include <windows.h>

#include <chrono>
#include <memory>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// The same path goes to the fake files, the read fault and the store, so all three speak of one
// file.
const std::string kFile = "C:\\Users\\me\\AppData\\Roaming\\Trelvo Counter\\settings.ini";

struct NoticeCase {
    const char* name;
    std::string file;
    // When set, reading the file fails with AccessDenied although its text has been put there, so
    // the notice comes from the failed read and not from a bad value.
    bool unreadable;
};

const NoticeCase kCases[] = {
    { "the longest caption", "min_interval_seconds=x\r\n", false },
    { "two long captions", "min_interval_seconds=x\r\nstairs_step_height_cm=x\r\n", false },
    { "every key", "exercise=x\r\nstairs_steps=x\r\nstairs_step_height_cm=x\r\nstep_height_cm=x\r\n"
                   "min_interval_seconds=x\r\nweight_kg=x\r\ndaily_goal=x\r\n", false },
    { "a file that cannot be read", "weight_kg=60\r\n", true },
};

// The control that shows `text`, or none.
HWND ShowingText(HWND window, const std::string& text)
{
    // The match is on the whole text, and a hidden control holding it doesn't count. The buffer
    // takes 511 characters and the terminator, so a longer notice would be cut and never match.
    for (HWND control : ChildWindows(window)) {
        wchar_t shown[512] {};
        GetWindowTextW(control, shown, 512);
        if (IsWindowVisible(control) && win32::Narrow(shown) == text)
            return control;
    }
    return nullptr;
}

} // namespace

int main()
{
    forms::Application application("settings_notice_on_windows");
    forms::Application::EnableVisualStyles();
    PlainHarness harness;
    harness.RunTable("the notice line", kCases, [](CaseCheck& check, const NoticeCase& row) {
        MemoryFiles files;
        files.Put(kFile, row.file);
        if (row.unreadable)
            files.FailReadOn(kFile, FileFault::AccessDenied);
        SettingsStore store(files, kFile, "\r\n");
        SettingsInForce settings(&store);
        settings.BeginLoad();
        WorkoutState workout;
        FakeClock clock;
        FakeBeeper beeper;
        auto form = std::make_unique<MainForm>(workout, clock, beeper, nullptr, &settings);
        form->Show();
        const HWND window = dynamic_cast<win32::FormWindow&>(form->Peer()).Handle();
        // The notice is awaited by pumping messages, since it need not be there as soon as
        // BeginLoad returns.
        CASE_TRUE(check, PumpUntil([&] { return !settings.Notice().empty(); }));
        const std::string notice = settings.Notice();
        HWND line = nullptr;
        // The predicate keeps the control it finds in `line`, which stays null if the wait runs
        // out.
        CASE_TRUE(check, PumpUntil([&] { return (line = ShowingText(window, notice)) != nullptr; }));
        if (line == nullptr)
            return;
        // A LOGFONTW width of 0 leaves the width to the font mapper; a line squeezed to fit would
        // carry a width of its own.
        LOGFONTW shown {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)), sizeof shown, &shown);
        CASE_EQUAL(check, static_cast<int>(shown.lfWidth), 0); // the font's own width: not narrowed
        // The form goes first, while the settings, clock and beeper it was given still live, and
        // the pump then handles messages left over before the next row.
        form.reset();
        PumpFor(std::chrono::milliseconds(50));
    });
    return harness.Finish();
}
