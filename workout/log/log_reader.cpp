#include "log/log_reader.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Trelvo_counter2 {

struct LogReader::Shared {
    FileSystem& files;
    std::string logFile;
    std::chrono::milliseconds interval;
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    std::optional<std::vector<WorkoutRecord>> rows;
    std::optional<FileOutcome> outcome;

    void Watch()
    {
        // The log grows by whole rows; a spreadsheet saving it back, or the
        // person deleting it, changes its size too. So the size alone says
        // when to read it again. A log that could not be read is tried again
        // at every look, until it can be.
        std::optional<std::uint64_t> lastSize;
        FileFault lastFault = FileFault::None;
        std::unique_lock lock(mutex);
        while (!quit) {
            lock.unlock();
            std::uint64_t size = 0;
            const FileOutcome stat = files.SizeOf(logFile, size);
            std::optional<std::vector<WorkoutRecord>> parsed;
            std::optional<FileOutcome> looked; // what this look found, when it read or failed
            if (stat.fault == FileFault::NotFound) {
                if (lastSize != 0u)
                    parsed.emplace();
                size = 0;
                looked = FileOutcome {};
            } else if (!stat.Ok()) {
                looked = stat;
            } else if (lastSize != size || lastFault != FileFault::None) {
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

LogReader::LogReader(FileSystem& files, std::string logFile, std::chrono::milliseconds interval)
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

std::optional<FileOutcome> LogReader::TakeOutcome()
{
    std::lock_guard lock(shared_->mutex);
    std::optional<FileOutcome> outcome;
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
