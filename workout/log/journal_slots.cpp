#include "log/journal_slots.h"

#include <chrono>
#include <cstdint>

namespace Trelvo_counter2 {

SlotChoice ChooseSlot(FileSystem& files, const LogLocation& location)
{
    SlotChoice choice;
    bool refused = false;
    for (int slot = 1; slot <= kJournalSlots; ++slot) {
        std::unique_ptr<HeldLock> held;
        const FileOutcome locked = files.Lock(location.JournalLockOfSlot(slot), std::chrono::milliseconds(0), held);
        if (locked.Ok()) {
            choice.slot = JournalSlot { slot, location.JournalOfSlot(slot), std::move(held) };
            return choice;
        }
        if (locked.fault == FileFault::NotFound) {
            choice.why = locked;
            return choice;
        }
        // A lock another counter holds answers NotResponding; the first
        // other refusal is the reason told when no slot is left.
        if (locked.fault != FileFault::NotResponding && !refused) {
            refused = true;
            choice.why = locked;
        }
    }
    return choice;
}

std::vector<LeftBehindJournal> FindLeftBehind(FileSystem& files, const LogLocation& location, int ownSlot)
{
    std::vector<LeftBehindJournal> found;
    for (int slot = 1; slot <= kJournalSlots; ++slot) {
        if (slot == ownSlot)
            continue;
        const std::string file = location.JournalOfSlot(slot);
        std::uint64_t size = 0;
        if (!files.SizeOf(file, size).Ok())
            continue;
        std::unique_ptr<HeldLock> held;
        if (!files.Lock(location.JournalLockOfSlot(slot), std::chrono::milliseconds(0), held).Ok())
            continue; // its counter runs, or no lock can be had: not ours to take
        // A journal write cut short leaves its new file: never the journal.
        files.Remove(file + ".new");
        LeftBehindJournal each { JournalSlot { slot, file, std::move(held) }, {} };
        if (files.Read(file, each.content).Ok())
            found.push_back(std::move(each));
    }
    return found;
}

std::vector<JournalSlot> RemoveTakenOver(FileSystem& files, std::vector<JournalSlot> taken)
{
    std::vector<JournalSlot> kept;
    for (JournalSlot& slot : taken) {
        const FileOutcome removed = files.Remove(slot.file);
        if (!removed.Ok() && removed.fault != FileFault::NotFound)
            kept.push_back(std::move(slot));
    }
    return kept;
}

} // namespace Trelvo_counter2
