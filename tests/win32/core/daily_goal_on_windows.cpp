// The daily goal as the counter follows it, built for Windows: the same
// cases as the Qt test on Linux.
#include "settings/daily_goal_cases.h"
#include "plain_harness.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunChecked("daily goal", kDailyGoalCases);
    return harness.Finish();
}
