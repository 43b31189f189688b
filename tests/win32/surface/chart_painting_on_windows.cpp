// The record window's chart on a recording painter, built for Windows: the
// same cases as the Qt test on Linux.
#include "chart_painting_cases.h"
#include "plain_harness.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunChecked("chart painting", kChartPaintingCases);
    return harness.Finish();
}
