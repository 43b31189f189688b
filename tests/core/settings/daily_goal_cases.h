#pragma once

// The daily goal as the counter follows it, case by case: the log's rows
// read and saved, the running workout's counts, and the day it belongs to.
// Shared by the Qt tests on Linux and the Windows test programs.
#include "case_check.h"
#include "settings/daily_goal.h"

#include <string>
#include <vector>

namespace Trelvo_counter2::testing {

namespace daily_goal {

constexpr CivilDate kToday { 2026, 12, 14 };
constexpr CivilDate kYesterday { 2026, 12, 13 };

inline WorkoutRecord Row(const CivilDate& day, int hour, int count)
{
    WorkoutRecord row;
    row.year = day.year, row.month = day.month, row.day = day.day;
    row.startHour = hour;
    row.count = count;
    row.elapsedSeconds = 7 * count;
    row.utcOffsetMinutes = 540;
    return row;
}

inline LogEvent Told(LogEvent::Kind kind, std::vector<WorkoutRecord> rows)
{
    LogEvent event;
    event.kind = kind;
    event.rows = std::move(rows);
    return event;
}

// Counts 1, 2, ... `last` of a workout of `day`; the counts at which the
// goal was told, as "17 ".
inline std::string CountTo(DailyGoal& goal, const CivilDate& day, int last, std::optional<int> target)
{
    std::string told;
    for (int count = 1; count <= last; ++count)
        if (goal.Counted(day, count, target))
            told += std::to_string(count) + " ";
    return told;
}

inline void ReachedAtTheCountThatBringsTheDayToIt(CaseCheck& check)
{
    DailyGoal goal(false);
    goal.Take({ Told(LogEvent::Kind::Read, { Row(kToday, 7, 50), Row(kToday, 9, 30), Row(kYesterday, 8, 90) }) });
    CASE_EQUAL(check, goal.Saved(kToday), std::int64_t { 80 });
    CASE_EQUAL(check, goal.CountReaching(kToday, 100), 20);
    CASE_EQUAL(check, CountTo(goal, kToday, 25, 100), std::string("20 "));
    CASE_EQUAL(check, goal.CountReaching(kToday, 100), 0);
    // Once a day: a later workout of the same day says nothing more.
    goal.Stopped(Row(kToday, 10, 25));
    CASE_EQUAL(check, CountTo(goal, kToday, 10, 100), std::string());
}

// A count taken back below the goal: reached no more, and told again at the
// count that reaches it once more. Taken back above it, or on a day whose
// saved rows reached it, nothing changes.
inline void ACountTakenBackBelowTheGoalUnreachesIt(CaseCheck& check)
{
    DailyGoal goal(false);
    goal.Take({ Told(LogEvent::Kind::Read, { Row(kToday, 7, 8) }) });
    CASE_EQUAL(check, CountTo(goal, kToday, 3, 10), std::string("2 "));
    CASE_TRUE(check, !goal.TakenBack(kToday, 2, 10)); // 8 + 2: still reached
    CASE_TRUE(check, goal.TakenBack(kToday, 1, 10));
    CASE_TRUE(check, !goal.TakenBack(kToday, 0, 10)); // already unreached
    CASE_EQUAL(check, goal.CountReaching(kToday, 10), 2);
    CASE_TRUE(check, goal.Counted(kToday, 2, 10));
    // A later workout of a day its saved rows reached: nothing to undo.
    goal.Stopped(Row(kToday, 9, 3));
    CASE_EQUAL(check, CountTo(goal, kToday, 2, 10), std::string());
    CASE_TRUE(check, !goal.TakenBack(kToday, 0, 10));
    CASE_EQUAL(check, goal.CountReaching(kToday, 10), 0);
}

inline void NotBeforeTheSavedRowsAreKnown(CaseCheck& check)
{
    DailyGoal goal(false);
    CASE_EQUAL(check, goal.CountReaching(kToday, 3), 0);
    CASE_EQUAL(check, CountTo(goal, kToday, 5, 3), std::string());
    // A failure to save is no reading of the log.
    LogEvent failed;
    failed.kind = LogEvent::Kind::Failed;
    goal.Take({ failed });
    CASE_EQUAL(check, goal.CountReaching(kToday, 3), 0);
    goal.Take({ Told(LogEvent::Kind::Read, {}) });
    CASE_EQUAL(check, goal.CountReaching(kToday, 3), 3);
    CASE_EQUAL(check, CountTo(goal, kToday, 5, 3), std::string("3 "));
}

inline void WithoutALogNothingIsWaitedFor(CaseCheck& check)
{
    DailyGoal goal(true);
    CASE_EQUAL(check, goal.CountReaching(kToday, 3), 3);
    CASE_EQUAL(check, CountTo(goal, kToday, 4, 3), std::string("3 "));
}

inline void ADayThatReachedItEarlierSaysNothing(CaseCheck& check)
{
    DailyGoal goal(false);
    goal.Take({ Told(LogEvent::Kind::Read, { Row(kToday, 7, 120) }) });
    CASE_EQUAL(check, goal.CountReaching(kToday, 100), 0);
    CASE_EQUAL(check, CountTo(goal, kToday, 30, 100), std::string());
}

// A row read as the log began that comes again as saved (recovered from the
// journal), and a stopped row that comes again when the log saves it,
// count once each.
inline void EachWorkoutCountsOnce(CaseCheck& check)
{
    DailyGoal goal(false);
    goal.Take({ Told(LogEvent::Kind::Read, { Row(kToday, 7, 30) }) });
    goal.Take({ Told(LogEvent::Kind::Saved, { Row(kToday, 7, 30), Row(kToday, 8, 20) }) });
    CASE_EQUAL(check, goal.Saved(kToday), std::int64_t { 50 });
    goal.Stopped(Row(kToday, 9, 10));
    CASE_EQUAL(check, goal.Saved(kToday), std::int64_t { 60 });
    goal.Take({ Told(LogEvent::Kind::Saved, { Row(kToday, 9, 10) }) });
    CASE_EQUAL(check, goal.Saved(kToday), std::int64_t { 60 });
}

// Past midnight the new day starts from nothing, and has a goal of its own
// to reach; a workout is the day's of its start.
inline void EachDayItsOwn(CaseCheck& check)
{
    DailyGoal goal(false);
    goal.Take({ Told(LogEvent::Kind::Read, { Row(kYesterday, 7, 8) }) });
    CASE_EQUAL(check, CountTo(goal, kYesterday, 2, 10), std::string("2 "));
    goal.Stopped(Row(kYesterday, 23, 2));
    CASE_EQUAL(check, goal.Saved(kToday), std::int64_t { 0 });
    CASE_EQUAL(check, goal.CountReaching(kToday, 10), 10);
    CASE_EQUAL(check, CountTo(goal, kToday, 12, 10), std::string("10 "));
}

// No goal: nothing; a goal set in the middle of the day counts the day's
// rows from before it.
inline void NoGoalThenOneSet(CaseCheck& check)
{
    DailyGoal goal(false);
    goal.Take({ Told(LogEvent::Kind::Read, { Row(kToday, 7, 40) }) });
    CASE_EQUAL(check, goal.CountReaching(kToday, std::nullopt), 0);
    CASE_EQUAL(check, CountTo(goal, kToday, 20, std::nullopt), std::string());
    CASE_EQUAL(check, goal.CountReaching(kToday, 50), 10);
    CASE_EQUAL(check, CountTo(goal, kToday, 12, 50), std::string("10 "));
}

inline void TheTextSaid(CaseCheck& check)
{
    CASE_EQUAL(check, GoalReachedText(3), std::string("今日の目標 3回を達成しました"));
    CASE_EQUAL(check, GoalReachedText(100000), std::string("今日の目標 100000回を達成しました"));
}

} // namespace daily_goal

struct DailyGoalCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const DailyGoalCase kDailyGoalCases[] = {
    { "reached at the count that brings the day to it, once", daily_goal::ReachedAtTheCountThatBringsTheDayToIt },
    { "not before the saved rows are known", daily_goal::NotBeforeTheSavedRowsAreKnown },
    { "a count taken back below the goal un-reaches it", daily_goal::ACountTakenBackBelowTheGoalUnreachesIt },
    { "without a log nothing is waited for", daily_goal::WithoutALogNothingIsWaitedFor },
    { "a day that reached it earlier says nothing", daily_goal::ADayThatReachedItEarlierSaysNothing },
    { "each workout counts once", daily_goal::EachWorkoutCountsOnce },
    { "each day its own", daily_goal::EachDayItsOwn },
    { "no goal, then one set", daily_goal::NoGoalThenOneSet },
    { "the text said", daily_goal::TheTextSaid },
};

} // namespace Trelvo_counter2::testing
