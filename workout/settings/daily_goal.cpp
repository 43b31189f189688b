/*
 * Keeps the repetitions saved per day and tells when a running workout brings its day to the goal.
 * Take and Stopped both feed Add, while Counted and TakenBack weigh that sum plus the running
 * count and move the day into and out of reached_. The running count must not be among the saved
 * rows yet, or it would be added twice.
 */
#include "settings/daily_goal.h"

#include "log/record_date.h"

namespace Trelvo_counter2 {

DailyGoal::DailyGoal(bool savedRowsKnown)
    : known_(savedRowsKnown)
{
}

void DailyGoal::Add(const WorkoutRecord& row)
{
    // A row read as the log began may come again as saved (a workout
    // recovered from the journal), and a stopped row comes again when the
    // log saves it.
    const Start start { row.year, row.month, row.day, row.startHour, row.startMinute, row.startSecond,
        row.utcOffsetMinutes };
    // The insert succeeds only for a start not seen before, so a repeated row adds nothing.
    if (seen_.insert(start).second)
        repetitions_[DateOf(row)] += row.count;
}

void DailyGoal::Take(const std::vector<LogEvent>& events)
{
    for (const LogEvent& event : events) {
        if (event.kind == LogEvent::Kind::Failed)
            continue;
        if (event.kind == LogEvent::Kind::Read)
            known_ = true;
        for (const WorkoutRecord& row : event.rows)
            Add(row);
    }
}

void DailyGoal::Stopped(const WorkoutRecord& row)
{
    Add(row);
}

std::int64_t DailyGoal::Saved(const CivilDate& day) const
{
    const auto it = repetitions_.find(day);
    return it == repetitions_.end() ? 0 : it->second;
}

std::int32_t DailyGoal::CountReaching(const CivilDate& day, std::optional<int> goal) const
{
    if (!goal || *goal <= 0 || !known_ || reached_.count(day) != 0)
        return 0;
    const std::int64_t saved = Saved(day);
    // With 60 saved and a goal of 100, the running workout reaches it at 40.
    return saved >= *goal ? 0 : static_cast<std::int32_t>(*goal - saved);
}

bool DailyGoal::Counted(const CivilDate& day, std::int32_t count, std::optional<int> goal)
{
    if (!goal || *goal <= 0 || !known_ || reached_.count(day) != 0)
        return false;
    const std::int64_t saved = Saved(day);
    if (saved + count < *goal)
        return false;
    // The day is marked even when the saved rows had already reached the goal; only the result
    // differs.
    reached_.insert(day);
    return saved < *goal;
}

bool DailyGoal::TakenBack(const CivilDate& day, std::int32_t count, std::optional<int> goal)
{
    if (!goal || *goal <= 0 || !known_ || reached_.count(day) == 0)
        return false;
    const std::int64_t saved = Saved(day);
    if (saved + count >= *goal) // still reached, or reached by the saved rows alone
        return false;
    // Unmarking lets Counted tell it again: 60 saved plus 39 is 99 of 100, and the next count
    // returns true.
    reached_.erase(day);
    return true;
}

std::string GoalReachedText(int goal)
{
    return "今日の目標 " + std::to_string(goal) + "回を達成しました";
}

} // namespace Trelvo_counter2
