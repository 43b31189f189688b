#include "forms/system_beep.h"

#include <windows.h>

namespace Trelvo_counter2::forms {

namespace {

UINT MessageBeepType(BeepKind kind)
{
    return kind == BeepKind::GoalReached ? MB_ICONASTERISK : 0xFFFFFFFF;
}

// The system's beeps. MessageBeep queues the sound and returns at once,
// whatever the sound system does. A count is the simple beep, a tone; the
// count that reaches the day's goal is the sound of the "Asterisk" event
// (the Sound settings' scheme, the person's own choice), so that it is
// heard as something else.
class MessageBeeper final : public Beeper {
public:
    void Beep(BeepKind kind) override { MessageBeep(MessageBeepType(kind)); }
};

} // namespace

std::unique_ptr<Beeper> NewSystemBeeper()
{
    return std::make_unique<MessageBeeper>();
}

} // namespace Trelvo_counter2::forms
