/*
 * Turns clock readings, durations and counts into the texts shown, and decides which input counts
 * as a press. ElapsedSeconds brings a 64-bit time difference into the 32-bit range that
 * DurationText and AverageText take; AverageText rounds and leaves the wording to DurationText.
 */
#include "counting/texts.h"

#include "counting/ports.h"

#include <cmath>
#include <limits>

namespace Trelvo_counter2 {

namespace {

constexpr std::string_view kHours = "時 ";
constexpr std::string_view kMinutes = "分 ";
constexpr std::string_view kSeconds = "秒";
constexpr std::string_view kIdeographicSpace = "\u3000";

// Pads 0 to 9 with a zero; negative values stay as they are.
std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    if (value >= 0 && value < 10)
        text.insert(text.begin(), '0');
    return text;
}

} // namespace

std::tm LocalTimeNow(Clock& clock)
{
    return clock.LocalTime(clock.Time64());
}

std::string ClockText(const std::tm& t)
{
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give 2024/1.
    std::string text = std::to_string(t.tm_year + 1900);
    text += '/';
    text += std::to_string(t.tm_mon + 1);
    text += '/';
    text += std::to_string(t.tm_mday);
    text += "  ";
    text += std::to_string(t.tm_hour);
    text += ':';
    text += TwoDigits(t.tm_min);
    text += " :";
    text += TwoDigits(t.tm_sec);
    return text;
}

std::string TimeOfDayText(const std::tm& t)
{
    std::string text = std::to_string(t.tm_hour);
    text += kHours;
    text += TwoDigits(t.tm_min);
    text += kMinutes;
    text += TwoDigits(t.tm_sec);
    text += kSeconds;
    return text;
}

std::string DurationText(std::int32_t s)
{
    // C++ division truncates toward zero and the remainder takes the sign of
    // the dividend, which is exactly how negative durations are shown.
    const std::int32_t hours = s / 3600;
    // Each part keeps the sign: -3605 gives hours -1, minutes 0 and seconds -5.
    const std::int32_t minutes = (s - hours * 3600) / 60;
    const std::int32_t seconds = s % 60;

    std::string text;
    if (hours != 0) {
        text += std::to_string(hours);
        text += kHours;
    }
    if (hours != 0 || minutes != 0) {
        text += std::to_string(minutes);
        text += kMinutes;
    }
    // Written even when zero, so a duration of 0 gives "0秒" and not an empty text.
    text += std::to_string(seconds);
    text += kSeconds;
    return text;
}

// A count of 0 would give an infinity or NaN, which has no defined conversion to an integer. For
// 125 seconds and 2 counts, 62.5 rounds to 63, shown as "1分 3秒".
std::string AverageText(std::int32_t seconds, std::int32_t count)
{
    // |seconds / count| <= |seconds|, so the rounded value always fits.
    const double average = std::round(static_cast<double>(seconds) / static_cast<double>(count));
    return DurationText(static_cast<std::int32_t>(average));
}

std::string CountText(std::int32_t count)
{
    return std::to_string(count);
}

bool IsCountKey(std::string_view input)
{
    // The whole input must match, so two spaces typed within one tick are no count key.
    return input == " " || input == kIdeographicSpace;
}

std::int32_t ElapsedSeconds(std::int64_t endTime, std::int64_t startTime)
{
    // Subtracting as doubles avoids the overflow that far-apart 64-bit integers could cause.
    const double difference = std::trunc(static_cast<double>(endTime) - static_cast<double>(startTime));
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // The limits are tested before the cast, because converting a double outside the 32-bit range
    // is undefined.
    if (difference <= lowest)
        return lowest;
    if (difference >= highest)
        return highest;
    return static_cast<std::int32_t>(difference);
}

} // namespace Trelvo_counter2
