#pragma once

// The file operations the workout log needs, as one interface with a port per
// platform (log_files_posix.cpp, log_files_windows.cpp), the faults they
// report, and where the log and its companions live.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Trelvo_counter2 {

// Why a file operation of the log failed, in the words the person is told.
enum class LogFault {
    None,
    NotFound,       // nothing there (reading, removing)
    AccessDenied,   // a read-only folder or file, no rights
    DiskFull,
    IsFolder,       // the log's name is a folder
    NotRegularFile, // a link, a pipe, a device: never written through
    InUse,          // another program holds the file (Windows: a sharing violation)
    NotResponding,  // a write did not come back in time (a hung network folder)
    Other,
};

struct LogOutcome {
    LogFault fault = LogFault::None;
    int systemError = 0; // errno or GetLastError(), for the curious
    bool Ok() const { return fault == LogFault::None; }
};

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

// A lock taken with LogFiles::Lock, let go when this goes. The system lets
// it go too when its process ends, so a crash never leaves it held.
class HeldLock {
public:
    virtual ~HeldLock() = default;
};

// The file operations the log needs, one implementation per platform. Every
// call may block (a network folder); the log makes them on a thread of its
// own. Paths are UTF-8.
class LogFiles {
public:
    virtual ~LogFiles() = default;

    // The folder, made when missing (with its parents), for the user alone.
    virtual LogOutcome MakeFolder(const std::string& folder) = 0;

    // Opens `path` for appending, creating it for the user alone; refuses a
    // link and anything but a regular file; writes `text(size, lastByte)` at
    // its end (lastByte -1 for an empty file) and returns once it is on disk.
    // A write that fails leaves the file as it was.
    virtual LogOutcome AppendDurably(const std::string& path,
        const std::function<std::string(std::uint64_t size, int lastByte)>& text) = 0;

    // Who may read a file the program writes: the user alone (the log and
    // its journal), or as usual for the user's own documents (a copy the
    // person saves: a new file gets the usual mode, a replaced one keeps its
    // own). Windows files take their folder's access either way.
    enum class Readers { UserAlone, AsUsual };

    // Writes `content` to a new file beside `path`, of a name nothing else
    // uses, and renames it over `path`, on disk before it returns: `path`
    // holds the old content or the new, never a part, and no other file is
    // touched.
    virtual LogOutcome ReplaceDurably(const std::string& path, const std::string& content, Readers readers) = 0;

    // Cuts a regular file back to its first `size` bytes, on disk before it
    // returns; refuses a link and anything but a regular file, and a size
    // past its end. Needs no room on the disk: what takes back an append
    // when the disk is full.
    virtual LogOutcome TruncateDurably(const std::string& path, std::uint64_t size) = 0;

    // The whole of a regular file. NotFound when there is none.
    virtual LogOutcome Read(const std::string& path, std::string& content) = 0;

    // NotFound when there was none.
    virtual LogOutcome Remove(const std::string& path) = 0;

    // The file's size in bytes, without reading it. NotFound when there is none.
    virtual LogOutcome SizeOf(const std::string& path, std::uint64_t& size) = 0;

    // A new file that must not exist yet, written and on disk.
    virtual LogOutcome CreateNew(const std::string& path, const std::string& content) = 0;

    // Whether two paths name one file, through links and other spellings
    // too; false when either is not there.
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;

    // Takes the lock of the lock file `path` (made for the user alone when
    // missing), shared with every process that takes the same file; waits
    // at most `patience` for a holder to let go, then NotResponding.
    virtual LogOutcome Lock(const std::string& path, std::chrono::milliseconds patience,
        std::unique_ptr<HeldLock>& held) = 0;
};

// The platform's files and the log's place for this user:
// $XDG_DATA_HOME/trelvo-counter (~/.local/share/trelvo-counter) on Linux,
// %APPDATA%\Trelvo Counter on Windows.
LogFiles& SystemLogFiles();
LogLocation SystemLogLocation();

} // namespace Trelvo_counter2
