#pragma once

// Deleting workouts from the log and putting them back over files that fail,
// are held by another program, or are written at the same moment. Shared by
// the Qt test on Linux and the Windows test program.
#include "case_check.h"
#include "fake_background.h"
#include "files/fake_files.h"
#include "log/log_edit_cases.h"
#include "log/log_editor.h"

#include <optional>
#include <thread>

namespace Trelvo_counter2::testing {

namespace log_editor {

inline const std::string kLog = log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n"
    + log_edit::kMiddle + "\r\n" + log_edit::kLast + "\r\n";

// How long a change may take before a test calls it hung.
inline constexpr std::chrono::milliseconds kEditPatience { 20000 };

struct Rig {
    MemoryFiles files;
    LogLocation at = MemoryLocation();
    LogEditor editor { files, at };

    Rig() { files.Put(at.logFile, kLog); }

    // None when the change did not start, or did not end in time.
    std::optional<LogEditResult> Delete(const std::string& row)
    {
        if (!editor.Delete(log_edit::Read(row)) || !editor.Settle(kEditPatience))
            return std::nullopt;
        return editor.TakeResult();
    }
    std::optional<LogEditResult> Restore()
    {
        if (!editor.Restore() || !editor.Settle(kEditPatience))
            return std::nullopt;
        return editor.TakeResult();
    }
};

inline void DeleteKeepsTheRowThenRestorePutsItBack(CaseCheck& check)
{
    Rig rig;
    const std::optional<LogEditResult> first = rig.Delete(log_edit::kMiddle);
    if (!CASE_TRUE(check, first && first->outcome.Ok()))
        return;
    CASE_TRUE(check, first->row == log_edit::Read(log_edit::kMiddle));
    CASE_EQUAL(check, rig.files.Content(rig.at.logFile),
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n" + log_edit::kLast + "\r\n");
    CASE_EQUAL(check, rig.files.Content(rig.at.deletedFile),
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kMiddle + "\r\n");
    const std::optional<LogEditResult> second = rig.Delete(log_edit::kLast);
    CASE_TRUE(check, second && second->outcome.Ok());
    CASE_EQUAL(check, rig.files.Content(rig.at.deletedFile),
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kMiddle + "\r\n" + log_edit::kLast + "\r\n");

    // Put back the last first, each in its place.
    CASE_TRUE(check, rig.editor.CanRestore());
    const std::optional<LogEditResult> back = rig.Restore();
    CASE_TRUE(check, back && back->outcome.Ok() && back->kind == LogEditResult::Kind::Restored);
    CASE_TRUE(check, back && back->row == log_edit::Read(log_edit::kLast));
    CASE_TRUE(check, rig.Restore().has_value());
    CASE_EQUAL(check, rig.files.Content(rig.at.logFile), kLog);
    CASE_EQUAL(check, rig.files.Content(rig.at.deletedFile), log_edit::kMark + log_edit::kHeader + "\r\n");
    CASE_TRUE(check, !rig.editor.CanRestore());
    CASE_TRUE(check, !rig.Restore().has_value());
    CASE_TRUE(check, !rig.files.Locked(rig.at.lockFile));
}

// A log another program holds, a read-only folder, a full disk: refused,
// and the log and workouts-deleted.csv are left as they were, byte for byte,
// and workouts-deleted.csv still absent if it was.
inline void RefusedDeleteChangesNothing(CaseCheck& check)
{
    enum class Fails {
        LogReplace,        // the log alone cannot be replaced
        EveryReplace,      // a full disk: no room for a new file, a short append still fits
        DeletedFile,       // every call on workouts-deleted.csv
        DeletedFileWrite,  // the append opens workouts-deleted.csv (made when missing), then its write fails
    };
    struct Fault {
        Fails fails;
        FileFault fault;
        std::optional<std::string> deletedBefore; // none: no workouts-deleted.csv
    };
    const std::string someDeleted = log_edit::kHeader + "\r\n" + log_edit::kTorn;
    const Fault faults[] = {
        { Fails::LogReplace, FileFault::InUse, std::nullopt },
        { Fails::LogReplace, FileFault::InUse, someDeleted },
        { Fails::LogReplace, FileFault::DiskFull, someDeleted },
        { Fails::EveryReplace, FileFault::DiskFull, someDeleted },
        { Fails::EveryReplace, FileFault::DiskFull, std::string() },
        { Fails::EveryReplace, FileFault::DiskFull, std::nullopt },
        { Fails::DeletedFile, FileFault::AccessDenied, std::nullopt },
        { Fails::DeletedFileWrite, FileFault::DiskFull, std::nullopt },
        { Fails::DeletedFileWrite, FileFault::DiskFull, someDeleted },
    };
    for (const Fault& f : faults) {
        Rig rig;
        if (f.deletedBefore)
            rig.files.Put(rig.at.deletedFile, *f.deletedBefore);
        switch (f.fails) {
        case Fails::LogReplace:
            rig.files.FailReplaceOn(rig.at.logFile, f.fault);
            break;
        case Fails::EveryReplace:
            rig.files.FailReplaceOn("", f.fault);
            break;
        case Fails::DeletedFile:
            rig.files.FailOn(rig.at.deletedFile, f.fault);
            break;
        case Fails::DeletedFileWrite:
            rig.files.FailAppendOn(rig.at.deletedFile, f.fault, MemoryFiles::AppendFails::OnWriting);
            break;
        }
        const std::optional<LogEditResult> result = rig.Delete(log_edit::kMiddle);
        if (!CASE_TRUE(check, result.has_value()))
            continue;
        CASE_TRUE(check, result->outcome.fault == f.fault);
        const bool onLog = f.fails == Fails::LogReplace || f.fails == Fails::EveryReplace;
        CASE_EQUAL(check, result->file, onLog ? rig.at.logFile : rig.at.deletedFile);
        rig.files.Heal();
        CASE_EQUAL(check, rig.files.Content(rig.at.logFile), kLog);
        CASE_EQUAL(check, rig.files.Exists(rig.at.deletedFile), f.deletedBefore.has_value());
        if (f.deletedBefore)
            CASE_EQUAL(check, rig.files.Content(rig.at.deletedFile), *f.deletedBefore);
        CASE_TRUE(check, !rig.editor.CanRestore());
        CASE_TRUE(check, !rig.files.Locked(rig.at.lockFile));
    }
}

inline void ARowAlreadyGoneIsToldSo(CaseCheck& check)
{
    Rig rig;
    const std::optional<LogEditResult> result = rig.Delete(log_edit::kFirst.substr(0, 20) + "08:00:00,07:10:00,1,1,1.0,+09:00,1");
    CASE_TRUE(check, result && result->outcome.fault == FileFault::NotFound);
    CASE_EQUAL(check, rig.files.Content(rig.at.logFile), kLog);
    CASE_TRUE(check, !rig.files.Exists(rig.at.deletedFile));
}

// A counter appends while the record's delete waits for the lock: the
// delete reads the log afresh once it has the lock, and the row appended
// meanwhile stays.
inline void ARowAppendedMeanwhileStays(CaseCheck& check)
{
    Rig rig;
    std::unique_ptr<HeldLock> counters;
    CASE_TRUE(check, rig.files.Lock(rig.at.lockFile, std::chrono::milliseconds(0), counters).Ok());
    CASE_TRUE(check, rig.editor.Delete(log_edit::Read(log_edit::kMiddle)));
    CASE_TRUE(check, rig.editor.Busy());
    CASE_TRUE(check, !rig.editor.Delete(log_edit::Read(log_edit::kFirst))); // one change at a time
    const std::string appended = "2026-12-16,07:00:00,07:10:00,10,600,60.0,+09:00,1,2.0,\r\n";
    rig.files.Put(rig.at.logFile, kLog + appended);
    counters.reset();
    CASE_TRUE(check, rig.editor.Settle(kEditPatience));
    const std::optional<LogEditResult> result = rig.editor.TakeResult();
    CASE_TRUE(check, result && result->outcome.Ok());
    CASE_EQUAL(check, rig.files.Content(rig.at.logFile),
        log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n" + log_edit::kLast + "\r\n" + appended);
}

// The change is work handed over: nothing is touched on the caller's
// thread, and the editor is busy until the work has run.
inline void AChangeIsWorkHandedOver(CaseCheck& check)
{
    MemoryFiles files;
    const LogLocation at = MemoryLocation();
    files.Put(at.logFile, kLog);
    QueuedWork work;
    LogEditor editor(files, at, work);
    CASE_TRUE(check, editor.Delete(log_edit::Read(log_edit::kMiddle)));
    CASE_EQUAL(check, work.Pending(), std::size_t(1));
    CASE_TRUE(check, editor.Busy() && !editor.CanRestore());
    CASE_TRUE(check, !editor.Settle(std::chrono::milliseconds(0)));
    CASE_TRUE(check, !editor.TakeResult().has_value());
    CASE_EQUAL(check, files.Content(at.logFile), kLog);
    work.RunAll();
    const std::optional<LogEditResult> deleted = editor.TakeResult();
    CASE_TRUE(check, deleted && deleted->outcome.Ok());
    CASE_TRUE(check, editor.CanRestore());
    CASE_TRUE(check, editor.Restore());
    CASE_EQUAL(check, work.Pending(), std::size_t(1));
    work.RunAll();
    const std::optional<LogEditResult> restored = editor.TakeResult();
    CASE_TRUE(check, restored && restored->outcome.Ok());
    CASE_EQUAL(check, files.Content(at.logFile), kLog);
}

// Many changes, each started as soon as the one before has told its
// result, as a person deletes and puts back in the record window: every
// one runs and ends.
inline void ChangesOneAfterAnotherAllRun(CaseCheck& check)
{
    Rig rig;
    for (int i = 0; i < 1000; ++i) {
        const std::optional<LogEditResult> deleted = rig.Delete(log_edit::kMiddle);
        const std::optional<LogEditResult> back = rig.Restore();
        if (!CASE_TRUE(check, deleted && deleted->outcome.Ok() && back && back->outcome.Ok())) {
            check.True(false, ("change " + std::to_string(2 * i) + " of 2000").c_str(), __LINE__);
            return;
        }
    }
    CASE_EQUAL(check, rig.files.Content(rig.at.logFile), kLog);
}

} // namespace log_editor

struct LogEditorCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const LogEditorCase kLogEditorCases[] = {
    { "delete keeps the row, restore puts it back", log_editor::DeleteKeepsTheRowThenRestorePutsItBack },
    { "a refused delete changes nothing", log_editor::RefusedDeleteChangesNothing },
    { "a row already gone is told so", log_editor::ARowAlreadyGoneIsToldSo },
    { "a row appended meanwhile stays", log_editor::ARowAppendedMeanwhileStays },
    { "a change is work handed over", log_editor::AChangeIsWorkHandedOver },
    { "changes one after another all run", log_editor::ChangesOneAfterAnotherAllRun },
};

} // namespace Trelvo_counter2::testing
