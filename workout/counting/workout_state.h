#pragma once

#include <cstdint>
#include <vector>

namespace Trelvo_counter2 {

// The workout's whole state: what the rules (workout_rules.h) read and change.
// main makes one record and hands it to the window; the window's own state
// (the blink phases, the focus warning) is the window's.
// The lock-out with no settings: 6 s in ticks of the 300 ms timer.
inline constexpr std::int32_t kLockoutTicks = 20;

struct WorkoutState {
    bool running = false;             // a workout has been started and not stopped
    std::int32_t count = 0;           // repetitions counted in the running or last workout
    std::int32_t ticksSinceCount = 0; // ticks of the lock-out since the start or the last count
    bool soundOn = false;             // a beep at each count
    std::int64_t startTime = 0;       // calendar seconds at the start of the workout
    std::int64_t endTime = 0;         // calendar seconds at the last count
    std::vector<std::int64_t> countTimes; // calendar seconds of each count, for taking one back
    // A key press counts only at a tick where ticksSinceCount is above this:
    // the settings' shortest interval in ticks (LockoutTicks, settings.h).
    std::int32_t lockoutTicks = kLockoutTicks;
    // The count at which the day's total reaches the daily goal: from it on
    // the count's beep is the goal's. 0: no goal to reach (none set, reached
    // already, or the day's saved total not known yet). The window keeps it
    // up to date from the log (daily_goal.h).
    std::int32_t goalCount = 0;
};

} // namespace Trelvo_counter2
