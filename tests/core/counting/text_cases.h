#pragma once

// The display texts and the count-key test, case by case: one table per
// operation, shared by the Qt tests on Linux and the Windows test programs.
// Expected texts are UTF-8.
#include <cstdint>
#include <ctime>
#include <limits>

namespace Trelvo_counter2::testing {

inline std::tm At(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

struct ClockTextCase {
    const char* name;
    int year, month, day, hour, minute, second;
    const char* expected;
};

inline constexpr ClockTextCase kClockTextCases[] = {
    { "single digits", 2024, 1, 5, 9, 3, 7, "2024/1/5  9:03 :07" },
    { "year end", 2024, 12, 31, 23, 59, 59, "2024/12/31  23:59 :59" },
    { "midnight", 2025, 1, 1, 0, 0, 0, "2025/1/1  0:00 :00" },
    { "ten past ten", 2030, 10, 10, 10, 10, 10, "2030/10/10  10:10 :10" },
};

struct TimeOfDayCase {
    const char* name;
    int hour, minute, second;
    const char* expected;
};

inline constexpr TimeOfDayCase kTimeOfDayCases[] = {
    { "midnight", 0, 0, 0, "0時 00分 00秒" },
    { "leading zeros", 9, 3, 7, "9時 03分 07秒" },
    { "nine oh five", 9, 5, 0, "9時 05分 00秒" },
    { "two digits", 10, 10, 10, "10時 10分 10秒" },
    { "afternoon", 14, 30, 0, "14時 30分 00秒" },
    // Half-width spaces after 時 and 分, none after 秒: the exact code points.
    { "exact characters", 1, 2, 3, "1\u6642\u002002\u5206\u002003\u79D2" },
};

struct DurationCase {
    const char* name;
    std::int32_t seconds;
    const char* expected;
};

inline constexpr DurationCase kDurationCases[] = {
    { "zero", 0, "0秒" },
    { "59", 59, "59秒" },
    { "60", 60, "1分 0秒" },
    { "61", 61, "1分 1秒" },
    { "3599", 3599, "59分 59秒" },
    { "3600", 3600, "1時 0分 0秒" },
    { "3605 zero minutes shown", 3605, "1時 0分 5秒" },
    { "3661", 3661, "1時 1分 1秒" },
    { "86400 no days", 86400, "24時 0分 0秒" },
    { "90061", 90061, "25時 1分 1秒" },
    { "-5", -5, "-5秒" },
    { "-60", -60, "-1分 0秒" },
    { "-61", -61, "-1分 -1秒" },
    { "-65", -65, "-1分 -5秒" },
    { "-3600", -3600, "-1時 0分 0秒" },
    { "-3665", -3665, "-1時 -1分 -5秒" },
    { "int32 max", std::numeric_limits<std::int32_t>::max(), "596523時 14分 7秒" },
    { "int32 min", std::numeric_limits<std::int32_t>::min(), "-596523時 -14分 -8秒" },
};

struct AverageCase {
    const char* name;
    std::int32_t seconds, count;
    const char* expected;
};

inline constexpr AverageCase kAverageCases[] = {
    // Rounding that reaches the next minute or hour.
    { "119/2", 119, 2, "1分 0秒" },
    { "239/2", 239, 2, "2分 0秒" },
    { "3599/2", 3599, 2, "30分 0秒" },
    { "7199/2", 7199, 2, "1時 0分 0秒" },
    { "10799/3", 10799, 3, "1時 0分 0秒" },
    // Elsewhere.
    { "101/2 half up", 101, 2, "51秒" },
    { "13/2", 13, 2, "7秒" },
    { "100/3", 100, 3, "33秒" },
    { "179/2", 179, 2, "1分 30秒" },
    { "7200/2", 7200, 2, "1時 0分 0秒" },
    { "7201/2", 7201, 2, "1時 0分 1秒" },
    { "119/1 equals duration", 119, 1, "1分 59秒" },
    // Negative seconds round away from zero.
    { "-5/2", -5, 2, "-3秒" },
    { "-119/2", -119, 2, "-1分 0秒" },
    { "-121/2", -121, 2, "-1分 -1秒" },
    { "int32 min/1", std::numeric_limits<std::int32_t>::min(), 1, "-596523時 -14分 -8秒" },
    { "int32 max/int32 max", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
        "1秒" },
};

struct CountTextCase {
    const char* name;
    std::int32_t count;
    const char* expected;
};

inline constexpr CountTextCase kCountTextCases[] = {
    { "zero", 0, "0" },
    { "one digit", 3, "3" },
    { "five digits", 12345, "12345" },
};

struct CountKeyCase {
    const char* name;
    const char* input;
    bool counts;
};

inline constexpr CountKeyCase kCountKeyCases[] = {
    { "space", " ", true },
    { "ideographic space", "\u3000", true },
    { "empty", "", false },
    { "two spaces", "  ", false },
    { "two ideographic spaces", "\u3000\u3000", false },
    { "space and ideographic", " \u3000", false },
    { "space then letter", " a", false },
    { "letter then space", "a ", false },
    { "tab", "\t", false },
    { "no-break space", "\u00A0", false },
    { "letter", "a", false },
    { "shares a byte with U+3000", "\u3001", false },
};

struct ElapsedSecondsCase {
    const char* name;
    std::int64_t end, start;
    std::int32_t expected;
};

inline constexpr std::int64_t kCentury = 100LL * 365 * 86400;

inline constexpr ElapsedSecondsCase kElapsedSecondsCases[] = {
    { "ordinary", 1000, 10, 990 },
    { "clock set back", 10, 75, -65 },
    { "int32 max exactly", std::numeric_limits<std::int32_t>::max(), 0, std::numeric_limits<std::int32_t>::max() },
    { "a century forward clamps", kCentury, 0, std::numeric_limits<std::int32_t>::max() },
    { "a century back clamps", 0, kCentury, std::numeric_limits<std::int32_t>::min() },
    { "int64 extremes clamp", std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int32_t>::max() },
};

// The real clock's breakdown in the zones a test sets through TZ, in the
// form both C runtimes read (POSIX on Linux, the Windows CRT's own).
struct TimeZoneCase {
    const char* name;
    const char* tz;
    std::int64_t seconds;
    const char* expectedClock;
};

inline constexpr TimeZoneCase kTimeZoneCases[] = {
    { "Japan", "JST-9", 1704445387, "2024/1/5  18:03 :07" }, // 09:03:07 UTC
    { "UTC", "UTC0", 1704445387, "2024/1/5  9:03 :07" },
    { "Japan across midnight", "JST-9", 1704466800, "2024/1/6  0:00 :00" }, // 15:00 UTC
    { "UTC on a leap day", "UTC0", 1709208000, "2024/2/29  12:00 :00" },
};

} // namespace Trelvo_counter2::testing
