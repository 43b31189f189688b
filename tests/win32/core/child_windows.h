#pragma once

// A window's child windows, for a Windows test program that looks at its
// own window's controls.
#include "window_names.h"

#include <windows.h>

#include <string>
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

// The first child window of that name (win32::NameOfWindow), or none.
inline HWND ChildNamed(HWND window, const std::wstring& name)
{
    struct Search {
        std::wstring name;
        HWND found = nullptr;
    } search { name };
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (win32::NameOfWindow(child) == s.name) {
                s.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace Trelvo_counter2::testing
