#pragma once

// The daily goal as the counter follows it: a day's total is the log's rows
// of that day and the running workout's count, weighed against the goal in
// the settings; the goal is reached once a day. Plain logic over the log's
// events and the workout's count: the window beeps, shows and says what it
// returns.
#include "counting/civil_date.h"
#include "log/log_event.h"
#include "log/workout_record.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Trelvo_counter2 {

class DailyGoal {
public:
    // `savedRowsKnown`: the days' saved rows are known from the start (a
    // counter with no log has saved none); else they are known once the
    // log's rows have been read (LogEvent::Kind::Read) and, until then, no
    // goal is reached: an earlier run may have reached it already.
    explicit DailyGoal(bool savedRowsKnown);

    // The log's events: the rows read as it began, and the rows saved since.
    void Take(const std::vector<LogEvent>& events);
    // A workout stopped: its row counts at once, before the log has it (a
    // log that cannot save still holds the person's repetitions).
    void Stopped(const WorkoutRecord& row);

    // Repetitions of the rows of `day` known so far; each workout once,
    // however often it was told.
    std::int64_t Saved(const CivilDate& day) const;

    // The count of a workout started on `day` at which the day's total
    // reaches `goal`: 0 without a goal, once the day has reached it, or while
    // the day's saved rows are not known yet.
    std::int32_t CountReaching(const CivilDate& day, std::optional<int> goal) const;

    // After the running workout of `day` counted `count`: true once a day,
    // at the count that brings the day's total to the goal. A day whose
    // saved rows alone reach the goal reached it before: nothing to tell.
    bool Counted(const CivilDate& day, std::int32_t count, std::optional<int> goal);

    // After a count of the running workout of `day` was taken back, leaving
    // `count`: true when the goal that workout had reached is reached no
    // more. It is told again at the count that reaches it once more.
    bool TakenBack(const CivilDate& day, std::int32_t count, std::optional<int> goal);

private:
    void Add(const WorkoutRecord& row);

    // A workout's start to the second in its own zone: no two share one
    // (SameWorkout).
    using Start = std::tuple<int, int, int, int, int, int, int>;

    bool known_;
    std::set<Start> seen_;                          // each workout once
    std::map<CivilDate, std::int64_t> repetitions_; // of the rows seen, by day
    std::set<CivilDate> reached_;
};

// "今日の目標 3回を達成しました": said and shown when the goal is reached.
std::string GoalReachedText(int goal);

} // namespace Trelvo_counter2
