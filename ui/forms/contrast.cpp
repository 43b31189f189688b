/*
 * Measures the contrast of two colours from their linearised channels and, where text is too close
 * to its back, blends it stepwise towards white or black until the ratio suffices. ReadableOn
 * tests every blend through ContrastRatio. No state is kept between calls.
 */
#include "forms/contrast.h"

#include <algorithm>
#include <cmath>

namespace Trelvo_counter2::forms {

namespace {

double Linear(std::uint8_t value)
{
    const double s = value / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(Color c)
{
    return 0.2126 * Linear(c.R) + 0.7152 * Linear(c.G) + 0.0722 * Linear(c.B);
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, int step, int steps)
{
    // Half of steps is added so that the division rounds to nearest: 255 towards 0 at step 1 of 32
    // gives 7921 / 32 = 247.
    return static_cast<std::uint8_t>((from * (steps - step) + to * step + steps / 2) / steps);
}

Color Towards(Color from, Color to, int step, int steps)
{
    return Color { Mix(from.R, to.R, step, steps), Mix(from.G, to.G, step, steps), Mix(from.B, to.B, step, steps) };
}

} // namespace

double ContrastRatio(Color a, Color b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color ReadableOn(Color text, Color back)
{
    text.System = SystemColor::None;
    back.System = SystemColor::None;
    if (ContrastRatio(text, back) >= kReadableContrast)
        return text;
    // White or black reads on any back (one of them gives 4.58 : 1 at the
    // least); the nearer the text's own colour, the better.
    const Color white { 0xFF, 0xFF, 0xFF }, black { 0x00, 0x00, 0x00 };
    const Color end = ContrastRatio(white, back) >= ContrastRatio(black, back) ? white : black;
    constexpr int kSteps = 32;
    // Starts nearest the text's colour, so the first blend that passes is the smallest change;
    // step 32 would be end itself, returned below untested.
    for (int step = 1; step < kSteps; ++step) {
        const Color mixed = Towards(text, end, step, kSteps);
        if (ContrastRatio(mixed, back) >= kReadableContrast)
            return mixed;
    }
    return end;
}

} // namespace Trelvo_counter2::forms
