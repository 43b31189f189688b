#pragma once

// Where the workout log and its companions live: their names, the journal of
// each running counter, and the folder they share.
#include <string>

namespace Trelvo_counter2 {

// The log's name. Its journals beside it hold the running workout and
// unsaved rows (LogLocation::JournalOfSlot).
inline constexpr const char* kLogFileName = "workouts.csv";
// Taken by every writer of the log and its journal, in this process or
// another, for the length of one append or one rewrite.
inline constexpr const char* kLockFileName = "workouts.lock";
// Where a workout deleted from the record goes, in the log's own format.
inline constexpr const char* kDeletedFileName = "workouts-deleted.csv";

// Each running counter keeps its workout in a journal of its own, held by a
// lock of its own for as long as the counter runs: two counters that share
// one data folder (one home on two sessions) never take each other's live
// journal for one left by a crash. The first is "workout-in-progress.csv",
// with "workout-in-progress.lock"; another counter takes "workout-in-progress-2.csv"
// and so on, up to kJournalSlots.
inline constexpr int kJournalSlots = 8;

// Where the log and its companions live, made by the platform.
struct LogLocation {
    std::string folder;     // made on the first write, for the user alone
    std::string logFile;    // workouts.csv
    std::string journal;    // the first counter's running workout and unsaved rows, replaced as a whole
    std::string lockFile;   // held while the log or the journal is written
    std::string deletedFile; // workouts deleted from the record
    std::string tempFolder; // the last resort for rows that cannot be saved
    char separator = '/';

    std::string InFolder(const std::string& name) const { return folder + separator + name; }
    std::string InTemp(const std::string& name) const { return tempFolder + separator + name; }

    // The journal of slot `slot` (1 to kJournalSlots), and the lock that its
    // counter holds while it runs. Slot 1's journal is `journal`.
    std::string JournalOfSlot(int slot) const { return InFolder(SlotName(slot) + ".csv"); }
    std::string JournalLockOfSlot(int slot) const { return InFolder(SlotName(slot) + ".lock"); }

private:
    static std::string SlotName(int slot)
    {
        std::string name = "workout-in-progress";
        if (slot > 1) {
            name += '-';
            name += std::to_string(slot);
        }
        return name;
    }
};

// The log and its journal in `folder`; `tempFolder` takes what cannot be
// saved there.
inline LogLocation LogLocationIn(std::string folder, std::string tempFolder, char separator = '/')
{
    LogLocation location;
    location.folder = std::move(folder);
    location.tempFolder = std::move(tempFolder);
    location.separator = separator;
    location.logFile = location.InFolder(kLogFileName);
    location.journal = location.JournalOfSlot(1);
    location.lockFile = location.InFolder(kLockFileName);
    location.deletedFile = location.InFolder(kDeletedFileName);
    return location;
}

// The log's place for this user, in the platform's data folder for the
// program (files/files.h).
LogLocation SystemLogLocation();

} // namespace Trelvo_counter2
