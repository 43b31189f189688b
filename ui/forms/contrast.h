#pragma once

// How well text stands out from its back, as the accessibility guidelines
// (WCAG 2) measure it, and a text colour that reads on any back.
#include "forms/drawing.h"

namespace Trelvo_counter2::forms {

// What small text needs to be read by a person with low vision.
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(Color a, Color b);

// `text` itself where it reads on `back` (kReadableContrast at least);
// otherwise the least change of it that does: mixed towards white on a dark
// back, towards black on a light one, so a red error stays a red where the
// back allows. Both colours as they are shown (no system colour).
Color ReadableOn(Color text, Color back);

} // namespace Trelvo_counter2::forms
