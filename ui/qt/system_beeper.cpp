/*
 * Supplies the forms layer's beeper as a PlatformBeeper the caller owns.
 */
#include "forms/system_beep.h"

#include "platform_beep.h"

namespace Trelvo_counter2::forms {

std::unique_ptr<Beeper> NewSystemBeeper() { return std::make_unique<PlatformBeeper>(); }

} // namespace Trelvo_counter2::forms
