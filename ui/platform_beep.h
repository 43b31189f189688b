#pragma once

#include "ports.h"

#include <memory>

namespace Trelvo_counter2 {

// The desktop's simple beep. On Linux the sound theme's "bell" event through
// libcanberra, since the X bell alone is silent on many desktops; when no
// sound can be played, the X bell. Returns at once either way.
class PlatformBeeper final : public Beeper {
public:
    PlatformBeeper();
    ~PlatformBeeper() override;
    void Beep() override;

private:
    struct Sound;
    std::unique_ptr<Sound> sound_; // opened at the first beep, not at start-up
};

} // namespace Trelvo_counter2
