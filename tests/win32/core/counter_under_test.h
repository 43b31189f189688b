#pragma once

// The counter's window in a Windows test program of its own: the real
// window over a clock that stands still and a beep that is counted, with no
// workout log.
#include "fake_ports.h"
#include "form_window.h"
#include "forms/application.h"
#include "main_form.h"
#include "counting/workout_state.h"

namespace Trelvo_counter2::testing {

struct CounterUnderTest {
    explicit CounterUnderTest(const char* program)
        : application(program)
        , styled((forms::Application::EnableVisualStyles(), true))
        , form(workout, clock, beeper)
        , window(dynamic_cast<win32::FormWindow&>(form.Peer()))
    {
    }

    forms::Application application;
    bool styled; // the styled controls, before any window is made
    WorkoutState workout;
    FakeClock clock;
    FakeBeeper beeper;
    MainForm form;
    win32::FormWindow& window;
};

} // namespace Trelvo_counter2::testing
