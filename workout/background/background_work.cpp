#include "background/background_work.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace Trelvo_counter2 {

namespace {

// Threads that take the jobs one after another, as many as are ever busy at
// once: a job finds an idle thread waiting, or a new one is started for it,
// so it never waits behind another job, however long that one hangs. A
// thread never ends; it waits without a wake-up until the next job. So a
// workout's counts start no thread each, and no thread ends while another
// starts: with MinGW's POSIX threads, under Wine, a thread that ended as the
// next was started could take the new one with it, and its job never ran.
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
    void Work()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            ++waiting_;
            workAdded_.wait(lock, [&] { return !jobs_.empty(); });
            --waiting_;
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
