#include "background/background_work.h"
#include "forms/application.h"
#include "forms/exit_codes.h"
#include "forms/second_starts.h"
#include "forms/system_beep.h"
#include "files/files.h"
#include "main_form.h"
#include "record_form.h"
#include "second_start_message.h"
#include "settings/settings_in_force.h"
#include "single_instance.h"
#include "counting/system_clock.h"
#include "log/workout_log.h"
#include "counting/workout_state.h"

#include <csignal>
#include <cstring>
#include <string_view>

using namespace Trelvo_counter2;

namespace {

// A settings file the program makes has the platform's own line ends, for
// the editor a person opens it with.
#ifdef _WIN32
constexpr const char* kNewSettingsLineEnd = "\r\n";
#else
constexpr const char* kNewSettingsLineEnd = "\n";
#endif

// The single-instance mark's name, never changed: counters of every version
// meet at the same mark.
constexpr const char* kMarkName = "MyUniqueMutexName";

// Where the running counter listens for its second starts: a socket beside
// the mark on Linux, a message-only window of this name in the session on
// Windows. Empty where there is no private directory for it.
std::string SecondStartAddress(const SingleInstanceMark& mark)
{
#ifdef _WIN32
    (void)mark;
    return "Trelvo_counter2.RunningCounter";
#else
    return mark.Directory().empty() ? std::string() : mark.Directory() + "/trelvo-counter.socket";
#endif
}

// What the counter does for a second start's message.
void AnswerSecondStart(forms::Form& window, std::string_view message)
{
    const std::optional<SecondStartRequest> request = RequestIn(message);
    if (!request)
        return; // not one of ours: nothing happens
    switch (*request) {
    case SecondStartRequest::kComeToTheFront:
        forms::BringToFront(window);
        return;
    }
}

// `trelvo-counter --history`: the record window alone. It is not the one
// running counter: it starts beside one, and a counter starts beside it.
int RunRecordWindow(char** argv)
{
    forms::Application application(argv[0]);
    forms::Application::EnableVisualStyles();
    SystemClock clock;
    SettingsStore store(SystemFiles(), SystemSettingsFile(), kNewSettingsLineEnd);
    SettingsInForce settings(&store, SystemBackgroundWork());
    settings.BeginLoad();
    RecordForm window(SystemFiles(), SystemLogLocation(), clock, &settings, SystemBackgroundWork());
    window.TakeSettingsAsTheyLoad();
    // The counter stays above every window that is not on top too: beside a
    // running counter, a record window (and its save dialog) that is not
    // could never come above it where the two meet.
    window.SetTopMost(true);
    return application.Run(window);
}

// The counter: its window over the workout record, the real clock and beep,
// and the user's workout log, all made here and living as long as it.
int RunCounter(char** argv, SingleInstanceMark& mark)
{
    WorkoutState workout;
    workout.soundOn = true; // the count beeps until the person turns it off

    // Command-line arguments are ignored: the platform sees the program's name only.
    forms::Application application(argv[0]);
    forms::Application::EnableVisualStyles();

    SystemClock clock;
    const std::unique_ptr<Beeper> beeper = forms::NewSystemBeeper();
    WorkoutLog log(SystemFiles(), SystemLogLocation(), SystemBackgroundWork());
    // Read beside the window's making; in force from the tick after it is in.
    SettingsStore store(SystemFiles(), SystemSettingsFile(), kNewSettingsLineEnd);
    SettingsInForce settings(&store, SystemBackgroundWork());
    settings.BeginLoad();
    MainForm window(workout, clock, *beeper, &log, &settings);
    int exitCode = kExitClosed;
    {
        // A second start of the program brings this window to the front.
        forms::SecondStarts secondStarts(SecondStartAddress(mark), LongestSecondStartMessage(),
                                         [&window](std::string_view message) { AnswerSecondStart(window, message); });
        exitCode = application.Run(window);
    } // no longer listening while the mark is still held: the socket removed is ours, not a next counter's
    mark.Release();
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef SIGPIPE
    // The few lines the counter writes (a start that cannot run, a sound that
    // cannot play) may go to a log pipe whose reader has gone; the write then
    // fails quietly instead of ending the program in the middle of a workout.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The one option; any other argument is ignored, as before.
    if (argc == 2 && std::strcmp(argv[1], "--history") == 0)
        return RunRecordWindow(argv);

    SingleInstanceMark mark;
    if (!mark.Acquire(kMarkName)) {
        // Started again while a counter runs: that one comes to the front,
        // and this one ends at once, heard or not, without a window.
        forms::SecondStarts::Tell(SecondStartAddress(mark), MessageOf(SecondStartRequest::kComeToTheFront));
        return kExitAlreadyRunning;
    }
    return RunCounter(argv, mark);
}
