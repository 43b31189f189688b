// The log's work beside the window: one drain at a time, handed to
// BackgroundWork when work arrives and none is under way, does the jobs in
// NextJob's order and ends when none is left. No thread waits for work in
// between, and a drain whose file call hangs holds up only the log's own
// jobs, which it does once the call comes back.
#include "log/log_append.h"
#include "log/log_worker.h"

namespace Trelvo_counter2 {

void LogWorker::HandOver(std::unique_lock<std::mutex>& lock)
{
    // Never before the first use, which comes after the window's first frame.
    if (drainHandedOver_ || ended_ || !HasWork())
        return;
    drainHandedOver_ = true;
    // Outside the mutex: the port may take locks of its own. The drain holds
    // the shared state for as long as it runs.
    lock.unlock();
    work_.Schedule([self = shared_from_this()] { self->Drain(); });
    lock.lock();
}

void LogWorker::Drain()
{
    std::unique_lock lock(mutex_);
    draining_ = !ended_;
    while (!ended_) {
        const std::optional<Job> job = NextJob();
        if (!job)
            break;
        Do(*job, lock);
    }
    draining_ = false;
    drainHandedOver_ = false;
    drainEnded_.notify_all();
}

// The order of the jobs: Recover first, for the journal an earlier run left
// is read before this run writes over it. Then Look, unless the append will
// read the log anyway (rows from a journal are looked for in it): the look
// then rides on the append's read, so a long log is read once. Looking before
// appending, the rows it tells are those from before this run's stops, which
// come as saved: none is counted twice. Then Append, and Journal last: it
// holds what the append left unsaved, and the running workout.
std::optional<Job> LogWorker::NextJob() const
{
    const bool append = jobs_.Has(Job::Append) && !pending_.empty();
    if (jobs_.Has(Job::Recover))
        return Job::Recover;
    if (jobs_.Has(Job::Look) && !(append && ReadsTheLog(pending_)))
        return Job::Look;
    if (append)
        return Job::Append;
    if (jobs_.Has(Job::Journal))
        return Job::Journal;
    return std::nullopt;
}

void LogWorker::Do(Job job, std::unique_lock<std::mutex>& lock)
{
    switch (job) {
    case Job::Recover:
        return Recover(lock);
    case Job::Look:
        return Look(lock);
    case Job::Append:
        return Append(lock);
    case Job::Journal:
        return WriteJournal(lock);
    }
}

} // namespace Trelvo_counter2
