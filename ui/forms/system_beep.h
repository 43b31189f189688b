#pragma once

#include "counting/ports.h"

#include <memory>

namespace Trelvo_counter2::forms {

// The system's simple beep, made by the platform: it asks for the sound and
// returns at once, whatever the sound system does.
std::unique_ptr<Beeper> NewSystemBeeper();

} // namespace Trelvo_counter2::forms
