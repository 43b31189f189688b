// The fairer floor for the counter's start-up under Wine: the bare window
// (bare_window.cpp) as a new program would have it, with the Common Controls
// 6 manifest and per-monitor DPI awareness (text_window.rc), and one STATIC
// control drawing the counter's title in its design font, MS UI Gothic at
// 37 pixels (or the stand-in the system maps it to). What the counter takes
// beyond this is the rest of its window.
#include <windows.h>

namespace {

constexpr int kClientWidth = 789;
constexpr int kClientHeight = 393;
constexpr COLORREF kWindowColour = RGB(0xB9, 0xD1, 0xEA);

HBRUSH windowBrush = nullptr;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), kWindowColour);
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0x80));
        return reinterpret_cast<LRESULT>(windowBrush);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    windowBrush = CreateSolidBrush(kWindowColour);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = windowBrush;
    windowClass.lpszClassName = L"TrelvoTextWindow";
    RegisterClassW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame { 0, 0, kClientWidth, kClientHeight };
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOPMOST);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Text floor", style,
        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
        nullptr, nullptr, instance, nullptr);
    const HFONT titleFont = CreateFontW(-37, 0, 0, 0, FW_NORMAL, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"MS UI Gothic");
    const HWND title = CreateWindowExW(0, L"STATIC", L"トレルヴォ階段昇降カウンター", WS_CHILD | WS_VISIBLE | SS_LEFT,
        60, 12, 480, 48, window, nullptr, instance, nullptr);
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont), FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(titleFont);
    return 0;
}
