/*
 * Converts between calendar dates and day counts in integer arithmetic. Years are counted from 1
 * March, so that a leap day comes last in its year, and grouped into eras of 400 years, or 146097
 * days.
 */
#include "counting/civil_date.h"

namespace Trelvo_counter2 {

std::int64_t DayNumber(const CivilDate& date)
{
    std::int64_t year = date.year - (date.month <= 2);
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // era -1 and yearOfEra 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March is month 0 here: 1 March gives day 0, 1 January (153 * 10 + 2) / 5 = 306.
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(std::int64_t day)
{
    day += 719468;
    const std::int64_t era = (day >= 0 ? day : day - 146096) / 146097;
    const std::int64_t dayOfEra = day - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2));
    return date;
}

int Weekday(const CivilDate& date)
{
    // 1970-01-01 was a Thursday: 3 days after a Monday.
    const std::int64_t fromMonday = (DayNumber(date) + 3) % 7;
    // Days before 1970 can leave a negative remainder: 1969-12-28 is day -4, and -1 becomes 6,
    // Sunday.
    return static_cast<int>(fromMonday < 0 ? fromMonday + 7 : fromMonday);
}

} // namespace Trelvo_counter2
