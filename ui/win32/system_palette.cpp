/*
 * Reads the user's system colours and contrast setting into a plain SystemPalette. Nothing is
 * cached: a palette a caller holds stays as it was when the scheme changes, until it is read
 * again.
 */
#include "color.h"
#include "shown_colors.h"

#include <windows.h>

namespace Trelvo_counter2::win32 {

SystemPalette SystemPaletteNow()
{
    const auto system = [](int index) { return FromColorRef(GetSysColor(index)); };
    SystemPalette palette;
    palette.window = system(COLOR_WINDOW);
    palette.windowText = system(COLOR_WINDOWTEXT);
    palette.buttonFace = system(COLOR_BTNFACE);
    palette.buttonText = system(COLOR_BTNTEXT);
    palette.highlight = system(COLOR_HIGHLIGHT);
    palette.highlightText = system(COLOR_HIGHLIGHTTEXT);
    palette.gradientActiveCaption = system(COLOR_GRADIENTACTIVECAPTION);
    palette.gradientInactiveCaption = system(COLOR_GRADIENTINACTIVECAPTION);
    palette.captionText = system(COLOR_CAPTIONTEXT);
    HIGHCONTRASTW contrast {};
    // The size must be filled in before the call, or the query fails; a failed query counts as no
    // contrast theme.
    contrast.cbSize = sizeof contrast;
    palette.highContrast = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
        && (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return palette;
}

} // namespace Trelvo_counter2::win32
