/*
 * Makes each distinct font once and hands out the same HFONT for later requests. Family, size,
 * style, DPI and width together form the key, so a request that differs in one of them gets a font
 * of its own. KeepOnly drops the entries of other DPIs, and their handles with them.
 */
#include "font_cache.h"

#include "dpi.h"
#include "wide_text.h"

#include <cwchar>

namespace Trelvo_counter2::win32 {

BYTE CharsetFor(const forms::Font& font)
{
    return font.Family == forms::kMicrosoftSansSerif ? ANSI_CHARSET : SHIFTJIS_CHARSET;
}

HFONT FontCache::Get(const forms::Font& font, int dpi, int averageWidth)
{
    const Key key { font.Family, font.Points, static_cast<unsigned>(font.Style), dpi, averageWidth };
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second.get();

    LOGFONTW description {};
    description.lfHeight = FontHeight(font.Points, dpi);
    description.lfWidth = averageWidth;
    description.lfWeight = font.Bold() ? FW_BOLD : FW_NORMAL;
    description.lfItalic = font.Italic() ? TRUE : FALSE;
    description.lfCharSet = CharsetFor(font);
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = Widen(font.Family);
    // Copies at most 31 characters; the structure starts zeroed, so a longer name is cut but still
    // ends in a null.
    wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);

    UniqueFont made(CreateFontIndirectW(&description));
    // Read before the move, which leaves `made` empty.
    const HFONT handle = made.get();
    fonts_.emplace(key, std::move(made));
    return handle;
}

void FontCache::KeepOnly(int dpi)
{
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // Element 3 of the key is the DPI; changing the order of Key's elements means changing
        // this index too.
        if (std::get<3>(it->first) != dpi)
            it = fonts_.erase(it);
        else
            ++it;
    }
}

} // namespace Trelvo_counter2::win32
