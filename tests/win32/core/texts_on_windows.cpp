// The display texts and the count-key test, built for Windows and run under
// its C runtime: the same tables as the Qt test on Linux.
#include "plain_harness.h"
#include "counting/text_cases.h"
#include "counting/text_range_cases.h"
#include "counting/texts.h"

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

int main()
{
    PlainHarness harness;
    harness.RunTable("ClockText", kClockTextCases, [](CaseCheck& check, const ClockTextCase& c) {
        // The expected text is made a std::string so that the characters are compared, not the
        // address of a literal.
        CASE_EQUAL(check, ClockText(At(c.year, c.month, c.day, c.hour, c.minute, c.second)), std::string(c.expected));
    });
    harness.RunTable("TimeOfDayText", kTimeOfDayCases, [](CaseCheck& check, const TimeOfDayCase& c) {
        // The rows give only a time of day, so one fixed date fills in the rest and must not show
        // in the text.
        CASE_EQUAL(check, TimeOfDayText(At(2024, 1, 5, c.hour, c.minute, c.second)), std::string(c.expected));
    });
    harness.RunTable("DurationText", kDurationCases, [](CaseCheck& check, const DurationCase& c) {
        CASE_EQUAL(check, DurationText(c.seconds), std::string(c.expected));
    });
    harness.RunTable("AverageText", kAverageCases, [](CaseCheck& check, const AverageCase& c) {
        CASE_EQUAL(check, AverageText(c.seconds, c.count), std::string(c.expected));
    });
    harness.RunTable("CountText", kCountTextCases, [](CaseCheck& check, const CountTextCase& c) {
        CASE_EQUAL(check, CountText(c.count), std::string(c.expected));
    });
    harness.RunTable("IsCountKey", kCountKeyCases, [](CaseCheck& check, const CountKeyCase& c) {
        // The row holds a plain yes or no, compared as it is.
        CASE_EQUAL(check, IsCountKey(c.input), c.counts);
    });
    harness.RunTable("ElapsedSeconds", kElapsedSecondsCases, [](CaseCheck& check, const ElapsedSecondsCase& c) {
        // The end goes first and the start second; swapping them would turn the sign of the
        // difference.
        CASE_EQUAL(check, ElapsedSeconds(c.end, c.start), c.expected);
    });
    harness.RunChecked("whole range", kTextRangeCases);
    // The exit code is 0 only when no case failed and at least one passed.
    return harness.Finish();
}
