#include "workout_rules.h"

#include "texts.h"

namespace Trelvo_counter2 {

namespace {

void ShowElapsedAndAverage(const WorkoutState& state, WorkoutDisplay& display)
{
    const std::int32_t elapsed = ElapsedSeconds(state.endTime, state.startTime);
    display.set_label_diftime(DurationText(elapsed));
    display.set_label_avetime(AverageText(elapsed, state.count1));
}

} // namespace

void StartWorkout(WorkoutState& state, WorkoutPorts& ports)
{
    if (state.start1 != 0)
        return;
    state.count1 = 0;
    state.delay1 = 0;
    ports.display.set_label_stime(TimeOfDayText(LocalTimeNow(ports.clock)));
    state.startTime = ports.clock.Time64();
    ports.display.set_label_ctime({});
    ports.display.set_label_diftime({});
    ports.display.set_label_avetime({});
    state.start1 = 1;
    ports.display.set_textBox_count(CountText(0));
}

void WorkoutTick(WorkoutState& state, WorkoutPorts& ports, const std::tm& now)
{
    if (state.delay1 <= kLockoutTicks) {
        // Still locked out: whatever was typed is thrown away.
        ++state.delay1;
        ports.display.clear_textBox_kbinput();
        return;
    }
    if (IsCountKey(ports.display.get_textBox_kbinput())) {
        if (state.sound1 == 1)
            ports.beeper.Beep();
        ports.display.clear_textBox_kbinput();
        ++state.count1;
        ports.display.set_textBox_count(CountText(state.count1));
        state.endTime = ports.clock.Time64();
        ports.display.set_label_ctime(TimeOfDayText(now));
        ShowElapsedAndAverage(state, ports.display);
        state.delay1 = 0;
    }
    // Anything else is discarded without restarting the lock-out.
    ports.display.clear_textBox_kbinput();
}

void StopWorkout(WorkoutState& state, WorkoutPorts& ports)
{
    if (state.start1 != 1)
        return;
    state.start1 = 0;
    if (state.count1 > 0) {
        // Measured to the last count, so these equal the texts shown then.
        ShowElapsedAndAverage(state, ports.display);
    } else {
        ports.display.set_label_stime({});
        ports.display.set_textBox_count({});
    }
}

bool CheckCondition(WorkoutState& state)
{
    if (state.start1 == 0 || state.count1 == 0) {
        state.formfocus1 = 1; // the close that follows must raise no warning
        return true;
    }
    return false;
}

} // namespace Trelvo_counter2
