// The workout log's format, reading and behaviour, built for Windows: the
// same tables as the Qt test on Linux, and the real files of the Windows
// port in a folder of the test's own.
#include "log/log_cases.h"
#include "log/log_edit_cases.h"
#include "log/log_editor_cases.h"
#include "log/log_work_cases.h"
#include "log/log_reader_cases.h"
#include "plain_harness.h"

#include <windows.h>

#include <cctype>
#include <future>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// Only builds the path and makes nothing on disk. The process id keeps two runs at once apart, and
// within one run each call gives the same path, which main relies on when it makes the folder and
// later removes it. GetTempPathW ends its path with a backslash, so none is added.
std::string TestFolder()
{
    wchar_t temp[MAX_PATH + 1] {};
    GetTempPathW(MAX_PATH + 1, temp);
    std::wstring folder = std::wstring(temp) + L"trelvo-log-test-" + std::to_wstring(GetCurrentProcessId());
    // With -1 as the input length the result counts the closing null: five ASCII characters give
    // 6. The string is therefore made one shorter, and the second call writes the null over the
    // string's own terminator.
    const int length = WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The way back from UTF-8, for the places where a test calls Windows itself on a path that
// LogFiles takes as UTF-8. The closing null is counted and dropped as in TestFolder.
std::wstring Wide(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    return wide;
}

// The path of the new file a replace writes beside its target in `folder`
// (".trelvo-<process>-<n>.tmp"), if there is one.
std::wstring NewFileName(const std::string& folder)
{
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW((Wide(folder) + L"\\.trelvo-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    FindClose(search);
    return Wide(folder) + L"\\" + found.cFileName;
}

bool NewFileIn(const std::string& folder) { return !NewFileName(folder).empty(); }

// Whether that new file is there and its writer has closed it: opened for
// reading without letting anyone write, which a writer's handle refuses.
bool NewFileWrittenIn(const std::string& folder)
{
    const std::wstring name = NewFileName(folder);
    if (name.empty())
        return false;
    HANDLE look = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (look == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(look);
    return true;
}

} // namespace

int main()
{
    PlainHarness harness;
    harness.RunTable("row deleted and put back", kLogEditCases, CheckLogEdit);
    harness.RunChecked("row deleted and put back", kLogEditRuleCases);
    harness.RunChecked("log editor", kLogEditorCases);
    harness.RunChecked("log reader", kLogReaderCases);
    harness.RunTable("header upgraded", kUpgradeCases, [](CaseCheck& check, const UpgradeCase& c) {
        const std::optional<std::string> upgraded = UpgradedLogText(c.content);
        CASE_EQUAL(check, upgraded.value_or(""), c.expected);
        if (upgraded)
            CASE_TRUE(check, ReadLogRows(*upgraded) == ReadLogRows(c.content));
    });
    harness.RunTable("row of a workout", kLogRowCases, [](CaseCheck& check, const LogRowCase& c) {
        CASE_EQUAL(check, LogRow(RecordOf(c)), std::string(c.expected));
    });
    harness.RunTable("reading a log", kReadLogCases, [](CaseCheck& check, const ReadLogCase& c) {
        const std::vector<WorkoutRecord> rows = ReadLogRows(c.content);
        CASE_EQUAL(check, static_cast<int>(rows.size()), c.rows);
        CASE_EQUAL(check, rows.empty() ? std::string() : LogRow(rows.back()), std::string(c.lastRow));
    });
    harness.Run("rows of a day", RowsOfADayAreThatDaysRows);
    harness.RunTable("append text", kAppendTextCases, [](CaseCheck& check, const AppendTextCase& c) {
        const WorkoutRecord row = Workout(7, 0, 3);
        CASE_EQUAL(check, LogAppendText(c.size, c.lastByte, { row }), std::string(c.expectedStart) + LogRow(row));
    });
    harness.RunChecked("the log over its files", kLogScenarios);
    harness.RunChecked("the log's work beside the window", kLogWorkCases);

    // The real files of the Windows port.
    const std::string folder = TestFolder() + "\\Trelvo Counter";
    FileSystem& files = SystemFiles();
    const std::string logFile = folder + "\\workouts.csv";
    harness.Run("the folder is made and a log appended to", [&](CaseCheck& check) {
        CASE_TRUE(check, files.MakeFolder(TestFolder()).Ok());
        CASE_TRUE(check, files.MakeFolder(folder).Ok());
        for (int i = 0; i < 2; ++i)
            CASE_TRUE(check, files.AppendDurably(logFile, [&](std::uint64_t size, int last) {
                return LogAppendText(size, last, { Workout(7 + i, 0, 3) });
            }).Ok());
        std::string content;
        CASE_TRUE(check, files.Read(logFile, content).Ok());
        CASE_EQUAL(check, content, LogOf({ Workout(7, 0, 3), Workout(8, 0, 3) }));
    });
    harness.Run("a file held open without sharing is in use, and lands once let go", [&](CaseCheck& check) {
        HANDLE held = CreateFileW(Wide(logFile).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        CASE_TRUE(check, held != INVALID_HANDLE_VALUE);
        const FileOutcome refused = files.AppendDurably(logFile, [](std::uint64_t size, int last) {
            return LogAppendText(size, last, { Workout(9, 0, 3) });
        });
        CASE_TRUE(check, refused.fault == FileFault::InUse);
        CloseHandle(held);
        CASE_TRUE(check, files.AppendDurably(logFile, [](std::uint64_t size, int last) {
            return LogAppendText(size, last, { Workout(9, 0, 3) });
        }).Ok());
        std::string content;
        files.Read(logFile, content);
        CASE_EQUAL(check, ReadLogRows(content).size(), std::size_t { 3 });
    });
    harness.Run("an old log held as a spreadsheet holds it keeps its header, and gains the new one once let go",
        [&](CaseCheck& check) {
            const LogLocation at = LogLocationIn(folder + "\\old", folder, '\\');
            CASE_TRUE(check, files.MakeFolder(at.folder).Ok());
            CASE_TRUE(check, files.CreateNew(at.logFile, EightFieldLog()).Ok());
            // A spreadsheet reads and writes the file it has open and lets
            // others read it, but lets no one write, delete or rename over it.
            HANDLE held = CreateFileW(Wide(at.logFile).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            CASE_TRUE(check, held != INVALID_HANDLE_VALUE);
            {
                WorkoutLog log(files, at);
                log.Begin(CivilDate { 2026, 12, 14 });
                CASE_TRUE(check, log.Settle(kSettle));
                std::string content;
                CASE_TRUE(check, files.Read(at.logFile, content).Ok());
                CASE_EQUAL(check, content, EightFieldLog());
                // Read all the same: the rows of the day asked for (kRowB is of the next).
                const std::vector<LogEvent> events = log.TakeEvents(Later());
                CASE_TRUE(check, events.size() == 1 && events[0].kind == LogEvent::Kind::Read && events[0].rows.size() == 1);
                CloseHandle(held);
                held = INVALID_HANDLE_VALUE;
                log.Stopped(Workout(9, 0, 3));
                CASE_TRUE(check, log.Settle(kSettle));
                CASE_TRUE(check, files.Read(at.logFile, content).Ok());
                CASE_EQUAL(check, content, EightFieldLogUpgraded() + LogRow(Workout(9, 0, 3)));
                CASE_EQUAL(check, FieldsPerRow(content), std::string("8 8 10"));
            }
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
            files.Remove(at.logFile);
            RemoveDirectoryW(Wide(at.folder).c_str());
        });
    harness.Run("a replace waits while another handle holds the file, lands once it is let go, and else is in use",
        [&](CaseCheck& check) {
            const std::string target = folder + "\\held.csv";
            CASE_TRUE(check, files.CreateNew(target, "before").Ok());
            // Held as a spreadsheet holds a file, and as an indexer or a
            // virus scanner reads one, letting everyone else do anything.
            const DWORD shares[] = { 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE };
            for (const DWORD share : shares) {
                HANDLE held = CreateFileW(Wide(target).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
                CASE_TRUE(check, held != INVALID_HANDLE_VALUE);
                const std::string content = "after " + std::to_string(share);
                std::future<FileOutcome> replaced = std::async(std::launch::async,
                    [&] { return files.ReplaceDurably(target, content, FileSystem::Readers::UserAlone); });
                // Let go once the replace has its new file written and closed,
                // ready to be put in the held one's place.
                CASE_TRUE(check, HoldsWithin(kSettle, [&] { return NewFileWrittenIn(folder); }));
                CloseHandle(held);
                const FileOutcome outcome = replaced.get();
                CASE_TRUE(check, outcome.Ok());
                std::string now;
                CASE_TRUE(check, files.Read(target, now).Ok());
                CASE_EQUAL(check, now, content);
            }
            // Held for good: refused, as in use rather than as a want of rights,
            // with the file as it was and no new file left beside it.
            HANDLE held = CreateFileW(Wide(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                FILE_ATTRIBUTE_NORMAL, nullptr);
            const FileOutcome refused = files.ReplaceDurably(target, "never", FileSystem::Readers::UserAlone);
            CASE_TRUE(check, refused.fault == FileFault::InUse);
            CloseHandle(held);
            std::string now;
            files.Read(target, now);
            CASE_EQUAL(check, now, std::string("after 7"));
            CASE_TRUE(check, !NewFileIn(folder));
            files.Remove(target);
        });
    harness.Run("a folder in the log's place is told as such", [&](CaseCheck& check) {
        const std::string odd = folder + "\\odd.csv";
        CreateDirectoryW(Wide(odd).c_str(), nullptr);
        const FileOutcome outcome = files.AppendDurably(odd, [](std::uint64_t, int) { return std::string("x"); });
        CASE_TRUE(check, outcome.fault == FileFault::IsFolder);
        RemoveDirectoryW(Wide(odd).c_str());
    });
    harness.Run("a journal is replaced whole, and a rescue file is never written over", [&](CaseCheck& check) {
        const std::string journal = folder + "\\workout-in-progress.csv";
        CASE_TRUE(check, files.ReplaceDurably(journal, "one", FileSystem::Readers::UserAlone).Ok());
        CASE_TRUE(check, files.ReplaceDurably(journal, "two", FileSystem::Readers::UserAlone).Ok());
        std::string content;
        files.Read(journal, content);
        CASE_EQUAL(check, content, std::string("two"));
        CASE_TRUE(check, files.Remove(journal).Ok());
        CASE_TRUE(check, files.Remove(journal).fault == FileFault::NotFound);
        CASE_TRUE(check, files.CreateNew(folder + "\\rescue.csv", "a").Ok());
        CASE_TRUE(check, !files.CreateNew(folder + "\\rescue.csv", "b").Ok());
        files.Read(folder + "\\rescue.csv", content);
        CASE_EQUAL(check, content, std::string("a"));
        files.Remove(folder + "\\rescue.csv");
    });
    harness.Run("an append is taken back by cutting the file back, never grown", [&](CaseCheck& check) {
        const std::string deleted = folder + "\\workouts-deleted.csv";
        CASE_TRUE(check, files.CreateNew(deleted, "first row\r\nsecond row\r\n").Ok());
        CASE_TRUE(check, files.TruncateDurably(deleted, 11).Ok());
        std::string content;
        files.Read(deleted, content);
        CASE_EQUAL(check, content, std::string("first row\r\n"));
        CASE_TRUE(check, !files.TruncateDurably(deleted, 12).Ok());
        std::uint64_t size = 0;
        CASE_TRUE(check, files.SizeOf(deleted, size).Ok() && size == 11);
        CASE_TRUE(check, files.Remove(deleted).Ok());
        CASE_TRUE(check, files.TruncateDurably(deleted, 0).fault == FileFault::NotFound);
    });
    harness.Run("one file under other names is the same file", [&](CaseCheck& check) {
        // The record window's copy must never be written over the log,
        // however its name is spelled.
        CASE_TRUE(check, files.SameFile(logFile, logFile));
        std::string upper = logFile;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        CASE_TRUE(check, files.SameFile(logFile, upper));
        CASE_TRUE(check, files.SameFile(logFile, folder + "\\.\\workouts.csv"));
        CASE_TRUE(check, files.SameFile(logFile, folder + "\\..\\Trelvo Counter\\workouts.csv"));
        CASE_TRUE(check, files.CreateNew(folder + "\\copy.csv", "a").Ok());
        CASE_TRUE(check, !files.SameFile(logFile, folder + "\\copy.csv"));
        CASE_TRUE(check, !files.SameFile(logFile, folder + "\\missing.csv"));
        files.Remove(folder + "\\copy.csv");
    });
    harness.Run("the log's place is the roaming AppData folder", [&](CaseCheck& check) {
        const LogLocation location = SystemLogLocation();
        wchar_t appData[MAX_PATH + 1] {};
        GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH + 1);
        CASE_TRUE(check, Wide(location.logFile) == std::wstring(appData) + L"\\Trelvo Counter\\workouts.csv");
    });
    files.Remove(logFile);
    RemoveDirectoryW(Wide(folder).c_str());
    RemoveDirectoryW(Wide(TestFolder()).c_str());
    return harness.Finish();
}
