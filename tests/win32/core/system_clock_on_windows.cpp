// The real clock under the Windows C runtime (_time64, _localtime64_s). The
// runtime reads only Windows-style TZ values ("JST-9", "UTC0"); real Windows
// sets none and uses the system's zone.
#include "plain_harness.h"
#include "counting/system_clock.h"
#include "counting/text_cases.h"
#include "counting/texts.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// Seconds since 1970 from the system's own clock, read another way.
std::int64_t SystemNow()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t ticks = (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr std::uint64_t kTicksPerSecond = 10000000;
    constexpr std::uint64_t kFrom1601To1970 = 11644473600ULL;
    return static_cast<std::int64_t>(ticks / kTicksPerSecond - kFrom1601To1970);
}

// The zone the process was started with, before anything here changes it:
// it has to be one of the table's, so the expected text is known.
void ZoneFromTheEnvironment(CaseCheck& check)
{
    const char* tz = std::getenv("TZ");
    const std::string given = tz ? tz : "";
    for (const TimeZoneCase& c : kTimeZoneCases) {
        if (given == c.tz) {
            SystemClock clock;
            CASE_EQUAL(check, ClockText(clock.LocalTime(c.seconds)), std::string(c.expectedClock));
            return;
        }
    }
    check.True(false, ("started with TZ=\"" + given + "\", which no case covers").c_str(), __LINE__);
}

} // namespace

int main()
{
    PlainHarness harness;
    harness.Run("SystemClock / the zone of the environment", ZoneFromTheEnvironment);
    harness.RunTable("SystemClock / TZ set", kTimeZoneCases, [](CaseCheck& check, const TimeZoneCase& c) {
        _putenv_s("TZ", c.tz);
        _tzset();
        SystemClock clock;
        CASE_EQUAL(check, ClockText(clock.LocalTime(c.seconds)), std::string(c.expectedClock));
    });
    harness.Run("SystemClock / Time64 is the system's time", [](CaseCheck& check) {
        SystemClock clock;
        const std::int64_t before = SystemNow();
        const std::int64_t read = clock.Time64();
        const std::int64_t after = SystemNow();
        CASE_TRUE(check, before <= read && read <= after + 1);
    });
    harness.Run("SystemClock / LocalTimeNow runs", [](CaseCheck& check) {
        SystemClock clock;
        const std::tm now = LocalTimeNow(clock);
        CASE_TRUE(check, now.tm_year + 1900 >= 2024);
    });
    return harness.Finish();
}
