#pragma once

// The message loop, run by a Windows test program while it waits for its
// window: until a condition holds (with a deadline), or for a while. Each
// message is handled as the program's own loop handles it (its command keys
// and dialog keys included).
#include "message_loop.h"

#include <windows.h>

#include <chrono>

namespace Trelvo_counter2::testing {

inline void PumpWaiting()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        win32::HandleThreadMessage(message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
}

// False when `done` still does not hold after `deadline`.
template <typename Done>
bool PumpUntil(Done done, std::chrono::seconds deadline = std::chrono::seconds(30))
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        PumpWaiting();
    }
    return true;
}

inline void PumpFor(std::chrono::milliseconds duration)
{
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until)
        PumpWaiting();
}

} // namespace Trelvo_counter2::testing
