// The counter's window when the user's colours change while it runs: the
// system's colours change (SetSysColors, as the Control Panel changes them
// for this session), every window hears WM_SYSCOLORCHANGE, and the window is
// drawn again in the new colours, with no restart. The session's colours are
// put back whatever happens.
//
// Then the window under each contrast theme with the theme's flag on, given
// to the window's colour choice directly (Wine never reports one as on),
// read from its pixels, and kept as a picture for a person to look at.
#include "child_windows.h"
#include "contrast_schemes.h"
#include "counter_under_test.h"
#include "message_pump.h"
#include "plain_harness.h"
#include "window_names.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

void SetColours(const int* indices, const COLORREF* values, int count)
{
    SetSysColors(count, indices, values);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
}

// The session's colours as they were, put back when it goes (a failed
// check included), and on Restore().
class ColoursBack {
public:
    static constexpr int kIndices[2] = { COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION };
    ColoursBack()
    {
        for (int i = 0; i < 2; ++i)
            values_[i] = GetSysColor(kIndices[i]);
    }
    ~ColoursBack() { Restore(); }
    void Restore() const { SetColours(kIndices, values_, 2); }

private:
    COLORREF values_[2] {};
};

forms::Color ColorOf(COLORREF colour) { return forms::Color { GetRValue(colour), GetGValue(colour), GetBValue(colour) }; }

// The control's text against its back, as drawn: the back is the colour
// most of it shows, the text the pixel inside its border that differs from
// it most.
double TextContrast(HWND control)
{
    RECT box {};
    GetClientRect(control, &box);
    HDC dc = GetDC(control);
    std::map<COLORREF, int> seen;
    for (int y = 3; y < box.bottom - 3; ++y)
        for (int x = 3; x < box.right - 3; ++x)
            ++seen[GetPixel(dc, x, y)];
    ReleaseDC(control, dc);
    if (seen.empty())
        return 1.0;
    COLORREF back = seen.begin()->first;
    for (const auto& [colour, count] : seen)
        if (count > seen[back])
            back = colour;
    double best = 1.0;
    for (const auto& [colour, count] : seen)
        best = std::max(best, Contrast(ColorOf(colour), ColorOf(back)));
    return best;
}

// The window as drawn, into a 24-bit BMP beside the session's screenshots.
void SaveWindow(HWND window, const std::string& name)
{
    const char* session = std::getenv("TRELVO_WINE_SESSION_DIR");
    if (!session)
        return;
    std::string path = std::string("Z:") + session + "/screenshots/" + name + ".bmp";
    for (char& c : path)
        if (c == '/')
            c = '\\';
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    RECT box {};
    GetClientRect(window, &box);
    const int width = box.right, height = box.bottom, stride = (width * 3 + 3) & ~3;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // Each control from its own DC: under Wine the window's DC can still show
    // a control as it was before its last drawing.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT place {};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        HDC childDc = GetWindowDC(child);
        BitBlt(memory, place.left, place.top, place.right - place.left, place.bottom - place.top, childDc, 0, 0, SRCCOPY);
        ReleaseDC(child, childDc);
    }
    SelectObject(memory, old);
    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    BITMAPFILEHEADER file {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &header, sizeof header, &written, nullptr);
    WriteFile(out, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
    CloseHandle(out);
}

// The window's control of that name (the names its windows carry, which it
// gives once its first frame is drawn).
HWND ControlNamed(HWND window, const wchar_t* name)
{
    HWND found = nullptr;
    PumpUntil([&] {
        for (HWND child : ChildWindows(window))
            if (win32::NameOfWindow(child) == name)
                found = child;
        return found != nullptr;
    });
    return found;
}

} // namespace

int main()
{
    CounterUnderTest counter("color_change_on_windows");
    PlainHarness harness;
    MainForm& form = counter.form;
    win32::FormWindow& window = counter.window;
    form.Show();
    const ColoursBack restore;

    // A point of the window's own back, away from every control.
    const auto back = [&] {
        HDC dc = GetDC(window.Handle());
        const COLORREF colour = GetPixel(dc, 5, MulDiv(200, window.Dpi(), 96));
        ReleaseDC(window.Handle(), dc);
        return colour;
    };
    const COLORREF before = GetSysColor(COLOR_GRADIENTACTIVECAPTION);

    harness.Run("the window is drawn in the system's colour", [&](CaseCheck& check) {
        CASE_TRUE(check, PumpUntil([&] { return back() == before; }));
    });

    harness.Run("a change while it runs draws it again in the new colour", [&](CaseCheck& check) {
        const COLORREF dark[2] = { RGB(0, 0, 0), RGB(0x20, 0x20, 0x20) };
        SetColours(ColoursBack::kIndices, dark, 2);
        CASE_TRUE(check, PumpUntil([&] { return back() == RGB(0, 0, 0); }));
        CASE_TRUE(check, window.Palette().gradientInactiveCaption == (forms::Color { 0x20, 0x20, 0x20 }));
    });

    harness.Run("and back again", [&](CaseCheck& check) {
        restore.Restore();
        CASE_TRUE(check, PumpUntil([&] { return back() == before; }));
    });
    // A workout runs, so the start button blinks and the count shows.
    const HWND start = ControlNamed(window.Handle(), L"btn_start");
    const HWND count = ControlNamed(window.Handle(), L"textBox_count");
    SendMessageW(start, BM_CLICK, 0, 0);
    for (const Scheme& scheme : kContrastSchemes) {
        harness.Run(std::string(scheme.name) + ", contrast theme on: every text at 7:1, the start button blinks",
            [&](CaseCheck& check) {
                const win32::SystemPalette& palette = scheme.palette;
                window.UsePalette(palette);
                CASE_TRUE(check, PumpUntil([&] { return ColorOf(back()) == palette.window; }));
                CASE_TRUE(check, PumpUntil([&] { return GetWindowTextLengthW(count) > 0; }));
                std::string figures;
                for (const auto& [control, name] : std::vector<std::pair<const wchar_t*, const char*>> {
                         { L"label5", "title" }, { L"label1", "caption スタート" },
                         { L"label3", "caption かかった時間" }, { L"label_date", "clock" },
                         { L"textBox_count", "the count" }, { L"label7", "key hint" } }) {
                    const double ratio = TextContrast(ControlNamed(window.Handle(), control));
                    figures += std::string(" ") + name + " " + std::to_string(ratio).substr(0, 4) + ":1";
                    check.True(ratio >= 7.0, (std::string(name) + " " + std::to_string(ratio)).c_str(), __LINE__);
                }
                std::printf("     %s:%s\n", scheme.name, figures.c_str());
                std::set<COLORREF> phases;
                CASE_TRUE(check, PumpUntil([&] {
                    HDC dc = GetDC(start);
                    phases.insert(GetPixel(dc, 4, 4));
                    ReleaseDC(start, dc);
                    return phases.size() >= 2;
                }));
                CASE_TRUE(check, phases.count(RGB(palette.highlight.R, palette.highlight.G, palette.highlight.B)) == 1);
                std::string file = std::string("contrast-theme-on-") + scheme.name;
                for (char& c : file)
                    if (c == ' ' || c == '#')
                        c = '-';
                SaveWindow(window.Handle(), file);
            });
    }
    window.UsePalette(win32::SystemPaletteNow());
    return harness.Finish();
}
