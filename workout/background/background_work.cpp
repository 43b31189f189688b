#include "background/background_work.h"

#include <thread>

namespace Trelvo_counter2 {

namespace {

class ThreadPerJob final : public BackgroundWork {
public:
    void Schedule(std::function<void()> job) override { std::thread(std::move(job)).detach(); }
};

} // namespace

BackgroundWork& SystemBackgroundWork()
{
    static ThreadPerJob work;
    return work;
}

} // namespace Trelvo_counter2
