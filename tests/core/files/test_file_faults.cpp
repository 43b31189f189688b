// Faults of the files that must be told as they are, on Linux: the texts,
// a folder in the place of the settings or the log, and a read-only mount
// (made in a mount namespace of a child process of the test's own, so it
// goes with the child whatever happens).
#include "file_fault_cases.h"
#include "qt_case_rows.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

constexpr int kCannotMount = 77;

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return bool(file);
}

// In a mount namespace of its own (root's, or a user namespace's where the
// system lets a user make one): a tmpfs at `folder`, the program's folder
// and its settings made in it, the whole mount then made read-only.
bool MountReadOnlyFolder(const std::string& folder)
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        WriteText("/proc/self/setgroups", "deny");
        if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing of this child's mounts reaches the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    if (::mount("trelvo-test", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
        return false;
    if (!SystemFiles().MakeFolder(folder + "/trelvo-counter").Ok()
        || !WriteText(folder + "/trelvo-counter/settings.ini", "[trelvo-counter]\n"))
        return false;
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// What the child tells the test: a line per call, its fault and its text.
std::string OnTheReadOnlyMount(const std::string& folder)
{
    const std::string program = folder + "/trelvo-counter";
    std::string lines;
    const auto note = [&](const FileOutcome& outcome, const std::string& text) {
        lines += std::to_string(int(outcome.fault)) + ' ' + text + '\n';
    };
    SettingsStore store(SystemFiles(), program + "/settings.ini", "\n");
    const FileOutcome saved = store.Save(Settings {}, { std::begin(kSettingKeys), std::end(kSettingKeys) });
    note(saved, SettingsSaveFailureText(program + "/settings.ini", saved));
    const FileOutcome appended = SystemFiles().AppendDurably(program + "/workouts.csv",
        [](std::uint64_t, int) { return std::string("row\r\n"); });
    note(appended, LogFailureText(program + "/workouts.csv", appended));
    const FileOutcome made = SystemFiles().MakeFolder(folder + "/elsewhere");
    note(made, FaultReason(folder + "/elsewhere", made));
    return lines;
}

} // namespace

class FileFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void theTextsNameTheFault_data() { RowsFrom(kFaultTextCases); }
    void theTextsNameTheFault()
    {
        CaseCheck check;
        CheckFaultText(check, CurrentCase(kFaultTextCases));
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }

    void aFolderInTheFilesPlaceIsToldAsSuch_data() { RowsFrom(kFolderInPlaceCases); }
    void aFolderInTheFilesPlaceIsToldAsSuch()
    {
        CaseCheck check;
        CheckFolderInPlace(check, CurrentCase(kFolderInPlaceCases));
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }

    // A read-only file system (EROFS) is no want of rights: the person is
    // told that the drive is read-only, and which folder is on it.
    void aReadOnlyMountIsToldWithItsFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = dir.path().toStdString();
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(channel[0]);
            if (!MountReadOnlyFolder(folder))
                ::_exit(kCannotMount);
            const std::string lines = OnTheReadOnlyMount(folder);
            const bool written = ::write(channel[1], lines.data(), lines.size()) == ssize_t(lines.size());
            ::_exit(written ? 0 : 1);
        }
        ::close(channel[1]);
        std::string lines;
        char buffer[4096];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            lines.append(buffer, std::size_t(got));
        ::close(channel[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == kCannotMount)
            QSKIP("this system lets the test make no mount of its own (neither root nor user namespaces)");
        QCOMPARE(WEXITSTATUS(status), 0);
        const std::string program = folder + "/trelvo-counter";
        const std::string readOnly = std::to_string(int(FileFault::ReadOnlyVolume));
        QCOMPARE(QString::fromStdString(lines),
            QString::fromStdString(readOnly + " 設定を保存できませんでした（settings.ini の保存先「" + program
                + "」が読み取り専用のドライブにあります）。この設定はプログラムを終了するまで使われます\n" + readOnly
                + " 記録を保存できませんでした（workouts.csv の保存先「" + program
                + "」が読み取り専用のドライブにあります）\n" + readOnly + " elsewhere の保存先「" + folder
                + "」が読み取り専用のドライブにあります\n"));
        // The mount went with the child: the folder is the test's own again.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(program)));
    }
};

QTEST_GUILESS_MAIN(FileFaultsTest)
#include "test_file_faults.moc"
