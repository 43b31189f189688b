// The workout log as the window holds it: the state and the jobs beside the
// window are LogWorker's (log_worker.h); what the exit does with the rows
// still unsaved is decided here, and written by exit_rescue.h.
#include "log/workout_log.h"

#include "log/exit_rescue.h"
#include "log/log_worker.h"

namespace Trelvo_counter2 {

WorkoutLog::WorkoutLog(FileSystem& files, LogLocation location, BackgroundWork& work)
    : files_(files)
    , location_(location)
    , work_(work)
    , worker_(std::make_shared<LogWorker>(files, std::move(location), work))
{
}

WorkoutLog::~WorkoutLog() { worker_->End(kPatience); }

void WorkoutLog::Begin(std::optional<CivilDate> rowsOf) { worker_->Begin(rowsOf); }

void WorkoutLog::Counted(const WorkoutRecord& running) { worker_->Counted(running); }

void WorkoutLog::Stopped(const WorkoutRecord& record) { worker_->Stopped(record); }

std::vector<LogEvent> WorkoutLog::TakeEvents(std::chrono::steady_clock::time_point now)
{
    return worker_->TakeEvents(now, kPatience);
}

std::size_t WorkoutLog::UnsavedRows() const { return worker_->UnsavedRows(); }

bool WorkoutLog::Settle(std::chrono::milliseconds patience) { return worker_->Settle(patience); }

std::string WorkoutLog::JournalFile() const { return worker_->JournalFile(); }

LogExit WorkoutLog::Finish(std::chrono::milliseconds patience)
{
    const LeftUnsaved left = worker_->LastTry(patience);
    LogExit exit;
    exit.outcome = left.why;
    if (left.rows.empty())
        return exit;
    exit.allSaved = false;
    if (left.inJournal) {
        exit.keptForNextStart = true;
        return exit;
    }
    // Only rows the journal does not hold go to a file of their own: no row
    // is kept in two places that both reach the log.
    exit.rescueFile = RescueRows(work_, files_, location_, left.rows, patience);
    return exit;
}

} // namespace Trelvo_counter2
