#pragma once

// What the counter's window shows and speaks of the workout log, from the
// log's events: one table of named cases, shared by the Qt test on Linux and
// the Windows test program.
#include "case_check.h"
#include "log/log_messages.h"
#include "log/log_status.h"

#include <string>
#include <vector>

namespace Trelvo_counter2::testing {

namespace log_status {

const std::string kLog = "/data/trelvo-counter/workouts.csv";
const std::string kJournal = "/data/trelvo-counter/workout-in-progress.csv";
const std::string kStopped = "停止しました。3回";

inline WorkoutRecord Workout(int startMinute)
{
    WorkoutRecord row;
    row.year = 2026, row.month = 12, row.day = 14;
    row.startHour = 7, row.startMinute = startMinute;
    row.count = 3;
    return row;
}

inline LogEvent Saved(const std::string& file, std::vector<WorkoutRecord> rows = {})
{
    LogEvent event;
    event.kind = LogEvent::Kind::Saved;
    event.file = file;
    event.rows = std::move(rows);
    return event;
}

inline LogEvent Failed(const std::string& file, FileFault fault)
{
    LogEvent event;
    event.kind = LogEvent::Kind::Failed;
    event.file = file;
    event.outcome.fault = fault;
    return event;
}

inline std::string FaultText(const std::string& file, FileFault fault)
{
    return LogFailureText(Failed(file, fault), kJournal);
}

// A stop is told once its own row is in the log, not at another row.
inline void StopToldWhenItsRowIsSaved(CaseCheck& check)
{
    LogStatus status;
    CASE_TRUE(check, !status.AwaitStop(Workout(0), kStopped).has_value());
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(30) }) }, kJournal, 0), std::string());
    CASE_EQUAL(check, status.Take({ Saved(kJournal) }, kJournal, 0), std::string());
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(0) }) }, kJournal, 0), kStopped);
    CASE_EQUAL(check, status.Notice(), std::string());
    // Told once: the same row again says nothing.
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(0) }) }, kJournal, 0), std::string());
}

// A stop whose row the log refuses is told with the reason, and the notice
// stays until the log takes every row.
inline void StopNotSavedToldWithTheReason(CaseCheck& check)
{
    LogStatus status;
    status.AwaitStop(Workout(0), kStopped);
    const std::string reason = FaultText(kLog, FileFault::DiskFull);
    CASE_EQUAL(check, status.Take({ Failed(kLog, FileFault::DiskFull) }, kJournal, 1), kStopped + "。" + reason);
    CASE_EQUAL(check, status.Notice(), reason);
    CASE_EQUAL(check, status.Take({ Saved(kLog) }, kJournal, 1), std::string()); // one row still waits
    CASE_EQUAL(check, status.Notice(), reason);
    CASE_EQUAL(check, status.Take({ Saved(kLog) }, kJournal, 0), LogStatus::kSavedAnnouncement);
    CASE_EQUAL(check, status.Notice(), std::string());
}

// The journal failing does not keep the stop's row from the log, so the stop
// still waits; a journal that does not answer holds the log up too.
inline void JournalFaultAndAWaitingStop(CaseCheck& check, FileFault fault, bool stopToldNow)
{
    LogStatus status;
    status.AwaitStop(Workout(0), kStopped);
    const std::string reason = FaultText(kJournal, fault);
    const std::string told = status.Take({ Failed(kJournal, fault) }, kJournal, 1);
    CASE_EQUAL(check, told, stopToldNow ? kStopped + "。" + reason : reason);
    CASE_EQUAL(check, status.Notice(), reason);
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(0) }) }, kJournal, 0),
        stopToldNow ? std::string() : kStopped);
}

// The log tells a stop's row with the journal's write after it: a journal
// that does not answer then leaves the stop saved, and what is shown
// already is not said again.
inline void SavedStopWithAJournalNotAnswering(CaseCheck& check)
{
    LogStatus status;
    const std::string reason = FaultText(kJournal, FileFault::NotResponding);
    CASE_EQUAL(check, status.Take({ Failed(kJournal, FileFault::NotResponding) }, kJournal, 0), reason);
    status.AwaitStop(Workout(0), kStopped);
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(0) }), Failed(kJournal, FileFault::NotResponding) }, kJournal, 0),
        kStopped);
    CASE_EQUAL(check, status.Notice(), reason);
    CASE_EQUAL(check, status.Take({ Saved(kJournal) }, kJournal, 0), LogStatus::kSavedAnnouncement);
}

// The log's own fault is shown before the journal's; once the log works,
// the journal's shows and is said.
inline void LogFaultComesBeforeTheJournals(CaseCheck& check)
{
    LogStatus status;
    const std::string logReason = FaultText(kLog, FileFault::InUse);
    const std::string journalReason = FaultText(kJournal, FileFault::AccessDenied);
    CASE_EQUAL(check, status.Take({ Failed(kJournal, FileFault::AccessDenied), Failed(kLog, FileFault::InUse) }, kJournal, 1),
        logReason);
    CASE_EQUAL(check, status.Notice(), logReason);
    CASE_EQUAL(check, status.Take({ Saved(kLog) }, kJournal, 0), journalReason);
    CASE_EQUAL(check, status.Notice(), journalReason);
    CASE_EQUAL(check, status.Take({ Saved(kJournal) }, kJournal, 0), LogStatus::kSavedAnnouncement);
}

// A fault that goes on is said once, not at every failed retry.
inline void SameFaultSaidOnce(CaseCheck& check)
{
    LogStatus status;
    CASE_EQUAL(check, status.Take({ Failed(kLog, FileFault::AccessDenied) }, kJournal, 1),
        FaultText(kLog, FileFault::AccessDenied));
    CASE_EQUAL(check, status.Take({ Failed(kLog, FileFault::AccessDenied) }, kJournal, 1), std::string());
    CASE_EQUAL(check, status.Take({}, kJournal, 1), std::string());
    CASE_EQUAL(check, status.Notice(), FaultText(kLog, FileFault::AccessDenied));
}

// A second stop while the first still waits: the first is said at once, and
// the second when its row lands.
inline void SecondStopSaysTheFirst(CaseCheck& check)
{
    LogStatus status;
    status.AwaitStop(Workout(0), "停止しました。3回");
    const std::optional<std::string> earlier = status.AwaitStop(Workout(30), "停止しました。5回");
    CASE_TRUE(check, earlier.has_value());
    CASE_EQUAL(check, earlier.value_or(""), std::string("停止しました。3回"));
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(0), Workout(30) }) }, kJournal, 0),
        std::string("停止しました。5回"));
}

// The log read as it begins (its rows for the daily goal) is no save and no
// fault: a stop waiting for its row still waits, and nothing is said or shown.
inline void ReadingTheLogSaysNothing(CaseCheck& check)
{
    LogStatus status;
    status.AwaitStop(Workout(0), kStopped);
    LogEvent read;
    read.kind = LogEvent::Kind::Read;
    read.file = kLog;
    read.rows = { Workout(0) };
    CASE_EQUAL(check, status.Take({ read }, kJournal, 1), std::string());
    CASE_EQUAL(check, status.Notice(), std::string());
    CASE_EQUAL(check, status.Take({ Saved(kLog, { Workout(0) }) }, kJournal, 0), kStopped);
}

} // namespace log_status

struct LogStatusCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const LogStatusCase kLogStatusCases[] = {
    { "a stop is told when its row is saved", log_status::StopToldWhenItsRowIsSaved },
    { "a stop not saved is told with the reason", log_status::StopNotSavedToldWithTheReason },
    { "journal refused: the stop waits for the log",
        [](CaseCheck& c) { log_status::JournalFaultAndAWaitingStop(c, FileFault::AccessDenied, false); } },
    { "journal not answering: the stop is told",
        [](CaseCheck& c) { log_status::JournalFaultAndAWaitingStop(c, FileFault::NotResponding, true); } },
    { "a saved stop with a journal not answering", log_status::SavedStopWithAJournalNotAnswering },
    { "the log's fault before the journal's", log_status::LogFaultComesBeforeTheJournals },
    { "a lasting fault is said once", log_status::SameFaultSaidOnce },
    { "a second stop says the first", log_status::SecondStopSaysTheFirst },
    { "reading the log says nothing", log_status::ReadingTheLogSaysNothing },
};

} // namespace Trelvo_counter2::testing
