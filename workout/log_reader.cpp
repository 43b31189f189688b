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

    void Watch()
    {
        // The log grows by whole rows; a spreadsheet saving it back, or the
        // person deleting it, changes its size too. So the size alone says
        // when to read it again.
        std::optional<std::uint64_t> lastSize;
        std::unique_lock lock(mutex);
        while (!quit) {
            lock.unlock();
            std::uint64_t size = 0;
            const LogOutcome stat = files.SizeOf(logFile, size);
            std::optional<std::vector<WorkoutRecord>> parsed;
            if (stat.fault == LogFault::NotFound && lastSize != 0u) {
                parsed.emplace();
                size = 0;
            } else if (stat.Ok() && lastSize != size) {
                std::string content;
                if (files.Read(logFile, content).Ok())
                    parsed = ReadLogRows(content);
            }
            lock.lock();
            if (parsed) {
                rows = std::move(parsed);
                lastSize = size;
            }
            wake.wait_for(lock, interval, [&] { return quit; });
        }
    }
};

LogReader::LogReader(LogFiles& files, std::string logFile, std::chrono::milliseconds interval)
    : shared_(std::shared_ptr<Shared>(new Shared { files, std::move(logFile), interval, {}, {}, false, {} }))
{
    std::thread([shared = shared_] { shared->Watch(); }).detach();
}

LogReader::~LogReader()
{
    std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
}

std::optional<std::vector<WorkoutRecord>> LogReader::TakeRows()
{
    std::lock_guard lock(shared_->mutex);
    std::optional<std::vector<WorkoutRecord>> rows;
    rows.swap(shared_->rows);
    return rows;
}

} // namespace Trelvo_counter2
