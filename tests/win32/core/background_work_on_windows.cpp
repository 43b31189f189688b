// The system's work beside the window, built for Windows: the same cases as
// the Qt test on Linux.
#include "background/background_work_cases.h"
#include "plain_harness.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunChecked("background work", kBackgroundWorkCases);
    return harness.Finish();
}
