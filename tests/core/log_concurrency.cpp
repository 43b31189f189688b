// Two processes write one log at the same moment: this one deletes rows
// through the record's editor while a second copy of it appends rows through
// the counter's log, in a tight loop. Every appended row must be in the log
// afterwards, and every deleted row in workouts-deleted.csv.
//
//   log_concurrency                          the test, in a new temporary folder
//                                            (it starts the appender)
//   log_concurrency --append <folder> <n>    appends n rows, one stop each
#include "child_process.h"
#include "log_editor.h"
#include "workout_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

constexpr int kKept = 40;     // rows in the log before, each deleted in turn
constexpr int kAppended = 60; // rows the other process appends meanwhile

// Builds a valid row for a day from 0 up: day 0 is 1 January and day 299 is month 11, day 20,
// since no month goes past its 28th. The count must not be zero, as it divides: 30 seconds over 3
// give 100 tenths.
WorkoutRecord Row(int day, int minute, int count)
{
    WorkoutRecord r;
    r.year = 2026;
    r.month = 1 + day / 28;
    r.day = 1 + day % 28;
    r.startHour = 7;
    r.startMinute = minute;
    r.lastHour = 7;
    r.lastMinute = minute;
    r.lastSecond = 30;
    r.count = count;
    r.elapsedSeconds = 30;
    r.averageTenths = 300 / count;
    r.utcOffsetMinutes = 540;
    return r;
}

WorkoutRecord Kept(int i) { return Row(i, 0, 3); }
// Minutes start at 1 while kept rows use minute 0, so no appended row can equal a kept one. Row
// 299 falls on day 299 at minute 1 and row 300 on day 0 at minute 2, which keeps the rows distinct
// while the minute stays below 60.
WorkoutRecord Appended(int i) { return Row(i % 300, 1 + i / 300, 7); }

int Append(const std::string& folder, int n)
{
    WorkoutLog log(SystemLogFiles(), LogLocationIn(folder, folder, SeparatorOf(folder)));
    log.Begin();
    for (int i = 0; i < n; ++i) {
        log.Stopped(Appended(i));
        if (!log.Settle(std::chrono::seconds(30))) {
            std::fprintf(stderr, "append %d did not settle\n", i);
            return 1;
        }
    }
    return log.Finish(std::chrono::seconds(30)).allSaved ? 0 : 1;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "log_concurrency: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--append")
        return Append(argv[2], std::atoi(argv[3]));
    if (argc != 1)
        return Fail("usage: log_concurrency");
    const std::string folder = NewFolder("concurrency");
    if (folder.empty())
        return Fail("no folder of the test's own");
    const LogLocation at = LogLocationIn(folder, folder, SeparatorOf(folder));
    LogFiles& files = SystemLogFiles();
    files.MakeFolder(folder);
    std::vector<WorkoutRecord> kept;
    for (int i = 0; i < kKept; ++i)
        kept.push_back(Kept(i));
    if (!files.ReplaceDurably(at.logFile, LogFileText(kept), LogFiles::Readers::UserAlone).Ok())
        return Fail("the log could not be written");

    Child appender;
    if (!Start(argv[0], { "--append", folder, std::to_string(kAppended) }, appender))
        return Fail("the appender did not start");
    LogEditor editor(files, at);
    int deleted = 0;
    for (int i = 0; i < kKept; ++i) {
        if (!editor.Delete(Kept(i)))
            return Fail("a delete did not start");
        if (!editor.Settle(std::chrono::seconds(60)))
            return Fail("a delete did not end");
        const std::optional<LogEditResult> result = editor.TakeResult();
        if (!result || !result->outcome.Ok()) {
            std::fprintf(stderr, "delete %d: fault %d\n", i, result ? static_cast<int>(result->outcome.fault) : -1);
            return 1;
        }
        ++deleted;
    }
    const bool overlapped = Running(appender);
    if (Wait(appender) != 0)
        return Fail("the appender failed");

    std::string content;
    if (!files.Read(at.logFile, content).Ok())
        return Fail("the log could not be read");
    const std::vector<WorkoutRecord> rows = ReadLogRows(content);
    int appended = 0;
    for (int i = 0; i < kAppended; ++i) {
        int found = 0;
        for (const WorkoutRecord& row : rows)
            found += row == Appended(i) ? 1 : 0;
        if (found != 1) {
            std::fprintf(stderr, "appended row %d is in the log %d times\n", i, found);
            return 1;
        }
        ++appended;
    }
    if (static_cast<int>(rows.size()) != kAppended)
        return Fail("a deleted row is still in the log");
    std::string deletedContent;
    files.Read(at.deletedFile, deletedContent);
    if (static_cast<int>(ReadLogRows(deletedContent).size()) != kKept)
        return Fail("workouts-deleted.csv does not hold every deleted row");
    std::printf("%d rows deleted, %d appended meanwhile, all in place%s\n", deleted, appended,
        overlapped ? "" : " (the appender had finished before the deletes did)");
    RemoveFolders({ folder });
    return 0;
}
