// Faults of the files that must be told as they are, built for Windows: the
// same tables as the Qt test on Linux, on the real files of the session's
// temporary folder (Windows refuses a folder as a file with a want of rights).
#include "files/file_fault_cases.h"
#include "plain_harness.h"

using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunTable("fault texts", kFaultTextCases, CheckFaultText);
    harness.RunTable("a folder in the file's place", kFolderInPlaceCases, CheckFolderInPlace);
    return harness.Finish();
}
