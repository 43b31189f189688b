#pragma once

#include <cstdint>

namespace Trelvo_counter2 {

// The program's whole workout state. One record lives for the life of the
// process; value-initialised it is all zero, as static storage would be.
struct WorkoutState {
    std::int32_t start1 = 0;     // 1 while a workout runs
    std::int32_t count1 = 0;     // repetitions counted in the running or last workout
    std::int32_t delay1 = 0;     // ticks of the lock-out since the start or the last count
    std::int32_t sound1 = 0;     // 1: beep at each count
    std::int64_t startTime = 0;  // calendar seconds at the start of the workout
    std::int64_t endTime = 0;    // calendar seconds at the last count
    std::int32_t flag1 = 0;      // blink phase of the start button
    std::int32_t flag2 = 0;      // blink phase of the focus warning
    std::int32_t formfocus1 = 0; // 1 while the program itself takes the focus away
    std::int32_t formfocus2 = 0; // 1 while the focus-loss warning is on
};

// The record the program holds for its whole life, in static storage.
WorkoutState& ProgramWorkout();

// A key press counts only at a tick where delay1 is above this.
inline constexpr std::int32_t kLockoutTicks = 20;

} // namespace Trelvo_counter2
