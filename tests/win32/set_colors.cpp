// Changes the session's system colours as the Control Panel does, for the
// tests of the counter's colours: SetSysColors, which every top-level
// window hears of through WM_SYSCOLORCHANGE, and the contrast theme's switch.
//
//     trelvo_set_colors [Name=R,G,B ...] [--contrast on|off]
//
// Names are those of HKCU\Control Panel\Colors: Window, WindowText,
// ButtonFace, ButtonText, Hilight, HilightText, GradientActiveTitle,
// GradientInactiveTitle, TitleText, ActiveTitle, InactiveTitle, GrayText.
// It prints the colours it replaced ("was Name=R,G,B ..."), to be given back
// later, and whether a contrast theme is now on ("contrast on|off").
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Named {
    const wchar_t* name;
    int index;
};

constexpr Named kColours[] = {
    { L"Window", COLOR_WINDOW },
    { L"WindowText", COLOR_WINDOWTEXT },
    { L"ButtonFace", COLOR_BTNFACE },
    { L"ButtonText", COLOR_BTNTEXT },
    { L"Hilight", COLOR_HIGHLIGHT },
    { L"HilightText", COLOR_HIGHLIGHTTEXT },
    { L"GradientActiveTitle", COLOR_GRADIENTACTIVECAPTION },
    { L"GradientInactiveTitle", COLOR_GRADIENTINACTIVECAPTION },
    { L"TitleText", COLOR_CAPTIONTEXT },
    { L"ActiveTitle", COLOR_ACTIVECAPTION },
    { L"InactiveTitle", COLOR_INACTIVECAPTION },
    { L"GrayText", COLOR_GRAYTEXT },
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<int> indices;
    std::vector<COLORREF> values;
    std::wstring was = L"was";
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--contrast" && i + 1 < argc) {
            const bool on = std::wstring(argv[++i]) == L"on";
            HIGHCONTRASTW contrast {};
            contrast.cbSize = sizeof contrast;
            contrast.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
            if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, SPIF_SENDCHANGE)) {
                std::fprintf(stderr, "SPI_SETHIGHCONTRAST failed: %lu\n", GetLastError());
                return 1;
            }
            continue;
        }
        const std::size_t equals = argument.find(L'=');
        int red = 0, green = 0, blue = 0;
        bool known = false;
        if (equals != std::wstring::npos
            && std::swscanf(argument.c_str() + equals + 1, L"%d,%d,%d", &red, &green, &blue) == 3)
            for (const Named& colour : kColours)
                if (argument.compare(0, equals, colour.name) == 0) {
                    const COLORREF old = GetSysColor(colour.index);
                    was += L' ' + std::wstring(colour.name) + L'=' + std::to_wstring(GetRValue(old)) + L','
                        + std::to_wstring(GetGValue(old)) + L',' + std::to_wstring(GetBValue(old));
                    indices.push_back(colour.index);
                    values.push_back(RGB(red, green, blue));
                    known = true;
                }
        if (!known) {
            std::fprintf(stderr, "usage: trelvo_set_colors [Name=R,G,B ...] [--contrast on|off]\n");
            return 2;
        }
    }
    if (!indices.empty() && !SetSysColors(static_cast<int>(indices.size()), indices.data(), values.data())) {
        std::fprintf(stderr, "SetSysColors failed: %lu\n", GetLastError());
        return 1;
    }
    std::printf("%ls\n", was.c_str());
    // Whether the system now says a contrast theme is on, for the test to read.
    HIGHCONTRASTW contrast {};
    contrast.cbSize = sizeof contrast;
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
        && (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    std::printf("contrast %s\n", on ? "on" : "off");
    return 0;
}
