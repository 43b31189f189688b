// How long a full read of a large workout log takes, as the record window
// will read it: the file from disk (warm cache) and every row parsed.
//
//     log_read [ROWS] [RUNS]    prints the median and range in milliseconds
#include "files/files.h"
#include "long_log.h"
#include "log/workout_record.h"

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
    for (int i = 0; i < rows; ++i)
        records.push_back(bench::LongLogRow(i));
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
        if (!SystemFiles().Read(path, content).Ok())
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
