// Two counters in two processes share one data folder, as one home does on
// two sessions. The second must keep its workout in a journal of its own and
// never take the first's running workout for one left by a crash; a counter
// that ends without a stop (its process gone, its lock let go by the system)
// is recovered at the next start, once, while the other still runs.
//
//   shared_folder_counters                  the test, in new temporary folders
//   shared_folder_counters --count <data> <signals> <minute> stop|crash
//                                           a second counter: counts twice, tells
//                                           its journal in <signals>/ready, then
//                                           waits for <signals>/stop and stops,
//                                           or ends at once without a stop
#include "child_process.h"
#include "log/workout_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

constexpr std::chrono::seconds kPatience { 60 };

WorkoutRecord Workout(int minute, int count, bool stopped)
{
    WorkoutRecord r;
    r.year = 2026;
    r.month = 12;
    r.day = 14;
    r.startHour = 7;
    r.startMinute = minute;
    r.lastHour = 7;
    r.lastMinute = minute;
    r.lastSecond = 10 * count;
    r.count = count;
    r.elapsedSeconds = 10 * count;
    r.averageTenths = 100;
    r.utcOffsetMinutes = 540;
    r.stopped = stopped;
    return r;
}

LogLocation At(const std::string& folder) { return LogLocationIn(folder, folder, SeparatorOf(folder)); }
std::string In(const std::string& folder, const char* name) { return folder + SeparatorOf(folder) + name; }

bool Exists(const std::string& path)
{
    std::uint64_t size = 0;
    return SystemFiles().SizeOf(path, size).Ok();
}

std::string Content(const std::string& path)
{
    std::string content;
    SystemFiles().Read(path, content);
    return content;
}

// Waits for `path` to be there, at most kPatience.
bool WaitFor(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!Exists(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int SecondCounter(const std::string& data, const std::string& signals, int minute, bool crash)
{
    WorkoutLog log(SystemFiles(), At(data));
    log.Begin();
    log.Counted(Workout(minute, 1, false));
    log.Counted(Workout(minute, 2, false));
    if (!log.Settle(kPatience))
        return 3;
    if (!SystemFiles().CreateNew(In(signals, "ready"), log.JournalFile()).Ok())
        return 4;
    if (crash)
        std::_Exit(0); // no stop, no clean-up: the system lets the journal's lock go
    if (!WaitFor(In(signals, "stop")))
        return 5;
    log.Stopped(Workout(minute, 2, true));
    return log.Finish(kPatience).allSaved ? 0 : 6;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "shared_folder_counters: %s\n", what);
    return 1;
}

bool SameRows(std::vector<WorkoutRecord> rows, std::vector<WorkoutRecord> expected)
{
    if (rows.size() != expected.size())
        return false;
    for (const WorkoutRecord& row : expected) {
        bool found = false;
        for (auto it = rows.begin(); it != rows.end() && !found; ++it)
            if (*it == row) {
                rows.erase(it);
                found = true;
            }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::string(argv[1]) == "--count")
        return SecondCounter(argv[2], argv[3], std::atoi(argv[4]), std::string(argv[5]) == "crash");
    if (argc != 1)
        return Fail("usage: shared_folder_counters");
    const std::string data = NewFolder("shared-data"), signals = NewFolder("shared-signals"),
                      crashSignals = NewFolder("shared-crash");
    if (data.empty() || signals.empty() || crashSignals.empty())
        return Fail("no folders of the test's own");
    const LogLocation at = At(data);

    // The first counter, in this process, counts.
    WorkoutLog first(SystemFiles(), at);
    first.Begin();
    first.Counted(Workout(0, 1, false));
    first.Counted(Workout(0, 2, false));
    if (!first.Settle(kPatience))
        return Fail("the first counter did not settle");

    // A second one starts beside it and counts: its own journal; the first's
    // workout is neither in the log nor touched.
    Child second;
    if (!Start(argv[0], { "--count", data, signals, "5", "stop" }, second))
        return Fail("the second counter did not start");
    if (!WaitFor(In(signals, "ready")))
        return Fail("the second counter did not count");
    if (const std::string taken = Content(In(signals, "ready")); taken != at.JournalOfSlot(2)) {
        std::fprintf(stderr, "shared_folder_counters: the first counter's journal is %s, the second's %s\n",
            first.JournalFile().c_str(), taken.c_str());
        for (const LogEvent& event : first.TakeEvents(std::chrono::steady_clock::now()))
            std::fprintf(stderr, "shared_folder_counters: the first counter was told of %s: kind %d, fault %d (%d)\n",
                event.file.c_str(), static_cast<int>(event.kind), static_cast<int>(event.outcome.fault),
                event.outcome.systemError);
        return Fail("the second counter did not take a journal of its own");
    }
    if (Exists(at.logFile))
        return Fail("the second counter's start put a workout in the log");
    if (Content(at.journal) != LogFileText({ Workout(0, 2, false) }))
        return Fail("the first counter's journal was touched");

    // Both stop: one row each, as stopped, and no journal left.
    first.Counted(Workout(0, 3, false));
    first.Stopped(Workout(0, 3, true));
    if (!first.Settle(kPatience))
        return Fail("the first counter's stop did not settle");
    SystemFiles().CreateNew(In(signals, "stop"), "");
    if (const int code = Wait(second); code != 0) {
        std::fprintf(stderr, "the second counter ended with %d\n", code);
        return 1;
    }
    if (!SameRows(ReadLogRows(Content(at.logFile)), { Workout(0, 3, true), Workout(5, 2, true) }))
        return Fail("the log does not hold the two workouts, each once, as stopped");
    if (Exists(at.journal) || Exists(at.JournalOfSlot(2)))
        return Fail("a journal is left after both stopped");

    // A second counter ends without a stop while the first counts again.
    first.Counted(Workout(10, 1, false));
    if (!first.Settle(kPatience))
        return Fail("the first counter did not settle");
    Child crashed;
    if (!Start(argv[0], { "--count", data, crashSignals, "15", "crash" }, crashed))
        return Fail("the crashing counter did not start");
    Wait(crashed);
    if (Content(at.JournalOfSlot(2)) != LogFileText({ Workout(15, 2, false) }))
        return Fail("the crashed counter's journal does not hold its workout");

    // The next start, while the first still runs: the crashed counter's
    // workout is in the log once, as not stopped; the first's is not.
    for (int start = 0; start < 2; ++start) {
        WorkoutLog next(SystemFiles(), at);
        next.Begin();
        if (!next.Settle(kPatience))
            return Fail("the next start did not settle");
    }
    if (!SameRows(ReadLogRows(Content(at.logFile)),
            { Workout(0, 3, true), Workout(5, 2, true), Workout(15, 2, false) }))
        return Fail("the crashed counter's workout is not in the log once, or the running one is");
    if (Exists(at.JournalOfSlot(2)))
        return Fail("the crashed counter's journal is left");
    if (Content(at.journal) != LogFileText({ Workout(10, 1, false) }))
        return Fail("the running counter's journal was touched");
    std::printf("two counters on one folder: each its own journal; a crashed one recovered once\n");
    RemoveFolders({ data, signals, crashSignals });
    return 0;
}
