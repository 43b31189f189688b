#include "log/log_reader.h"

#include <utility>

namespace Trelvo_counter2 {

namespace {

// The log grows by whole rows; a spreadsheet saving it back, or the person
// deleting it, changes its size too. So the size alone says when to read it
// again. A log that could not be read is tried again at every look, until it
// can be.
LogReader::Look LookAt(FileSystem& files, const std::string& logFile, std::optional<std::uint64_t> lastSize,
    bool lastFailed)
{
    LogReader::Look look;
    const FileOutcome stat = files.SizeOf(logFile, look.size);
    if (stat.fault == FileFault::NotFound) {
        if (lastSize != 0u)
            look.rows.emplace();
        look.size = 0;
        look.outcome = FileOutcome {};
    } else if (!stat.Ok()) {
        look.outcome = stat;
    } else if (lastSize != look.size || lastFailed) {
        std::string content;
        look.outcome = files.Read(logFile, content);
        if (look.outcome->Ok())
            look.rows = ReadLogRows(content);
    }
    return look;
}

} // namespace

LogReader::LogReader(FileSystem& files, std::string logFile, std::chrono::milliseconds interval, BackgroundWork& work)
    : files_(files)
    , logFile_(std::move(logFile))
    , interval_(interval)
    , look_(work)
{
    StartLook();
}

void LogReader::StartLook()
{
    look_.Start([&files = files_, logFile = logFile_, lastSize = lastSize_, failed = lastFault_ != FileFault::None] {
        return LookAt(files, logFile, lastSize, failed);
    });
}

void LogReader::TakeLook()
{
    std::optional<Look> look = look_.Take();
    if (!look)
        return;
    lastEnded_ = std::chrono::steady_clock::now();
    if (look->rows) {
        rows_ = std::move(look->rows);
        lastSize_ = look->size;
    }
    if (look->outcome && look->outcome->fault != lastFault_) {
        outcome_ = look->outcome;
        lastFault_ = look->outcome->fault;
    }
}

void LogReader::LookWhenDue()
{
    TakeLook();
    if (!look_.UnderWay() && std::chrono::steady_clock::now() - lastEnded_ >= interval_)
        StartLook();
}

std::optional<FileOutcome> LogReader::TakeOutcome()
{
    TakeLook();
    return std::exchange(outcome_, std::nullopt);
}

std::optional<std::vector<WorkoutRecord>> LogReader::TakeRows()
{
    TakeLook();
    return std::exchange(rows_, std::nullopt);
}

} // namespace Trelvo_counter2
