#pragma once

// The benchmarks' long log: ten years and more of daily workouts, each row
// different, one in fifty recovered after a crash.
#include "log/workout_record.h"

namespace Trelvo_counter2::bench {

inline WorkoutRecord LongLogRow(int i)
{
    WorkoutRecord r;
    r.year = 2000 + i / 336;
    r.month = 1 + i / 28 % 12;
    r.day = 1 + i % 28;
    r.startHour = 6 + i % 12;
    r.startMinute = i % 60;
    r.startSecond = (i * 7) % 60;
    r.lastHour = r.startHour + 1;
    r.lastMinute = (i * 3) % 60;
    r.lastSecond = (i * 11) % 60;
    r.count = 20 + i % 300;
    r.elapsedSeconds = 600 + i % 3000;
    r.averageTenths = 10 * r.elapsedSeconds / r.count;
    r.utcOffsetMinutes = 540;
    r.stopped = i % 50 != 0;
    return r;
}

} // namespace Trelvo_counter2::bench
