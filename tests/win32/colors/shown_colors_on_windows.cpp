// The counter's colours in the user's scheme (win32::ShownColors), for every
// part of its window, under the Windows default scheme and the four contrast
// themes: with the contrast flag given to the colour choice directly, since
// Wine never reports a contrast theme as on, and without it, as Wine draws
// the same schemes.
#include "contrast_schemes.h"
#include "plain_harness.h"
#include "shown_colors.h"

#include <string>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;
using forms::Color;
using win32::Surface;
namespace SystemColors = forms::SystemColors;

namespace {

// The kind picks the checks a part gets in the run with the contrast flag set. The default run and
// the run without the flag don't look at it.
enum class Kind {
    Text,      // must be read: 7:1 under a contrast theme
    Attention, // blinks or warns: seen, and readable
    Hidden,    // the warning between blinks: there, not seen
    Back,      // the window itself
};

// One part with the colours the window asks for, before ShownColors turns them into what is drawn.
// The name labels a failure and is also looked up in main, so a part renamed here has to be
// renamed there too.
struct Part {
    const char* name;
    Surface surface;
    Color back, fore;
    Kind kind;
};

// As the window gives them; the defaults (the window text colour) as the
// palette has them.
std::vector<Part> Parts(const win32::SystemPalette& palette)
{
    // Read from the palette under test, so the same part asks for a different text colour in each
    // scheme: yellow (255, 255, 0) under High Contrast #1, green (0, 255, 0) under #2.
    const Color text = palette.windowText;
    return {
        { "window", Surface::Window, SystemColors::GradientActiveCaption, SystemColors::GradientActiveCaption, Kind::Back },
        { "caption スタート", Surface::Window, SystemColors::GradientActiveCaption, text, Kind::Text },
        { "value field", Surface::Window, SystemColors::GradientInactiveCaption, text, Kind::Text },
        { "the count", Surface::Window, SystemColors::GradientInactiveCaption, text, Kind::Text },
        { "title", Surface::Window, SystemColors::GradientActiveCaption, Color::Navy, Kind::Text },
        { "key hint", Surface::Window, SystemColors::GradientActiveCaption, Color::RoyalBlue, Kind::Text },
        { "sound off option", Surface::Window, SystemColors::GradientActiveCaption, SystemColors::ControlText, Kind::Text },
        { "start button", Surface::Button, Color::White, Color::Black, Kind::Text },
        { "start button blinking", Surface::Button, Color::LightYellow, Color::Orange, Kind::Attention },
        { "input box", Surface::Window, Color::White, text, Kind::Text },
        { "input box warning pink", Surface::Window, Color::Pink, text, Kind::Attention },
        { "input box warning yellow", Surface::Window, Color::Yellow, text, Kind::Attention },
        { "warning shown", Surface::Window, Color::Yellow, Color::Red, Kind::Attention },
        { "warning between blinks", Surface::Window, SystemColors::GradientActiveCaption,
            SystemColors::GradientActiveCaption, Kind::Hidden },
        { "save notice", Surface::Window, Color::LightYellow, Color::Black, Kind::Attention },
    };
}

// Compares the three channels only and leaves System out, so a system colour and a fixed colour
// with equal channels count as the same.
bool SameRgb(Color a, Color b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

win32::ColorPair Shown(const win32::SystemPalette& palette, const Part& part)
{
    return win32::ShownColors(palette, part.surface, part.back, part.fore);
}

} // namespace

int main()
{
    PlainHarness harness;

    // No kind is treated apart here: even the hidden warning must come back with the colours it
    // was given, channel for channel.
    harness.Run("the default scheme: every part as designed", [](CaseCheck& check) {
        for (const Part& part : Parts(kDefaultScheme.palette)) {
            const win32::ColorPair shown = Shown(kDefaultScheme.palette, part);
            check.True(SameRgb(shown.back, part.back), part.name, __LINE__);
            check.True(SameRgb(shown.fore, part.fore), part.name, __LINE__);
        }
    });

    // Each theme is run twice over its parts, first with its flag as the table has it, then with
    // the flag cleared in a copy.
    for (const Scheme& scheme : kContrastSchemes) {
        harness.Run(std::string(scheme.name) + ", contrast theme on: text at 7:1, alerts seen, the hidden hidden",
            [&](CaseCheck& check) {
                const win32::SystemPalette& palette = scheme.palette;
                const std::vector<Part> parts = Parts(palette);
                for (const Part& part : parts) {
                    const win32::ColorPair shown = Shown(palette, part);
                    // The order of the two colours doesn't matter to Contrast. Black and white
                    // give (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
                    const double ratio = Contrast(shown.fore, shown.back);
                    switch (part.kind) {
                    case Kind::Back:
                        check.True(shown.back == palette.window, part.name, __LINE__);
                        break;
                    case Kind::Text:
                        // The ratio goes into the label, so a failure tells how far below 7 the
                        // pair fell.
                        check.True(ratio >= 7.0, (std::string(part.name) + " " + std::to_string(ratio)).c_str(), __LINE__);
                        break;
                    case Kind::Attention:
                        // The bar is lower than for text because a theme's own highlight may not
                        // reach 7: white on the (0, 128, 0) of High Contrast #1 comes to about
                        // 5.1.
                        check.True(ratio >= 4.5, (std::string(part.name) + " " + std::to_string(ratio)).c_str(), __LINE__);
                        // Pink, yellow and light yellow all have to become the theme's highlight,
                        // so an alert stands out by its background as well as being readable.
                        check.True(shown.back == palette.highlight, part.name, __LINE__);
                        break;
                    case Kind::Hidden:
                        // Equal colours are what hides the warning; any difference could let its
                        // text show between blinks.
                        check.True(shown.fore == shown.back, part.name, __LINE__);
                        break;
                    }
                }
                // Both phases of each blink look different.
                const auto backOf = [&](const char* name) {
                    // The names given below must match those in Parts exactly, since a part is
                    // found by its text alone.
                    for (const Part& part : parts)
                        if (std::string(part.name) == name)
                            return Shown(palette, part).back;
                    // Reached only when no part has the name; the result is then a default colour
                    // and not one from the theme.
                    return Color {};
                };
                // Only backgrounds are compared, so a blink that changed nothing but its text
                // colour would fail. The yellow input box isn't compared here, but its kind
                // already holds it to the highlight.
                check.True(backOf("start button") != backOf("start button blinking"), "start blink", __LINE__);
                check.True(backOf("warning shown") != backOf("warning between blinks"), "warning blink", __LINE__);
                check.True(backOf("input box") != backOf("input box warning pink"), "input box warning", __LINE__);
            });

        harness.Run(std::string(scheme.name) + ", without the flag: the system colours are the scheme's",
            [&](CaseCheck& check) {
                // A copy, because the schemes are const and their flag has to stay set in the
                // table.
                win32::SystemPalette palette = scheme.palette;
                palette.highContrast = false;
                for (const Part& part : Parts(palette)) {
                    const win32::ColorPair shown = Shown(palette, part);
                    // A system colour asked for as a background must come out as this palette's
                    // own value for it. Fixed backgrounds, such as the white of the start button,
                    // aren't checked in this run.
                    if (part.back.System != forms::SystemColor::None)
                        check.True(shown.back == palette.Of(part.back), part.name, __LINE__);
                    // Without the flag a fixed text colour is kept whatever lies behind it: the
                    // title stays navy even on a theme's black, so no ratio is asked of it.
                    if (part.fore.System == forms::SystemColor::None)
                        check.True(SameRgb(shown.fore, part.fore), part.name, __LINE__); // fixed colours stay
                }
                // These three take both their text and their background from the scheme, so they
                // must be readable even without the flag. Yellow on black gives (0.9278 + 0.05) /
                // 0.05, about 19.6.
                for (const Part& part : Parts(palette))
                    if (std::string(part.name) == "caption スタート" || std::string(part.name) == "value field"
                        || std::string(part.name) == "the count") {
                        const win32::ColorPair shown = Shown(palette, part);
                        check.True(Contrast(shown.fore, shown.back) >= 7.0, part.name, __LINE__);
                    }
            });
    }
    return harness.Finish();
}
