#pragma once

// The log's work beside the window, step by step: its jobs handed to work
// that runs only when the case says (QueuedWork), so that what is handed
// over, and when, is seen, not guessed from a thread's timing. Shared by the
// Qt test on Linux and the Windows test program.
#include "fake_background.h"
#include "log/log_cases.h"

#include <chrono>
#include <optional>
#include <thread>

namespace Trelvo_counter2::testing {

// A log over files in memory whose work beside the window runs when the case
// says; letting `log` go ends it.
struct QueuedLog {
    MemoryFiles files;
    const LogLocation at = MemoryLocation();
    QueuedWork work;
    std::optional<WorkoutLog> log { std::in_place, files, at, work };
};

inline const LogScenario kLogWorkCases[] = {
    { "nothing is handed over before the first use, which hands over one drain that does every job",
        [](CaseCheck& check) {
            QueuedLog q;
            auto& [files, at, work, log] = q;
            files.Put(at.journal, LogOf({ Workout(6, 0, 2, false) })); // a workout an earlier run cut short
            // What the window asks before its first frame touches no file.
            CASE_TRUE(check, log->TakeEvents(Later()).empty());
            CASE_EQUAL(check, log->UnsavedRows(), std::size_t { 0 });
            CASE_EQUAL(check, log->JournalFile(), at.journal);
            CASE_EQUAL(check, work.Pending(), std::size_t { 0 });
            log->Begin(CivilDate { 2026, 12, 14 });
            log->Counted(Workout(7, 0, 1));
            CASE_EQUAL(check, work.Pending(), std::size_t { 1 });
            CASE_TRUE(check, !files.Exists(at.logFile));
            // The recovery, the look at the log, the append and the journal.
            CASE_EQUAL(check, work.RunAll(), std::size_t { 1 });
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(6, 0, 2, false) }));
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 1, false) }));
            CASE_EQUAL(check, EventsOfKind(log->TakeEvents(Later()), LogEvent::Kind::Read).size(), std::size_t { 1 });
            // Nothing left to do: nothing more is handed over.
            CASE_TRUE(check, log->Settle(std::chrono::milliseconds(0)));
            CASE_EQUAL(check, work.Pending(), std::size_t { 0 });
        } },
    { "counts while a drain is under way are done by that drain, which hands over no other",
        [](CaseCheck& check) {
            QueuedLog q;
            auto& [files, at, work, log] = q;
            log->Begin();
            CASE_EQUAL(check, work.RunAll(), std::size_t { 1 });
            files.HangOn(at.journal);
            log->Counted(Workout(7, 0, 1));
            CASE_EQUAL(check, work.Pending(), std::size_t { 1 });
            std::thread drain([&] { work.RunNext(); }); // beside the case, as beside the window
            // Under way once its journal write is told as not responding.
            CASE_TRUE(check, HoldsWithin(kSettle, [&] { return !log->TakeEvents(Later()).empty(); }));
            log->Counted(Workout(7, 0, 2));
            log->Counted(Workout(7, 0, 3));
            CASE_EQUAL(check, work.Pending(), std::size_t { 0 });
            files.Release();
            drain.join();
            // The drain wrote the journal again for the later counts, then ended.
            CASE_EQUAL(check, files.Content(at.journal), LogOf({ Workout(7, 0, 3, false) }));
            CASE_TRUE(check, log->Settle(std::chrono::milliseconds(0)));
            CASE_EQUAL(check, work.Pending(), std::size_t { 0 });
            // Work that comes after a drain ended hands over the next.
            log->Stopped(Workout(7, 0, 3));
            CASE_EQUAL(check, work.Pending(), std::size_t { 1 });
            CASE_EQUAL(check, work.RunAll(), std::size_t { 1 });
            CASE_EQUAL(check, files.Content(at.logFile), LogOf({ Workout(7, 0, 3) }));
            CASE_TRUE(check, !files.Exists(at.journal));
        } },
    { "a drain that begins after the log's end does no job, and is safe to run",
        [](CaseCheck& check) {
            QueuedLog q;
            auto& [files, at, work, log] = q;
            log->Begin();
            log->Counted(Workout(7, 0, 1));
            log.reset();
            CASE_EQUAL(check, work.Pending(), std::size_t { 1 });
            CASE_EQUAL(check, work.RunAll(), std::size_t { 1 });
            CASE_TRUE(check, !files.Exists(at.journal));
        } },
    { "at exit with the work beside the window held up, each wait ends at its patience and the rescue is left to it",
        [](CaseCheck& check) {
            QueuedLog q;
            auto& [files, at, work, log] = q;
            files.FailOn(at.logFile, FileFault::DiskFull);
            files.FailOn(at.journal, FileFault::DiskFull);
            log->Begin();
            log->Stopped(Workout(7, 0, 3));
            CASE_EQUAL(check, work.RunAll(), std::size_t { 1 }); // the append and the journal fail
            // The last try, then a rescue beside the log, then one in the
            // temporary folder: handed over, none run.
            const LogExit exit = log->Finish(std::chrono::milliseconds(1));
            CASE_TRUE(check, !exit.allSaved && !exit.keptForNextStart);
            CASE_TRUE(check, exit.outcome.fault == FileFault::DiskFull);
            CASE_EQUAL(check, exit.rescueFile, std::string());
            CASE_EQUAL(check, work.Pending(), std::size_t { 3 });
            // Run late, the rescues still write their files, each a new one.
            CASE_EQUAL(check, work.RunAll(), std::size_t { 3 });
            CASE_EQUAL(check, files.Content(at.folder + "/workouts-unsaved-20261214-070000.csv"),
                LogOf({ Workout(7, 0, 3) }));
            CASE_EQUAL(check, files.Content(at.tempFolder + "/workouts-unsaved-20261214-070000.csv"),
                LogOf({ Workout(7, 0, 3) }));
        } },
};

} // namespace Trelvo_counter2::testing
