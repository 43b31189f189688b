/*
 * Turns log rows into the bars, maxima and spoken description of the record chart. ChartOf first
 * lays out a fixed run of dated bars ending at today or its week, then adds each row to its bar by
 * day number, and only then takes the maxima and text from the finished sums. UnreadChart runs the
 * same layout with no rows, so its dates match those of a chart that was read.
 */
#include "record/record_chart.h"

#include "settings/effort.h"

#include <map>

namespace Trelvo_counter2 {

namespace {

constexpr int kDays = 56;
constexpr int kWeeks = 52;

std::string MonthDay(const CivilDate& date)
{
    return std::to_string(date.month) + '/' + std::to_string(date.day);
}

} // namespace

std::optional<double> ChartBar::Pace() const
{
    if (repetitions <= 0 || seconds <= 0) // no time told: no pace, as no effort
        return std::nullopt;
    return static_cast<double>(seconds) / static_cast<double>(repetitions);
}

Chart UnreadChart(const CivilDate& today, ChartRange range)
{
    // Default settings carry no rows or person's data here; the description ChartOf builds is
    // replaced whole below, so its zero totals are never heard.
    Chart chart = ChartOf({}, today, range);
    chart.known = false;
    chart.description = (range == ChartRange::EightWeeks ? "過去8週間：" : "過去1年：") + std::string(kUnreadChart);
    return chart;
}

std::string RangeName(ChartRange range)
{
    return range == ChartRange::EightWeeks ? "8週間" : "1年";
}

Chart ChartOf(const std::vector<WorkoutRecord>& rows, const CivilDate& today, ChartRange range,
    const Settings& settings)
{
    Chart chart;
    chart.range = range;
    if (range == ChartRange::EightWeeks && settings.dailyGoal)
        chart.goal = *settings.dailyGoal;
    const std::int64_t todayNumber = DayNumber(today);
    const bool daily = range == ChartRange::EightWeeks;
    // The first day of the first bar, and the length of a bar in days.
    const std::int64_t span = daily ? 1 : 7;
    const std::int64_t lastStart = daily ? todayNumber : todayNumber - Weekday(today);
    const std::int64_t count = daily ? kDays : kWeeks;
    // Both ends count: 56 daily bars start 55 days before today, 52 weekly ones 357 days before
    // this week's Monday.
    const std::int64_t firstStart = lastStart - (count - 1) * span;

    chart.bars.resize(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        ChartBar& bar = chart.bars[static_cast<std::size_t>(i)];
        bar.first = DateOfDay(firstStart + i * span);
        bar.today = todayNumber >= firstStart + i * span && todayNumber < firstStart + (i + 1) * span;
        // A month's first Monday falls on day 1 to 7, so weekly bars get one label a month.
        const bool labelled = daily ? Weekday(bar.first) == 0 : bar.first.day <= 7;
        if (labelled)
            bar.label = MonthDay(bar.first);
    }
    for (const WorkoutRecord& row : rows) {
        const std::int64_t day = DayNumber(DateOf(row));
        // Not a day after today (a clock set wrong once), even in this week's
        // bar: the figures leave it out too.
        if (day < firstStart || day > todayNumber)
            continue;
        // The check above keeps the index within the bars: in weeks, a day 10 after firstStart
        // gives 10 / 7 = 1, the second bar.
        ChartBar& bar = chart.bars[static_cast<std::size_t>((day - firstStart) / span)];
        bar.repetitions += row.count;
        bar.seconds += row.elapsedSeconds;
    }

    std::int64_t total = 0;
    const ChartBar* best = nullptr;
    for (const ChartBar& bar : chart.bars) {
        total += bar.repetitions;
        // Strictly greater, so the earliest of equal bars is named, and best stays null when no
        // bar has repetitions.
        if (bar.repetitions > chart.mostRepetitions) {
            chart.mostRepetitions = bar.repetitions;
            best = &bar;
        }
        if (const auto pace = bar.Pace(); pace && *pace > chart.slowestPace)
            chart.slowestPace = *pace;
    }

    chart.description = (daily ? "過去8週間：合計 " : "過去1年：合計 ") + std::to_string(total) + "回";
    if (best != nullptr)
        chart.description += (daily ? "、最多の日 " : "、最多の週 ") + std::to_string(best->repetitions) + "回（"
            + MonthDay(best->first) + (daily ? "）" : "からの週）");
    if (chart.goal)
        chart.description += "、目標 " + std::to_string(*chart.goal) + "回";
    chart.description += "、今週の運動量 " + WeekMetHoursText(WeekMetHours(rows, today, settings)) + " メッツ・時";
    return chart;
}

} // namespace Trelvo_counter2
