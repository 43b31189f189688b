// What the counter's window shows and speaks of the workout log, built for
// Windows: the same cases as the Qt test on Linux.
#include "log/log_status_cases.h"
#include "plain_harness.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunChecked("log status", kLogStatusCases);
    return harness.Finish();
}
