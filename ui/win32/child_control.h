#pragma once

#include "accessibility.h"
#include "forms/drawing.h"
#include "gdi_handles.h"
#include "shown_colors.h"

#include <windows.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Trelvo_counter2::win32 {

class ControlHost;

// One child window of the form: a stock Win32 control (BUTTON, EDIT,
// STATIC), subclassed so that the control's own messages reach the named
// handlers of its class. What every kind of control shares lives here: its
// place in design pixels, its font, its colours (answered through the
// parent's WM_CTLCOLOR... messages), its shown text and its accessibility
// annotations, its name and its place in the tab order. All it needs of its
// window it asks through ControlHost (control_host.h).
//
// The control's window has the ID it was given in creation order (from
// kFirstControlId, control_ids.h) and the name it was given as a window
// property (window_names.h), and its window text is always what it shows,
// so a program reading the window from outside (WM_GETTEXT) sees what a
// person sees.
//
// The window itself is made only when the form first shows (MakeWindow), in
// its place, with its text, style and font: every setting before that is
// only noted here, so that no control is made and then moved, restyled and
// given its text and font again (each a round trip to the window system).
// From then on each setting goes to the window at once.
class ChildControl {
public:
    ChildControl(ControlHost& host, int id);
    virtual ~ChildControl();
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;

    HWND Handle() const { return window_; }
    int Id() const { return id_; }
    // Its place in the window's client area in design pixels, as laid out.
    RECT DesignBounds() const
    {
        return RECT { design_.x, design_.y, design_.x + design_.width, design_.y + design_.height };
    }
    // Its place in the tab order; INT_MAX until one is given.
    int TabIndex() const { return tabIndex_; }

    // Makes the control's window as everything noted so far says; nothing
    // when it is there already.
    void MakeWindow();

    // Messages the form's window procedure hands to the control they concern.
    virtual void OnCommand(WORD notification);
    virtual HBRUSH OnControlColor(HDC dc);
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& item);
    // A common control's WM_NOTIFY; false leaves it to the default.
    virtual bool OnNotify(const NMHDR& header, LRESULT& result);
    // The window moved to a monitor of another DPI: place and font again.
    virtual void ApplyDpi();
    // Position and size in device pixels; AutoSize controls measure instead,
    // and stop at the window's right edge.
    void Relayout();
    // The window has just shown for the first time, its controls made, and
    // is about to be painted: work a control can start now, beside that
    // first painting, so that it is done by the time it is needed. Not
    // before the showing: the window's activation and the erasing of every
    // control are Wine's busiest moments with the window, and work beside
    // them holds the window back.
    virtual void BeforeFirstPaint() { }

protected:
    // The stock window class and the styles the control's window is made
    // with, as its settings so far say.
    struct WindowKind {
        const wchar_t* windowClass;
        DWORD style;
        DWORD exStyle;
    };
    virtual WindowKind Kind() const = 0;
    // Makes the window again (for a style that Windows reads only at
    // creation), at the same place in the tab and stacking order.
    void RemakeWindow();
    // Called after every creation: the kind's own settings on the new window.
    virtual void OnWindowCreated() { }

    // The control's subclass procedure; the default is the stock control's.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT StockMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Tells the form (WM_COMMAND) what the control did, as a stock control would.
    void NotifyParent(WORD notification);

    void SetDesignBounds(int x, int y, int width, int height);
    void SetDesignFont(const forms::Font& font);
    const forms::Font& DesignFont() const { return font_; }
    // The font as designed, at the window's DPI.
    HFONT DesignHFont() const;
    // The font the control shows its text in: the design font, or, for a
    // control that fits its text (FitsText), the same font narrowed just
    // enough for the whole text to show in the room it has.
    HFONT ShownFont() const { return shownFont_; }
    void ApplyFont();
    virtual bool FitsText() const { return false; }
    virtual int TextRoom() const;
    int Dpi() const;
    virtual SIZE LaidOutSize() const;
    // Room from the control's left edge to the window's right edge.
    int RoomToRightEdge() const;
    // Room from the control's left edge to the next control on its right,
    // or the window's right edge where there is none (ControlHost::RightStopFor).
    int RoomToNextControl() const;
    // The text's size in a font (the design font by default), in device
    // pixels; the height is the font's line height.
    SIZE MeasureText(const std::wstring& text, HFONT font = nullptr) const;

    virtual void SetShownText(const std::wstring& text);
    virtual std::wstring ShownText() const { return text_; }
    virtual void OnTextShown() { }

    void SetBack(forms::Color color);
    void SetFore(forms::Color color);
    // The colours shown: those given (or the defaults) in the user's scheme
    // (see ShownColors).
    forms::Color Back() const { return Shown().back; }
    forms::Color Fore() const { return Shown().fore; }
    ColorPair Shown() const;
    // What the control is drawn as, for a contrast theme's colours.
    virtual Surface DrawnAs() const { return Surface::Window; }
    bool HasOwnBack() const { return back_.has_value(); }
    // Whether the window's colour shows through the control while it has no
    // back colour of its own (a caption does; a text box is a field of its own).
    virtual bool ShowsWindowBehind() const { return true; }
    bool HasOwnFore() const { return fore_.has_value(); }
    virtual forms::Color DefaultBack() const;
    virtual forms::Color DefaultFore() const;
    // Whether the text colour shown gives way where the user's colours
    // leave it unreadable on the back shown (forms::ReadableOn).
    virtual bool KeepsContrast() const { return false; }
    HBRUSH BackBrush();
    virtual void OnColorsChanged();

    // What a screen reader is told of the control (AccessibleAnnotations),
    // kept for its window, whenever that is made.
    void Annotate(AccessibleAnnotations::Property property, const std::wstring& text);

    void SetTabStopStyle(bool stop);
    void SetTabIndexOf(int index);
    void SetNameOf(const std::wstring& name);
    void SetAccessibleNameOf(const std::wstring& name);
    // Alt and the letter run `press` from anywhere in the window (the
    // window's command table); screen readers read the key with the control.
    void SetShortcutKeyOf(char letter, std::function<void()> press);
    void FocusControl();
    void SetVisibleWindow(bool visible);
    // Disabled, the window greys itself and the dialog keys pass over it.
    void SetEnabledWindow(bool enabled);
    bool EnabledWindow() const { return enabled_; }

    ControlHost& host_;

private:
    static LRESULT CALLBACK SubclassProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    // Makes the window, in place of `previous` if there is one.
    void CreateInPlace(HWND previous);

    HWND window_ = nullptr;
    const int id_;
    struct DesignRect {
        int x = 0, y = 0, width = 0, height = 0;
    } design_;
    forms::Font font_;
    std::optional<forms::Color> back_, fore_;
    UniqueBrush backBrush_;
    forms::Color brushColor_ {};
    std::wstring text_;
    std::map<AccessibleAnnotations::Property, std::wstring> annotations_;
    std::wstring name_;
    int tabIndex_ = INT_MAX;
    std::optional<bool> tabStop_; // none: as the kind's style says
    HFONT shownFont_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
};

} // namespace Trelvo_counter2::win32
