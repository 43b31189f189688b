#include "log_reader.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Trelvo_counter2 {

struct LogReader::Shared {
    LogFiles& files;
    std::string logFile;
    std::chrono::milliseconds interval;
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    std::optional<std::vector<WorkoutRecord>> rows;
    std::optional<LogOutcome> outcome;

    void Watch()
    {
        // The log grows by whole rows; a spreadsheet saving it back, or the
        // person deleting it, changes its size too. So the size alone says
        // when to read it again. A log that could not be read is tried again
        // at every look, until it can be.
        std::optional<std::uint64_t> lastSize;
        LogFault lastFault = LogFault::None;
        std::unique_lock lock(mutex);
        while (!quit) {
            lock.unlock();
            std::uint64_t size = 0;
            const LogOutcome stat = files.SizeOf(logFile, size);
            std::optional<std::vector<WorkoutRecord>> parsed;
            std::optional<LogOutcome> looked; // what this look found, when it read or failed
            if (stat.fault == LogFault::NotFound) {
                if (lastSize != 0u)
                    parsed.emplace();
                size = 0;
                looked = LogOutcome {};
            } else if (!stat.Ok()) {
                looked = stat;
            } else if (lastSize != size || lastFault != LogFault::None) {
                std::string content;
                looked = files.Read(logFile, content);
                if (looked->Ok())
                    parsed = ReadLogRows(content);
            }
            lock.lock();
            if (parsed) {
                rows = std::move(parsed);
                lastSize = size;
            }
            if (looked && looked->fault != lastFault) {
                outcome = looked;
                lastFault = looked->fault;
            }
            wake.wait_for(lock, interval, [&] { return quit; });
        }
    }
};

LogReader::LogReader(LogFiles& files, std::string logFile, std::chrono::milliseconds interval)
    : shared_(std::shared_ptr<Shared>(new Shared { files, std::move(logFile), interval, {}, {}, false, {}, {} }))
{
    std::thread([shared = shared_] { shared->Watch(); }).detach();
}

LogReader::~LogReader()
{
    std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
}

std::optional<LogOutcome> LogReader::TakeOutcome()
{
    std::lock_guard lock(shared_->mutex);
    std::optional<LogOutcome> outcome;
    outcome.swap(shared_->outcome);
    return outcome;
}

std::optional<std::vector<WorkoutRecord>> LogReader::TakeRows()
{
    std::lock_guard lock(shared_->mutex);
    std::optional<std::vector<WorkoutRecord>> rows;
    rows.swap(shared_->rows);
    return rows;
}

} // namespace Trelvo_counter2
