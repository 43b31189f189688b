#pragma once

// Work beside the window, run when the test says: each job handed over waits
// in a queue until the test runs it, on the test's own thread, so that what
// a window does before and after the work is done is seen step by step.
#include "background/background_work.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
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

// Work beside the test's thread, as the program's, each job on a thread of
// its own, counted, so that a test waits until none is running before the
// fakes its jobs call go.
class CountedWork final : public BackgroundWork {
public:
    void Schedule(std::function<void()> job) override
    {
        {
            std::lock_guard lock(state_->mutex);
            ++state_->running;
        }
        SystemBackgroundWork().Schedule([state = state_, job = std::move(job)] {
            job();
            std::lock_guard lock(state->mutex);
            --state->running;
            state->ended.notify_all();
        });
    }

    // Waits at most `patience` until no job runs; false when one still does.
    bool WaitIdle(std::chrono::milliseconds patience = std::chrono::seconds(20)) const
    {
        std::unique_lock lock(state_->mutex);
        return state_->ended.wait_for(lock, patience, [&] { return state_->running == 0; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Trelvo_counter2
