#pragma once

#include <QColor>

// The colours the window is drawn in, with the values of the standard Windows
// default scheme so the counter looks the same on every desktop.
namespace Trelvo_counter2::SystemColors {
inline const QColor GradientActiveCaption { 0xB9, 0xD1, 0xEA };
inline const QColor GradientInactiveCaption { 0xD7, 0xE4, 0xF2 };
inline const QColor ActiveCaptionText { 0x00, 0x00, 0x00 };
inline const QColor ControlText { 0x00, 0x00, 0x00 };
} // namespace Trelvo_counter2::SystemColors

namespace Trelvo_counter2::Color {
inline const QColor Pink { 0xFF, 0xC0, 0xCB };
inline const QColor Yellow { 0xFF, 0xFF, 0x00 };
inline const QColor Red { 0xFF, 0x00, 0x00 };
inline const QColor White { 0xFF, 0xFF, 0xFF };
inline const QColor LightYellow { 0xFF, 0xFF, 0xE0 };
inline const QColor Orange { 0xFF, 0xA5, 0x00 };
inline const QColor Black { 0x00, 0x00, 0x00 };
inline const QColor Navy { 0x00, 0x00, 0x80 };
inline const QColor RoyalBlue { 0x41, 0x69, 0xE1 };
} // namespace Trelvo_counter2::Color
