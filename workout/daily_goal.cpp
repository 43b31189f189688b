/*
 * Gathers workout rows, each workout once, and works out from a day's total which count reaches
 * the daily goal. Rows come in through Take and Stopped; until the saved rows are known,
 * CountReaching answers 0 and Counted false, and both do so again once the day is in reached_.
 */
#include "daily_goal.h"

#include "record_figures.h"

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
    for (const WorkoutRecord& known : rows_)
        if (SameWorkout(known, row))
            return;
    rows_.push_back(row);
}

void DailyGoal::Take(const std::vector<LogEvent>& events)
{
    for (const LogEvent& event : events) {
        // A failed event adds no rows and leaves known_ as it was.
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
    std::int64_t total = 0;
    for (const WorkoutRecord& row : rows_)
        if (DateOf(row) == day)
            total += row.count;
    return total;
}

std::int32_t DailyGoal::CountReaching(const CivilDate& day, std::optional<int> goal) const
{
    if (!goal || *goal <= 0 || !known_ || reached_.count(day) != 0)
        return 0;
    const std::int64_t saved = Saved(day);
    // With a goal of 100 and 70 saved, the running workout reaches it at count 30.
    return saved >= *goal ? 0 : static_cast<std::int32_t>(*goal - saved);
}

bool DailyGoal::Counted(const CivilDate& day, std::int32_t count, std::optional<int> goal)
{
    if (!goal || *goal <= 0 || !known_ || reached_.count(day) != 0)
        return false;
    const std::int64_t saved = Saved(day);
    if (saved + count < *goal)
        return false;
    // The day is noted even if the saved rows alone met the goal, but true is returned only when
    // count made the difference: 70 saved plus 30 for a goal of 100, not 100 saved.
    reached_.insert(day);
    return saved < *goal;
}

std::string GoalReachedText(int goal)
{
    return "今日の目標 " + std::to_string(goal) + "回を達成しました";
}

} // namespace Trelvo_counter2
