#pragma once

// The program's one way to the operating system's files: an interface with
// a port per platform (files_posix.cpp, files_windows.cpp), the faults it
// reports, and the folders the platform gives this program. What the files
// are called, and what is in them, is the log's and the settings' own.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Trelvo_counter2 {

// Why a file operation failed, in the words the person is told.
enum class FileFault {
    None,
    NotFound,       // nothing there (reading, removing)
    AccessDenied,   // a read-only folder or file, no rights
    ReadOnlyVolume, // the whole drive or file system is read-only (a locked card, a read-only mount)
    DiskFull,
    IsFolder,       // the file's name is a folder
    NotRegularFile, // a link, a pipe, a device: never written through
    InUse,          // another program holds the file (Windows: a sharing violation)
    NotResponding,  // a write did not come back in time (a hung network folder)
    Other,
};

// What changes whenever a file is written: its size and the time it was
// last written, to the system's finest. Cheap to ask, unlike reading the file.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0; // in the system's own units since its own epoch
    bool operator==(const FileStamp&) const = default;
};

struct FileOutcome {
    FileFault fault = FileFault::None;
    int systemError = 0; // errno or GetLastError(), for the curious
    bool Ok() const { return fault == FileFault::None; }
};

// A lock taken with FileSystem::Lock, let go when this goes. The system lets
// it go too when its process ends, so a crash never leaves it held.
class HeldLock {
public:
    virtual ~HeldLock() = default;
};

// The file operations the program needs, one implementation per platform.
// Every call may block (a network folder): none is made on a window's
// thread, only in work handed to the background (background/background_work.h).
// Paths are UTF-8.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The folder, made when missing (with its parents), for the user alone.
    virtual FileOutcome MakeFolder(const std::string& folder) = 0;

    // Opens `path` for appending, creating it for the user alone; refuses a
    // link and anything but a regular file; writes `text(size, lastByte)` at
    // its end (lastByte -1 for an empty file) and returns once it is on disk.
    // A write that fails leaves the file as it was.
    virtual FileOutcome AppendDurably(const std::string& path,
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
    virtual FileOutcome ReplaceDurably(const std::string& path, const std::string& content, Readers readers) = 0;

    // Cuts a regular file back to its first `size` bytes, on disk before it
    // returns; refuses a link and anything but a regular file, and a size
    // past its end. Needs no room on the disk: what takes back an append
    // when the disk is full.
    virtual FileOutcome TruncateDurably(const std::string& path, std::uint64_t size) = 0;

    // The whole of a regular file. NotFound when there is none.
    virtual FileOutcome Read(const std::string& path, std::string& content) = 0;

    // NotFound when there was none.
    virtual FileOutcome Remove(const std::string& path) = 0;

    // The file's size in bytes, without reading it. NotFound when there is none.
    virtual FileOutcome SizeOf(const std::string& path, std::uint64_t& size) = 0;

    // The file's stamp, without opening it. NotFound when there is none.
    virtual FileOutcome StampOf(const std::string& path, FileStamp& stamp) = 0;

    // A new file that must not exist yet, written and on disk.
    virtual FileOutcome CreateNew(const std::string& path, const std::string& content) = 0;

    // Whether two paths name one file, through links and other spellings
    // too; false when either is not there.
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;

    // Takes the lock of the lock file `path` (made for the user alone when
    // missing), shared with every process that takes the same file; waits
    // at most `patience` for a holder to let go, then NotResponding.
    virtual FileOutcome Lock(const std::string& path, std::chrono::milliseconds patience,
        std::unique_ptr<HeldLock>& held) = 0;
};

// Where this program keeps its files for this user, by the platform's ways:
// on Linux $XDG_DATA_HOME/trelvo-counter (~/.local/share/…) for data and
// $XDG_CONFIG_HOME/trelvo-counter (~/.config/…) for settings; on Windows
// %APPDATA%\Trelvo Counter for both. `temp` takes what cannot be kept there.
struct ProgramFolders {
    std::string data;
    std::string config;
    std::string temp;
    char separator = '/';
};

// The platform's files, and its folders for this program.
FileSystem& SystemFiles();
ProgramFolders SystemProgramFolders();

} // namespace Trelvo_counter2
