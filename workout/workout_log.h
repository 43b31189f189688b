#pragma once

// The workout log as the window uses it: rows of stopped workouts appended
// to workouts.csv, the running workout kept in a journal beside it, and what
// became of each write, told back as events. The files are reached through
// LogFiles (log_files.h); the rows' format is workout_record.h's.
#include "civil_date.h"
#include "log_files.h"
#include "workout_record.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Trelvo_counter2 {

// What became of the log's work, for the window to tell the person.
struct LogEvent {
    enum class Kind {
        Saved,  // rows are on disk in the log
        Failed, // a write failed, or did not come back in time; the rows stay unsaved
        Read,   // the log was read once it began: its rows of the day asked for (Begin)
    };
    Kind kind = Kind::Saved;
    std::vector<WorkoutRecord> rows; // Saved: the rows that landed in the log; Read: the rows of that day
    std::string file;                // the file concerned: the log, or the journal once it works again
    bool folder = false;             // Failed: the folder itself could not be made or used
    LogOutcome outcome;              // Failed: why
};

// Where unsaved rows went when the program ended.
struct LogExit {
    bool allSaved = true;       // nothing was left unsaved
    bool keptForNextStart = false; // else: the journal holds them, and the next start adds them to the log
    std::string rescueFile;     // else: the new file that holds them, or empty when none could be written
    LogOutcome outcome;         // why the log itself could not take them
};

// The workout log: one row per workout ended by 停止, appended to a CSV file
// that spreadsheets open, and the running workout kept beside it after every
// count so that a crash loses at most the repetition in flight.
//
// Called from the window's thread only; every file operation runs on a
// thread of the log's own, so a full disk, a pipe or a hung network folder
// never stops the window. Rows the log cannot take stay in memory (and in the
// journal, when it can be written) and are tried again at the next stop and at
// exit; what fails then goes to a file of its own.
class WorkoutLog {
public:
    WorkoutLog(LogFiles& files, LogLocation location);
    ~WorkoutLog();
    WorkoutLog(const WorkoutLog&) = delete;
    WorkoutLog& operator=(const WorkoutLog&) = delete;

    // After the window's first frame: a workout cut short in an earlier run
    // (or rows it could not save) goes into the log, once. The log is read
    // on the log's thread: its rows dated `rowsOf` are told once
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
    // failure with LogFault::NotResponding. Rows appended to the log are
    // told together with the journal's write that follows them (or with
    // that write's not responding), so one look tells what became of both.
    std::vector<LogEvent> TakeEvents(std::chrono::steady_clock::time_point now);

    // Rows ended by 停止 or recovered that are not in the log yet.
    std::size_t UnsavedRows() const;

    // Waits at most `patience` until the log's thread has nothing left to
    // do; whether it has.
    bool Settle(std::chrono::milliseconds patience);

    // At exit: one more try, waiting at most `patience` for the log's
    // thread. Rows still unsaved then stay in the journal, which the next
    // start adds to the log; only when the journal does not hold them do they
    // go to a new file beside the log, or in the temporary folder if that
    // fails too, so that no row is kept in two places that both reach the log.
    LogExit Finish(std::chrono::milliseconds patience);

    const LogLocation& Location() const { return location_; }
    // This counter's journal: the first (Location().journal) unless another
    // running counter that shares the folder holds it.
    std::string JournalFile() const;
    LogFiles& Files() const { return files_; }

    static constexpr std::chrono::milliseconds kPatience { 2000 };

    struct Shared;

private:
    void StartWorker();

    LogFiles& files_;
    const LogLocation location_;
    std::shared_ptr<Shared> shared_;
    // Joined once it has ended, and detached only while a file call hangs:
    // with MinGW's POSIX threads a detached thread that ends while another
    // starts can take the new one with it (see log_editor.h).
    std::thread worker_;
};

} // namespace Trelvo_counter2
