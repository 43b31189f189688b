#include "counting/workout_rules.h"

#include "counting/texts.h"

namespace Trelvo_counter2 {

namespace {

void ShowElapsedAndAverage(const WorkoutState& state, WorkoutDisplay& display)
{
    const std::int32_t elapsed = ElapsedSeconds(state.endTime, state.startTime);
    display.ShowElapsed(DurationText(elapsed));
    display.ShowAverage(AverageText(elapsed, state.count));
}

} // namespace

void StartWorkout(WorkoutState& state, WorkoutPorts& ports)
{
    if (state.running)
        return;
    state.count = 0;
    state.countTimes.clear();
    state.ticksSinceCount = 0;
    ports.display.ShowStartTime(TimeOfDayText(LocalTimeNow(ports.clock)));
    state.startTime = ports.clock.Time64();
    ports.display.ShowLastCountTime({});
    ports.display.ShowElapsed({});
    ports.display.ShowAverage({});
    state.running = true;
    ports.display.ShowCount(CountText(0));
}

// Whether the key input holds a press that the next tick will count.
bool PressWaitsToCount(const WorkoutState& state, WorkoutDisplay& display)
{
    return state.running && state.ticksSinceCount > state.lockoutTicks && IsCountKey(display.KeyInput());
}

void WorkoutTick(WorkoutState& state, WorkoutPorts& ports, const std::tm& now)
{
    if (state.ticksSinceCount <= state.lockoutTicks) {
        // Still locked out: whatever was typed is thrown away.
        ++state.ticksSinceCount;
        ports.display.ClearKeyInput();
        return;
    }
    if (PressWaitsToCount(state, ports.display)) {
        if (state.soundOn)
            ports.beeper.Beep(state.goalCount > 0 && state.count + 1 >= state.goalCount ? BeepKind::GoalReached
                                                                                         : BeepKind::Count);
        ports.display.ClearKeyInput();
        ++state.count;
        ports.display.ShowCount(CountText(state.count));
        state.endTime = ports.clock.Time64();
        state.countTimes.push_back(state.endTime);
        ports.display.ShowLastCountTime(TimeOfDayText(now));
        ShowElapsedAndAverage(state, ports.display);
        state.ticksSinceCount = 0;
    }
    // Anything else is discarded without restarting the lock-out.
    ports.display.ClearKeyInput();
}

void StopWorkout(WorkoutState& state, WorkoutPorts& ports)
{
    if (!state.running)
        return;
    state.running = false;
    if (state.count > 0) {
        // Measured to the last count, so these equal the texts shown then.
        ShowElapsedAndAverage(state, ports.display);
    } else {
        ports.display.ShowStartTime({});
        ports.display.ShowCount({});
    }
}

bool CanTakeBackCount(const WorkoutState& state)
{
    return state.running && state.count > 0;
}

bool TakeBackCount(WorkoutState& state, WorkoutPorts& ports)
{
    // A press is counted at the tick after it: one taken back before that
    // tick (a slip, Ctrl+Z at once) is the last press, not the count before.
    if (PressWaitsToCount(state, ports.display)) {
        ports.display.ClearKeyInput();
        return true;
    }
    if (!CanTakeBackCount(state))
        return false;
    --state.count;
    if (!state.countTimes.empty())
        state.countTimes.pop_back();
    ports.display.ShowCount(CountText(state.count));
    if (state.count == 0 || state.countTimes.empty()) {
        state.endTime = state.startTime;
        ports.display.ShowLastCountTime({});
        ports.display.ShowElapsed({});
        ports.display.ShowAverage({});
        return true;
    }
    state.endTime = state.countTimes.back();
    ports.display.ShowLastCountTime(TimeOfDayText(ports.clock.LocalTime(state.endTime)));
    ShowElapsedAndAverage(state, ports.display);
    return true;
}

bool MayClose(const WorkoutState& state)
{
    return !state.running || state.count == 0;
}

} // namespace Trelvo_counter2
