#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The texts the counter shows: the clock, the times of day, the durations
// and averages, the count; and which key input counts a repetition.
namespace Trelvo_counter2 {

class Clock;

// Reads the clock anew and breaks the reading down into local time.
std::tm LocalTimeNow(Clock& clock);

// "2024/1/5  9:03 :07": the running clock.
std::string ClockText(const std::tm& t);

// "9時 03分 07秒": the time of day of a start or a count.
std::string TimeOfDayText(const std::tm& t);

// "1時 0分 5秒", "1分 0秒", "59秒"; negative figures carry their own sign.
std::string DurationText(std::int32_t seconds);

// DurationText of seconds / count, rounded half away from zero. count >= 1.
std::string AverageText(std::int32_t seconds, std::int32_t count);

// The decimal count shown in the count box.
std::string CountText(std::int32_t count);

// True when the input is exactly one U+0020 or exactly one U+3000 (UTF-8).
bool IsCountKey(std::string_view input);

// Seconds from start to end, truncated toward zero and clamped to 32 bits,
// so a clock moved decades during a workout cannot overflow the conversion.
std::int32_t ElapsedSeconds(std::int64_t endTime, std::int64_t startTime);

} // namespace Trelvo_counter2
