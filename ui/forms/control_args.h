#pragma once

#include "controls.h"
#include "drawing.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a window's code says of a control when it makes it: one struct per
// kind, filled with designated initialisers, so that a control is made in
// one statement and InitializeComponent reads as the list of the window's
// controls (Form::NewButton() and the like). A field left out keeps the
// platform's default; the fields are in the order they are applied.
namespace Trelvo_counter2::forms {

// A control's place in its window's client area, in design pixels.
struct Bounds {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ButtonArgs {
    std::string name;
    Bounds bounds;
    std::optional<Font> font; // none: the window's
    std::optional<int> tabIndex;
    std::optional<bool> tabStop;
    std::string caption;      // the accessible name and the first face
    char key = 0;             // Alt and this letter press it
    std::function<void()> click;
};

struct TextBoxArgs {
    std::string name;
    Bounds bounds;
    std::optional<Color> back;
    std::optional<Font> font;
    std::optional<int> tabIndex;
    std::optional<bool> tabStop;
    bool readOnly = false;
    std::optional<HorizontalAlignment> align;
    bool noInputMethod = false; // the input method stays off while it has the focus
    std::optional<int> maxLength;
    std::string accessibleName;
    std::string description;    // what a screen reader is told of it first
    std::function<void()> leave;
};

struct LabelArgs {
    LabelKind kind = LabelKind::Caption;
    std::string name;
    Bounds bounds;
    std::optional<Color> back;
    std::optional<Color> fore;
    std::optional<Font> font;
    std::optional<int> tabIndex;
    std::string text;
    std::optional<HorizontalAlignment> align;
    bool autoSize = false;
    std::string accessibleName;
    bool visible = true;
    bool keepContrast = false; // the text stays readable on its back in any colours (Label::SetKeepContrast)
};

struct RadioButtonArgs {
    std::string name;
    Bounds bounds;
    std::optional<Color> fore;
    std::optional<Font> font;
    std::optional<int> tabIndex;
    std::optional<bool> tabStop;
    std::string text;
    bool autoSize = false;
    bool checked = false; // set before the handler: no handler runs for it
    char key = 0;         // Alt and this letter check it
    bool focusOnClick = false; // a click moves the keyboard focus to it (RadioButton::SetFocusOnClick)
    std::function<void()> checkedChanged;
};

struct PictureBoxArgs {
    std::string name;
    Bounds bounds;
    std::optional<int> tabIndex;
    std::optional<bool> tabStop;
    std::string accessibleName;
    std::string image; // the resource entry
};

struct DrawingSurfaceArgs {
    std::string name;
    std::string accessibleName;
    std::optional<int> tabIndex;
    std::optional<bool> tabStop;
    std::function<void(Painter& painter, Size size)> paint;
};

struct ListViewArgs {
    std::string name;
    std::string accessibleName;
    std::optional<int> tabIndex;
    std::optional<bool> tabStop;
    std::vector<ListView::Column> columns;
};

struct TimerArgs {
    int interval = 100; // milliseconds
    std::function<void()> tick;
    bool enabled = true; // ticks come only from the message loop, never while the window is built
};

} // namespace Trelvo_counter2::forms
