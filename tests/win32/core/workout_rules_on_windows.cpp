// The workout rules tick by tick against fake ports, built for Windows: the
// same cases as the Qt test on Linux.
#include "plain_harness.h"
#include "counting/workout_rule_cases.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunChecked("workout rules", kWorkoutRuleCases);
    harness.RunTable("take back", kTakeBackCases, CheckTakeBack);
    return harness.Finish();
}
