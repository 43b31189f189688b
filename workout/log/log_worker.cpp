// The window's side of the log: each call changes the shared state under the
// mutex and hands the file work to the drain (log_drain.cpp), never waiting
// for a file call but where its patience says so.
#include "log/log_worker.h"

namespace Trelvo_counter2 {

LogWorker::LogWorker(FileSystem& files, LogLocation location, BackgroundWork& work)
    : files_(files)
    , location_(std::move(location))
    , work_(work)
{
}

void LogWorker::Begin(std::optional<CivilDate> rowsOf)
{
    std::unique_lock lock(mutex_);
    if (rowsOf && !rowsTold_)
        rowsOf_ = rowsOf;
    if (LookWanted())
        jobs_.Add(Job::Look);
    HandOver(lock);
}

void LogWorker::Counted(const WorkoutRecord& running)
{
    std::unique_lock lock(mutex_);
    running_ = running;
    running_->stopped = false;
    if (running.count <= 0) // every count taken back: nothing of it to keep
        running_.reset();
    jobs_.Add(Job::Journal);
    HandOver(lock);
}

void LogWorker::Stopped(const WorkoutRecord& record)
{
    std::unique_lock lock(mutex_);
    running_.reset();
    pending_.push_back({ record, false });
    pending_.back().record.stopped = true;
    jobs_.Add(Job::Append);
    if (journal_ == JournalState::Unreadable)
        jobs_.Add(Job::Recover);
    if (LookWanted())
        jobs_.Add(Job::Look);
    jobs_.Add(Job::Journal);
    // Behind a call that has not answered for long, told already: the row
    // waits for it, and the stop is told so now, not when it answers.
    if (underWay_ && underWay_->told)
        Fail(location_.logFile, { FileFault::NotResponding, 0 });
    HandOver(lock);
}

std::vector<LogEvent> LogWorker::TakeEvents(std::chrono::steady_clock::time_point now,
    std::chrono::milliseconds patience)
{
    std::lock_guard lock(mutex_);
    if (underWay_ && !underWay_->told && now - underWay_->since >= patience) {
        underWay_->told = true;
        // What waited for the journal is told first: the rows are on disk.
        LetHeldGo();
        Fail(underWay_->file, { FileFault::NotResponding, 0 });
    }
    std::vector<LogEvent> events;
    events.swap(events_);
    return events;
}

std::size_t LogWorker::UnsavedRows() const
{
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::string LogWorker::JournalFile() const
{
    std::lock_guard lock(mutex_);
    return OwnJournalFile();
}

bool LogWorker::Settle(std::chrono::milliseconds patience)
{
    std::unique_lock lock(mutex_);
    HandOver(lock);
    return drainEnded_.wait_for(lock, patience, [&] { return Idle(); });
}

LeftUnsaved LogWorker::LastTry(std::chrono::milliseconds patience)
{
    std::unique_lock lock(mutex_);
    if (!pending_.empty())
        jobs_.Add(Job::Append);
    if (Idle())
        return {};
    HandOver(lock);
    drainEnded_.wait_for(lock, patience, [&] { return Idle(); });

    LeftUnsaved left;
    left.rows = UnsavedAndRunning();
    const bool busy = underWay_.has_value();
    left.why = busy ? FileOutcome { FileFault::NotResponding, 0 } : lastAppendFailure_;
    left.inJournal = !busy && !jobs_.Has(Job::Journal) && journal_ == JournalState::Saved;
    return left;
}

void LogWorker::End(std::chrono::milliseconds patience)
{
    std::unique_lock lock(mutex_);
    ended_ = true;
    // A drain ends after the job under way, at once unless a file call is
    // under way; one that does not come back in time is left to end with
    // the process.
    drainEnded_.wait_for(lock, patience, [&] { return !draining_; });
    // This counter's journals are free for the next one, even while such a
    // call hangs.
    own_.reset();
    takenOver_.clear();
}

bool LogWorker::HasWork() const
{
    return jobs_.Has(Job::Recover) || jobs_.Has(Job::Look) || (jobs_.Has(Job::Append) && !pending_.empty())
        || jobs_.Has(Job::Journal);
}

bool LogWorker::Idle() const { return !HasWork() && !underWay_; }

std::string LogWorker::OwnJournalFile() const { return own_ ? own_->file : location_.journal; }

std::vector<WorkoutRecord> LogWorker::UnsavedAndRunning() const
{
    std::vector<WorkoutRecord> rows;
    for (const PendingRow& row : pending_)
        rows.push_back(row.record);
    if (running_)
        rows.push_back(*running_);
    return rows;
}

FileOutcome LogWorker::Unlocked(std::unique_lock<std::mutex>& lock, const std::string& file,
    const std::function<FileOutcome()>& operation)
{
    underWay_ = UnderWay { std::chrono::steady_clock::now(), file };
    lock.unlock();
    const FileOutcome outcome = operation();
    lock.lock();
    const bool toldNotAnswering = underWay_->told;
    underWay_.reset();
    // A call told as not answering that comes back done: the fault it told
    // is over, and the window's notice of it goes.
    if (toldNotAnswering && (outcome.Ok() || outcome.fault == FileFault::NotFound)) {
        LogEvent answered;
        answered.file = file;
        Tell(std::move(answered));
    }
    return outcome;
}

void LogWorker::Fail(const std::string& file, const FileOutcome& outcome, bool folder)
{
    LogEvent event;
    event.kind = LogEvent::Kind::Failed;
    event.file = folder ? location_.folder : file;
    event.folder = folder;
    event.outcome = outcome;
    Tell(std::move(event));
}

void LogWorker::Tell(LogEvent event)
{
    (holding_ ? held_ : events_).push_back(std::move(event));
}

void LogWorker::LetHeldGo()
{
    holding_ = false;
    for (LogEvent& event : held_)
        events_.push_back(std::move(event));
    held_.clear();
}

} // namespace Trelvo_counter2
