/*
 * Feeds small hand-made logs and a fixed "today" to the chart code and checks the bars, labels and
 * summary text it returns. Each scenario builds its rows with RecordsOf or EffortRecordsOf, passes
 * them to ChartOf, UnreadChart or NewestFirst, and reports mismatches to the CaseCheck it is
 * given. The scenarios share no state, so they can run in any order. Bars are addressed by
 * position, so an expected index follows from the scenario's "today" and must be worked out again
 * if that date changes.
 */
#pragma once

// The record window's chart, as data: which bars, how tall, which marked
// and labelled, the pace, and what a screen reader hears of it. Shared by the
// Qt tests on Linux and the Windows test programs.
#include "case_check.h"
#include "record/record_chart.h"
#include "record/record_figures_cases.h"

namespace Trelvo_counter2::testing {

// One row of the table: the name becomes the test row's name. The run member is a plain function
// pointer, so a scenario's lambda may capture nothing and must build its own data.
struct ChartScenario {
    const char* name;
    void (*run)(CaseCheck& check);
};

inline const ChartScenario kChartScenarios[] = {
    { "eight weeks: 56 days ending today, empty days on the axis",
        [](CaseCheck& check) {
            // The two 12/9 rows must merge into one bar of 58 + 2 = 60. The 10/19 row lies one day
            // before the range: 55 days back from 12/14 is 10/20.
            const Chart chart = ChartOf(RecordsOf({ { 2026, 12, 14, 30 }, { 2026, 12, 9, 58 }, { 2026, 12, 9, 2 },
                                                      { 2026, 10, 19, 5 }, { 2026, 10, 20, 7 } }),
                { 2026, 12, 14 }, ChartRange::EightWeeks);
            CASE_EQUAL(check, chart.bars.size(), std::size_t { 56 });
            CASE_TRUE(check, chart.bars.front().first == (CivilDate { 2026, 10, 20 })); // 10/19 is out
            CASE_TRUE(check, chart.bars.back().first == (CivilDate { 2026, 12, 14 }));
            CASE_TRUE(check, chart.bars.back().today);
            CASE_EQUAL(check, chart.bars.back().repetitions, 30);
            // The last bar, 55, is 12/14, so 12/9, five days earlier, is bar 50.
            CASE_EQUAL(check, chart.bars[50].repetitions, 60); // 12/9, two workouts
            CASE_EQUAL(check, chart.bars[0].repetitions, 7);
            CASE_EQUAL(check, chart.bars[1].repetitions, 0);
            CASE_TRUE(check, !chart.bars[1].Pace().has_value());
            // Counting the marks shows that no other bar is taken for today, which the check of
            // the last bar alone would miss.
            int marked = 0;
            for (const ChartBar& bar : chart.bars)
                marked += bar.today ? 1 : 0;
            CASE_EQUAL(check, marked, 1);
            CASE_EQUAL(check, chart.mostRepetitions, 60);
            // The total is 30 + 60 + 7 = 97, without the 5 of 10/19. The effort is of Monday 12/14
            // alone, as 12/9 belongs to the week before.
            CASE_EQUAL(check, chart.description, std::string("過去8週間：合計 97回、最多の日 60回（12/9）、今週の運動量 1.1 メッツ・時"));
        } },
    { "eight weeks: a label at each Monday",
        [](CaseCheck& check) {
            // The range opens on Thursday 10/22, so the first label is not on the first bar but on
            // Monday 10/26, and today's bar has none.
            const Chart chart = ChartOf({}, { 2026, 12, 16 }, ChartRange::EightWeeks); // a Wednesday
            std::string labels;
            for (const ChartBar& bar : chart.bars)
                if (!bar.label.empty())
                    labels += bar.label + " ";
            CASE_EQUAL(check, labels, std::string("10/26 11/2 11/9 11/16 11/23 11/30 12/7 12/14 "));
            // With no repetitions there is no best day to name, so that part of the summary is
            // left out, while the total and the effort stay as zeros.
            CASE_EQUAL(check, chart.description, std::string("過去8週間：合計 0回、今週の運動量 0.0 メッツ・時"));
            CASE_EQUAL(check, chart.mostRepetitions, 0);
        } },
    { "the pace of a day is its seconds over its repetitions",
        [](CaseCheck& check) {
            std::vector<WorkoutRecord> rows = RecordsOf({ { 2026, 12, 13, 10 }, { 2026, 12, 13, 30 } });
            rows[0].elapsedSeconds = 100; // 10.0 s a repetition
            rows[1].elapsedSeconds = 200; //  6.7 s a repetition
            const Chart chart = ChartOf(rows, { 2026, 12, 14 }, ChartRange::EightWeeks);
            // The day's pace is 300 s over 40 repetitions, 7.5 s. Averaging the two workouts'
            // paces would give about 8.3. Bar 54 is yesterday, and 7.5 is exact in binary, so ==
            // is sound here.
            const ChartBar& day = chart.bars[54];
            CASE_TRUE(check, day.first == (CivilDate { 2026, 12, 13 }));
            CASE_TRUE(check, day.Pace().has_value() && *day.Pace() == 7.5);
            CASE_TRUE(check, chart.slowestPace == 7.5);
        } },
    { "one year: 52 weeks from Monday, ending this week",
        [](CaseCheck& check) {
            // The last bar starts on Monday 12/14 and the first 51 weeks earlier, on 2025-12-22.
            // The total of 26 is 5 + 6 + 7 + 8; the 9 of 12/21 falls outside.
            const Chart chart = ChartOf(RecordsOf({ { 2026, 12, 14, 5 }, { 2026, 12, 16, 6 }, { 2026, 12, 13, 7 },
                                                      { 2025, 12, 22, 8 }, { 2025, 12, 21, 9 } }),
                { 2026, 12, 16 }, ChartRange::OneYear);
            CASE_EQUAL(check, chart.bars.size(), std::size_t { 52 });
            CASE_TRUE(check, chart.bars.back().first == (CivilDate { 2026, 12, 14 }));
            CASE_TRUE(check, chart.bars.back().today);
            CASE_EQUAL(check, chart.bars.back().repetitions, 11);
            CASE_EQUAL(check, chart.bars[50].repetitions, 7); // Sunday 12/13 ends the week before
            CASE_TRUE(check, chart.bars.front().first == (CivilDate { 2025, 12, 22 }));
            CASE_EQUAL(check, chart.bars.front().repetitions, 8); // 12/21 is a week too early
            CASE_EQUAL(check, chart.description, std::string("過去1年：合計 26回、最多の週 11回（12/14からの週）、今週の運動量 0.4 メッツ・時"));
            int labels = 0;
            for (const ChartBar& bar : chart.bars)
                labels += bar.label.empty() ? 0 : 1;
            CASE_EQUAL(check, labels, 12); // the first week of each month
        } },
    { "the list: newest first by when each started, the file's order kept among equals",
        [](CaseCheck& check) {
            // Each count doubles as the row's name in the result, so counts must stay single
            // digits for the joined string to be readable.
            std::vector<WorkoutRecord> rows = RecordsOf({ { 2026, 12, 10, 1 }, { 2026, 12, 12, 2 }, { 2026, 12, 11, 3 },
                { 2026, 12, 12, 4 }, { 2026, 12, 12, 5 }, { 2026, 12, 12, 6 } });
            rows[3].startHour = 8; // an hour after 2 and 5, which started together
            rows[5].startHour = 8;
            rows[5].utcOffsetMinutes = -300; // 08:00 at -05:00: 14 hours after 08:00 at +09:00, the newest
            std::string order;
            for (std::size_t i : NewestFirst(rows))
                order += std::to_string(rows[i].count);
            // Among equal starts the row later in the file comes first: 2 and 5 both began at
            // 07:00 on 12/12, and 5 precedes 2.
            CASE_EQUAL(check, order, std::string("645231"));
            CASE_TRUE(check, NewestFirst({}).empty());
        } },
    { "the goal on the eight weeks' chart alone; the week's effort in the summary",
        [](CaseCheck& check) {
            // The effort is 5.0 METs × 0.5 h = 2.5. The 6.0 of Sunday 12/13 belongs to last week,
            // though its 10 repetitions are in the total.
            const auto rows = EffortRecordsOf({ { 2026, 12, 14, 30, 1800, 50 }, { 2026, 12, 13, 10, 3600, 60 } });
            const Chart weeks = ChartOf(rows, { 2026, 12, 14 }, ChartRange::EightWeeks, WithGoal(30));
            CASE_TRUE(check, weeks.goal == std::optional<std::int64_t>(30));
            CASE_EQUAL(check, weeks.description,
                std::string("過去8週間：合計 40回、最多の日 30回（12/14）、目標 30回、今週の運動量 2.5 メッツ・時"));
            // A bar here is a week, which a daily goal cannot be measured against, so the same
            // settings give no goal in the chart or its summary.
            const Chart year = ChartOf(rows, { 2026, 12, 14 }, ChartRange::OneYear, WithGoal(30));
            CASE_TRUE(check, !year.goal.has_value());
            CASE_EQUAL(check, year.description,
                std::string("過去1年：合計 40回、最多の週 30回（12/14からの週）、今週の運動量 2.5 メッツ・時"));
            CASE_TRUE(check, !ChartOf(rows, { 2026, 12, 14 }, ChartRange::EightWeeks).goal.has_value());
        } },
    { "the summary's week's effort is of exercise alone: a 2-MET workout is left out",
        [](CaseCheck& check) {
            // Both workouts are in the 50 repetitions, but only 5.0 METs × 0.5 h counts as effort.
            // Adding the 2.0 METs × 1 h would show 4.5.
            const auto rows = EffortRecordsOf({ { 2026, 12, 14, 30, 1800, 50 }, { 2026, 12, 14, 20, 3600, 20 } });
            CASE_EQUAL(check, ChartOf(rows, { 2026, 12, 14 }, ChartRange::EightWeeks).description,
                std::string("過去8週間：合計 50回、最多の日 50回（12/14）、今週の運動量 2.5 メッツ・時"));
        } },
    { "a log that cannot be read: the bars' dates, nothing known of them",
        [](CaseCheck& check) {
            for (const ChartRange range : { ChartRange::EightWeeks, ChartRange::OneYear }) {
                const Chart unread = UnreadChart({ 2026, 12, 16 }, range);
                // An empty log is the yardstick: the unread chart must have the same bars, labels
                // and today mark, and differ in its known flag and its summary.
                const Chart empty = ChartOf({}, { 2026, 12, 16 }, range);
                CASE_TRUE(check, !unread.known && empty.known);
                // The loop below indexes both charts by one counter, so a difference in size must
                // skip it or it would read past the shorter one.
                if (!CASE_EQUAL(check, unread.bars.size(), empty.bars.size()))
                    continue;
                for (std::size_t i = 0; i < unread.bars.size(); ++i) {
                    CASE_EQUAL(check, unread.bars[i].label, empty.bars[i].label);
                    CASE_TRUE(check, unread.bars[i].today == empty.bars[i].today);
                    CASE_EQUAL(check, unread.bars[i].repetitions, std::int64_t { 0 });
                }
                CASE_EQUAL(check, unread.description,
                    std::string(range == ChartRange::EightWeeks ? "過去8週間：記録を読めません" : "過去1年：記録を読めません"));
            }
        } },
    { "a day's workouts without their time: no pace",
        [](CaseCheck& check) {
            std::vector<WorkoutRecord> rows = RecordsOf({ { 2026, 12, 14, 3 } });
            // Repetitions with zero seconds would give a pace of 0, as if done in no time. The bar
            // must have no pace instead, and slowestPace stays 0 when no bar has one.
            rows[0].elapsedSeconds = 0;
            const Chart chart = ChartOf(rows, { 2026, 12, 14 }, ChartRange::EightWeeks);
            CASE_EQUAL(check, chart.bars.back().repetitions, std::int64_t { 3 });
            CASE_TRUE(check, !chart.bars.back().Pace().has_value());
            CASE_TRUE(check, chart.slowestPace == 0);
        } },
    { "a day after today is in no bar, as in no figure",
        [](CaseCheck& check) {
            // 12/17 is the telling row: it falls in the week of the last yearly bar, Monday 12/14
            // to Sunday 12/20, so it must be dropped for its date, not for lack of a bar.
            const auto rows = RecordsOf({ { 2026, 12, 15, 5 }, { 2026, 12, 17, 40 }, { 2027, 1, 2, 9 } });
            const Chart year = ChartOf(rows, { 2026, 12, 15 }, ChartRange::OneYear); // a Tuesday
            CASE_EQUAL(check, year.bars.back().repetitions, 5);
            CASE_EQUAL(check, year.description, std::string("過去1年：合計 5回、最多の週 5回（12/14からの週）、今週の運動量 0.2 メッツ・時"));
            const Chart weeks = ChartOf(rows, { 2026, 12, 15 }, ChartRange::EightWeeks);
            CASE_EQUAL(check, weeks.bars.back().repetitions, 5);
            CASE_EQUAL(check, weeks.mostRepetitions, 5);
        } },
};

} // namespace Trelvo_counter2::testing
