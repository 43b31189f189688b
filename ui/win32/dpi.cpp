/*
 * Finds the DPI of a window and works out font heights, system metrics and frame sizes for a given
 * DPI. The per-monitor calls are looked up by name in user32.dll, and the result, found or null,
 * stays in a function-local static, so a later call skips the lookup. Where the call is absent,
 * the system-wide DPI or the older call stands in.
 */
#include "dpi.h"

#include <cmath>

namespace Trelvo_counter2::win32 {

namespace {

// Looked up at run time: a static import of a Windows 10 call would keep the
// program from loading at all on an older system.
template <class Function>
Function User32Function(const char* name)
{
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

int SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

} // namespace

int DpiOf(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    return SystemDpi();
}

int FontHeight(float points, int dpi)
{
    // A point is 1/72 inch: 9 points at 96 DPI are 9 * 96 / 72 = 12, returned as -12; at 144 DPI
    // they give -18.
    return -static_cast<int>(std::lround(points * static_cast<float>(dpi) / 72.0f));
}

int SystemMetricForDpi(int index, int dpi)
{
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto forDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    // The older call measures at the system's DPI, so its value is rescaled from there: 32 at 96
    // DPI becomes 48 for 144.
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

SIZE FrameSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi)
{
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    RECT frame { 0, 0, client.cx, client.cy };
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The frame grows outwards from a client area at 0, 0, which makes left and top negative; only
    // the differences give the whole size.
    return SIZE { frame.right - frame.left, frame.bottom - frame.top };
}

} // namespace Trelvo_counter2::win32
