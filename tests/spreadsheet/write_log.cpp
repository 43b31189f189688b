// Writes a workout log the way the counter does, through its log and the
// system's files, into the folder given: `write_log <folder>`. The rows are
// those a person's workouts would leave: a morning one, one across
// midnight, one recovered after a crash, a long one.
#include "files/files.h"
#include "log/workout_log.h"

#include <chrono>
#include <cstdio>

using namespace Trelvo_counter2;

namespace {

WorkoutRecord Row(int month, int day, int h, int m, int s, int lh, int lm, int ls, int count, int elapsed, bool stopped)
{
    WorkoutRecord r;
    r.year = 2026;
    r.month = month;
    r.day = day;
    r.startHour = h;
    r.startMinute = m;
    r.startSecond = s;
    r.lastHour = lh;
    r.lastMinute = lm;
    r.lastSecond = ls;
    r.count = count;
    r.elapsedSeconds = elapsed;
    r.averageTenths = (2 * std::int64_t { elapsed } * 10 + count) / (2 * count);
    r.utcOffsetMinutes = 540;
    r.stopped = stopped;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const LogLocation at = LogLocationIn(argv[1], argv[1]);
    {
        WorkoutLog before(SystemFiles(), at);
        before.Begin();
        before.Stopped(Row(12, 14, 7, 24, 27, 7, 24, 50, 3, 23, true));
        before.Stopped(Row(12, 14, 23, 50, 5, 0, 20, 9, 180, 1804, true));
        before.Counted(Row(12, 15, 18, 2, 11, 18, 40, 3, 211, 2272, false));
        if (!before.Settle(std::chrono::seconds(10)))
            return 1;
    } // ended mid-workout: the next start recovers it
    WorkoutLog log(SystemFiles(), at);
    log.Begin();
    log.Stopped(Row(12, 16, 6, 0, 0, 8, 1, 5, 1000, 7265, true));
    if (!log.Settle(std::chrono::seconds(10)) || log.UnsavedRows() != 0) {
        std::fprintf(stderr, "write_log: the rows were not saved\n");
        return 1;
    }
    return 0;
}
