#include "log/journal_recovery.h"

#include "log/log_worker.h"

namespace Trelvo_counter2 {

FileOutcome ReadJournals(FileSystem& files, const LogLocation& location, const OwnSlot& own, JournalsFound& found)
{
    int slot = own.number;
    found.file = own.file;
    if (slot == 0) {
        found.chosen = ChooseSlot(files, location).slot;
        if (!found.chosen)
            return { FileFault::NotFound, 0 }; // no folder yet, or no slot: no journal of ours
        slot = found.chosen->number;
        found.file = found.chosen->file;
    }
    found.leftBehind = FindLeftBehind(files, location, slot);
    // A journal write cut short leaves its new file: never the journal.
    files.Remove(found.file + ".new");
    return files.Read(found.file, found.content);
}

std::vector<PendingRow> RowsNotKnown(const std::string& content, const std::vector<PendingRow>& known)
{
    std::vector<PendingRow> rows;
    const auto in = [](const std::vector<PendingRow>& each, const WorkoutRecord& row) {
        for (const PendingRow& pending : each)
            if (SameWorkout(pending.record, row))
                return true;
        return false;
    };
    for (const WorkoutRecord& row : ReadLogRows(content))
        if (!in(known, row) && !in(rows, row))
            rows.push_back({ row, true });
    return rows;
}

void LogWorker::Recover(std::unique_lock<std::mutex>& lock)
{
    jobs_.Drop(Job::Recover);
    // Copied while the mutex is held: the log's end lets `own_` go even while
    // a call here hangs.
    const OwnSlot own { own_ ? own_->number : 0, own_ ? own_->file : std::string() };
    JournalsFound found;
    const FileOutcome read
        = Unlocked(lock, OwnJournalFile(), [&] { return ReadJournals(files_, location_, own, found); });
    if (found.chosen)
        own_ = std::move(found.chosen);
    for (LeftBehindJournal& each : found.leftBehind) {
        AddRecovered(each.content);
        takenOver_.push_back(std::move(each.slot));
    }
    if (!read.Ok() && read.fault != FileFault::NotFound) {
        // Never write over what could not be read; read it again at the
        // next stop.
        journal_ = JournalState::Unreadable;
        Fail(found.file, read);
        return;
    }
    if (journal_ == JournalState::Unreadable)
        journal_ = JournalState::Failing; // the next write says it works again
    if (read.fault == FileFault::NotFound) {
        if (journal_ == JournalState::Failing)
            jobs_.Add(Job::Journal);
        return;
    }
    AddRecovered(found.content);
}

void LogWorker::AddRecovered(const std::string& content)
{
    const std::vector<PendingRow> recovered = RowsNotKnown(content, pending_);
    // Before the rows of this run: they were ended earlier.
    pending_.insert(pending_.begin(), recovered.begin(), recovered.end());
    jobs_.Add(Job::Append);
    jobs_.Add(Job::Journal);
}

} // namespace Trelvo_counter2
