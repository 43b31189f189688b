#pragma once

// The workout rules driven tick by tick against fake ports: one table of
// named cases, shared by the Qt test on Linux and the Windows test program.
#include "case_check.h"
#include "fake_ports.h"
#include "counting/texts.h"
#include "log/workout_record.h"
#include "counting/workout_rules.h"

#include <string>

namespace Trelvo_counter2::testing {

namespace workout_rules {

// One program's worth of state and ports, started the way main starts it.
struct Rig {
    WorkoutState state;
    FakeDisplay display;
    FakeClock clock;
    FakeBeeper beeper;
    WorkoutPorts ports { display, clock, beeper };

    Rig() { state.soundOn = true; }

    // One tick: `typed` is what the user put into the input box before it.
    void tick(const std::string& typed = {})
    {
        display.kbinput = typed;
        clock.seconds += 1;
        WorkoutTick(state, ports, LocalTimeNow(clock));
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }
};

inline void StartShowsStartTimeAndClearsResults(CaseCheck& check)
{
    Rig rig;
    rig.display.ctime = rig.display.diftime = rig.display.avetime = "old";
    StartWorkout(rig.state, rig.ports);
    CASE_EQUAL(check, rig.state.running, true);
    CASE_EQUAL(check, rig.state.count, 0);
    CASE_EQUAL(check, rig.state.ticksSinceCount, 0);
    CASE_EQUAL(check, rig.display.stime, std::string("9時 03分 07秒"));
    CASE_EQUAL(check, rig.state.startTime, std::int64_t(1704445387));
    CASE_EQUAL(check, rig.display.ctime, std::string());
    CASE_EQUAL(check, rig.display.diftime, std::string());
    CASE_EQUAL(check, rig.display.avetime, std::string());
    CASE_EQUAL(check, rig.display.count, std::string("0"));
}

// The first look at the box is the 22nd tick after the start or a count.
inline void LockoutBoundary(CaseCheck& check, bool afterACount)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    int expected = 0;
    if (afterACount) {
        rig.ticks(21);
        rig.tick(" ");
        expected = 1;
        if (!CASE_EQUAL(check, rig.state.count, expected))
            return;
    }
    for (int i = 1; i <= 21; ++i) {
        rig.tick(" ");
        if (!CASE_EQUAL(check, rig.state.count, expected) || !CASE_EQUAL(check, rig.state.ticksSinceCount, i))
            return;
    }
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, expected + 1);
    CASE_EQUAL(check, rig.state.ticksSinceCount, 0);
    CASE_EQUAL(check, rig.display.kbinput, std::string());
}

inline void InputDuringLockoutIsNeverCountedLater(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.tick(" ");
    rig.ticks(20);
    rig.tick(); // the 22nd tick finds an empty box
    rig.ticks(5);
    CASE_EQUAL(check, rig.state.count, 0);
    CASE_TRUE(check, rig.state.ticksSinceCount > kLockoutTicks);
    rig.tick(" "); // a space typed later counts at the next tick
    CASE_EQUAL(check, rig.state.count, 1);
}

inline void OtherInputNeitherCountsNorRestartsLockout(CaseCheck& check, const std::string& typed)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.ticks(21);
    rig.tick(typed);
    CASE_EQUAL(check, rig.state.count, 0);
    CASE_EQUAL(check, rig.state.ticksSinceCount, 21);
    CASE_EQUAL(check, rig.display.kbinput, std::string());
    CASE_EQUAL(check, rig.beeper.beeps, 0);
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, 1);
}

inline void CountWritesItsTexts(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.clock.seconds += 100; // the counting tick itself adds one more
    rig.ticks(21);
    rig.tick("\u3000");
    CASE_EQUAL(check, rig.state.count, 1);
    CASE_EQUAL(check, rig.display.count, std::string("1"));
    // 2024-01-05 09:03:07 + 122 s
    CASE_EQUAL(check, rig.display.ctime, std::string("9時 05分 09秒"));
    CASE_EQUAL(check, rig.display.diftime, std::string("2分 2秒"));
    CASE_EQUAL(check, rig.display.avetime, std::string("2分 2秒"));
    CASE_EQUAL(check, rig.state.endTime, rig.state.startTime + 122);

    rig.ticks(21);
    rig.tick(" ");
    rig.ticks(21);
    rig.tick(" ");
    CASE_EQUAL(check, rig.display.count, std::string("3"));
    CASE_EQUAL(check, rig.display.diftime, std::string("2分 46秒"));
    CASE_EQUAL(check, rig.display.avetime, std::string("55秒"));
}

inline void ElapsedTimeOfAClockMovedDecadesIsClamped(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.ticks(21);
    rig.clock.seconds += 100LL * 365 * 86400;
    rig.tick(" ");
    CASE_EQUAL(check, rig.display.diftime, std::string("596523時 14分 7秒"));
}

inline void BeepOncePerCountOnlyWithSoundOn(CaseCheck& check, bool soundOn, int expectedBeeps)
{
    Rig rig;
    rig.state.soundOn = soundOn;
    StartWorkout(rig.state, rig.ports);
    rig.tick(" "); // discarded in the lock-out
    rig.ticks(20);
    rig.tick("x");
    rig.tick(" ");
    rig.tick(" "); // locked again
    rig.ticks(20);
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, 2);
    CASE_EQUAL(check, rig.beeper.beeps, expectedBeeps);
}

// The count that reaches the day's goal beeps the goal's beep, the others
// the count's; with the sound off, neither.
inline void GoalCountBeepsItsOwnBeep(CaseCheck& check, bool soundOn, std::int32_t goalCount, const char* expected)
{
    Rig rig;
    rig.state.soundOn = soundOn;
    rig.state.goalCount = goalCount;
    StartWorkout(rig.state, rig.ports);
    for (int i = 0; i < 4; ++i) {
        rig.ticks(21);
        rig.tick(" ");
    }
    std::string heard;
    for (BeepKind kind : rig.beeper.kinds)
        heard += kind == BeepKind::GoalReached ? 'G' : 'c';
    CASE_EQUAL(check, rig.state.count, 4);
    CASE_EQUAL(check, heard, std::string(expected));
}

inline void StartDuringAWorkoutChangesNothing(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.ticks(21);
    rig.tick(" ");
    rig.ticks(7);
    const WorkoutState before = rig.state;
    const FakeDisplay shown = rig.display;
    rig.clock.seconds += 50;
    StartWorkout(rig.state, rig.ports);
    CASE_EQUAL(check, rig.state.count, before.count);
    CASE_EQUAL(check, rig.state.ticksSinceCount, before.ticksSinceCount);
    CASE_EQUAL(check, rig.state.startTime, before.startTime);
    CASE_EQUAL(check, rig.display.stime, shown.stime);
    CASE_EQUAL(check, rig.display.count, shown.count);
    CASE_EQUAL(check, rig.display.ctime, shown.ctime);
}

inline void StopAfterCountsKeepsResults(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    for (int i = 0; i < 3; ++i) {
        rig.ticks(21);
        rig.tick(" ");
    }
    const FakeDisplay atLastCount = rig.display;
    rig.ticks(40); // the stop comes later; the texts measure to the last count
    rig.display.diftime = rig.display.avetime = "overwritten";
    StopWorkout(rig.state, rig.ports);
    CASE_EQUAL(check, rig.state.running, false);
    CASE_EQUAL(check, rig.display.count, std::string("3"));
    CASE_EQUAL(check, rig.display.stime, atLastCount.stime);
    CASE_EQUAL(check, rig.display.ctime, atLastCount.ctime);
    CASE_EQUAL(check, rig.display.diftime, atLastCount.diftime);
    CASE_EQUAL(check, rig.display.avetime, atLastCount.avetime);
}

inline void StopWithoutCountsClearsStartAndCount(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.ticks(30);
    StopWorkout(rig.state, rig.ports);
    CASE_EQUAL(check, rig.state.running, false);
    CASE_EQUAL(check, rig.display.stime, std::string());
    CASE_EQUAL(check, rig.display.count, std::string());
}

inline void StopWhileIdleChangesNothing(CaseCheck& check)
{
    Rig rig;
    rig.display.count = "7";
    rig.display.stime = "kept";
    rig.state.count = 7;
    const WorkoutState before = rig.state;
    StopWorkout(rig.state, rig.ports);
    CASE_EQUAL(check, rig.state.running, before.running);
    CASE_EQUAL(check, rig.state.count, before.count);
    CASE_EQUAL(check, rig.display.count, std::string("7"));
    CASE_EQUAL(check, rig.display.stime, std::string("kept"));
}

inline void RestartAfterStopBeginsAfresh(CaseCheck& check)
{
    Rig rig;
    StartWorkout(rig.state, rig.ports);
    rig.ticks(21);
    rig.tick(" ");
    StopWorkout(rig.state, rig.ports);
    StartWorkout(rig.state, rig.ports);
    CASE_EQUAL(check, rig.state.count, 0);
    CASE_EQUAL(check, rig.state.ticksSinceCount, 0);
    CASE_EQUAL(check, rig.display.count, std::string("0"));
    CASE_EQUAL(check, rig.display.ctime, std::string());
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, 0);
}

// Only a running workout with counts keeps the window open; asking changes
// nothing.
inline void MayCloseOverAWorkout(CaseCheck& check)
{
    Rig rig;
    CASE_TRUE(check, MayClose(rig.state));

    StartWorkout(rig.state, rig.ports);
    CASE_TRUE(check, MayClose(rig.state));

    rig.ticks(21);
    rig.tick(" ");
    const WorkoutState before = rig.state;
    CASE_TRUE(check, !MayClose(rig.state));
    CASE_EQUAL(check, rig.state.running, before.running);
    CASE_EQUAL(check, rig.state.count, before.count);
    CASE_EQUAL(check, rig.state.ticksSinceCount, before.ticksSinceCount);

    StopWorkout(rig.state, rig.ports);
    CASE_TRUE(check, MayClose(rig.state));
}

// A shorter lock-out from the settings: the first look at the box is the
// tick after `lockoutTicks` + 1 ticks, as with the default.
inline void ShorterLockoutFromTheSettings(CaseCheck& check)
{
    Rig rig;
    rig.state.lockoutTicks = 7; // 2 s
    StartWorkout(rig.state, rig.ports);
    rig.ticks(7);
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, 0);
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, 1);
    // Changed during a workout: in force from the next tick.
    rig.state.lockoutTicks = 20;
    rig.ticks(8);
    rig.tick(" ");
    CASE_EQUAL(check, rig.state.count, 1);
}

// Counts at 22 s, 44 s and 66 s after the start (9時 03分 07秒).
inline void CountThrice(Rig& rig, int counts)
{
    StartWorkout(rig.state, rig.ports);
    for (int i = 0; i < counts; ++i) {
        rig.ticks(21);
        rig.tick(" ");
    }
}

// Taking back leaves the lock-out where it is, and a later count follows
// the count before it.
inline void TakeBackThenCountAgain(CaseCheck& check)
{
    Rig rig;
    CountThrice(rig, 3);
    rig.ticks(5);
    CASE_TRUE(check, TakeBackCount(rig.state, rig.ports));
    CASE_EQUAL(check, rig.state.ticksSinceCount, 5);
    CASE_EQUAL(check, rig.beeper.beeps, 3); // no sound for a take-back
    rig.ticks(16);
    rig.tick(" ");
    CASE_EQUAL(check, rig.display.count, std::string("3"));
    // 66 + 5 + 16 + 1 = 88 s after the start
    CASE_EQUAL(check, rig.display.ctime, std::string("9時 04分 35秒"));
    CASE_EQUAL(check, rig.display.diftime, std::string("1分 28秒"));
    CASE_TRUE(check, TakeBackCount(rig.state, rig.ports));
    CASE_EQUAL(check, rig.display.ctime, std::string("9時 03分 51秒"));
}

// A press waiting for the tick that counts it is the last press: taken back,
// it is thrown away, and the counts before it, their times and the lock-out
// stay as they are. A press in the lock-out would not count: the count
// before it is taken back.
inline void APressNotCountedYetIsTheOneTakenBack(CaseCheck& check, bool inLockout, int counts)
{
    Rig rig;
    CountThrice(rig, counts);
    rig.ticks(inLockout ? 5 : 21);
    const int ticksSinceCount = rig.state.ticksSinceCount;
    const std::string ctime = rig.display.ctime, diftime = rig.display.diftime;
    rig.display.kbinput = " "; // the slip, in the box before the next tick
    CASE_TRUE(check, TakeBackCount(rig.state, rig.ports));
    rig.tick();
    if (inLockout) {
        CASE_EQUAL(check, rig.state.count, counts - 1);
        return;
    }
    CASE_EQUAL(check, rig.state.count, counts);
    CASE_EQUAL(check, rig.display.count, std::to_string(counts));
    CASE_EQUAL(check, rig.display.ctime, ctime);
    CASE_EQUAL(check, rig.display.diftime, diftime);
    CASE_EQUAL(check, rig.state.ticksSinceCount, ticksSinceCount); // the lock-out was over, and stays so
    CASE_EQUAL(check, rig.beeper.beeps, counts);
    rig.tick(" "); // the next press counts
    CASE_EQUAL(check, rig.state.count, counts + 1);
}

inline void NothingToTakeBackAfterTheStop(CaseCheck& check)
{
    Rig rig;
    CountThrice(rig, 2);
    StopWorkout(rig.state, rig.ports);
    CASE_TRUE(check, !CanTakeBackCount(rig.state));
    CASE_TRUE(check, !TakeBackCount(rig.state, rig.ports));
    CASE_EQUAL(check, rig.display.count, std::string("2"));
    CASE_EQUAL(check, rig.state.count, 2);
}

} // namespace workout_rules

// Taking back counts: `counts` counted, then `takeBacks` taken back.
struct TakeBackCase {
    const char* name;
    int counts;
    int takeBacks;
    int taken; // how many of them took a count back
    const char* count;
    const char* ctime;
    const char* diftime;
    const char* avetime;
};

inline const TakeBackCase kTakeBackCases[] = {
    { "after three counts", 3, 1, 1, "2", "9時 03分 51秒", "44秒", "22秒" },
    { "after two counts", 2, 1, 1, "1", "9時 03分 29秒", "22秒", "22秒" },
    { "after one count", 1, 1, 1, "0", "", "", "" },
    { "at zero", 0, 1, 0, "0", "", "", "" },
    { "three times down to zero, and once more", 3, 4, 3, "0", "", "", "" },
};

inline void CheckTakeBack(CaseCheck& check, const TakeBackCase& c)
{
    workout_rules::Rig rig;
    workout_rules::CountThrice(rig, c.counts);
    int taken = 0;
    for (int i = 0; i < c.takeBacks; ++i)
        taken += TakeBackCount(rig.state, rig.ports) ? 1 : 0;
    CASE_EQUAL(check, taken, c.taken);
    CASE_EQUAL(check, rig.display.count, std::string(c.count));
    CASE_EQUAL(check, rig.display.ctime, std::string(c.ctime));
    CASE_EQUAL(check, rig.display.diftime, std::string(c.diftime));
    CASE_EQUAL(check, rig.display.avetime, std::string(c.avetime));
    CASE_TRUE(check, rig.state.running);
    if (c.counts == 0)
        return; // nothing was counted: there is no record to keep
    // The record the journal keeps is the workout as it stands now.
    FakeClock clock;
    const WorkoutRecord record = RecordOfWorkout(rig.state, clock, false);
    CASE_EQUAL(check, record.count, rig.state.count);
    CASE_EQUAL(check, record.elapsedSeconds, std::int32_t(22 * rig.state.count));
}

struct WorkoutRuleCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const WorkoutRuleCase kWorkoutRuleCases[] = {
    { "start shows start time and clears results", workout_rules::StartShowsStartTimeAndClearsResults },
    { "lock-out boundary after the start", [](CaseCheck& c) { workout_rules::LockoutBoundary(c, false); } },
    { "lock-out boundary after a count", [](CaseCheck& c) { workout_rules::LockoutBoundary(c, true); } },
    { "input during the lock-out is never counted later", workout_rules::InputDuringLockoutIsNeverCountedLater },
    { "two spaces neither count nor restart the lock-out",
        [](CaseCheck& c) { workout_rules::OtherInputNeitherCountsNorRestartsLockout(c, "  "); } },
    { "a letter neither counts nor restarts the lock-out",
        [](CaseCheck& c) { workout_rules::OtherInputNeitherCountsNorRestartsLockout(c, "a"); } },
    { "an empty box neither counts nor restarts the lock-out",
        [](CaseCheck& c) { workout_rules::OtherInputNeitherCountsNorRestartsLockout(c, ""); } },
    { "a no-break space neither counts nor restarts the lock-out",
        [](CaseCheck& c) { workout_rules::OtherInputNeitherCountsNorRestartsLockout(c, "\u00A0"); } },
    { "a count writes its texts", workout_rules::CountWritesItsTexts },
    { "elapsed time of a clock moved decades is clamped", workout_rules::ElapsedTimeOfAClockMovedDecadesIsClamped },
    { "one beep per count with sound on",
        [](CaseCheck& c) { workout_rules::BeepOncePerCountOnlyWithSoundOn(c, true, 2); } },
    { "no beep with sound off", [](CaseCheck& c) { workout_rules::BeepOncePerCountOnlyWithSoundOn(c, false, 0); } },
    { "the count that reaches the goal beeps the goal's beep",
        [](CaseCheck& c) { workout_rules::GoalCountBeepsItsOwnBeep(c, true, 3, "ccGG"); } },
    { "no goal to reach: every beep a count's",
        [](CaseCheck& c) { workout_rules::GoalCountBeepsItsOwnBeep(c, true, 0, "cccc"); } },
    { "a goal reached at the first count",
        [](CaseCheck& c) { workout_rules::GoalCountBeepsItsOwnBeep(c, true, 1, "GGGG"); } },
    { "the goal's count without sound is silent",
        [](CaseCheck& c) { workout_rules::GoalCountBeepsItsOwnBeep(c, false, 3, ""); } },
    { "start during a workout changes nothing", workout_rules::StartDuringAWorkoutChangesNothing },
    { "stop after counts keeps the results", workout_rules::StopAfterCountsKeepsResults },
    { "stop without counts clears start and count", workout_rules::StopWithoutCountsClearsStartAndCount },
    { "stop while idle changes nothing", workout_rules::StopWhileIdleChangesNothing },
    { "restart after a stop begins afresh", workout_rules::RestartAfterStopBeginsAfresh },
    { "MayClose over a workout", workout_rules::MayCloseOverAWorkout },
    { "a shorter lock-out from the settings", workout_rules::ShorterLockoutFromTheSettings },
    { "take back, then count again", workout_rules::TakeBackThenCountAgain },
    { "nothing to take back after the stop", workout_rules::NothingToTakeBackAfterTheStop },
    { "a press not counted yet is the one taken back",
        [](CaseCheck& c) { workout_rules::APressNotCountedYetIsTheOneTakenBack(c, false, 3); } },
    { "the first press, not counted yet, is the one taken back",
        [](CaseCheck& c) { workout_rules::APressNotCountedYetIsTheOneTakenBack(c, false, 0); } },
    { "a press in the lock-out is no count: the count before it is taken back",
        [](CaseCheck& c) { workout_rules::APressNotCountedYetIsTheOneTakenBack(c, true, 3); } },
};

} // namespace Trelvo_counter2::testing
