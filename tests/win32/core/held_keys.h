#pragma once

// Keys as a person presses them, through SendInput, while the window's
// messages run: down, held, up.
#include "message_pump.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

namespace Trelvo_counter2::testing {

inline void SendKey(WORD key, bool down)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// A key held for `held` while the window's messages run. A keyboard's
// auto-repeat sends its down again after the shortest repeat delay people
// set (250 ms), then every 33 ms.
inline void HoldKey(WORD key, std::chrono::milliseconds held)
{
    using namespace std::chrono_literals;
    SendKey(key, true);
    const auto start = std::chrono::steady_clock::now();
    PumpFor(std::min<std::chrono::milliseconds>(held, 250ms));
    while (std::chrono::steady_clock::now() - start < held) {
        SendKey(key, true);
        PumpFor(33ms);
    }
    SendKey(key, false);
}

} // namespace Trelvo_counter2::testing
