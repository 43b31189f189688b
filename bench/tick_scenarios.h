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
inline void Prepare(Scenario scenario, WorkoutState& state, MainForm& form)
{
    switch (scenario) {
    case Scenario::Idle:
        state.start1 = 0;
        state.formfocus2 = 0;
        break;
    case Scenario::Locked:
        state.start1 = 1;
        state.delay1 = 3;
        state.formfocus2 = 0;
        break;
    case Scenario::Counting:
        state.start1 = 1;
        state.delay1 = kLockoutTicks + 1;
        state.formfocus2 = 0;
        forms::qt::WindowOf(form).findChild<QLineEdit*>(QStringLiteral("textBox_kbinput"))->setText(QStringLiteral(" "));
        break;
    case Scenario::Warning:
        state.start1 = 0;
        state.formfocus2 = 1;
        break;
    }
}

} // namespace Trelvo_counter2::bench
