#include "log/log_look.h"

#include "log/log_jobs.h"
#include "log/log_worker.h"

#include <cstdint>
#include <memory>

namespace Trelvo_counter2 {

namespace {

// The look over `content`, whose text with the current header is
// `withHeader` when its header is the one of 8 fields; with the log's lock
// held when there is a header to upgrade.
Looked LookWith(FileSystem& files, const LogLocation& location, const std::string& content,
    const std::optional<CivilDate>& day, const std::optional<std::string>& withHeader)
{
    Looked looked;
    if (day) // the rows of other days are passed over unparsed
        looked.rows = ReadLogRowsOn(content, *day);
    if (!withHeader) {
        looked.upgraded = true; // the current header, another, or no log: nothing to do
        return looked;
    }
    // Replaced only when it can be written, and only as it was just read: an
    // append of nothing opens it for writing (a read-only log refuses, as
    // does one another program holds) and tells its size now.
    std::uint64_t sizeNow = 0;
    const FileOutcome writable = files.AppendDurably(location.logFile, [&](std::uint64_t size, int) {
        sizeNow = size;
        return std::string();
    });
    looked.upgraded = writable.Ok() && sizeNow == content.size()
        && files.ReplaceDurably(location.logFile, *withHeader, FileSystem::Readers::UserAlone).Ok();
    return looked;
}

} // namespace

Looked LookAt(FileSystem& files, const LogLocation& location, const std::string& content,
    const std::optional<CivilDate>& day)
{
    // The lock is wanted only for a header to upgrade; without it the rows
    // are told all the same, and the upgrade is tried again at the next stop.
    const std::optional<std::string> withHeader = UpgradedLogText(content);
    std::unique_ptr<HeldLock> held;
    if (withHeader && !files.Lock(location.lockFile, kLogLockPatience, held).Ok()) {
        Looked looked; // not upgraded
        if (day)
            looked.rows = ReadLogRowsOn(content, *day);
        return looked;
    }
    return LookWith(files, location, content, day, withHeader);
}

Looked LookAtHoldingTheLock(FileSystem& files, const LogLocation& location, const std::string& content,
    const std::optional<CivilDate>& day)
{
    return LookWith(files, location, content, day, UpgradedLogText(content));
}

bool LogWorker::LookWanted() const { return !headerSeen_ || (rowsOf_ && !rowsTold_); }

std::optional<CivilDate> LogWorker::DayToTell() const { return rowsTold_ ? std::nullopt : rowsOf_; }

void LogWorker::Look(std::unique_lock<std::mutex>& lock)
{
    jobs_.Drop(Job::Look);
    const std::optional<CivilDate> day = DayToTell();
    std::optional<Looked> looked;
    Unlocked(lock, location_.logFile, [&]() -> FileOutcome {
        std::string content;
        const FileOutcome outcome = files_.Read(location_.logFile, content);
        if (!outcome.Ok() && outcome.fault != FileFault::NotFound)
            return outcome;
        looked = LookAt(files_, location_, content, day);
        return {};
    });
    if (looked)
        TakeLook(std::move(*looked), day);
}

void LogWorker::TakeLook(Looked looked, const std::optional<CivilDate>& day)
{
    headerSeen_ = looked.upgraded;
    if (!day)
        return;
    rowsTold_ = true;
    LogEvent told;
    told.kind = LogEvent::Kind::Read;
    told.file = location_.logFile;
    told.rows = std::move(looked.rows);
    Tell(std::move(told));
}

} // namespace Trelvo_counter2
