#pragma once

#include "drawing.h"

#include <functional>
#include <string>
#include <vector>

// The controls of the window, as the window's code sees them. Each platform
// implements them over its own widgets; the window (Form) makes and owns them.
//
// Positions and sizes are design pixels at 96 dpi in the window's client
// area; the platform scales them to the screen. Texts are UTF-8. Events are
// plain functions that the window's code sets once while it builds itself.
namespace Trelvo_counter2::forms {

class Control {
public:
    virtual ~Control() = default;

    // The control's name, for its own lookup (tests, assistive technology).
    virtual void SetName(const std::string& name) = 0;
    virtual void SetBounds(int x, int y, int width, int height) = 0;
    virtual void SetFont(const Font& font) = 0;

    // A write that changes nothing does not redraw.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetBackColor(Color color) = 0;
    virtual void SetForeColor(Color color) = 0;
    virtual Color BackColor() const = 0;
    virtual Color ForeColor() const = 0;

    // Whether Tab reaches the control; the order is that of TabIndex.
    virtual void SetTabIndex(int index) = 0;
    virtual void SetTabStop(bool stop) = 0;

    // What a screen reader calls the control.
    virtual void SetAccessibleName(const std::string& name) = 0;

    // Moves the keyboard focus to the control.
    virtual void Focus() = 0;

    // A hidden control is neither seen nor found by a screen reader; every
    // control is shown unless it is hidden.
    virtual void SetVisible(bool visible) = 0;

    // A disabled control stays where it is, drawn greyed: it takes no
    // focus, Tab passes over it, and a click or a key raises none of its
    // events; one that had the focus hands it on to the next tab stop.
    // Every control is enabled unless it is disabled.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

// A push button. Its Text is the face it shows, which may change at every
// tick; its accessible name stays the caption it was built with. A click
// never takes the keyboard focus (the counter's input box keeps it), so that
// the press and the release of a click reach the same control; only Tab
// reaches a button that is a tab stop.
class Button : public Control {
public:
    // Sets the accessible name and the first face text.
    virtual void SetCaption(const std::string& caption) = 0;
    // Alt and the letter (A to Z) press the button from anywhere in the
    // window, the focus staying where it is; a screen reader reads the key
    // with the button. The face text does not change.
    virtual void SetShortcutKey(char letter) = 0;
    std::function<void()> Click;
};

// A one-line text box.
class TextBox : public Control {
public:
    virtual void SetReadOnly(bool readOnly) = 0;
    // Limits only what the user types, never the program's own writes.
    virtual void SetMaxLength(int length) = 0;
    virtual void SetTextAlign(HorizontalAlignment alignment) = 0;
    // Keeps the input method off while the box has the focus.
    virtual void DisableInputMethod() = 0;
    // What the box describes to a screen reader, told at once: the reader
    // speaks it as the focused control's new description. It stays the
    // description until the next.
    virtual void Announce(const std::string& message) = 0;
    // The box's description, read with it when it gets the focus, but not
    // spoken now ("" for none).
    virtual void SetDescription(const std::string& description) = 0;
    // The focus moved from the box to another control of the window (not
    // when the window itself lost the activation). Raised once the focus
    // change has completed, so the handler may move the focus again.
    std::function<void()> Leave;
};

// What a label is to a screen reader.
enum class LabelKind {
    Caption,    // fixed text
    ValueField, // shows a value that changes (a time, the clock): named by its meaning, read by its text
    Warning,    // an alert, seen only while its colours show it
};

class Label : public Control {
public:
    // Before anything else is set.
    virtual void SetKind(LabelKind kind) = 0;
    virtual void SetTextAlign(HorizontalAlignment alignment) = 0;
    // The label takes the size of its text in its font, from its top left
    // corner, but never past the window's right edge.
    virtual void SetAutoSize(bool autoSize) = 0;
    // A warning label: the warning has started or ended, one announcement
    // each for a screen reader; the blinking between raises none.
    virtual void AnnounceWarning(bool started) = 0;
    // Its text colour gives way where the user's colours leave it too close
    // to its back to read (forms::ReadableOn): what must be read, whatever
    // the scheme (what is wrong with a field).
    virtual void SetKeepContrast(bool keep) = 0;
};

// An option button. The window's option buttons form one group: checking
// one clears the other.
class RadioButton : public Control {
public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    // Width from the text, height as laid out.
    virtual void SetAutoSize(bool autoSize) = 0;
    // Alt and the letter (A to Z) check the option from anywhere in the
    // window, as a click would; read by a screen reader with the option.
    virtual void SetShortcutKey(char letter) = 0;
    // A click moves the keyboard focus to the option, as in any dialog, so
    // that the arrow keys and Tab go on from it. Off unless asked for: the
    // counter's options leave the focus in its input box, and a held click's
    // press and release reach them all the same.
    virtual void SetFocusOnClick(bool focusOnClick) = 0;
    // Raised for every change in either direction, by the user or the program.
    std::function<void()> CheckedChanged;
};

// A picture from the window's resources, stretched to fill the box exactly.
class PictureBox : public Control {
public:
    virtual void SetImage(const std::string& resourceEntry) = 0;
};

// What a drawing surface's paint handler draws with: design pixels from the
// surface's top left corner, which the platform scales to the screen, so a
// drawing stays crisp at any scale.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void FillRectangle(int x, int y, int width, int height, Color color) = 0;
    virtual void DrawLine(Point from, Point to, Color color, int thickness = 1) = 0;
    virtual void DrawPolyline(const std::vector<Point>& points, Color color, int thickness = 1) = 0;
    // One line of text, its top left corner at (x, y).
    virtual void DrawText(int x, int y, const std::string& text, const Font& font, Color color) = 0;
    // The text's width and its font's line height.
    virtual Size MeasureText(const std::string& text, const Font& font) = 0;
};

// A control the window's code draws itself (a chart). It takes no focus;
// a screen reader reads its name and its description.
class DrawingSurface : public Control {
public:
    // Asks for Paint to run again soon; what it drew before stays until then.
    virtual void Invalidate() = 0;
    // What a screen reader hears of the drawing.
    virtual void SetDescription(const std::string& description) = 0;
    // Draws the whole surface, `size` in design pixels.
    std::function<void(Painter& painter, Size size)> Paint;
};

// A list of rows under column headings, read-only (a report view). Tab
// reaches it; the arrow keys move through its rows, and a screen reader
// reads a row with its headings.
class ListView : public Control {
public:
    struct Column {
        std::string Title;
        int Width = 80; // design pixels
        HorizontalAlignment Align = HorizontalAlignment::Left;
    };
    virtual void SetColumns(const std::vector<Column>& columns) = 0;
    // Every row at once, one text per column; the first row shows first.
    virtual void SetRows(std::vector<std::vector<std::string>> rows) = 0;
    // An item of the menu a right-click on a row shows (the context-menu
    // key's too, for the row with the keyboard); the row is selected first.
    // `enabled` (greyed when false) and `choose` get the row's place among
    // the rows given; "&" marks the item's key.
    virtual void AddRowMenuItem(const std::string& text, std::function<void(std::size_t row)> choose,
        std::function<bool(std::size_t row)> enabled = {}) = 0;
    // What the list tells a screen reader at once, of a change made to
    // its rows (a delete): spoken as its new description.
    virtual void Announce(const std::string& message) = 0;
    // Delete pressed while the list has the keyboard, for the row with it.
    std::function<void(std::size_t row)> DeletePressed;
};

// A timer whose ticks arrive on the window's thread through its message
// loop, also inside a modal message box, never inside another handler.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetInterval(int milliseconds) = 0;
    std::function<void()> Tick;
};

} // namespace Trelvo_counter2::forms
