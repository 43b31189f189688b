#pragma once

// The Windows colour schemes the counter's colours are tried under: the
// default one, and the four contrast themes' colours (Settings >
// Accessibility > Contrast themes, as Windows 10 names them: High Contrast
// Black, White, #1 and #2). The title bar colours are the themes' window
// colours, as those themes draw their title bars.
#include "forms/drawing.h"
#include "shown_colors.h"

#include <cmath>

namespace Trelvo_counter2::testing {

struct Scheme {
    const char* name;
    win32::SystemPalette palette;
};

constexpr forms::Color Rgb(int r, int g, int b)
{
    return forms::Color { std::uint8_t(r), std::uint8_t(g), std::uint8_t(b) };
}

// window, windowText, buttonFace, buttonText, highlight, highlightText,
// gradientActiveCaption, gradientInactiveCaption, captionText, highContrast
inline const Scheme kDefaultScheme { "Windows default",
    { Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(240, 240, 240), Rgb(0, 0, 0), Rgb(0, 120, 215), Rgb(255, 255, 255),
        Rgb(0xB9, 0xD1, 0xEA), Rgb(0xD7, 0xE4, 0xF2), Rgb(0, 0, 0), false } };

inline const Scheme kContrastSchemes[] = {
    { "High Contrast Black",
        { Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(26, 235, 255), Rgb(0, 0, 0),
            Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(255, 255, 255), true } },
    { "High Contrast White",
        { Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(55, 0, 110), Rgb(255, 255, 255),
            Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0), true } },
    { "High Contrast #1",
        { Rgb(0, 0, 0), Rgb(255, 255, 0), Rgb(0, 0, 0), Rgb(255, 255, 0), Rgb(0, 128, 0), Rgb(255, 255, 255),
            Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(255, 255, 0), true } },
    { "High Contrast #2",
        { Rgb(0, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 128), Rgb(255, 255, 255),
            Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 255, 0), true } },
};

// WCAG 2 contrast ratio, 1 to 21.
inline double Luminance(forms::Color c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}

inline double Contrast(forms::Color a, forms::Color b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace Trelvo_counter2::testing
