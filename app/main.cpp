#include "main_form.h"
#include "platform_application.h"
#include "single_instance.h"
#include "workout_state.h"

#include <QApplication>

using namespace Trelvo_counter2;

int main(int, char** argv)
{
    SingleInstanceMark mark;
    if (!mark.Acquire("MyUniqueMutexName"))
        return 1;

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
    QApplication application(qtArgc, qtArgv);
    Application::EnableVisualStyles();

    {
        MainForm window;
        window.show();
        application.exec();
        mark.Release();
    }
    return 0;
}
