#pragma once

#include "forms/drawing.h"

namespace Trelvo_counter2::win32 {

// The user's colour scheme: the system colours the window is drawn in, and
// whether a contrast theme is on. Plain values, read by SystemPaletteNow().
struct SystemPalette {
    forms::Color window, windowText;       // COLOR_WINDOW, COLOR_WINDOWTEXT
    forms::Color buttonFace, buttonText;   // COLOR_BTNFACE, COLOR_BTNTEXT
    forms::Color highlight, highlightText; // COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT
    forms::Color gradientActiveCaption;    // COLOR_GRADIENTACTIVECAPTION
    forms::Color gradientInactiveCaption;  // COLOR_GRADIENTINACTIVECAPTION
    forms::Color captionText;              // COLOR_CAPTIONTEXT
    bool highContrast = false;             // SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON

    // The system's value of a system colour; a fixed colour as it is.
    forms::Color Of(forms::Color color) const;
    friend bool operator==(const SystemPalette&, const SystemPalette&) = default;
};

// The user's scheme now (GetSysColor, SystemParametersInfo).
SystemPalette SystemPaletteNow();

// What a control is drawn as: on the window (labels, option buttons, text
// boxes) or as a push button.
enum class Surface { Window, Button };

struct ColorPair {
    forms::Color back, fore;
};

// The colours a control shows for those the window's code gave it.
// - System colours are the user's, always.
// - Fixed colours show as they are, unless a contrast theme is on. Then they
//   give way: text in the window text (or button text) colour on the window
//   (or button face) colour; what calls for attention (the start button's
//   blink, the focus warning, the input box's warning, the save notice, all
//   on a yellow, orange or pink back) in the highlight colours, so it is
//   still seen and still blinks; text drawn in its back's own system colour
//   (the warning between blinks) stays unseen.
ColorPair ShownColors(const SystemPalette& palette, Surface surface, forms::Color back, forms::Color fore);

} // namespace Trelvo_counter2::win32
