#pragma once

#include "forms/drawing.h"
#include "gdi_handles.h"

#include <map>
#include <string>
#include <tuple>

namespace Trelvo_counter2::win32 {

// The window's fonts, asked of GDI by their design names ("MS UI Gothic",
// "Microsoft Sans Serif") and point sizes at the window's DPI. Controls with
// the same font share one HFONT; the cache owns them all, so a control only
// borrows its font.
class FontCache {
public:
    // averageWidth 0: the font's own proportions; otherwise the same font
    // narrowed to that average character width (GDI scales the glyphs).
    HFONT Get(const forms::Font& font, int dpi, int averageWidth = 0);
    // Frees the fonts made for any other DPI, once every control has been
    // given its font at the new one.
    void KeepOnly(int dpi);

private:
    using Key = std::tuple<std::string, float, unsigned, int, int>;
    std::map<Key, UniqueFont> fonts_;
};

// The character set a font is asked with: the Japanese one for the window's
// Japanese texts, the Western one for "Microsoft Sans Serif" (the count's
// digits), as the window was designed.
BYTE CharsetFor(const forms::Font& font);

} // namespace Trelvo_counter2::win32
