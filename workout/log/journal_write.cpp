/*
 * Replaces the journal from a snapshot taken under the mutex, then applies the result to the
 * worker's state once the mutex is held again. WriteJournalFile works on its arguments alone, so
 * it can run while the worker's state changes. Journals taken over from other counters are removed
 * only after this counter's own was written successfully.
 */
#include "log/journal_write.h"

#include "log/log_worker.h"

namespace Trelvo_counter2 {

FileOutcome WriteJournalFile(FileSystem& files, const LogLocation& location, const std::vector<WorkoutRecord>& rows,
    bool choose, JournalWritten& written)
{
    if (rows.empty()) {
        if (choose)
            return {}; // nothing written yet, and nothing to write
        const FileOutcome removed = files.Remove(written.file);
        // A journal already gone counts as removed, so a repeated write with no rows still
        // succeeds.
        return removed.fault == FileFault::NotFound ? FileOutcome {} : removed;
    }
    const FileOutcome folder = files.MakeFolder(location.folder);
    written.folderFailed = !folder.Ok();
    if (!folder.Ok())
        return folder;
    if (choose) {
        SlotChoice choice = ChooseSlot(files, location);
        if (!choice.slot)
            return choice.why;
        written.chosen = std::move(choice.slot);
        written.file = written.chosen->file;
    }
    return files.ReplaceDurably(written.file, LogFileText(rows), FileSystem::Readers::UserAlone);
}

void LogWorker::WriteJournal(std::unique_lock<std::mutex>& lock)
{
    // Dropped before the mutex is released: a journal job added during the file calls stays queued
    // for another write.
    jobs_.Drop(Job::Journal);
    if (journal_ == JournalState::Unreadable) {
        LetHeldGo();
        return;
    }
    const std::vector<WorkoutRecord> rows = UnsavedAndRunning();
    const bool choose = !own_;
    const std::string file = OwnJournalFile();
    JournalWritten written;
    written.file = file;
    const FileOutcome outcome
        = Unlocked(lock, file, [&] { return WriteJournalFile(files_, location_, rows, choose, written); });
    // Taken even when the write failed, so the slot's lock stays held and the next write reuses
    // it.
    if (written.chosen)
        own_ = std::move(written.chosen);
    if (!outcome.Ok()) {
        journal_ = JournalState::Failing;
        Fail(written.file, outcome, written.folderFailed);
        LetHeldGo();
        return;
    }
    if (journal_ == JournalState::Failing) {
        LogEvent saved; // the journal works again
        saved.file = written.file;
        Tell(std::move(saved));
    }
    journal_ = JournalState::Saved;
    LetHeldGo();
    LetTakenOverGo(lock);
}

void LogWorker::LetTakenOverGo(std::unique_lock<std::mutex>& lock)
{
    if (takenOver_.empty())
        return;
    std::vector<JournalSlot> taken;
    taken.swap(takenOver_);
    std::vector<JournalSlot> kept;
    Unlocked(lock, location_.folder, [&] {
        kept = RemoveTakenOver(files_, std::move(taken));
        return FileOutcome {};
    });
    // Put back with their locks still held, for the next successful write to try.
    for (JournalSlot& slot : kept)
        takenOver_.push_back(std::move(slot));
}

} // namespace Trelvo_counter2
