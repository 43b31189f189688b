#pragma once

// Work beside the window, run when the test says: each job handed over waits
// in a queue until the test runs it, on the test's own thread, so that what
// a window does before and after the work is done is seen step by step.
#include "background/background_work.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Trelvo_counter2 {

class QueuedWork final : public BackgroundWork {
public:
    void Schedule(std::function<void()> job) override
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }

    std::size_t Pending() const
    {
        std::lock_guard lock(mutex_);
        return jobs_.size();
    }

    // Runs the oldest job; false when there is none.
    bool RunNext()
    {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty())
                return false;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        return true;
    }

    // Runs every job, those the jobs hand over too; how many ran.
    std::size_t RunAll()
    {
        std::size_t ran = 0;
        while (RunNext())
            ++ran;
        return ran;
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
};

} // namespace Trelvo_counter2
