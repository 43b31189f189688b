#pragma once

#include "counting/ports.h"
#include "counting/workout_state.h"

#include <ctime>

// The workout's rules: start, the 300 ms tick with its lock-out, stop, and
// whether the window may close. Plain functions over the state record and
// the ports; they know nothing of windows.
namespace Trelvo_counter2 {

// Starts a workout unless one runs: count 0, start time shown, lock-out begun.
void StartWorkout(WorkoutState& state, WorkoutPorts& ports);

// One 300 ms tick while a workout runs. `now` is the local time read at the
// beginning of the tick. Counts the key input once the lock-out is over, and
// always empties it.
void WorkoutTick(WorkoutState& state, WorkoutPorts& ports, const std::tm& now);

// Ends a running workout. With counts the results stay; without, the start
// time and count are cleared.
void StopWorkout(WorkoutState& state, WorkoutPorts& ports);

// Takes back the last count of a running workout: the count one less, the
// time of the count before shown (none when none is left), the elapsed time
// and the average worked out from it. The lock-out is left as it is. A press
// the next tick would count is the last one: it is thrown away instead, and
// nothing else changes. False when there is nothing to take back (no
// workout runs, or no count is left and no press waits).
bool TakeBackCount(WorkoutState& state, WorkoutPorts& ports);

// Whether there is a count to take back.
bool CanTakeBackCount(const WorkoutState& state);

// Whether the window may close: not while a workout with counts runs.
bool MayClose(const WorkoutState& state);

} // namespace Trelvo_counter2
