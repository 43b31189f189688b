/*
 * Converts colours between the forms layer and Qt channel by channel; alpha is dropped one way and
 * opaque the other.
 */
#pragma once

#include "forms/drawing.h"

#include <QColor>

namespace Trelvo_counter2 {

inline QColor ToQColor(forms::Color color) { return QColor(color.R, color.G, color.B); }

inline forms::Color FromQColor(const QColor& color)
{
    return forms::Color { std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()) };
}

} // namespace Trelvo_counter2
