#pragma once

#include "civil_date.h"
#include "workout_record.h"

#include <cstdint>
#include <string>
#include <vector>

// The record window's figures from the log's rows and today's date: today,
// this week, this month, the totals, the bests and the streak, as texts.
namespace Trelvo_counter2 {

// The date a workout started.
CivilDate DateOf(const WorkoutRecord& record);

// The record window's figures, as they are shown: each a value text.
struct RecordFigures {
    std::string today;       // 今日: "N回"
    std::string thisWeek;    // 今週, from Monday: "N回"
    std::string thisMonth;   // 今月: "N回"
    std::string total;       // 合計: "N回（運動M回）"
    std::string bestDay;     // 1日の最多: "N回（YYYY/M/D）"
    std::string bestWorkout; // 1回の運動での最多: "N回（YYYY/M/D）"
    std::string streak;      // 連続日数: "N日"
};

// The figures of a log's rows on `today`. Rows recovered after a crash count
// like the others; rows dated after today (a clock set back) count in the
// totals only. A tie for the best goes to the day it was first reached.
RecordFigures FiguresOf(const std::vector<WorkoutRecord>& rows, const CivilDate& today);

// The rows' places in the list, newest first: by the moment each started,
// so that a row out of turn in the file (a log edited by hand, a zone
// changed between workouts) still takes its place. Rows that started at the
// same moment keep the file's order, the later one first.
std::vector<std::size_t> NewestFirst(const std::vector<WorkoutRecord>& rows);

// "trelvo-workouts-20261214.csv": the name an export of the log is offered on `today`.
std::string ExportFileName(const CivilDate& today);

// "—": a date that is not there yet.
inline constexpr const char* kNoDate = "—";

} // namespace Trelvo_counter2
