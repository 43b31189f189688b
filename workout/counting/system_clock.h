#pragma once

#include "counting/ports.h"

namespace Trelvo_counter2 {

// The real clock: calendar seconds and their breakdown in the local time zone
// (TZ honoured), into a record of the caller's, so it is thread-safe.
class SystemClock final : public Clock {
public:
    std::int64_t Time64() override;
    std::tm LocalTime(std::int64_t seconds) override;
};

} // namespace Trelvo_counter2
