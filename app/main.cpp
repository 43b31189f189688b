#include "forms/application.h"
#include "forms/exit_codes.h"
#include "main_form.h"
#include "record_form.h"
#include "single_instance.h"
#include "workout_state.h"

#include <csignal>
#include <cstring>

using namespace Trelvo_counter2;

namespace {

// `trelvo-counter --history`: the record window alone. It is not the one
// running counter: it starts beside one, and a counter starts beside it.
int RunRecordWindow(char** argv)
{
    forms::Application application(argv[0]);
    forms::Application::EnableVisualStyles();
    forms::Application::SetCompatibleTextRenderingDefault(false);
    RecordForm window;
    // The counter stays above every window that is not on top too: beside a
    // running counter, a record window (and its save dialog) that is not
    // could never come above it where the two meet.
    window.Peer().SetTopMost(true);
    return application.Run(window);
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
    if (!mark.Acquire("MyUniqueMutexName"))
        return kExitAlreadyRunning;

    WorkoutState& workout = ProgramWorkout();
    workout.count1 = 0;
    workout.delay1 = 0;
    workout.sound1 = 1;
    workout.formfocus1 = 0;
    workout.formfocus2 = 0;

    // Command-line arguments are ignored: the platform sees the program's name only.
    forms::Application application(argv[0]);
    forms::Application::EnableVisualStyles();
    forms::Application::SetCompatibleTextRenderingDefault(false);

    int exitCode = kExitClosed;
    {
        MainForm window;
        exitCode = application.Run(window);
        mark.Release();
    }
    return exitCode;
}
