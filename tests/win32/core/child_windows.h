#pragma once

// A window's child windows, for a Windows test program that looks at its
// own window's controls.
#include <windows.h>

#include <vector>

namespace Trelvo_counter2::testing {

inline std::vector<HWND> ChildWindows(HWND window)
{
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM into) {
            reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace Trelvo_counter2::testing
