/*
 * Reads the system time in whole seconds and breaks it down into local time, through the Windows
 * runtime or, elsewhere, the standard and POSIX calls.
 */
#include "counting/system_clock.h"

#include <ctime>

namespace Trelvo_counter2 {

std::int64_t SystemClock::Time64()
{
#ifdef _WIN32
    return _time64(nullptr);
#else
    return static_cast<std::int64_t>(std::time(nullptr));
#endif
}

std::tm SystemClock::LocalTime(std::int64_t seconds)
{
    std::tm broken {};
#ifdef _WIN32
    const __time64_t value = seconds;
    // The result comes first here, but second in localtime_r.
    _localtime64_s(&broken, &value);
#else
    const std::time_t value = static_cast<std::time_t>(seconds);
    localtime_r(&value, &broken);
#endif
    return broken; // a failed breakdown leaves the zeroed record
}

} // namespace Trelvo_counter2
