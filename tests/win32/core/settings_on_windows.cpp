// The settings file and each workout's effort, built for Windows: the same
// tables as the Qt test on Linux.
#include "settings/effort_cases.h"
#include "plain_harness.h"
#include "settings/settings_cases.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunTable("settings file text", kSettingsTextCases, CheckSettingsText);
    harness.RunChecked("settings", kSettingsRuleCases);
    harness.RunTable("effort", kEffortCases, CheckEffort);
    harness.RunChecked("effort", kEffortRuleCases);
    return harness.Finish();
}
