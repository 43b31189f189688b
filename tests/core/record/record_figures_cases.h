#pragma once

// The record window's figures, case by case: a log's rows and "today" in,
// the shown values out. Shared by the Qt tests on Linux and the Windows test
// programs.
#include "case_check.h"
#include "record/record_figures.h"

#include <initializer_list>
#include <optional>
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

// ---- Against the daily goal, the week's effort and the calories -----------

// A row with its time and, as the log may keep them, its METs and kcal.
struct EffortRow {
    int year, month, day, count, seconds;
    std::optional<int> metsTenths = std::nullopt;
    std::optional<int> kcal = std::nullopt;
};

inline std::vector<WorkoutRecord> EffortRecordsOf(const std::vector<EffortRow>& rows)
{
    std::vector<WorkoutRecord> records;
    for (const EffortRow& row : rows) {
        WorkoutRecord r = RecordsOf(std::vector<DayRow> { { row.year, row.month, row.day, row.count } }).front();
        r.startHour = 7 + static_cast<int>(records.size()) % 12; // each its own workout
        r.elapsedSeconds = row.seconds;
        r.metsTenths = row.metsTenths;
        r.kcal = row.kcal;
        records.push_back(r);
    }
    return records;
}

inline Settings WithGoal(std::optional<int> goal, std::optional<double> weight = std::nullopt)
{
    Settings settings;
    settings.dailyGoal = goal;
    settings.weightKg = weight;
    return settings;
}

inline Settings StepOf20Cm(std::optional<double> weight)
{
    Settings step = WithGoal(std::nullopt, weight);
    step.exercise = Exercise::Step;
    step.stepHeightCm = 20;
    return step;
}

struct EffortFiguresCase {
    const char* name;
    CivilDate today;
    std::vector<EffortRow> rows;
    Settings settings;
    const char* today_;
    const char* goalDays;
    const char* weekEffort;
    const char* todayKcal;
    const char* weekKcal;
    const char* monthKcal;
};

inline const EffortFiguresCase kEffortFiguresCases[] = {
    { "no goal: today as it was", { 2026, 12, 14 }, { { 2026, 12, 14, 20, 140 }, { 2026, 12, 14, 15, 105 } },
        WithGoal(std::nullopt), "35回", "目標なし", nullptr, "", "", "" },
    { "short of the goal", { 2026, 12, 14 }, { { 2026, 12, 14, 20, 140 }, { 2026, 12, 14, 15, 105 } }, WithGoal(100),
        "35回（目標 100回まで あと65回）", "0日", nullptr, "", "", "" },
    { "past the goal", { 2026, 12, 14 }, { { 2026, 12, 14, 70, 490 }, { 2026, 12, 14, 50, 350 } }, WithGoal(100),
        "120回（目標 100回 達成）", "1日", nullptr, "", "", "" },
    { "the goal itself is reached", { 2026, 12, 14 }, { { 2026, 12, 14, 100, 700 } }, WithGoal(100),
        "100回（目標 100回 達成）", "1日", nullptr, "", "", "" },
    // Workouts of a day add up; last month's days and days after today
    // are not this month's.
    { "days at the goal: this month's, up to today", { 2026, 12, 14 },
        { { 2026, 11, 30, 60, 420 }, { 2026, 12, 1, 50, 350 }, { 2026, 12, 5, 30, 210 }, { 2026, 12, 5, 25, 175 },
            { 2026, 12, 10, 49, 343 }, { 2026, 12, 14, 10, 70 }, { 2026, 12, 20, 80, 560 } },
        WithGoal(50), "10回（目標 50回まで あと40回）", "2日", nullptr, "", "", "" },
    // 2026-12-14 is a Monday: Sunday's workout was last week's.
    { "the week's effort from the rows' own METs", { 2026, 12, 14 },
        { { 2026, 12, 13, 50, 3600, 60 }, { 2026, 12, 14, 30, 1800, 50 }, { 2026, 12, 15, 30, 3600, 90 } },
        WithGoal(std::nullopt), "30回", "目標なし", "2.5 メッツ・時（目安 週4）", "", "", "" },
    // Wednesday 12/16: the week from Monday 12/14, the month from 12/1. A
    // row's own kcal stands; a row with METs but no kcal gets them from the
    // weight: 1.05 × 4.0 METs × 1 h × 60 kg = 252, 1.05 × 3.0 × 1/3 h × 60 = 63.
    { "calories with a weight: the rows' own, or from their METs", { 2026, 12, 16 },
        { { 2026, 11, 30, 40, 3600, 50, 999 }, { 2026, 12, 1, 40, 3600, 50, 300 }, { 2026, 12, 14, 20, 1200, 30 },
            { 2026, 12, 16, 30, 1800, 50, 150 }, { 2026, 12, 16, 40, 3600, 40 } },
        WithGoal(std::nullopt, 60), "70回", "目標なし", "7.5 メッツ・時（目安 週4）", "402 kcal", "465 kcal",
        "765 kcal" },
    // Stepping on a 20 cm step, 200 times in 10 minutes: 3.5 + 0.2 × 20 +
    // 1.33 × 1.8 × 0.2 × 20 = 17.08 ml/kg/min, 4.88 METs, 0.81 メッツ・時; at
    // 50 kg 1.05 × 0.81 × 50 = 42.7 kcal.
    { "a row without its effort is reckoned with the settings", { 2026, 12, 14 },
        { { 2026, 12, 14, 200, 600 } }, StepOf20Cm(50), "200回", "目標なし", "0.8 メッツ・時（目安 週4）", "43 kcal",
        "43 kcal", "43 kcal" },
    // The week's effort is of exercise, 3 METs or more, as the guideline's
    // 4 メッツ・時 are; every workout's calories count. A row's own METs
    // stand as the list shows them: 3.0 counts, 2.9 does not.
    { "a 2-MET workout is left out of the week's effort, not of its calories", { 2026, 12, 14 },
        { { 2026, 12, 14, 20, 3600, 20 }, { 2026, 12, 14, 30, 3600, 50 } }, WithGoal(std::nullopt, 40), "50回",
        "目標なし", "5.0 メッツ・時（目安 週4）", "294 kcal", "294 kcal", "294 kcal" },
    { "3.0 METs count, 2.9 do not", { 2026, 12, 16 },
        { { 2026, 12, 14, 20, 3600, 30 }, { 2026, 12, 15, 20, 3600, 29 }, { 2026, 12, 16, 20, 3600, 21 } },
        WithGoal(std::nullopt), "20回", "目標なし", "3.0 メッツ・時（目安 週4）", "", "", "" },
    // Reckoned with the settings: 60 times in 10 minutes on a 20 cm step is
    // 3.5 + 0.2 × 6 + 1.33 × 1.8 × 0.2 × 6 = 7.57 ml/kg/min, 2.16 METs: no
    // exercise; at 50 kg, 1.05 × 0.36 メッツ・時 × 50 = 18.9 kcal all the same.
    { "a slow workout reckoned with the settings is no exercise", { 2026, 12, 14 }, { { 2026, 12, 14, 60, 600 } },
        StepOf20Cm(50), "60回", "目標なし", "0.0 メッツ・時（目安 週4）", "19 kcal", "19 kcal", "19 kcal" },
    { "no time, no effort: nothing added", { 2026, 12, 14 }, { { 2026, 12, 14, 3, 0 } }, WithGoal(std::nullopt, 60),
        "3回", "目標なし", "0.0 メッツ・時（目安 週4）", "0 kcal", "0 kcal", "0 kcal" },
};

// A case of the table above as one that checks itself.
struct CheckedEffortFigures {
    const EffortFiguresCase& c;
    void run(CaseCheck& check) const
    {
        const RecordFigures f = FiguresOf(EffortRecordsOf(c.rows), c.today, c.settings);
        CASE_EQUAL(check, f.today, std::string(c.today_));
        CASE_EQUAL(check, f.goalDays, std::string(c.goalDays));
        if (c.weekEffort != nullptr)
            CASE_EQUAL(check, f.weekEffort, std::string(c.weekEffort));
        CASE_EQUAL(check, f.todayKcal, std::string(c.todayKcal));
        CASE_EQUAL(check, f.weekKcal, std::string(c.weekKcal));
        CASE_EQUAL(check, f.monthKcal, std::string(c.monthKcal));
    }
};

inline bool SameFigures(const RecordFigures& a, const RecordFigures& b)
{
    return a.today == b.today && a.thisWeek == b.thisWeek && a.thisMonth == b.thisMonth && a.total == b.total
        && a.bestDay == b.bestDay && a.bestWorkout == b.bestWorkout && a.streak == b.streak;
}

} // namespace Trelvo_counter2::testing
