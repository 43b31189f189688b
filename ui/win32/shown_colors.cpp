#include "shown_colors.h"

namespace Trelvo_counter2::win32 {

namespace {

using forms::Color;
using forms::SystemColor;

// The backs the layout gives what must catch the eye.
bool CallsForAttention(Color back)
{
    return back.System == SystemColor::None
        && (back == Color::Yellow || back == Color::Orange || back == Color::Pink || back == Color::LightYellow);
}

} // namespace

Color SystemPalette::Of(Color color) const
{
    switch (color.System) {
    case SystemColor::None:
        return color;
    case SystemColor::GradientActiveCaption:
        return gradientActiveCaption;
    case SystemColor::GradientInactiveCaption:
        return gradientInactiveCaption;
    case SystemColor::ActiveCaptionText:
        return captionText;
    case SystemColor::ControlText:
        return buttonText;
    }
    return color;
}

ColorPair ShownColors(const SystemPalette& palette, Surface surface, Color back, Color fore)
{
    if (!palette.highContrast)
        return { palette.Of(back), palette.Of(fore) };
    // Text drawn in its own back's system colour is there but not to be seen
    // (a fixed back and a default text colour may meet by chance: not that).
    const bool hidden = fore == back && back.System != SystemColor::None;
    ColorPair shown;
    if (CallsForAttention(back))
        shown = { palette.highlight, palette.highlightText };
    else if (surface == Surface::Button)
        shown = { palette.buttonFace, palette.buttonText };
    else
        shown = { palette.window, palette.windowText };
    if (hidden)
        shown.fore = shown.back;
    return shown;
}

} // namespace Trelvo_counter2::win32
