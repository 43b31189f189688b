#include "application_start.h"
#include "exit_codes.h"
#include "main_form.h"
#include "platform_application.h"
#include "single_instance.h"
#include "window_destroyed_watch.h"
#include "workout_state.h"

#include <csignal>

using namespace Trelvo_counter2;

int main(int, char** argv)
{
#ifdef SIGPIPE
    // The few lines the counter writes (a start that cannot run, a sound that
    // cannot play) may go to a log pipe whose reader has gone; the write then
    // fails quietly instead of ending the program in the middle of a workout.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    SingleInstanceMark mark;
    if (!mark.Acquire("MyUniqueMutexName"))
        return kExitAlreadyRunning;

    WorkoutState& workout = ProgramWorkout();
    workout.count1 = 0;
    workout.delay1 = 0;
    workout.sound1 = 1;
    workout.formfocus1 = 0;
    workout.formfocus2 = 0;

    // Command-line arguments are ignored: Qt sees the program name only.
    Application::ChoosePlatform();
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    const std::unique_ptr<QApplication> application = StartApplication(qtArgc, qtArgv);
    Application::EnableVisualStyles();

    int exitCode = kExitClosed;
    {
        MainForm window;
        WindowDestroyedWatch watch(window);
        application->installNativeEventFilter(&watch);
        window.show();
        exitCode = application->exec();
        application->removeNativeEventFilter(&watch);
        mark.Release();
    }
    return exitCode;
}
