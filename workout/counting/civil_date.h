#pragma once

#include <cstdint>

namespace Trelvo_counter2 {

// A day of the proleptic Gregorian calendar, as the log dates a workout: the
// local date of its start.
struct CivilDate {
    int year = 1970, month = 1, day = 1;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// Days since 1970-01-01, and back.
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int64_t day);
// 0 for Monday ... 6 for Sunday.
int Weekday(const CivilDate& date);

} // namespace Trelvo_counter2
