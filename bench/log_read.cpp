// How long a full read of a large workout log takes, as the record window
// will read it: the file from disk (warm cache) and every row parsed.
//
//     log_read [ROWS] [RUNS]    prints the median and range in milliseconds
#include "log_files.h"
#include "workout_record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Trelvo_counter2;

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;

    // Ten years and more of daily workouts, each row different.
    std::vector<WorkoutRecord> records;
    records.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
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
        records.push_back(r);
    }
    char path[] = "/tmp/trelvo-log-read-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 1;
    const std::string text = LogFileText(records);
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return 1;
    close(fd);

    std::vector<double> ms;
    std::size_t read = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::string content;
        if (!SystemLogFiles().Read(path, content).Ok())
            return 1;
        read = ReadLogRows(content).size();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    unlink(path);
    std::sort(ms.begin(), ms.end());
    std::printf("rows=%zu bytes=%zu median_ms=%.1f min_ms=%.1f max_ms=%.1f\n", read, text.size(), ms[ms.size() / 2],
        ms.front(), ms.back());
    return read == static_cast<std::size_t>(rows) ? 0 : 1;
}
