// The floors the counter's start-up under Wine is measured against: a Win32
// window of the counter's size and frame (fixed border, on top, centred)
// and child controls made in the plainest way: each created once, where it
// goes, with its text, and given its font.
//
// - bare_window.exe (TRELVO_BARE): the window alone, painting only its
//   background, without the manifest. Whatever the counter takes beyond this
//   is its own: controls, fonts, pictures.
//
// The others are as a new program would make them, with the Common Controls
// 6 manifest and per-monitor DPI awareness (floor_window.rc):
//
// - text_window.exe: one STATIC control with the counter's title in its
//   design font, MS UI Gothic at 37 pixels (or the stand-in the system maps
//   it to). What the counter takes beyond this is the rest of its window.
// - controls_window.exe (TRELVO_EVERY_CONTROL): the counter's 22 controls,
//   of its classes, texts, fonts and places, and nothing else: no program
//   behind them, no accessibility annotations, no picture. What the counter
//   takes beyond this is its own code; what this takes beyond the text floor
//   is the price of the controls themselves.
// - libraries_window.exe (TRELVO_EVERY_CONTROL, TRELVO_COUNTER_LIBRARIES):
//   the controls floor linked to the system libraries the counter links to
//   (COM, the shell, themes, the input method), so that Windows loads them
//   at the start as it does for the counter. What the counter takes beyond
//   this is its own code alone.
#include <windows.h>

#ifdef TRELVO_COUNTER_LIBRARIES
#include <commctrl.h>
#include <imm.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <uxtheme.h>
#endif

#include <array>
#include <iterator>

namespace {

constexpr int kClientWidth = 789;
constexpr int kClientHeight = 393;
constexpr COLORREF kWindowColour = RGB(0xB9, 0xD1, 0xEA);

struct Control {
    const wchar_t* windowClass;
    DWORD style;
    const wchar_t* text;
    int x, y, width, height;
    int fontPixels;
    int weight;
    bool italic;
    const wchar_t* face;
};

constexpr const wchar_t* kGothic = L"MS UI Gothic";
constexpr DWORD kValue = SS_RIGHT | SS_CENTERIMAGE | WS_BORDER;
constexpr DWORD kButton = BS_PUSHBUTTON;

#if defined(TRELVO_BARE)
constexpr std::array<Control, 0> kControls {};
#elif defined(TRELVO_EVERY_CONTROL)
constexpr Control kControls[] = {
    { L"BUTTON", kButton, L"開始", 207, 210, 110, 64, 27, FW_NORMAL, true, kGothic },
    { L"EDIT", ES_RIGHT | ES_READONLY | WS_BORDER, L"0", 206, 62, 228, 116, 96, FW_NORMAL, false,
        L"Microsoft Sans Serif" },
    { L"BUTTON", kButton, L"停止", 355, 210, 110, 64, 27, FW_NORMAL, true, kGothic },
    { L"BUTTON", kButton, L"閉じる", 688, 332, 77, 42, 19, FW_NORMAL, false, kGothic },
    { L"EDIT", ES_CENTER | WS_BORDER | WS_TABSTOP, L"", 206, 340, 75, 26, 19, FW_NORMAL, false, kGothic },
    { L"STATIC", kValue, L"2026/12/14  8:00 :00", 573, 19, 203, 32, 21, FW_NORMAL, false, kGothic },
    { L"STATIC", kValue, L"", 624, 62, 153, 32, 21, FW_NORMAL, false, kGothic },
    { L"STATIC", kValue, L"", 624, 106, 153, 32, 21, FW_NORMAL, false, kGothic },
    { L"STATIC", kValue, L"", 624, 148, 153, 32, 21, FW_NORMAL, false, kGothic },
    { L"STATIC", SS_LEFT, L"スタート", 543, 65, 77, 21, 21, FW_BOLD, false, kGothic },
    { L"STATIC", SS_LEFT, L"カウント", 544, 109, 76, 21, 21, FW_BOLD, false, kGothic },
    { L"STATIC", SS_LEFT, L"かかった時間", 499, 151, 121, 21, 21, FW_BOLD, false, kGothic },
    { L"STATIC", SS_LEFT, L"回", 438, 139, 54, 37, 37, FW_NORMAL, false, kGothic },
    { L"STATIC", SS_LEFT, L"トレルヴォ階段昇降カウンター", 64, 13, 445, 37, 37, FW_NORMAL, true, kGothic },
    { L"STATIC", SS_OWNERDRAW, L"", 13, 75, 174, 283, 12, FW_NORMAL, false, kGothic },
    { L"STATIC", kValue, L"", 624, 191, 153, 32, 21, FW_NORMAL, false, kGothic },
    { L"STATIC", SS_LEFT, L"平均時間／回", 478, 195, 142, 21, 21, FW_BOLD, false, kGothic },
    { L"STATIC", SS_LEFT, L"← Ｋ／Ｂ  スペース  キー で COUNT UP！", 284, 344, 365, 19, 19, FW_BOLD, false, kGothic },
    { L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, L"カウント音on", 648, 243, 133, 25, 21, FW_NORMAL, false,
        kGothic },
    { L"BUTTON", BS_AUTORADIOBUTTON, L"カウント音off", 648, 268, 134, 25, 21, FW_NORMAL, false, kGothic },
    { L"STATIC", SS_CENTER, L"フォーカスを戻してください !!", 209, 286, 422, 43, 27, FW_BOLD, true, kGothic },
    { L"STATIC", SS_LEFT | WS_BORDER, L"", 13, 369, 660, 22, 15, FW_NORMAL, false, kGothic },
};
#else
constexpr Control kControls[] = {
    { L"STATIC", SS_LEFT, L"トレルヴォ階段昇降カウンター", 60, 12, 480, 48, 37, FW_NORMAL, true, kGothic },
};
#endif

HBRUSH windowBrush = nullptr;

#ifdef TRELVO_COUNTER_LIBRARIES
// A call of one function of each library, made only when asked for on the
// command line, which no measurement does: the linker then lists every
// library among the program's imports.
void CallEachLibrary()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PWSTR folder = nullptr;
    SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
    CoTaskMemFree(folder);
    ShellExecuteW(nullptr, L"open", L"explorer.exe", nullptr, nullptr, SW_SHOWNORMAL);
    InitCommonControls();
    CloseThemeData(OpenThemeData(nullptr, L"BUTTON"));
    ImmAssociateContext(nullptr, nullptr);
    CoUninitialize();
}
#endif

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), kWindowColour);
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0x80));
        return reinterpret_cast<LRESULT>(windowBrush);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FillRect(item->hDC, &item->rcItem, windowBrush);
        return TRUE;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
#ifdef TRELVO_COUNTER_LIBRARIES
    if (lstrcmpW(commandLine, L"--call-each-library") == 0)
        CallEachLibrary();
#else
    (void)commandLine;
#endif
    windowBrush = CreateSolidBrush(kWindowColour);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = windowBrush;
    windowClass.lpszClassName = L"TrelvoFloorWindow";
    RegisterClassW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame { 0, 0, kClientWidth, kClientHeight };
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOPMOST);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Floor", style,
        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
        nullptr, nullptr, instance, nullptr);
    std::array<HFONT, std::size(kControls)> fonts {};
    int id = 1;
    for (const Control& control : kControls) {
        HFONT& font = fonts[static_cast<std::size_t>(id - 1)];
        font = CreateFontW(-control.fontPixels, 0, 0, 0, control.weight, control.italic, FALSE, FALSE,
            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, control.face);
        const HWND child = CreateWindowExW(0, control.windowClass, control.text,
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, control.x, control.y, control.width,
            control.height, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ++id;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (HFONT font : fonts)
        DeleteObject(font);
    return 0;
}
