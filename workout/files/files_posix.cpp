// The files on Linux and other POSIX systems.
#include "files/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelvo_counter2 {

namespace {

FileFault FaultOf(int error)
{
    switch (error) {
    case 0:
        return FileFault::None;
    case ENOENT:
        return FileFault::NotFound;
    case EACCES:
    case EPERM:
        return FileFault::AccessDenied;
    case EROFS:
        return FileFault::ReadOnlyVolume;
    case ENOSPC:
    case EDQUOT:
        return FileFault::DiskFull;
    case EISDIR:
        return FileFault::IsFolder;
    case ELOOP:   // O_NOFOLLOW met a link
    case ENXIO:   // a pipe nobody reads, a device
    case ENOTDIR:
        return FileFault::NotRegularFile;
    case ETXTBSY:
    case EBUSY:
        return FileFault::InUse;
    default:
        return FileFault::Other;
    }
}

FileOutcome Failed(int error)
{
    return { FaultOf(error), error };
}

FileOutcome FromErrno()
{
    return Failed(errno);
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closing reports what a delayed write-back failed with (NFS, quota).
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new or renamed entry lasts a power loss only once its folder is on disk.
void SyncFolderOf(const std::string& path)
{
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid())
        ::fsync(folder.Get());
}

// Opens a regular file only: never through a link, never blocking on a pipe.
int OpenRegular(const std::string& path, int flags, FileOutcome& outcome)
{
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        outcome = FromErrno();
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        outcome = S_ISDIR(status.st_mode) ? FileOutcome { FileFault::IsFolder, EISDIR }
                                          : FileOutcome { FileFault::NotRegularFile, 0 };
        ::close(fd);
        return -1;
    }
    // A regular file ignores O_NONBLOCK; clear it all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// flock(2): held by the open file, let go when it is closed or the process
// ends; and not the fcntl locks, which a second descriptor of the same
// process would let go.
class PosixLock final : public HeldLock {
public:
    explicit PosixLock(int fd)
        : fd_(fd)
    {
    }
    ~PosixLock() override { ::close(fd_); }

private:
    int fd_;
};

class PosixFiles final : public FileSystem {
public:
    FileOutcome Lock(const std::string& path, std::chrono::milliseconds patience,
        std::unique_ptr<HeldLock>& held) override
    {
        held.reset();
        FileOutcome outcome;
        const int fd = OpenRegular(path, O_RDWR | O_CREAT, outcome);
        if (fd < 0)
            return outcome;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return error == EWOULDBLOCK ? FileOutcome { FileFault::NotResponding, error } : Failed(error);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        held = std::make_unique<PosixLock>(fd);
        return {};
    }

    FileOutcome MakeFolder(const std::string& folder) override
    {
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0)
            return S_ISDIR(status.st_mode) ? FileOutcome {} : FileOutcome { FileFault::NotRegularFile, ENOTDIR };
        const std::string parent = FolderOf(folder);
        if (parent != folder && ::stat(parent.c_str(), &status) != 0) {
            const FileOutcome made = MakeFolder(parent);
            if (!made.Ok())
                return made;
        }
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return FromErrno();
        SyncFolderOf(folder);
        return {};
    }

    FileOutcome AppendDurably(const std::string& path,
        const std::function<std::string(std::uint64_t, int)>& text) override
    {
        FileOutcome outcome;
        Descriptor file(OpenRegular(path, O_RDWR | O_APPEND | O_CREAT, outcome));
        if (!file.Valid())
            return outcome;
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0)
            return FromErrno();
        const auto size = static_cast<std::uint64_t>(status.st_size);
        int lastByte = -1;
        if (size > 0) {
            unsigned char byte = 0;
            if (::pread(file.Get(), &byte, 1, static_cast<off_t>(size - 1)) != 1)
                return FromErrno();
            lastByte = byte;
        }
        if (!WriteAll(file.Get(), text(size, lastByte)) || ::fsync(file.Get()) != 0) {
            const int error = errno;
            // Take back what part of the rows got in, so a retry never adds
            // a row twice. Rows already there are not touched.
            if (::ftruncate(file.Get(), static_cast<off_t>(size)) == 0)
                ::fsync(file.Get());
            return Failed(error);
        }
        if (file.Close() != 0)
            return FromErrno();
        if (size == 0)
            SyncFolderOf(path);
        return {};
    }

    FileOutcome ReplaceDurably(const std::string& path, const std::string& content, Readers readers) override
    {
        // The mode: the user's alone, or a replaced file's own, or the
        // usual one for a new file (0666 less the umask).
        mode_t mode = 0600;
        bool keepMode = false;
        if (readers == Readers::AsUsual) {
            struct stat existing {};
            keepMode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
            mode = keepMode ? (existing.st_mode & 07777) : 0666;
        }
        // A short hidden name of its own beside `path`: never a file of the
        // user's, and never longer than a name can be.
        const std::size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        std::string fresh;
        int fd = -1;
        for (int attempt = 0; fd < 0; ++attempt) {
            fresh = folder + ".trelvo-" + std::to_string(::getpid()) + '-' + std::to_string(attempt) + ".tmp";
            fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd < 0 && (errno != EEXIST || attempt >= 100))
                return FromErrno();
        }
        {
            Descriptor file(fd);
            if ((keepMode && ::fchmod(file.Get(), mode) != 0) || !WriteAll(file.Get(), content)
                || ::fsync(file.Get()) != 0 || file.Close() != 0) {
                const int error = errno;
                ::unlink(fresh.c_str());
                return Failed(error);
            }
        }
        if (::rename(fresh.c_str(), path.c_str()) != 0) {
            const int error = errno;
            ::unlink(fresh.c_str());
            return Failed(error);
        }
        SyncFolderOf(path);
        return {};
    }

    FileOutcome TruncateDurably(const std::string& path, std::uint64_t size) override
    {
        FileOutcome outcome;
        Descriptor file(OpenRegular(path, O_WRONLY, outcome));
        if (!file.Valid())
            return outcome;
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0)
            return FromErrno();
        // Never grown: the bytes past the end would be zeros, not rows.
        if (size > static_cast<std::uint64_t>(status.st_size))
            return Failed(EINVAL);
        if (::ftruncate(file.Get(), static_cast<off_t>(size)) != 0 || ::fsync(file.Get()) != 0 || file.Close() != 0)
            return FromErrno();
        return {};
    }

    FileOutcome Read(const std::string& path, std::string& content) override
    {
        content.clear();
        FileOutcome outcome;
        Descriptor file(OpenRegular(path, O_RDONLY, outcome));
        if (!file.Valid())
            return outcome;
        struct stat status {};
        if (::fstat(file.Get(), &status) == 0 && status.st_size > 0)
            content.reserve(static_cast<std::size_t>(status.st_size));
        char buffer[1 << 16];
        while (true) {
            const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return FromErrno();
            }
            if (got == 0)
                return {};
            content.append(buffer, static_cast<std::size_t>(got));
        }
    }

    FileOutcome Remove(const std::string& path) override
    {
        if (::unlink(path.c_str()) != 0)
            return FromErrno();
        SyncFolderOf(path);
        return {};
    }

    FileOutcome SizeOf(const std::string& path, std::uint64_t& size) override
    {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            return FromErrno();
        size = static_cast<std::uint64_t>(status.st_size);
        return {};
    }

    FileOutcome StampOf(const std::string& path, FileStamp& stamp) override
    {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            return FromErrno();
        stamp.size = static_cast<std::uint64_t>(status.st_size);
        stamp.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        return {};
    }

    bool SameFile(const std::string& a, const std::string& b) override
    {
        struct stat first {}, second {};
        return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
            && first.st_ino == second.st_ino;
    }

    FileOutcome CreateNew(const std::string& path, const std::string& content) override
    {
        FileOutcome outcome;
        Descriptor file(OpenRegular(path, O_WRONLY | O_CREAT | O_EXCL, outcome));
        if (!file.Valid())
            return outcome;
        if (!WriteAll(file.Get(), content) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            return Failed(error);
        }
        SyncFolderOf(path);
        return {};
    }
};

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && IsAbsolute(entry->pw_dir))
        return entry->pw_dir;
    return "/tmp";
}

} // namespace

FileSystem& SystemFiles()
{
    static PosixFiles files;
    return files;
}

ProgramFolders SystemProgramFolders()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* temp = std::getenv("TMPDIR");
    ProgramFolders folders;
    folders.data = (IsAbsolute(dataHome) ? std::string(dataHome) : HomeFolder() + "/.local/share") + "/trelvo-counter";
    folders.config = (IsAbsolute(configHome) ? std::string(configHome) : HomeFolder() + "/.config") + "/trelvo-counter";
    folders.temp = IsAbsolute(temp) ? temp : "/tmp";
    return folders;
}

} // namespace Trelvo_counter2
