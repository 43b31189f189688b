#pragma once

// The workout log as the window uses it: rows of stopped workouts appended
// to workouts.csv, the running workout kept in a journal beside it, and what
// became of each write, told back as events. The files are reached through
// FileSystem (files/files.h), and beside the window through BackgroundWork
// (background/background_work.h); the rows' format is workout_record.h's.
#include "background/background_work.h"
#include "counting/civil_date.h"
#include "files/files.h"
#include "log/log_event.h"
#include "log/log_location.h"
#include "log/workout_record.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

class LogWorker; // log/log_worker.h

// Where unsaved rows went when the program ended.
struct LogExit {
    bool allSaved = true;       // nothing was left unsaved
    bool keptForNextStart = false; // else: the journal holds them, and the next start adds them to the log
    std::string rescueFile;     // else: the new file that holds them, or empty when none could be written
    FileOutcome outcome;         // why the log itself could not take them
};

// The workout log: one row per workout ended by 停止, appended to a CSV file
// that spreadsheets open, and the running workout kept beside it after every
// count so that a crash loses at most the repetition in flight.
//
// Called from the window's thread only; every file operation runs beside it,
// as work handed to BackgroundWork, so a full disk, a pipe or a hung network
// folder never stops the window. Rows the log cannot take stay in memory (and
// in the journal, when it can be written) and are tried again at the next
// stop and at exit; what fails then goes to a file of its own.
class WorkoutLog {
public:
    // Nothing is handed to `work` before the first use.
    WorkoutLog(FileSystem& files, LogLocation location, BackgroundWork& work = SystemBackgroundWork());
    // No job after the one under way, which is waited for at most kPatience;
    // then this counter's journals are free for the next counter, even while
    // a call of that job hangs.
    ~WorkoutLog();
    WorkoutLog(const WorkoutLog&) = delete;
    WorkoutLog& operator=(const WorkoutLog&) = delete;

    // After the window's first frame: a workout cut short in an earlier run
    // (or rows it could not save) goes into the log, once. The log is read
    // beside the window: its rows dated `rowsOf` are told once
    // (LogEvent::Kind::Read), so that the window learns today's total without
    // reading the file itself; and a log with the header of 8 fields is
    // given the current one. Whichever cannot be done then (the log cannot
    // be read, or cannot be replaced while another program holds it) is
    // tried again at the next stop.
    void Begin(std::optional<CivilDate> rowsOf = std::nullopt);
    // The running workout after a count, or after one was taken back; with
    // no count left, the journal no longer holds it.
    void Counted(const WorkoutRecord& running);
    // A workout with counts ended by 停止: its row goes to the log.
    void Stopped(const WorkoutRecord& record);

    // What has happened since the last call. `now` decides whether a write
    // under way has taken too long (kPatience): that is told once, as a
    // failure with FileFault::NotResponding. Rows appended to the log are
    // told together with the journal's write that follows them (or with
    // that write's not responding), so one look tells what became of both.
    std::vector<LogEvent> TakeEvents(std::chrono::steady_clock::time_point now);

    // Rows ended by 停止 or recovered that are not in the log yet.
    std::size_t UnsavedRows() const;

    // Waits at most `patience` until the log's work beside the window has
    // nothing left to do; whether it has.
    bool Settle(std::chrono::milliseconds patience);

    // At exit: one more try, waiting at most `patience` for the log's work
    // beside the window. Rows still unsaved then stay in the journal, which
    // the next start adds to the log; only when the journal does not hold
    // them do they go to a new file beside the log, or in the temporary
    // folder if that fails too, so that no row is kept in two places that
    // both reach the log. Each file is waited for at most `patience`.
    LogExit Finish(std::chrono::milliseconds patience);

    const LogLocation& Location() const { return location_; }
    // This counter's journal: the first (Location().journal) unless another
    // running counter that shares the folder holds it.
    std::string JournalFile() const;
    FileSystem& Files() const { return files_; }

    static constexpr std::chrono::milliseconds kPatience { 2000 };

private:
    FileSystem& files_;
    const LogLocation location_;
    BackgroundWork& work_;
    // Held by the work beside the window too, which may outlive the log.
    std::shared_ptr<LogWorker> worker_;
};

} // namespace Trelvo_counter2
