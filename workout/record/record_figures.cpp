/*
 * Turns the log's rows, a date and the settings into the texts of RecordFigures, keeping nothing
 * between calls. FiguresOf goes over the rows once for the sums and a map of repetitions per day,
 * then takes the best day, the streak and the days at the goal from that map, and makes the texts
 * last. UnreadFigures fills the same struct with placeholders. WeekMetHours adds up the week's
 * effort alone; it works out Monday for itself but shares CountsAsExercise, so a new week boundary
 * has to be set in both places.
 */
#include "record/record_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace Trelvo_counter2 {

namespace {

std::string Times(std::int64_t repetitions)
{
    return std::to_string(repetitions) + "回";
}

std::string SlashDate(const CivilDate& date)
{
    return std::to_string(date.year) + '/' + std::to_string(date.month) + '/' + std::to_string(date.day);
}

// A null `date` stands for a figure that no row has set, and kNoDate is written in its place.
std::string WithDate(std::int64_t repetitions, const CivilDate* date)
{
    return Times(repetitions) + "（" + (date != nullptr ? SlashDate(*date) : std::string(kNoDate)) + "）";
}

// "35回（目標 100回まで あと65回）", "120回（目標 100回 達成）".
std::string TodayAgainstGoal(std::int64_t repetitions, const std::optional<int>& goal)
{
    if (!goal)
        return Times(repetitions);
    if (repetitions >= *goal)
        return Times(repetitions) + "（目標 " + Times(*goal) + " 達成）";
    // Reached only below the goal, so what is left is at least 1: 99 of 100 leaves 1.
    return Times(repetitions) + "（目標 " + Times(*goal) + "まで あと" + Times(*goal - repetitions) + "）";
}

std::string KcalFigure(double kcal)
{
    return KcalText(kcal) + " kcal";
}

} // namespace

bool CountsAsExercise(const Effort& effort)
{
    // Rounded to tenths before the comparison: 2.96 becomes 30 and counts, 2.94 becomes 29 and
    // does not.
    return std::lround(effort.mets * 10) >= kExerciseMetsTenths;
}

RecordFigures UnreadFigures(const Settings& settings)
{
    RecordFigures figures;
    // A text field added to RecordFigures stays empty here unless it joins this list. The calories
    // are kept out of it because they depend on the weight.
    for (std::string* figure : { &figures.today, &figures.thisWeek, &figures.thisMonth, &figures.total,
             &figures.bestDay, &figures.bestWorkout, &figures.streak, &figures.goalDays, &figures.weekEffort })
        *figure = kNoFigure;
    if (settings.weightKg)
        figures.todayKcal = figures.weekKcal = figures.monthKcal = kNoFigure;
    return figures;
}

double WeekMetHours(const std::vector<WorkoutRecord>& rows, const CivilDate& today, const Settings& settings)
{
    const std::int64_t todayNumber = DayNumber(today);
    // Relies on Weekday giving 0 for a Monday: on a Wednesday it takes off 2.
    const std::int64_t monday = todayNumber - Weekday(today);
    double metHours = 0;
    for (const WorkoutRecord& row : rows) {
        const std::int64_t day = DayNumber(DateOf(row));
        if (day < monday || day > todayNumber)
            continue;
        if (const std::optional<Effort> effort = EffortOfRow(row, settings); effort && CountsAsExercise(*effort))
            metHours += effort->metHours;
    }
    return metHours;
}

std::vector<std::size_t> NewestFirst(const std::vector<WorkoutRecord>& rows)
{
    // Each row's start as seconds since the epoch, worked out once.
    std::vector<std::int64_t> started(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorkoutRecord& r = rows[i];
        // Taking the zone's offset off the local time makes rows from different zones comparable:
        // 09:00 at an offset of 540 minutes is 00:00 UTC, and sorts before 08:00 at offset 0 of
        // the same date.
        started[i] = DayNumber(DateOf(r)) * 86400 + r.startHour * 3600 + r.startMinute * 60 + r.startSecond
            - std::int64_t { r.utcOffsetMinutes } * 60;
    }
    std::vector<std::size_t> order(rows.size());
    // Filled from the last row to the first (2, 1, 0 for three rows), so that the stable sort
    // leaves the later of two equal starts in front. A plain sort, or an ascending fill, would
    // lose that order.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = order.size() - 1 - i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return started[a] > started[b]; });
    return order;
}

RecordFigures FiguresOf(const std::vector<WorkoutRecord>& rows, const CivilDate& today, const Settings& settings)
{
    const std::int64_t todayNumber = DayNumber(today);
    const std::int64_t monday = todayNumber - Weekday(today);
    std::int64_t todayCount = 0, weekCount = 0, monthCount = 0, totalCount = 0;
    // The calories and the week's effort, of this month's rows alone: the
    // rest of a long log costs nothing here.
    double todayKcal = 0, weekKcal = 0, monthKcal = 0, weekMetHours = 0;
    std::int64_t bestWorkout = 0;
    CivilDate bestWorkoutDate;
    std::map<std::int64_t, std::int64_t> perDay; // day number -> repetitions

    for (const WorkoutRecord& row : rows) {
        const CivilDate date = DateOf(row);
        const std::int64_t day = DayNumber(date);
        totalCount += row.count;
        // The entry is made even for a count of 0, so such a day still keeps a streak going.
        perDay[day] += row.count;
        // Rows may be out of date order, so an equal count compares dates too: 50 on 3 May, read
        // after 50 on 8 May, moves the best to 3 May.
        if (row.count > bestWorkout || (row.count == bestWorkout && date < bestWorkoutDate)) {
            bestWorkout = row.count;
            bestWorkoutDate = date;
        }
        if (day > todayNumber)
            continue;
        // Later days have been left behind above, so the lower bound is enough.
        const bool inWeek = day >= monday;
        const bool inMonth = date.year == today.year && date.month == today.month;
        if (day == todayNumber)
            todayCount += row.count;
        if (inWeek)
            weekCount += row.count;
        if (inMonth)
            monthCount += row.count;
        // Both tests are needed, as a week can begin in the month before: on Wednesday the 2nd,
        // Monday is that month's last day.
        if (!inWeek && !inMonth)
            continue;
        const std::optional<Effort> effort = EffortOfRow(row, settings);
        if (!effort)
            continue;
        // A row without calories adds 0 here and still brings its MET-hours to the week.
        const double kcal = effort->kcal.value_or(0);
        if (day == todayNumber)
            todayKcal += kcal;
        if (inWeek) {
            weekKcal += kcal; // every workout burns, exercise or not
            if (CountsAsExercise(*effort))
                weekMetHours += effort->metHours;
        }
        if (inMonth)
            monthKcal += kcal;
    }

    std::int64_t bestDay = 0, bestDayNumber = 0;
    for (const auto& [day, count] : perDay) {
        if (count > bestDay) { // days in order: a tie keeps the first
            bestDay = count;
            bestDayNumber = day;
        }
    }

    // Days in a row with a workout, ending today or, before today's first
    // workout, yesterday.
    std::int64_t streak = 0;
    std::int64_t day = perDay.count(todayNumber) != 0 ? todayNumber : todayNumber - 1;
    // Stops at the first day missing from the map. With rows on the 10th, 11th and 12th and today
    // the 13th, it starts at the 12th and gives 3; with none today or yesterday it gives 0.
    while (perDay.count(day) != 0) {
        ++streak;
        --day;
    }

    // Days of this month, up to today, whose repetitions reached the goal.
    std::int64_t goalDays = 0;
    if (settings.dailyGoal) {
        const std::int64_t firstOfMonth = DayNumber({ today.year, today.month, 1 });
        // The map is ordered by day, so this walks just the month's days that have rows. Past days
        // are held against the goal as it is set now.
        for (auto it = perDay.lower_bound(firstOfMonth); it != perDay.end() && it->first <= todayNumber; ++it)
            goalDays += it->second >= *settings.dailyGoal ? 1 : 0;
    }

    RecordFigures figures;
    figures.today = TodayAgainstGoal(todayCount, settings.dailyGoal);
    figures.thisWeek = Times(weekCount);
    figures.thisMonth = Times(monthCount);
    figures.total = Times(totalCount) + "（運動" + std::to_string(rows.size()) + "回）";
    // With no rows this is the date of day 0, which is not shown: the null pointer below puts
    // kNoDate there instead.
    const CivilDate bestDayDate = DateOfDay(bestDayNumber);
    figures.bestDay = WithDate(bestDay, rows.empty() ? nullptr : &bestDayDate);
    figures.bestWorkout = WithDate(bestWorkout, rows.empty() ? nullptr : &bestWorkoutDate);
    figures.streak = std::to_string(streak) + "日";
    figures.goalDays = settings.dailyGoal ? std::to_string(goalDays) + "日" : std::string(kNoGoal);
    figures.weekEffort = WeekMetHoursText(weekMetHours) + " メッツ・時（目安 週" + std::to_string(kWeeklyMetHoursGuide) + "）";
    if (settings.weightKg) {
        figures.todayKcal = KcalFigure(todayKcal);
        figures.weekKcal = KcalFigure(weekKcal);
        figures.monthKcal = KcalFigure(monthKcal);
    }
    return figures;
}

} // namespace Trelvo_counter2

namespace Trelvo_counter2 {

std::string ExportFileName(const CivilDate& today)
{
    char digits[16];
    // The remainders hold the parts to four, two and two digits, so 14 December 2026 gives
    // 20261214, which fits the buffer with its terminator.
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", today.year % 10000, today.month % 100, today.day % 100);
    return std::string("trelvo-workouts-") + digits + ".csv";
}

} // namespace Trelvo_counter2
