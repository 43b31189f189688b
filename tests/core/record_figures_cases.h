#pragma once

// The record window's figures, case by case: a log's rows and "today" in,
// the shown values out. Shared by the Qt tests on Linux and the Windows test
// programs.
#include "record_figures.h"

#include <initializer_list>
#include <vector>

namespace Trelvo_counter2::testing {

struct DayRow {
    int year, month, day, count;
    bool stopped = true;
};

struct FiguresCase {
    const char* name;
    CivilDate today;
    std::vector<DayRow> rows;
    RecordFigures expected;
};

inline std::vector<WorkoutRecord> RecordsOf(const std::vector<DayRow>& rows)
{
    std::vector<WorkoutRecord> records;
    for (const DayRow& row : rows) {
        WorkoutRecord r;
        r.year = row.year;
        r.month = row.month;
        r.day = row.day;
        r.startHour = 7;
        r.count = row.count;
        r.elapsedSeconds = 7 * row.count;
        r.averageTenths = 70;
        r.utcOffsetMinutes = 540;
        r.stopped = row.stopped;
        records.push_back(r);
    }
    return records;
}

inline const FiguresCase kFiguresCases[] = {
    { "an empty log", { 2026, 12, 14 }, {},
        { "0回", "0回", "0回", "0回（運動0回）", "0回（—）", "0回（—）", "0日" } },
    { "one workout today", { 2026, 12, 14 }, { { 2026, 12, 14, 30 } },
        { "30回", "30回", "30回", "30回（運動1回）", "30回（2026/12/14）", "30回（2026/12/14）", "1日" } },
    { "several workouts a day add up", { 2026, 12, 14 }, { { 2026, 12, 14, 30 }, { 2026, 12, 14, 25 } },
        { "55回", "55回", "55回", "55回（運動2回）", "55回（2026/12/14）", "30回（2026/12/14）", "1日" } },
    // 2026-12-14 is a Monday: Sunday's workouts were last week's.
    { "today without a workout: the streak ends yesterday", { 2026, 12, 14 },
        { { 2026, 12, 12, 10 }, { 2026, 12, 13, 20 } },
        { "0回", "0回", "30回", "30回（運動2回）", "20回（2026/12/13）", "20回（2026/12/13）", "2日" } },
    { "a streak broken by one day", { 2026, 12, 14 },
        { { 2026, 12, 10, 5 }, { 2026, 12, 11, 5 }, { 2026, 12, 13, 5 }, { 2026, 12, 14, 5 } },
        { "5回", "5回", "20回", "20回（運動4回）", "5回（2026/12/10）", "5回（2026/12/10）", "2日" } },
    { "no workout today or yesterday: no streak", { 2026, 12, 14 }, { { 2026, 12, 12, 10 } },
        { "0回", "0回", "10回", "10回（運動1回）", "10回（2026/12/12）", "10回（2026/12/12）", "0日" } },
    // 2026-12-02 is a Wednesday: the week began on Monday 11/30, in November.
    { "a week across a month end", { 2026, 12, 2 },
        { { 2026, 11, 29, 1 }, { 2026, 11, 30, 2 }, { 2026, 12, 1, 4 }, { 2026, 12, 2, 8 } },
        { "8回", "14回", "12回", "15回（運動4回）", "8回（2026/12/2）", "8回（2026/12/2）", "4日" } },
    // 2027-01-01 is a Friday: the week began on Monday 2026-12-28.
    { "a week across a year end", { 2027, 1, 1 },
        { { 2026, 12, 27, 1 }, { 2026, 12, 28, 2 }, { 2026, 12, 31, 4 }, { 2027, 1, 1, 8 } },
        { "8回", "14回", "8回", "15回（運動4回）", "8回（2027/1/1）", "8回（2027/1/1）", "2日" } },
    { "Sunday ends the week, Monday begins the next", { 2026, 12, 14 },
        { { 2026, 12, 13, 3 }, { 2026, 12, 14, 4 } },
        { "4回", "4回", "7回", "7回（運動2回）", "4回（2026/12/14）", "4回（2026/12/14）", "2日" } },
    { "recovered rows count like the others", { 2026, 12, 14 },
        { { 2026, 12, 13, 12, false }, { 2026, 12, 14, 9, true } },
        { "9回", "9回", "21回", "21回（運動2回）", "12回（2026/12/13）", "12回（2026/12/13）", "2日" } },
    // Berlin changes to summer time on Sunday 2026-03-29: the dates in the
    // log are local, and a short day is a day all the same.
    { "a change to summer time", { 2026, 3, 30 },
        { { 2026, 3, 28, 10 }, { 2026, 3, 29, 11 }, { 2026, 3, 30, 12 } },
        { "12回", "12回", "33回", "33回（運動3回）", "12回（2026/3/30）", "12回（2026/3/30）", "3日" } },
    { "a tie for the best goes to the first", { 2026, 12, 14 },
        { { 2026, 12, 1, 40 }, { 2026, 12, 5, 20 }, { 2026, 12, 5, 20 }, { 2026, 12, 9, 40 } },
        { "0回", "0回", "120回", "120回（運動4回）", "40回（2026/12/1）", "40回（2026/12/1）", "0日" } },
    { "a leap day", { 2028, 3, 1 }, { { 2028, 2, 28, 1 }, { 2028, 2, 29, 2 }, { 2028, 3, 1, 3 } },
        { "3回", "6回", "3回", "6回（運動3回）", "3回（2028/3/1）", "3回（2028/3/1）", "3日" } },
    { "a row dated after today counts in the totals only", { 2026, 12, 14 },
        { { 2026, 12, 14, 5 }, { 2026, 12, 20, 50 } },
        { "5回", "5回", "5回", "55回（運動2回）", "50回（2026/12/20）", "50回（2026/12/20）", "1日" } },
};

inline bool SameFigures(const RecordFigures& a, const RecordFigures& b)
{
    return a.today == b.today && a.thisWeek == b.thisWeek && a.thisMonth == b.thisMonth && a.total == b.total
        && a.bestDay == b.bestDay && a.bestWorkout == b.bestWorkout && a.streak == b.streak;
}

} // namespace Trelvo_counter2::testing
