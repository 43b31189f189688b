/*
 * Turns the log's rows and a date into the texts of RecordFigures, without any settings. FiguresOf
 * sums in one pass while filling a map of repetitions per day, and reads the best day and the
 * streak from that map afterwards. NewestFirst gives places in the rows, not rows, so its result
 * holds only while the vector it was made from is unchanged. DateOf supplies the date both of them
 * work from.
 */
#include "record_figures.h"

#include <algorithm>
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

std::string WithDate(std::int64_t repetitions, const CivilDate* date)
{
    return Times(repetitions) + "（" + (date != nullptr ? SlashDate(*date) : std::string(kNoDate)) + "）";
}

} // namespace

CivilDate DateOf(const WorkoutRecord& record)
{
    return { record.year, record.month, record.day };
}

std::vector<std::size_t> NewestFirst(const std::vector<WorkoutRecord>& rows)
{
    // Each row's start as seconds since the epoch, worked out once.
    std::vector<std::int64_t> started(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorkoutRecord& r = rows[i];
        // Local time less the zone's offset: 18:30 at 540 minutes is 09:30 UTC, so rows of
        // different zones can be compared.
        started[i] = DayNumber(DateOf(r)) * 86400 + r.startHour * 3600 + r.startMinute * 60 + r.startSecond
            - std::int64_t { r.utcOffsetMinutes } * 60;
    }
    std::vector<std::size_t> order(rows.size());
    // Starting from the reversed order, the stable sort keeps the later row first where two starts
    // are equal.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = order.size() - 1 - i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return started[a] > started[b]; });
    return order;
}

RecordFigures FiguresOf(const std::vector<WorkoutRecord>& rows, const CivilDate& today)
{
    const std::int64_t todayNumber = DayNumber(today);
    // Weekday has to count from Monday as 0; on a Sunday this goes back 6 days.
    const std::int64_t monday = todayNumber - Weekday(today);
    std::int64_t todayCount = 0, weekCount = 0, monthCount = 0, totalCount = 0;
    std::int64_t bestWorkout = 0;
    CivilDate bestWorkoutDate;
    std::map<std::int64_t, std::int64_t> perDay; // day number -> repetitions

    for (const WorkoutRecord& row : rows) {
        const CivilDate date = DateOf(row);
        const std::int64_t day = DayNumber(date);
        totalCount += row.count;
        // Several workouts of one day add up here: 30 and then 45 make 75, while the best workout
        // sees 45.
        perDay[day] += row.count;
        // The date decides between equal counts, whatever order the rows come in.
        if (row.count > bestWorkout || (row.count == bestWorkout && date < bestWorkoutDate)) {
            bestWorkout = row.count;
            bestWorkoutDate = date;
        }
        if (day > todayNumber)
            continue;
        if (day == todayNumber)
            todayCount += row.count;
        if (day >= monday)
            weekCount += row.count;
        // The year is compared too, or last year's rows of the same month would count.
        if (date.year == today.year && date.month == today.month)
            monthCount += row.count;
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
    // A day still without a workout does not break the streak; it is then counted back from
    // yesterday.
    std::int64_t day = perDay.count(todayNumber) != 0 ? todayNumber : todayNumber - 1;
    while (perDay.count(day) != 0) {
        ++streak;
        --day;
    }

    RecordFigures figures;
    figures.today = Times(todayCount);
    figures.thisWeek = Times(weekCount);
    figures.thisMonth = Times(monthCount);
    figures.total = Times(totalCount) + "（運動" + std::to_string(rows.size()) + "回）";
    const CivilDate bestDayDate = DateOfDay(bestDayNumber);
    // The pointer is null for an empty log, where bestDayNumber is still 0 and names no real day.
    figures.bestDay = WithDate(bestDay, rows.empty() ? nullptr : &bestDayDate);
    figures.bestWorkout = WithDate(bestWorkout, rows.empty() ? nullptr : &bestWorkoutDate);
    figures.streak = std::to_string(streak) + "日";
    return figures;
}

} // namespace Trelvo_counter2

namespace Trelvo_counter2 {

std::string ExportFileName(const CivilDate& today)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", today.year % 10000, today.month % 100, today.day % 100);
    return std::string("trelvo-workouts-") + digits + ".csv";
}

} // namespace Trelvo_counter2
