// The record window's figures and chart, built for Windows: the same tables
// as the Qt test on Linux.
#include "plain_harness.h"
#include "record/record_chart_cases.h"
#include "record/record_figures_cases.h"

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunTable("figures", kFiguresCases, [](CaseCheck& check, const FiguresCase& c) {
        // The day counted as today comes from the row and not from a clock, so the week, month and
        // streak figures don't change with the date of the run.
        const RecordFigures f = FiguresOf(RecordsOf(c.rows), c.today);
        CASE_EQUAL(check, f.today, c.expected.today);
        CASE_EQUAL(check, f.thisWeek, c.expected.thisWeek);
        CASE_EQUAL(check, f.thisMonth, c.expected.thisMonth);
        CASE_EQUAL(check, f.total, c.expected.total);
        CASE_EQUAL(check, f.bestDay, c.expected.bestDay);
        CASE_EQUAL(check, f.bestWorkout, c.expected.bestWorkout);
        CASE_EQUAL(check, f.streak, c.expected.streak);
    });
    // These rows have no check of their own that RunChecked could call, so each is wrapped in
    // CheckedEffortFigures; the chart's rows below carry theirs.
    harness.RunTable("against the goal and the effort", kEffortFiguresCases,
        [](CaseCheck& check, const EffortFiguresCase& c) { CheckedEffortFigures { c }.run(check); });
    harness.RunChecked("chart", kChartScenarios);
    return harness.Finish();
}
