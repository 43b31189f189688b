#pragma once

#include "ports.h"

#include <memory>

namespace Trelvo_counter2 {

class BeepPlayer;

// The desktop's simple beep: on Linux the sound theme's "bell" through
// libcanberra, loaded at the first beep rather than at start-up, since the X
// bell alone is silent on many desktops; when no sound can be played, the
// X bell. The sound is played off the window's thread: Beep returns at once,
// whatever the sound system does.
class PlatformBeeper final : public Beeper {
public:
    PlatformBeeper();
    ~PlatformBeeper() override;
    void Beep() override;

private:
    std::unique_ptr<BeepPlayer> player_;
};

} // namespace Trelvo_counter2
