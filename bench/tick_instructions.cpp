// Runs ticks of one kind through the window's tick handler, for callgrind to
// count the instructions of timer1_Tick:
//   valgrind --tool=callgrind --toggle-collect='*timer1_Tick*' tick_instructions counting 200
#include "../tests/core/fake_ports.h"
#include "forms/application.h"
#include "tick_scenarios.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Trelvo_counter2;

int main(int argc, char** argv)
{
    bench::Scenario scenario;
    if (argc < 3 || !bench::ParseScenario(argv[1], scenario)) {
        std::fprintf(stderr, "usage: %s idle|locked|counting|warning TICKS\n", argv[0]);
        return 2;
    }
    const int ticks = std::atoi(argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    forms::Application::EnableVisualStyles();

    WorkoutState state;
    state.soundOn = false;
    testing::FakeClock clock;
    testing::FakeBeeper beeper;
    MainForm form(state, clock, beeper);
    // The window's timer raised by hand: callgrind counts timer1_Tick alone.
    QTimer* timer = forms::qt::WindowOf(form).findChild<QTimer*>(QStringLiteral("timer1"));
    timer->stop();
    // Warm up: the first ticks load what every later tick reuses.
    for (int i = 0; i < 10; ++i) {
        bench::Prepare(scenario, state, form);
        ++clock.seconds;
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
    for (int i = 0; i < ticks; ++i) {
        bench::Prepare(scenario, state, form);
        ++clock.seconds; // a new clock text at every tick: the dearer case
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
    std::printf("%d %s ticks\n", ticks, argv[1]);
    return 0;
}
