#pragma once

#include <cstdint>
#include <string>

// Colours, fonts and alignments as the window's layout names them. Plain
// values: each platform turns them into its own.
namespace Trelvo_counter2::forms {

// A colour the layout takes from the system's scheme, by its name. On
// Windows it is the user's own (GetSysColor); elsewhere the value of the
// standard Windows scheme stands for it.
enum class SystemColor : std::uint8_t {
    None, // a fixed colour
    GradientActiveCaption,
    GradientInactiveCaption,
    ActiveCaptionText,
    ControlText,
};

struct Color {
    std::uint8_t R = 0, G = 0, B = 0;
    SystemColor System = SystemColor::None;
    friend constexpr bool operator==(Color, Color) = default;

    // The named colours the window uses.
    static const Color Pink, Yellow, Red, White, LightYellow, Orange, Black, Navy, RoyalBlue, DarkRed;
};

inline constexpr Color Color::Pink { 0xFF, 0xC0, 0xCB };
inline constexpr Color Color::Yellow { 0xFF, 0xFF, 0x00 };
inline constexpr Color Color::Red { 0xFF, 0x00, 0x00 };
inline constexpr Color Color::White { 0xFF, 0xFF, 0xFF };
inline constexpr Color Color::LightYellow { 0xFF, 0xFF, 0xE0 };
inline constexpr Color Color::Orange { 0xFF, 0xA5, 0x00 };
inline constexpr Color Color::Black { 0x00, 0x00, 0x00 };
inline constexpr Color Color::Navy { 0x00, 0x00, 0x80 };
inline constexpr Color Color::RoyalBlue { 0x41, 0x69, 0xE1 };
inline constexpr Color Color::DarkRed { 0x8B, 0x00, 0x00 };

// The system colours the window is drawn in. Their values are the standard
// Windows scheme's, which Linux desktops (which have no such colours) show, so
// the counter looks the same on every desktop and under every theme there;
// the Windows build draws each in the user's own colour instead.
namespace SystemColors {
inline constexpr Color GradientActiveCaption { 0xB9, 0xD1, 0xEA, SystemColor::GradientActiveCaption };
inline constexpr Color GradientInactiveCaption { 0xD7, 0xE4, 0xF2, SystemColor::GradientInactiveCaption };
inline constexpr Color ActiveCaptionText { 0x00, 0x00, 0x00, SystemColor::ActiveCaptionText };
inline constexpr Color ControlText { 0x00, 0x00, 0x00, SystemColor::ControlText };
} // namespace SystemColors

enum class FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// A font by its design family name, in points. A platform without the family
// draws with its installed stand-in.
struct Font {
    std::string Family;
    float Points = 9.0f;
    FontStyle Style = FontStyle::Regular;

    bool Bold() const { return (static_cast<unsigned>(Style) & 1u) != 0; }
    bool Italic() const { return (static_cast<unsigned>(Style) & 2u) != 0; }
};

inline const std::string kMsUiGothic = "MS UI Gothic";
inline const std::string kMicrosoftSansSerif = "Microsoft Sans Serif";

// A point and a size in design pixels.
struct Point {
    int X = 0, Y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};
struct Size {
    int Width = 0, Height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};
// A rectangle: its top left corner and its size.
struct Rect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// Where a one-line text sits in its control; always centred vertically.
enum class HorizontalAlignment { Left, Center, Right };

} // namespace Trelvo_counter2::forms
