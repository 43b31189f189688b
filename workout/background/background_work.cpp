#include "background/background_work.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace Trelvo_counter2 {

namespace {

// Threads that take the jobs one after another, as many as are busy at once:
// a job finds an idle thread waiting, or a new one is started for it, so it
// never waits behind another job, however long that one hangs. A thread left
// without work ends a while later; one whose call never returns ends with
// the process. Keeping the threads for a while spares a thread's start for
// each of a workout's counts: under Wine a start takes the Windows server,
// which a loaded machine may keep waiting.
class Workers final : public BackgroundWork {
public:
    void Schedule(std::function<void()> job) override
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (jobs_.size() <= waiting_) {
            workAdded_.notify_one();
            return;
        }
        std::thread([this] { Work(); }).detach();
    }

private:
    // How long a thread without work waits for more before it ends.
    static constexpr std::chrono::seconds kIdleLifetime { 20 };

    void Work()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            if (jobs_.empty()) {
                ++waiting_;
                const bool more = workAdded_.wait_for(lock, kIdleLifetime, [&] { return !jobs_.empty(); });
                --waiting_;
                if (!more)
                    return;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr; // what it held goes before the thread waits again
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable workAdded_;
    std::deque<std::function<void()>> jobs_;
    std::size_t waiting_ = 0; // threads waiting for a job
};

} // namespace

BackgroundWork& SystemBackgroundWork()
{
    // Never destroyed: a thread whose call hangs may outlive every other
    // object of the program, and still comes back to it.
    static Workers* const work = new Workers;
    return *work;
}

} // namespace Trelvo_counter2
