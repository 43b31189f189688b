// The files on Windows: wide-character calls throughout.
#include "files/files.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string_view>
#include <thread>

namespace Trelvo_counter2 {

namespace {

// The program's paths are UTF-8, Windows' are UTF-16; they cross here, each
// in one call into a buffer as long as the longest it can be.
std::wstring Widen(const std::string& utf8)
{
    std::wstring wide(utf8.size(), L'\0'); // never more UTF-16 units than UTF-8 bytes
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string Narrow(const std::wstring& utf16)
{
    std::string narrow(utf16.size() * 3, '\0'); // a UTF-16 unit takes at most 3 bytes of UTF-8
    narrow.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(),
        static_cast<int>(utf16.size()), narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr)));
    return narrow;
}

FileFault FaultOf(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return FileFault::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileFault::NotFound;
    case ERROR_ACCESS_DENIED:
        return FileFault::AccessDenied;
    case ERROR_WRITE_PROTECT: // a locked card, a read-only share or mount
        return FileFault::ReadOnlyVolume;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileFault::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileFault::InUse;
    case ERROR_DIRECTORY:
        return FileFault::IsFolder;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
        return FileFault::NotRegularFile;
    case ERROR_SEM_TIMEOUT:
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_NETPATH:
        return FileFault::NotResponding;
    default:
        return FileFault::Other;
    }
}

FileOutcome Failed(DWORD error)
{
    return { FaultOf(error), static_cast<int>(error) };
}

FileOutcome LastError()
{
    return Failed(GetLastError());
}

// Whether the drive that `path` is on takes no writes at all (a read-only
// share or disk image), which some refuse as a want of rights.
bool OnReadOnlyVolume(const std::wstring& path)
{
    wchar_t root[MAX_PATH + 1] {};
    DWORD flags = 0;
    return GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1)
        && GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)
        && (flags & FILE_READ_ONLY_VOLUME) != 0;
}

// Windows refuses to open, replace or delete a folder as a file, and to
// write on a read-only drive, with the same error as a want of rights:
// what the person is told must say which it is, so the folder and the
// drive are looked at before the refusal is taken as it reads.
FileOutcome FailedAt(const std::wstring& path, DWORD error)
{
    if (error == ERROR_ACCESS_DENIED) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return { FileFault::IsFolder, static_cast<int>(error) };
        if (OnReadOnlyVolume(path))
            return { FileFault::ReadOnlyVolume, static_cast<int>(error) };
    }
    return Failed(error);
}

FileOutcome LastErrorAt(const std::wstring& path)
{
    return FailedAt(path, GetLastError());
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle)
    {
    }
    ~FileHandle()
    {
        if (Valid())
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view text)
{
    while (!text.empty()) {
        const DWORD chunk = static_cast<DWORD>(text.size() > (1u << 30) ? (1u << 30) : text.size());
        DWORD written = 0;
        if (!WriteFile(file, text.data(), chunk, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

// Opens a regular file only: a link (any reparse point), a folder or a
// device is refused. The share mode lets others read, never write or delete,
// while the log writes.
HANDLE OpenRegular(const std::wstring& path, DWORD access, DWORD disposition, FileOutcome& outcome)
{
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        outcome = LastErrorAt(path);
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION information {};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)
        || (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        outcome = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
            ? FileOutcome { FileFault::IsFolder, 0 }
            : FileOutcome { FileFault::NotRegularFile, 0 };
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// LockFileEx on a byte of the lock file: let go when the handle is closed,
// and by the system when the process ends.
class WindowsLock final : public HeldLock {
public:
    explicit WindowsLock(HANDLE file)
        : file_(file)
    {
    }
    ~WindowsLock() override
    {
        OVERLAPPED at {};
        UnlockFileEx(file_, 0, 1, 0, &at);
        CloseHandle(file_);
    }

private:
    HANDLE file_;
};

// Whether another handle holds `path` open now: a reader, an indexer or a
// virus scanner that has it for a moment, or a program that keeps it open.
// Opened with no sharing and only to delete, which any open handle refuses
// and which needs no more rights than the replace itself; let go at once.
bool HeldOpen(const std::wstring& path)
{
    HANDLE probe = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return false;
}

// How long a replace waits for a file that another handle holds: longer than
// an indexer or a virus scanner keeps a file it looks at, short enough for a
// person who waits for a delete in the record window.
constexpr std::chrono::milliseconds kHeldPatience { 1000 };

class WindowsFiles final : public FileSystem {
public:
    FileOutcome Lock(const std::string& path, std::chrono::milliseconds patience,
        std::unique_ptr<HeldLock>& held) override
    {
        held.reset();
        // Shared with every other holder's handle: the lock, not the
        // sharing, keeps them apart.
        const std::wstring lockFile = Widen(path);
        HANDLE file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return LastErrorAt(lockFile);
        BY_HANDLE_FILE_INFORMATION information {};
        if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)
            || (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
            CloseHandle(file);
            return { FileFault::NotRegularFile, 0 };
        }
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (true) {
            OVERLAPPED at {};
            if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
                break;
            const DWORD error = GetLastError();
            if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
                CloseHandle(file);
                return error == ERROR_LOCK_VIOLATION ? FileOutcome { FileFault::NotResponding, static_cast<int>(error) }
                                                     : Failed(error);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        held = std::make_unique<WindowsLock>(file);
        return {};
    }

    FileOutcome MakeFolder(const std::string& folder) override
    {
        const std::wstring path = Widen(folder);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileOutcome {} : FileOutcome { FileFault::NotRegularFile, 0 };
        // Only the last part is ours to make: the roaming folder exists.
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return LastErrorAt(path);
        return {};
    }

    FileOutcome AppendDurably(const std::string& path,
        const std::function<std::string(std::uint64_t, int)>& text) override
    {
        FileOutcome outcome;
        FileHandle file(OpenRegular(Widen(path), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, outcome));
        if (!file.Valid())
            return outcome;
        LARGE_INTEGER size {};
        if (!GetFileSizeEx(file.Get(), &size))
            return LastError();
        int lastByte = -1;
        if (size.QuadPart > 0) {
            LARGE_INTEGER last {};
            last.QuadPart = size.QuadPart - 1;
            unsigned char byte = 0;
            DWORD got = 0;
            if (!SetFilePointerEx(file.Get(), last, nullptr, FILE_BEGIN) || !ReadFile(file.Get(), &byte, 1, &got, nullptr)
                || got != 1)
                return LastError();
            lastByte = byte;
        }
        // The only writer: the counter runs once per user.
        LARGE_INTEGER end = size;
        if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN))
            return LastError();
        if (!WriteAll(file.Get(), text(static_cast<std::uint64_t>(size.QuadPart), lastByte))
            || !FlushFileBuffers(file.Get())) {
            const DWORD error = GetLastError();
            // Take back what part of the rows got in, so a retry never adds a
            // row twice. Rows already there are not touched.
            if (SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()))
                FlushFileBuffers(file.Get());
            return Failed(error);
        }
        return {};
    }

    FileOutcome ReplaceDurably(const std::string& path, const std::string& content, Readers) override
    {
        const std::wstring target = Widen(path);
        // A short hidden name of its own beside `path`: never a file of the
        // user's, and never longer than a name can be.
        const std::size_t slash = target.find_last_of(L"\\/");
        const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
        std::wstring fresh;
        FileOutcome outcome;
        HANDLE handle = INVALID_HANDLE_VALUE;
        for (int attempt = 0; handle == INVALID_HANDLE_VALUE; ++attempt) {
            fresh = folder + L".trelvo-" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(attempt)
                + L".tmp";
            handle = OpenRegular(fresh, GENERIC_WRITE, CREATE_NEW, outcome);
            if (handle == INVALID_HANDLE_VALUE
                && (outcome.systemError != static_cast<int>(ERROR_FILE_EXISTS) || attempt >= 100))
                return outcome;
        }
        {
            FileHandle file(handle);
            if (!WriteAll(file.Get(), content) || !FlushFileBuffers(file.Get())) {
                const DWORD error = GetLastError();
                CloseHandle(file.Get());
                DeleteFileW(fresh.c_str());
                return Failed(error);
            }
        }
        // A file that another handle holds open cannot be replaced (access
        // denied, or a sharing violation): tried again while it is held, for
        // a while, and then told as in use, not as a want of rights. A denial
        // while nothing holds it is tried once more, as the holder may have
        // let go in between, and then told as it is.
        const auto deadline = std::chrono::steady_clock::now() + kHeldPatience;
        bool triedFree = false;
        while (!MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            const bool denied = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
            const bool held = denied && HeldOpen(target);
            const bool again = held ? std::chrono::steady_clock::now() < deadline : denied && !triedFree;
            if (!again) {
                DeleteFileW(fresh.c_str());
                return held ? FileOutcome { FileFault::InUse, static_cast<int>(error) } : FailedAt(target, error);
            }
            if (held)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            else
                triedFree = true;
        }
        return {};
    }

    FileOutcome TruncateDurably(const std::string& path, std::uint64_t size) override
    {
        FileOutcome outcome;
        FileHandle file(OpenRegular(Widen(path), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, outcome));
        if (!file.Valid())
            return outcome;
        LARGE_INTEGER now {};
        if (!GetFileSizeEx(file.Get(), &now))
            return LastError();
        // Never grown: the bytes past the end would be zeros, not rows.
        if (size > static_cast<std::uint64_t>(now.QuadPart))
            return Failed(ERROR_INVALID_PARAMETER);
        LARGE_INTEGER end {};
        end.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get())
            || !FlushFileBuffers(file.Get()))
            return LastError();
        return {};
    }

    FileOutcome Read(const std::string& path, std::string& content) override
    {
        content.clear();
        FileOutcome outcome;
        // Reading shares with every writer, a spreadsheet included.
        const std::wstring file = Widen(path);
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return LastErrorAt(file);
        FileHandle opened(handle);
        if (GetFileType(opened.Get()) != FILE_TYPE_DISK)
            return { FileFault::NotRegularFile, 0 };
        char buffer[1 << 16];
        while (true) {
            DWORD got = 0;
            if (!ReadFile(opened.Get(), buffer, sizeof buffer, &got, nullptr))
                return LastError();
            if (got == 0)
                return {};
            content.append(buffer, got);
        }
    }

    FileOutcome Remove(const std::string& path) override
    {
        const std::wstring file = Widen(path);
        if (!DeleteFileW(file.c_str()))
            return LastErrorAt(file);
        return {};
    }

    FileOutcome SizeOf(const std::string& path, std::uint64_t& size) override
    {
        WIN32_FILE_ATTRIBUTE_DATA data {};
        if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data))
            return LastError();
        size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        return {};
    }

    FileOutcome StampOf(const std::string& path, FileStamp& stamp) override
    {
        WIN32_FILE_ATTRIBUTE_DATA data {};
        if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data))
            return LastError();
        stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        stamp.modified = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime);
        return {};
    }

    bool SameFile(const std::string& a, const std::string& b) override
    {
        // A file's volume and index name it whatever the path's spelling
        // (case, short names, links); opened for neither reading nor
        // writing, a file held by another program still answers.
        const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
            FileHandle file(CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            return file.Valid() && GetFileInformationByHandle(file.Get(), &info);
        };
        BY_HANDLE_FILE_INFORMATION first {}, second {};
        return identity(a, first) && identity(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
            && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
    }

    FileOutcome CreateNew(const std::string& path, const std::string& content) override
    {
        const std::wstring target = Widen(path);
        FileOutcome outcome;
        {
            FileHandle file(OpenRegular(target, GENERIC_WRITE, CREATE_NEW, outcome));
            if (!file.Valid())
                return outcome;
            if (WriteAll(file.Get(), content) && FlushFileBuffers(file.Get()))
                return {};
            outcome = LastError();
        }
        DeleteFileW(target.c_str());
        return outcome;
    }
};

std::string RoamingAppData()
{
    PWSTR folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder)))
        path = Narrow(folder);
    CoTaskMemFree(folder);
    return path;
}

std::string TempFolder()
{
    wchar_t buffer[MAX_PATH + 1] {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring path(buffer, length > MAX_PATH ? 0 : length);
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return Narrow(path);
}

} // namespace

FileSystem& SystemFiles()
{
    static WindowsFiles files;
    return files;
}

ProgramFolders SystemProgramFolders()
{
    ProgramFolders folders;
    folders.temp = TempFolder();
    std::string roaming = RoamingAppData();
    if (roaming.empty())
        roaming = folders.temp;
    folders.data = roaming + "\\Trelvo Counter";
    folders.config = folders.data;
    folders.separator = '\\';
    return folders;
}

} // namespace Trelvo_counter2
