#pragma once

#include "ports.h"
#include "workout_state.h"

#include <ctime>

namespace Trelvo_counter2 {

// Starts a workout unless one runs: count 0, start time shown, lock-out begun.
void StartWorkout(WorkoutState& state, WorkoutPorts& ports);

// One 300 ms tick while a workout runs. `now` is the local time read at the
// beginning of the tick. Counts the input box once the lock-out is over, and
// always empties it.
void WorkoutTick(WorkoutState& state, WorkoutPorts& ports, const std::tm& now);

// Ends a running workout. With counts the results stay; without, the start
// time and count are cleared.
void StopWorkout(WorkoutState& state, WorkoutPorts& ports);

// Whether the window may close: not while a workout with counts runs.
bool CheckCondition(WorkoutState& state);

} // namespace Trelvo_counter2
