#pragma once

#include "workout_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// A day of the calendar, as the log dates a workout: the local date of its start.
struct CivilDate {
    int year = 1970, month = 1, day = 1;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

CivilDate DateOf(const WorkoutRecord& record);
// Days since 1970-01-01, and back.
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int64_t day);
// 0 for Monday ... 6 for Sunday.
int Weekday(const CivilDate& date);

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

// "—": a date that is not there yet.
inline constexpr const char* kNoDate = "—";

} // namespace Trelvo_counter2
