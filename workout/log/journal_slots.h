#pragma once

// The journals of the counters that share one data folder: a slot each
// (kJournalSlots, log_location.h), held by its counter's lock for as long as
// it runs. File calls alone, made beside the window with the log's mutex
// released.
#include "files/files.h"
#include "log/log_location.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// A journal and the lock its counter holds for as long as it runs.
struct JournalSlot {
    int number = 0; // of kJournalSlots
    std::string file;
    std::unique_ptr<HeldLock> held;
};

// This counter's journal: the first slot whose lock it can take. One another
// running counter holds is that counter's; one whose lock cannot be had at
// all (a folder or a link in the lock file's place, no rights) is nobody's,
// for a journal without its lock could be taken by the next counter for one
// left by a crash. A folder that is not there yet decides nothing: the first
// write does. With no slot to be had, none yet, and `why` says so; the next
// write tries again.
struct SlotChoice {
    std::optional<JournalSlot> slot;
    FileOutcome why { FileFault::InUse, 0 }; // every slot is another running counter's
};
SlotChoice ChooseSlot(FileSystem& files, const LogLocation& location);

// Another slot's journal that its counter left behind (it ended without a
// stop): there, and its lock free. Read with that lock held, which is kept
// until the file goes, so that no other counter takes its rows too.
struct LeftBehindJournal {
    JournalSlot slot;
    std::string content;
};
std::vector<LeftBehindJournal> FindLeftBehind(FileSystem& files, const LogLocation& location, int ownSlot);

// Removes the journals taken over from other counters, now that this
// counter's own holds their rows; gives back those that could not be removed,
// to be tried again at the next write.
std::vector<JournalSlot> RemoveTakenOver(FileSystem& files, std::vector<JournalSlot> taken);

} // namespace Trelvo_counter2
