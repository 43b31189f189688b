/*
 * Converts colours to and from GDI's COLORREF by channel, since COLORREF keeps red in its lowest
 * byte.
 */
#pragma once

#include "forms/drawing.h"

#include <windows.h>

namespace Trelvo_counter2::win32 {

inline COLORREF ToColorRef(forms::Color color)
{
    return RGB(color.R, color.G, color.B);
}

inline forms::Color FromColorRef(COLORREF color)
{
    return forms::Color { GetRValue(color), GetGValue(color), GetBValue(color) };
}

} // namespace Trelvo_counter2::win32
