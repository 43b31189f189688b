#pragma once

#include "counting/civil_date.h"
#include "log/record_date.h"
#include "settings/effort.h"
#include "settings/settings.h"
#include "log/workout_record.h"

#include <cstdint>
#include <string>
#include <vector>

// The record window's figures from the log's rows, today's date and the
// settings: today (against the daily goal), this week, this month, the
// totals, the bests, the streak, the days the goal was reached, the week's
// effort and the calories, as texts.
namespace Trelvo_counter2 {

// The record window's figures, as they are shown: each a value text.
struct RecordFigures {
    std::string today;       // 今日: "N回"; with a goal "N回（目標 G回まで あとR回）" or "N回（目標 G回 達成）"
    std::string thisWeek;    // 今週, from Monday: "N回"
    std::string thisMonth;   // 今月: "N回"
    std::string total;       // 合計: "N回（運動M回）"
    std::string bestDay;     // 1日の最多: "N回（YYYY/M/D）"
    std::string bestWorkout; // 1回の運動での最多: "N回（YYYY/M/D）"
    std::string streak;      // 連続日数: "N日"
    std::string goalDays;    // 今月の目標達成: "N日", days of this month up to today at the goal; "目標なし"
    std::string weekEffort;  // 今週の運動量: "X.X メッツ・時（目安 週4）", of the workouts of 3 METs or more
    // 消費カロリー of today, this week and this month: "N kcal"; all empty
    // without a weight in the settings.
    std::string todayKcal, weekKcal, monthKcal;
};

// The figures of a log's rows on `today`, with `settings` (the goal, and the
// weight and stairs for rows without their effort: EffortOfRow). Rows
// recovered after a crash count like the others; rows dated after today (a
// clock set back) count in the totals only. A tie for the best goes to the
// day it was first reached.
RecordFigures FiguresOf(const std::vector<WorkoutRecord>& rows, const CivilDate& today, const Settings& settings = {});

// The figures while the log cannot be read, or before it has been read:
// "—" for each, none made up; the calories' "—" only with a weight, as
// their fields show only then.
RecordFigures UnreadFigures(const Settings& settings = {});

// The メッツ・時 of this week's rows (Monday to `today`) of exercise: those
// at 3 METs or more (CountsAsExercise).
double WeekMetHours(const std::vector<WorkoutRecord>& rows, const CivilDate& today, const Settings& settings);

// What a week's effort is held against: 4 メッツ・時 of exercise a week, the
// Japanese health ministry's guideline for adults (身体活動・運動ガイド2023).
inline constexpr int kWeeklyMetHoursGuide = 4;

// The guideline's 4 メッツ・時 are of exercise at 3 METs or more: a slower
// workout is movement, and counts toward no week's effort.
inline constexpr int kExerciseMetsTenths = 30;

// Whether a workout of `effort` is exercise by the guideline: its METs as
// the list shows them, to one decimal, reach 3.0. A row the list shows at
// 3.0 so always counts, and one at 2.9 never does.
bool CountsAsExercise(const Effort& effort);

// What is said beside the week's effort of how it is made.
inline constexpr const char* kWeekEffortNote = "3メッツ以上の運動だけを数えます";

// "目標なし": the days at the goal when there is no goal.
inline constexpr const char* kNoGoal = "目標なし";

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
