#pragma once

#include <windows.h>

namespace Trelvo_counter2::win32 {

// The window is laid out in design pixels, those of a 96-dpi screen, and
// drawn in the pixels of the monitor it is on. The per-monitor calls exist
// from Windows 10 on; older systems get the system-wide DPI instead.
inline constexpr int kDesignDpi = 96;

// The window's DPI; for no window, the system's: the one a window made on
// the primary monitor gets.
int DpiOf(HWND window);

// A design length in device pixels at the given DPI, rounded to the nearest.
inline int Scale(int designPixels, int dpi)
{
    return MulDiv(designPixels, dpi, kDesignDpi);
}

// A font size in points as a device height at the given DPI (negative: the
// character height, not the cell height, as a font's point size means).
int FontHeight(float points, int dpi);

int SystemMetricForDpi(int index, int dpi);

// The frame rectangle for a client area of the given size at the given DPI.
SIZE FrameSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);

} // namespace Trelvo_counter2::win32
