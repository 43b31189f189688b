#pragma once

#include "forms/drawing.h"
#include "shown_colors.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace Trelvo_counter2::win32 {

class AccessibleAnnotations;
class ChildControl;
class RadioButton;
class WindowNames;

// What a control asks of the window it sits in, and nothing more: the
// window's handle and DPI, its fonts and colours, the focus, the services
// that tell assistive technology and tests about the control, and the
// notices a control posts to be handled after the message at hand.
// FormWindow (form_window.h) is the one implementation.
class ControlHost {
public:
    virtual HWND Handle() const = 0;
    virtual int Dpi() const = 0;
    // The client area's width in design pixels: where AutoSize controls stop.
    virtual int ClientDesignWidth() const = 0;
    // Where a caption sized to its text stops, in design pixels: the left
    // edge of the nearest control beside it on its right (the value field
    // it names), or else the window's right edge.
    virtual int RightStopFor(const ChildControl& control) const = 0;

    // The font at the window's DPI, narrowed to `averageWidth` when it is
    // not 0; the window keeps it while it lives.
    virtual HFONT FontFor(const forms::Font& font, int averageWidth) = 0;
    HFONT FontFor(const forms::Font& font) { return FontFor(font, 0); }
    // The font a control starts with.
    virtual const forms::Font& DefaultFont() const = 0;
    // A device context for measuring text in the window's fonts: a memory
    // one, made once, which unlike a window's own needs no trip to the
    // window system for each measure.
    virtual HDC MeasuringDC() = 0;

    // The window's back colour as given (a system colour, by its name).
    virtual forms::Color BackColor() const = 0;
    // The user's colour scheme, read when the window is made and again
    // whenever the system's colours or its contrast theme change.
    virtual const SystemPalette& Palette() const = 0;
    // The window's back colour as drawn, for what shows through.
    virtual HBRUSH BackBrush() const = 0;

    // Moves the focus to the control now if the window is active, and in
    // any case makes it the control that gets the focus on activation
    // (once its window is made, for a control asked before that).
    virtual void FocusControl(ChildControl& control) = 0;
    // Alt and a letter ('A' to 'Z') run `press` from anywhere in the window.
    virtual void AddShortcut(char letter, std::function<void()> press) = 0;
    // The window's option buttons, which form one group.
    virtual const std::vector<RadioButton*>& RadioButtons() const = 0;
    // The control whose window this is, if it is one of this window's.
    virtual ChildControl* ControlOf(HWND window) const = 0;
    // The tab order follows the controls' tab indexes again.
    virtual void TabOrderChanged() = 0;

    virtual AccessibleAnnotations& Annotations() = 0;
    virtual WindowNames& Names() = 0;
    // COM on the window's thread, from the first call to the window's end:
    // started only when something needs it (the picture decoder), not for
    // the first frame.
    virtual void EnsureCom() = 0;

    // Notices the window posts to itself, so that they run once the message
    // that caused them has been handled completely: the focus left a text
    // box for another control; a picture box was drawn without its picture.
    virtual void PostLeave(int controlId) = 0;
    virtual void PostPictureLoad(int controlId) = 0;

protected:
    ~ControlHost() = default;
};

} // namespace Trelvo_counter2::win32
