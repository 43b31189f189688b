// Each change runs on a thread of its own that holds the shared state, so a
// hung folder never holds up the window, nor the window's end.
#include "log_editor.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Trelvo_counter2 {

// Owned jointly by the editor and the thread of a running change, so it outlives whichever goes
// first. The mutex guards `busy`, `removed` and `result`; `location` is constant and read without
// it. `files` is only a reference, so the LogFiles must outlive every thread.
struct LogEditor::Shared {
    Shared(LogFiles& files, LogLocation location)
        : files(files)
        , location(std::move(location))
    {
    }

    LogFiles& files;
    const LogLocation location;
    mutable std::mutex mutex;
    mutable std::condition_variable idle;
    bool busy = false;
    std::vector<RemovedRow> removed; // the rows deleted while the window is open, the last last
    std::optional<LogEditResult> result;
};

namespace {

LogEditResult Failure(LogEditResult result, const std::string& file, LogOutcome outcome)
{
    result.outcome = outcome;
    result.file = file;
    return result;
}

LogEditResult DeleteRow(LogEditor::Shared& shared, const WorkoutRecord& row, std::optional<RemovedRow>& removed)
{
    LogEditResult result { LogEditResult::Kind::Deleted, row, {}, {} };
    LogFiles& files = shared.files;
    const LogLocation& at = shared.location;
    std::unique_ptr<HeldLock> lock;
    if (const LogOutcome locked = files.Lock(at.lockFile, LogEditor::kLockPatience, lock); !locked.Ok())
        return Failure(result, at.logFile, locked);

    std::string log;
    if (const LogOutcome read = files.Read(at.logFile, log); !read.Ok())
        return Failure(result, at.logFile, read);
    const std::optional<LogWithoutRow> without = WithoutRow(log, row);
    if (!without)
        return Failure(result, at.logFile, { LogFault::NotFound, 0 });

    // The deleted row is kept before the log loses it; should the log not
    // take its new content, workouts-deleted.csv is cut back to the size it
    // had, which needs no room on a full disk, or goes if it was not there.
    std::uint64_t unused = 0;
    const LogOutcome deletedThere = files.SizeOf(at.deletedFile, unused);
    if (!deletedThere.Ok() && deletedThere.fault != LogFault::NotFound)
        return Failure(result, at.deletedFile, deletedThere);
    const bool deletedWasThere = deletedThere.Ok();
    std::optional<std::uint64_t> deletedSize; // once the append has the file open
    const LogOutcome kept = files.AppendDurably(at.deletedFile, [&](std::uint64_t size, int lastByte) {
        deletedSize = size;
        return DeletedAppendText(size, lastByte, without->removed);
    });
    const auto putDeletedBack = [&] {
        if (!deletedSize)
            return; // never opened: nothing to take back
        if (deletedWasThere)
            files.TruncateDurably(at.deletedFile, *deletedSize);
        else
            files.Remove(at.deletedFile);
    };
    if (!kept.Ok()) {
        // A failed append takes back its own bytes, but a file it made stays.
        putDeletedBack();
        return Failure(result, at.deletedFile, kept);
    }

    if (const LogOutcome replaced = files.ReplaceDurably(at.logFile, without->content, LogFiles::Readers::UserAlone);
        !replaced.Ok()) {
        // Should this fail too, the row is in both files, and lost in neither.
        putDeletedBack();
        return Failure(result, at.logFile, replaced);
    }
    removed = without->removed;
    return result;
}

LogEditResult RestoreRow(LogEditor::Shared& shared, const RemovedRow& removed)
{
    LogEditResult result { LogEditResult::Kind::Restored, {}, {}, {} };
    std::string_view line = removed.line;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // WithoutRow left any mark in the log, so with its line end off the line is ready to parse.
    // The result then names the row even if a later step fails.
    ParseLogRow(line, result.row);

    LogFiles& files = shared.files;
    const LogLocation& at = shared.location;
    std::unique_ptr<HeldLock> lock;
    if (const LogOutcome locked = files.Lock(at.lockFile, LogEditor::kLockPatience, lock); !locked.Ok())
        return Failure(result, at.logFile, locked);
    std::string log;
    // A missing log counts as empty text, and the replacement below makes it anew.
    if (const LogOutcome read = files.Read(at.logFile, log); !read.Ok() && read.fault != LogFault::NotFound)
        return Failure(result, at.logFile, read);
    if (const LogOutcome replaced
        = files.ReplaceDurably(at.logFile, WithRowBack(log, removed), LogFiles::Readers::UserAlone);
        !replaced.Ok())
        return Failure(result, at.logFile, replaced);
    // Back in the log: its copy among the deleted goes. Should that fail,
    // the row is in both, and lost in neither.
    std::string deleted;
    if (files.Read(at.deletedFile, deleted).Ok())
        if (const std::optional<std::string> without = WithoutLastCopy(deleted, removed))
            files.ReplaceDurably(at.deletedFile, *without, LogFiles::Readers::UserAlone);
    return result;
}

} // namespace

LogEditor::LogEditor(LogFiles& files, LogLocation location)
    : shared_(std::make_shared<Shared>(files, std::move(location)))
{
}

LogEditor::~LogEditor()
{
    bool busy = false;
    {
        std::lock_guard lock(shared_->mutex);
        busy = shared_->busy;
    }
    if (!change_.joinable())
        return;
    // A change that is done has only its end left; one that is still under
    // way (a hung folder) is left to end with the process.
    if (busy)
        change_.detach();
    else
        change_.join();
}

template <typename Change>
void LogEditor::Start(Change change)
{
    // The change before has told its result: its thread has only its end
    // left, which this waits for, so that no thread of ours ends while the
    // next one starts.
    if (change_.joinable())
        change_.join();
    change_ = std::thread([shared = shared_, change = std::move(change)]() mutable { change(*shared); });
}

bool LogEditor::Delete(const WorkoutRecord& row)
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->busy)
            return false;
        shared_->busy = true;
    }
    Start([row](Shared& shared) {
        std::optional<RemovedRow> removed;
        LogEditResult result = DeleteRow(shared, row, removed);
        std::lock_guard lock(shared.mutex);
        if (removed)
            shared.removed.push_back(std::move(*removed));
        shared.result = std::move(result);
        shared.busy = false;
        shared.idle.notify_all();
    });
    return true;
}

bool LogEditor::Restore()
{
    RemovedRow last;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->busy || shared_->removed.empty())
            return false;
        shared_->busy = true;
        last = shared_->removed.back();
    }
    Start([last](Shared& shared) {
        LogEditResult result = RestoreRow(shared, last);
        std::lock_guard lock(shared.mutex);
        if (result.outcome.Ok())
            shared.removed.pop_back();
        shared.result = std::move(result);
        shared.busy = false;
        shared.idle.notify_all();
    });
    return true;
}

bool LogEditor::CanRestore() const
{
    std::lock_guard lock(shared_->mutex);
    return !shared_->busy && !shared_->removed.empty();
}

bool LogEditor::Busy() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->busy;
}

std::optional<LogEditResult> LogEditor::TakeResult()
{
    std::lock_guard lock(shared_->mutex);
    // Hands a result out once and leaves none behind. A result not taken before the next change
    // finishes is replaced by that one.
    return std::exchange(shared_->result, std::nullopt);
}

void LogEditor::Settle() const
{
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return !shared_->busy; });
}

bool LogEditor::Settle(std::chrono::milliseconds patience) const
{
    std::unique_lock lock(shared_->mutex);
    return shared_->idle.wait_for(lock, patience, [&] { return !shared_->busy; });
}

} // namespace Trelvo_counter2
