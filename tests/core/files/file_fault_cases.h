#pragma once

// What a person is told when a file cannot be written or read, and what the
// platform's files report for the faults that must not pass for others: a
// folder with the file's name (Windows refuses it as a want of rights) and a
// read-only drive (no matter of the file's rights). Plain C++, so the same
// tables run under Qt Test on Linux and as a Windows program under Wine.
#include "case_check.h"
#include "files/files.h"
#include "log/log_messages.h"
#include "settings/settings_messages.h"
#include "settings/settings_store.h"

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace Trelvo_counter2::testing {

// ---- the texts -----------------------------------------------------------------

struct FaultTextCase {
    const char* name;
    std::string (*text)(const std::string& file, const FileOutcome& outcome);
    const char* file;
    FileFault fault;
    const char* expected;
};

inline const FaultTextCase kFaultTextCases[] = {
    { "settings.ini: a folder in its place, saving", SettingsSaveFailureText,
        "C:\\Users\\ann\\AppData\\Roaming\\Trelvo Counter\\settings.ini", FileFault::IsFolder,
        "設定を保存できませんでした（settings.ini という名前のフォルダーがあります）。この設定はプログラムを終了するまで使われます" },
    { "settings.ini: a folder in its place, reading", SettingsReadFailureText,
        "/home/ann/.config/trelvo-counter/settings.ini", FileFault::IsFolder,
        "設定を読めませんでした（settings.ini という名前のフォルダーがあります）。既定の設定を使います" },
    { "workouts.csv: a folder in its place, saving", LogFailureText,
        "C:\\Users\\ann\\AppData\\Roaming\\Trelvo Counter\\workouts.csv", FileFault::IsFolder,
        "記録を保存できませんでした（workouts.csv という名前のフォルダーがあります）" },
    { "workouts.csv: a folder in its place, reading", LogReadFailureText,
        "C:\\Users\\ann\\AppData\\Roaming\\Trelvo Counter\\workouts.csv", FileFault::IsFolder,
        "記録を読めませんでした（workouts.csv という名前のフォルダーがあります）" },
    { "settings.ini: a read-only mount", SettingsSaveFailureText,
        "/media/ann/card/trelvo-counter/settings.ini", FileFault::ReadOnlyVolume,
        "設定を保存できませんでした（settings.ini の保存先「/media/ann/card/trelvo-counter」が読み取り専用のドライブにあります）。"
        "この設定はプログラムを終了するまで使われます" },
    { "workouts.csv: a write-protected drive", LogFailureText, "E:\\Trelvo Counter\\workouts.csv",
        FileFault::ReadOnlyVolume,
        "記録を保存できませんでした（workouts.csv の保存先「E:\\Trelvo Counter」が読み取り専用のドライブにあります）" },
    { "a delete on a read-only mount", DeleteFailureText, "/mnt/backup/trelvo-counter/workouts.csv",
        FileFault::ReadOnlyVolume,
        "削除できませんでした（workouts.csv の保存先「/mnt/backup/trelvo-counter」が読み取り専用のドライブにあります）" },
    { "a copy into the root of a read-only drive", ExportFailureText, "/記録.csv", FileFault::ReadOnlyVolume,
        "CSVに保存できませんでした（記録.csv の保存先「/」が読み取り専用のドライブにあります）" },
    { "a file's own rights are still told as rights", LogFailureText,
        "/home/ann/.local/share/trelvo-counter/workouts.csv", FileFault::AccessDenied,
        "記録を保存できませんでした（workouts.csv に書き込む権限がありません）" },
};

inline void CheckFaultText(CaseCheck& check, const FaultTextCase& row)
{
    CASE_EQUAL(check, row.text(row.file, FileOutcome { row.fault, 0 }), std::string(row.expected));
}

// ---- the platform's files ----------------------------------------------------

// The program's UTF-8 path as the standard library's.
inline std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A folder of the test's own under the system's temporary folder, gone with
// everything in it when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name)
    {
        std::error_code error;
        path_ = std::filesystem::temp_directory_path(error) / (std::string("trelvo-faults-") + name);
        std::filesystem::remove_all(path_, error);
        std::filesystem::create_directories(path_, error);
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // A path inside it, in the program's own form (UTF-8, the platform's separator).
    std::string In(const std::string& name) const
    {
        const std::u8string text = (path_ / PathOf(name)).u8string();
        return std::string(text.begin(), text.end());
    }
    std::filesystem::path Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A folder stands where a file of the program's should be (a person, or a
// sync tool, made it): each call says so, and the person is told so.
struct FolderInPlaceCase {
    const char* name;
    const char* file;
    // Does to `path` what the program does, and returns the outcome and the
    // text the person would read.
    std::function<FileOutcome(const std::string& path, std::string& told)> run;
};

inline const FolderInPlaceCase kFolderInPlaceCases[] = {
    { "settings.ini read at the start", "settings.ini",
        [](const std::string& path, std::string& told) {
            SettingsStore store(SystemFiles(), path, "\r\n");
            const SettingsLoad load = store.Load();
            told = load.notice;
            return load.outcome;
        } },
    { "settings.ini saved by the settings window", "settings.ini",
        [](const std::string& path, std::string& told) {
            SettingsStore store(SystemFiles(), path, "\r\n");
            const FileOutcome outcome = store.Save(Settings {}, { std::begin(kSettingKeys), std::end(kSettingKeys) });
            told = SettingsSaveFailureText(path, outcome);
            return outcome;
        } },
    { "settings.ini replaced whole", "settings.ini",
        [](const std::string& path, std::string& told) {
            const FileOutcome outcome = SystemFiles().ReplaceDurably(path, "[x]\r\n", FileSystem::Readers::AsUsual);
            told = SettingsSaveFailureText(path, outcome);
            return outcome;
        } },
    { "workouts.csv read by the record", "workouts.csv",
        [](const std::string& path, std::string& told) {
            std::string content;
            const FileOutcome outcome = SystemFiles().Read(path, content);
            told = LogReadFailureText(path, outcome);
            return outcome;
        } },
    { "workouts.csv appended to by the counter", "workouts.csv",
        [](const std::string& path, std::string& told) {
            const FileOutcome outcome
                = SystemFiles().AppendDurably(path, [](std::uint64_t, int) { return std::string("row\r\n"); });
            told = LogFailureText(path, outcome);
            return outcome;
        } },
    { "workouts.csv rewritten by a delete", "workouts.csv",
        [](const std::string& path, std::string& told) {
            const FileOutcome outcome = SystemFiles().ReplaceDurably(path, "rows\r\n", FileSystem::Readers::UserAlone);
            told = DeleteFailureText(path, outcome);
            return outcome;
        } },
    { "workouts.csv removed", "workouts.csv",
        [](const std::string& path, std::string& told) {
            const FileOutcome outcome = SystemFiles().Remove(path);
            told = LogFailureText(path, outcome);
            return outcome;
        } },
};

inline void CheckFolderInPlace(CaseCheck& check, const FolderInPlaceCase& row)
{
    ScratchFolder scratch("folder-in-place");
    const std::string path = scratch.In(row.file);
    std::error_code error;
    std::filesystem::create_directory(PathOf(path), error);
    if (!CASE_TRUE(check, !error))
        return;
    std::string told;
    const FileOutcome outcome = row.run(path, told);
    CASE_EQUAL(check, int(outcome.fault), int(FileFault::IsFolder));
    CASE_TRUE(check, told.find(std::string(row.file) + " という名前のフォルダーがあります") != std::string::npos);
    CASE_TRUE(check, told.find("権限") == std::string::npos);
    // The folder is left as it was.
    CASE_TRUE(check, std::filesystem::is_directory(PathOf(path)));
}

} // namespace Trelvo_counter2::testing
