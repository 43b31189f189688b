#pragma once

#include "counting/ports.h"

#include <functional>
#include <memory>
#include <thread>

namespace Trelvo_counter2 {

// Plays a sound on a thread of its own, so that asking for a beep never waits
// for the sound system, whatever state it is in: hung, missing or slow.
// - One sound at a time: a request that arrives while a sound is still being
//   played is dropped, so a stuck sound system never piles up requests.
// - When the sound cannot be played, the fallback runs instead (on the
//   player's thread), unless the player is being destroyed by then.
// - The destructor does not wait for a sound that is stuck; the thread is
//   left to finish it (or to end with the process) on its own.
class BeepPlayer {
public:
    using Sound = std::function<bool(BeepKind)>; // whether it could be played
    using Fallback = std::function<void()>;

    BeepPlayer(Sound sound, Fallback fallback);
    ~BeepPlayer();
    BeepPlayer(const BeepPlayer&) = delete;
    BeepPlayer& operator=(const BeepPlayer&) = delete;

    // Hands one sound of `kind` to the player; false when it was dropped.
    bool Request(BeepKind kind = BeepKind::Count);

    struct Shared; // between the owner and the player's thread

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace Trelvo_counter2
