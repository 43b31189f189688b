/*
 * Moves pending rows into the log. AppendRows makes the file calls on a snapshot, holding the
 * log's lock from the read through the append, and reports through AppendDone; LogWorker::Append
 * takes the snapshot beforehand and settles pending_ afterwards. Rows leave pending_ only on
 * success, and the journal job queued then writes the journal without them.
 */
#include "log/log_append.h"

#include "log/log_worker.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Trelvo_counter2 {

namespace {

bool Contains(const std::vector<WorkoutRecord>& rows, const WorkoutRecord& row)
{
    for (const WorkoutRecord& each : rows)
        if (SameWorkout(each, row))
            return true;
    return false;
}

} // namespace

bool ReadsTheLog(const std::vector<PendingRow>& rows)
{
    for (const PendingRow& row : rows)
        if (row.checkLogFirst)
            return true;
    return false;
}

FileOutcome AppendRows(FileSystem& files, const LogLocation& location, const std::vector<PendingRow>& rows, bool look,
    const std::optional<CivilDate>& day, AppendDone& done)
{
    const FileOutcome folder = files.MakeFolder(location.folder);
    done.folderFailed = !folder.Ok();
    if (!folder.Ok())
        return folder;
    // Another writer (the record's delete, a counter of another session
    // sharing the folder) neither rewrites the log under this append nor
    // adds the same recovered row beside it.
    std::unique_ptr<HeldLock> held;
    if (const FileOutcome locked = files.Lock(location.lockFile, kLogLockPatience, held); !locked.Ok())
        return locked;
    std::vector<WorkoutRecord> inLog;
    if (ReadsTheLog(rows)) {
        std::string content;
        const FileOutcome read = files.Read(location.logFile, content);
        // A log that does not exist yet holds none of the rows; any other failure stops here,
        // since duplicates could not be ruled out.
        if (!read.Ok() && read.fault != FileFault::NotFound)
            return read;
        if (look)
            done.looked = LookAtHoldingTheLock(files, location, content, day);
        inLog = ReadLogRows(content);
    }
    // With A and B from a journal, C from this run and A already in the log, toWrite becomes B, C.
    std::vector<WorkoutRecord> toWrite;
    for (const PendingRow& row : rows)
        if (!row.checkLogFirst || !Contains(inLog, row.record))
            toWrite.push_back(row.record);
    // Success without an append: the caller then drops these rows from pending_ as saved.
    if (toWrite.empty())
        return {};
    return files.AppendDurably(location.logFile, [&](std::uint64_t size, int lastByte) {
        return LogAppendText(size, lastByte, toWrite);
    });
}

void LogWorker::Append(std::unique_lock<std::mutex>& lock)
{
    jobs_.Drop(Job::Append);
    const std::vector<PendingRow> snapshot = pending_;
    // The look at the log, when it waits for this append's read.
    const bool look = ReadsTheLog(snapshot) && jobs_.Has(Job::Look);
    if (look)
        jobs_.Drop(Job::Look);
    const std::optional<CivilDate> day = look ? DayToTell() : std::nullopt;
    AppendDone done;
    const FileOutcome outcome = Unlocked(lock, location_.logFile,
        [&] { return AppendRows(files_, location_, snapshot, look, day, done); });
    // Before the outcome is checked, for the look may have succeeded and the append failed after
    // it.
    if (done.looked)
        TakeLook(std::move(*done.looked), day);
    if (!outcome.Ok()) {
        lastAppendFailure_ = outcome;
        Fail(location_.logFile, outcome, done.folderFailed);
        return;
    }
    LogEvent saved;
    saved.file = location_.logFile;
    // Erased one by one, since pending_ may have grown while the mutex was released: a snapshot of
    // A, B against A, B, C leaves C.
    for (const PendingRow& row : snapshot) {
        saved.rows.push_back(row.record);
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (SameWorkout(it->record, row.record)) {
                pending_.erase(it);
                break;
            }
        }
    }
    holding_ = true; // told with the journal's write, which comes next
    Tell(std::move(saved));
    jobs_.Add(Job::Journal);
}

} // namespace Trelvo_counter2
