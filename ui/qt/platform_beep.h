#pragma once

#include "counting/ports.h"

#include <memory>

namespace Trelvo_counter2 {

class BeepPlayer;

// The desktop's simple beep: on Linux the sound theme's "bell" through
// libcanberra, loaded at the first beep rather than at start-up, since the X
// bell alone is silent on many desktops; the count that reaches the day's
// goal plays the theme's "complete" instead, a sound of its own. When no
// sound can be played, the X bell, for either. The sound is played off the window's thread: Beep returns at once,
// whatever the sound system does.
// The sound theme's event a beep of `kind` plays.
const char* CanberraEventId(BeepKind kind);

class PlatformBeeper final : public Beeper {
public:
    PlatformBeeper();
    ~PlatformBeeper() override;
    void Beep(BeepKind kind) override;

private:
    std::unique_ptr<BeepPlayer> player_;
};

} // namespace Trelvo_counter2
