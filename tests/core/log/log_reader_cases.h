#pragma once

// The record window's reader of the log, its looks stepped by hand: one at a
// time, at its owner's tick once the interval has passed, reading again when
// the size changes and telling a fault once per change. Shared by the Qt
// test on Linux and the Windows test program.
#include "case_check.h"
#include "fake_background.h"
#include "files/fake_files.h"
#include "log/log_edit_cases.h"
#include "log/log_reader.h"

#include <chrono>

namespace Trelvo_counter2::testing {

namespace log_reader {

inline const std::string kLog = log_edit::kMark + log_edit::kHeader + "\r\n" + log_edit::kFirst + "\r\n"
    + log_edit::kMiddle + "\r\n";

struct Rig {
    Rig() { files.Put(at.logFile, kLog); }
    MemoryFiles files;
    LogLocation at = MemoryLocation();
    QueuedWork work;
    LogReader reader { files, at.logFile, std::chrono::milliseconds(0), work };
};

inline void TheFirstLookIsHandedOverAtOnce(CaseCheck& check)
{
    Rig rig;
    CASE_EQUAL(check, rig.work.Pending(), std::size_t(1));
    CASE_TRUE(check, !rig.reader.TakeRows().has_value()); // not read on the caller's thread
    rig.work.RunAll();
    const auto rows = rig.reader.TakeRows();
    CASE_TRUE(check, rows && rows->size() == 2);
    CASE_TRUE(check, !rig.reader.TakeOutcome().has_value()); // read as all is well: nothing to tell
    CASE_TRUE(check, !rig.reader.TakeRows().has_value());    // given once
}

// However often the owner ticks, a look under way (one that hangs) is the
// only one.
inline void OneLookAtATime(CaseCheck& check)
{
    Rig rig;
    for (int tick = 0; tick < 5; ++tick)
        rig.reader.LookWhenDue();
    CASE_EQUAL(check, rig.work.Pending(), std::size_t(1));
    rig.work.RunAll();
    rig.reader.LookWhenDue(); // the last ended, the interval (none) passed: the next
    CASE_EQUAL(check, rig.work.Pending(), std::size_t(1));
}

inline void ReadAgainWhenTheSizeChanges(CaseCheck& check)
{
    Rig rig;
    rig.work.RunAll();
    CASE_TRUE(check, rig.reader.TakeRows().has_value());
    rig.reader.LookWhenDue();
    rig.work.RunAll();
    CASE_TRUE(check, !rig.reader.TakeRows().has_value()); // the same size: not read again
    rig.files.Put(rig.at.logFile, kLog + log_edit::kLast + "\r\n");
    rig.reader.LookWhenDue();
    rig.work.RunAll();
    const auto rows = rig.reader.TakeRows();
    CASE_TRUE(check, rows && rows->size() == 3);
    rig.files.Remove(rig.at.logFile);
    rig.reader.LookWhenDue();
    rig.work.RunAll();
    const auto gone = rig.reader.TakeRows();
    CASE_TRUE(check, gone && gone->empty());
}

inline void AFaultIsToldOncePerChange(CaseCheck& check)
{
    Rig rig;
    rig.files.FailReadOn(rig.at.logFile, FileFault::InUse);
    rig.work.RunAll();
    const auto outcome = rig.reader.TakeOutcome();
    CASE_TRUE(check, outcome && outcome->fault == FileFault::InUse);
    CASE_TRUE(check, !rig.reader.TakeRows().has_value());
    rig.reader.LookWhenDue();
    rig.work.RunAll();
    CASE_TRUE(check, !rig.reader.TakeOutcome().has_value()); // the same fault: told once
    rig.files.Heal();
    rig.reader.LookWhenDue();
    rig.work.RunAll(); // tried again at every look until it can be read
    const auto healed = rig.reader.TakeOutcome();
    CASE_TRUE(check, healed && healed->Ok());
    const auto rows = rig.reader.TakeRows();
    CASE_TRUE(check, rows && rows->size() == 2);
}

inline void NoLookBeforeTheInterval(CaseCheck& check)
{
    MemoryFiles files;
    QueuedWork work;
    LogReader reader(files, MemoryLocation().logFile, std::chrono::hours(1), work);
    work.RunAll();
    reader.LookWhenDue();
    CASE_EQUAL(check, work.Pending(), std::size_t(0));
}

} // namespace log_reader

struct LogReaderCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const LogReaderCase kLogReaderCases[] = {
    { "the first look is handed over at once", log_reader::TheFirstLookIsHandedOverAtOnce },
    { "one look at a time", log_reader::OneLookAtATime },
    { "read again when the size changes", log_reader::ReadAgainWhenTheSizeChanges },
    { "a fault is told once per change", log_reader::AFaultIsToldOncePerChange },
    { "no look before the interval", log_reader::NoLookBeforeTheInterval },
};

} // namespace Trelvo_counter2::testing
