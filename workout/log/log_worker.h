#pragma once

// The workout log's state, shared by the window's thread and the work beside
// it, and the jobs that work does. The window's side hands work over and
// returns at once (log_worker.cpp). A drain handed to BackgroundWork does
// the jobs one after another, in the order NextJob decides, and ends when
// none is left (log_drain.cpp); each job has a unit of its own:
// journal_recovery, log_look, log_append, journal_write. What the log
// promises is in workout_log.h.
#include "background/background_work.h"
#include "counting/civil_date.h"
#include "files/files.h"
#include "log/journal_slots.h"
#include "log/log_event.h"
#include "log/log_jobs.h"
#include "log/log_location.h"
#include "log/log_look.h"
#include "log/workout_record.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// What this run knows of the journal.
enum class JournalState {
    Unwritten,  // not written yet: what it holds is an earlier run's, or nothing
    Saved,      // the last write succeeded: it holds every unsaved row
    Failing,    // the last write failed, or it could not be read before; the next success is told
    Unreadable, // one is there that could not be read: never written over, read again at the next stop
};

// What the exit's last try left unsaved.
struct LeftUnsaved {
    std::vector<WorkoutRecord> rows; // the unsaved rows, then the running workout
    FileOutcome why;                 // why the log could not take them
    bool inJournal = false;          // the journal holds every one of them
};

// Held by WorkoutLog and by each drain it hands over, so that a call that
// never returns (a hung network folder) outlives the log safely.
class LogWorker final : public std::enable_shared_from_this<LogWorker> {
public:
    LogWorker(FileSystem& files, LogLocation location, BackgroundWork& work);

    // ---- The window's side: each returns at once, or within its patience.
    void Begin(std::optional<CivilDate> rowsOf);
    void Counted(const WorkoutRecord& running);
    void Stopped(const WorkoutRecord& record);
    std::vector<LogEvent> TakeEvents(std::chrono::steady_clock::time_point now, std::chrono::milliseconds patience);
    std::size_t UnsavedRows() const;
    std::string JournalFile() const;
    bool Settle(std::chrono::milliseconds patience);
    // One more try, waited for at most `patience`; what it left unsaved.
    LeftUnsaved LastTry(std::chrono::milliseconds patience);
    // The log's end: no job after the one under way, which is waited for at
    // most `patience`; then this counter's journals are free for the next
    // one, even while that job's call hangs.
    void End(std::chrono::milliseconds patience);

private:
    // A file operation under way beside the window, with the mutex released.
    struct UnderWay {
        std::chrono::steady_clock::time_point since;
        std::string file;
        bool told = false; // as not responding
    };

    // ---- The drain (log_drain.cpp).
    // Hands a drain to the port when there is work and none is under way;
    // the lock is held again at return.
    void HandOver(std::unique_lock<std::mutex>& lock);
    void Drain();
    std::optional<Job> NextJob() const;
    void Do(Job job, std::unique_lock<std::mutex>& lock);

    // ---- Shared by the jobs (log_worker.cpp).
    bool HasWork() const;
    bool Idle() const;
    // The file this counter's journal is, or will be.
    std::string OwnJournalFile() const;
    // The unsaved rows, then the running workout: what the journal holds.
    std::vector<WorkoutRecord> UnsavedAndRunning() const;
    // Runs one file operation with the lock released, marked as under way.
    FileOutcome Unlocked(std::unique_lock<std::mutex>& lock, const std::string& file,
        const std::function<FileOutcome()>& operation);
    void Fail(const std::string& file, const FileOutcome& outcome, bool folder = false);
    // What the window is told, or held for it while the journal's write
    // after an append is to come: the window then hears a stop once, with
    // what became of both files, and never first a fault of the journal that
    // its next write, a moment later, ends.
    void Tell(LogEvent event);
    void LetHeldGo();

    // ---- The jobs, each with the mutex held but for its file calls.
    void Recover(std::unique_lock<std::mutex>& lock); // journal_recovery.cpp
    void AddRecovered(const std::string& content);
    void Look(std::unique_lock<std::mutex>& lock); // log_look.cpp
    bool LookWanted() const;
    std::optional<CivilDate> DayToTell() const;
    void TakeLook(Looked looked, const std::optional<CivilDate>& day);
    void Append(std::unique_lock<std::mutex>& lock); // log_append.cpp
    void WriteJournal(std::unique_lock<std::mutex>& lock); // journal_write.cpp
    void LetTakenOverGo(std::unique_lock<std::mutex>& lock);

    FileSystem& files_;
    const LogLocation location_;
    BackgroundWork& work_;

    mutable std::mutex mutex_;
    std::condition_variable drainEnded_;

    std::vector<PendingRow> pending_;
    std::optional<WorkoutRecord> running_;
    Jobs jobs_ { Job::Recover }; // before anything else the journal is written over
    JournalState journal_ = JournalState::Unwritten;
    // This counter's journal, chosen at the first look at the folder.
    std::optional<JournalSlot> own_;
    // Journals of other counters that ended without a stop: their rows are
    // this counter's now, and each file goes once the own journal holds them
    // (or they are in the log).
    std::vector<JournalSlot> takenOver_;
    // What the look at the log (Job::Look) has still to do: tell the rows of
    // the day asked for, once; see that the header is the current one.
    std::optional<CivilDate> rowsOf_;
    bool rowsTold_ = false;
    bool headerSeen_ = false; // the current header, or another than ours, or no log: nothing to upgrade
    std::optional<UnderWay> underWay_;
    FileOutcome lastAppendFailure_;
    std::vector<LogEvent> events_;
    bool holding_ = false; // rows just appended wait with what follows for the journal's write
    std::vector<LogEvent> held_;

    bool drainHandedOver_ = false; // and not ended: new work is its to do
    bool draining_ = false;        // a drain has begun its jobs and not ended
    bool ended_ = false;           // the log has ended: no job more
};

} // namespace Trelvo_counter2
