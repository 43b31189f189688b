#pragma once

// One piece of work beside the window at a time, whose outcome the window
// takes when it looks (at its timer's tick): a save, a folder made, a look at
// a file. The window's thread starts it and takes its outcome and never
// waits for it; the work keeps alive the one thing it shares with the window,
// the place its outcome goes, so a window may go while the work still hangs.
#include "background/background_work.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Trelvo_counter2 {

template <typename Outcome>
class Errand {
public:
    explicit Errand(BackgroundWork& work)
        : work_(work)
    {
    }
    Errand(const Errand&) = delete;
    Errand& operator=(const Errand&) = delete;

    // Hands `job` over to be run beside the caller; false, and nothing
    // handed over, while the last one's outcome has not been taken.
    bool Start(std::function<Outcome()> job)
    {
        if (underWay_)
            return false;
        underWay_ = true;
        work_.Schedule([done = done_, job = std::move(job)] {
            Outcome outcome = job();
            std::lock_guard lock(done->mutex);
            done->outcome = std::move(outcome);
        });
        return true;
    }

    // Started and its outcome not taken yet.
    bool UnderWay() const { return underWay_; }

    // The outcome, once the job has returned, given once. Never waits.
    std::optional<Outcome> Take()
    {
        if (!underWay_)
            return std::nullopt; // nothing to take: a window's tick looks without a lock
        std::optional<Outcome> outcome;
        {
            std::lock_guard lock(done_->mutex);
            outcome.swap(done_->outcome);
        }
        if (outcome)
            underWay_ = false;
        return outcome;
    }

private:
    struct Done {
        std::mutex mutex;
        std::optional<Outcome> outcome;
    };

    BackgroundWork& work_;
    std::shared_ptr<Done> done_ = std::make_shared<Done>();
    bool underWay_ = false; // the caller's thread alone reads and writes it
};

} // namespace Trelvo_counter2
