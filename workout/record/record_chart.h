#pragma once

#include "record/record_figures.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// What the record window's chart shows: repetitions as bars, the pace as a
// line on a second axis, dates under the axis.
enum class ChartRange {
    EightWeeks, // 8週間: a bar per day, the last 56 days ending today
    OneYear,    // 1年: a bar per week (Monday to Sunday), the last 52 weeks ending this week
};

struct ChartBar {
    CivilDate first;              // the day, or the Monday of the week
    std::int64_t repetitions = 0; // 0: an empty day or week, still on the axis
    std::int64_t seconds = 0;     // elapsed seconds of its workouts
    bool today = false;           // the bar holds today
    std::string label;            // "M/D" under the axis, or empty

    // Seconds per repetition, when there are repetitions and their time.
    std::optional<double> Pace() const;
};

struct Chart {
    ChartRange range = ChartRange::EightWeeks;
    std::vector<ChartBar> bars;          // oldest first
    std::int64_t mostRepetitions = 0;    // the tallest bar
    std::optional<std::int64_t> goal;    // the daily goal, drawn as a line across the daily bars
    double slowestPace = 0;              // the slowest bar's pace; 0 when no bar has one
    std::string description;             // what a screen reader hears of it
    // False while the log cannot be read: the dates are there, the bars are
    // not known, and the chart shows its axes alone.
    bool known = true;
};

// The chart of a log's rows on `today`, with `settings` (the daily goal, and
// what the week's effort is reckoned with). Daily bars are labelled at each
// Monday; weekly bars at the first week of each month. The description ends
// with the week's メッツ・時.
Chart ChartOf(const std::vector<WorkoutRecord>& rows, const CivilDate& today, ChartRange range,
    const Settings& settings = {});

// What a screen reader hears of the chart, after its range, while the log
// cannot be read.
inline constexpr const char* kUnreadChart = "記録を読めません";

// The chart while the log cannot be read: the bars' dates on `today`, no
// repetitions, not known, and a description that says it cannot be read.
Chart UnreadChart(const CivilDate& today, ChartRange range);

// "8週間" or "1年": the range choice's texts.
std::string RangeName(ChartRange range);

} // namespace Trelvo_counter2
