#pragma once

// Work beside the window: the one way the core hands over what may block (a
// file call on a hung network folder, a long log read) so that no window's
// thread ever waits for it. Tests hand in a fake that runs each job when the
// test says (tests/core/fake_background.h).
#include <functional>

namespace Trelvo_counter2 {

class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;

    // Runs `job` beside the caller, soon, and returns at once, never waiting
    // for it. A job keeps alive what it touches (it may outlive whoever
    // handed it over) and tells its outcome back through state it shares
    // with them. One job that never returns holds up no other.
    virtual void Schedule(std::function<void()> job) = 0;
};

// Threads that take the jobs, as many as are ever busy at once, so that no
// job waits behind another; each waits for the next job without a wake-up,
// and one whose call never returns ends with the process.
BackgroundWork& SystemBackgroundWork();

} // namespace Trelvo_counter2
