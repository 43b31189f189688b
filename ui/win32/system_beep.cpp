#include "forms/system_beep.h"

#include <windows.h>

namespace Trelvo_counter2::forms {

namespace {

// The system's simple beep. MessageBeep queues the sound and returns at
// once, whatever the sound system does.
class MessageBeeper final : public Beeper {
public:
    void Beep() override { MessageBeep(0xFFFFFFFF); }
};

} // namespace

std::unique_ptr<Beeper> NewSystemBeeper()
{
    return std::make_unique<MessageBeeper>();
}

} // namespace Trelvo_counter2::forms
