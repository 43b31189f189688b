#pragma once

// The states a tick can meet, set up on a window over a state record of the
// benchmark's own.
#include "form_peer.h"
#include "form_window.h"
#include "main_form.h"

#include <QLineEdit>

#include <cstring>

namespace Trelvo_counter2::bench {

enum class Scenario { Idle, Locked, Counting, Warning };

inline bool ParseScenario(const char* name, Scenario& scenario)
{
    const struct { const char* name; Scenario scenario; } names[] = {
        { "idle", Scenario::Idle }, { "locked", Scenario::Locked },
        { "counting", Scenario::Counting }, { "warning", Scenario::Warning } };
    for (const auto& entry : names)
        if (std::strcmp(entry.name, name) == 0) {
            scenario = entry.scenario;
            return true;
        }
    return false;
}

// Puts the state where the next tick is of the scenario's kind.
// The focus warning is the window's own: it comes and goes with the
// window's activation events.
inline void Prepare(Scenario scenario, WorkoutState& state, MainForm& form)
{
    const bool warning = scenario == Scenario::Warning;
    if (form.OwnState().focusWarningOn != warning)
        (warning ? form.Deactivate : form.Activated)();
    switch (scenario) {
    case Scenario::Idle:
        state.running = false;
        break;
    case Scenario::Locked:
        state.running = true;
        state.ticksSinceCount = 3;
        break;
    case Scenario::Counting:
        state.running = true;
        state.ticksSinceCount = kLockoutTicks + 1;
        forms::qt::WindowOf(form).findChild<QLineEdit*>(QStringLiteral("textBox_kbinput"))->setText(QStringLiteral(" "));
        break;
    case Scenario::Warning:
        state.running = false;
        break;
    }
}

} // namespace Trelvo_counter2::bench
