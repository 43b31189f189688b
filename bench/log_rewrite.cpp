// How long the record window's delete of one workout takes over a large log,
// on the real files: the lock, a fresh read, the row kept in
// workouts-deleted.csv, the log written anew, synced and renamed over the
// old; and the same for putting it back.
//
//     log_rewrite [ROWS] [RUNS]    prints medians and ranges in milliseconds
#include "log/log_editor.h"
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

namespace {

// The long log's row, with its effort, as the counter writes rows now.
WorkoutRecord Row(int i)
{
    WorkoutRecord r = bench::LongLogRow(i);
    r.stopped = true;
    r.metsTenths = 40 + i % 80;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
    std::vector<WorkoutRecord> records;
    for (int i = 0; i < rows; ++i)
        records.push_back(Row(i));
    char folder[] = "/tmp/trelvo-log-rewrite-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    const LogLocation at = LogLocationIn(folder, folder);
    FileSystem& files = SystemFiles();
    const std::string text = LogFileText(records);
    if (!files.ReplaceDurably(at.logFile, text, FileSystem::Readers::UserAlone).Ok())
        return 1;

    std::vector<double> deletes, restores;
    LogEditor editor(files, at);
    const auto timed = [&](auto start) {
        const auto begin = std::chrono::steady_clock::now();
        if (!start())
            return -1.0;
        if (!editor.Settle(std::chrono::seconds(60)))
            return -1.0;
        const std::optional<LogEditResult> result = editor.TakeResult();
        if (!result || !result->outcome.Ok())
            return -1.0;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    };
    for (int run = 0; run < runs; ++run) {
        const WorkoutRecord middle = records[static_cast<std::size_t>(rows / 2 + run)];
        const double deleted = timed([&] { return editor.Delete(middle); });
        const double restored = timed([&] { return editor.Restore(); });
        if (deleted < 0 || restored < 0)
            return 1;
        deletes.push_back(deleted);
        restores.push_back(restored);
    }
    std::string after;
    const bool same = files.Read(at.logFile, after).Ok() && after == text;
    files.Remove(at.logFile);
    files.Remove(at.deletedFile);
    files.Remove(at.lockFile);
    rmdir(folder);
    std::sort(deletes.begin(), deletes.end());
    std::sort(restores.begin(), restores.end());
    std::printf("rows=%d bytes=%zu delete_median_ms=%.1f delete_min_ms=%.1f delete_max_ms=%.1f "
                "restore_median_ms=%.1f restore_min_ms=%.1f restore_max_ms=%.1f\n",
        rows, text.size(), deletes[deletes.size() / 2], deletes.front(), deletes.back(), restores[restores.size() / 2],
        restores.front(), restores.back());
    return same ? 0 : 1;
}
