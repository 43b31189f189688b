/*
 * Keeps a control's state (bounds, font, text, colours, visibility, tab stop, names) apart from
 * its Win32 window, so that it can be set before the window exists and outlives a window that is
 * made again. The setters store the value first and then touch the window, if there is one.
 * CreateInPlace builds a window from the stored state, and SubclassProcedure hands that window's
 * messages to the virtual OnMessage. Layout runs from design units through Relayout into
 * ApplyFont; colours run through Shown into BackBrush. The host is used up to and including the
 * destructor, so it must outlive the control.
 */
#include "child_control.h"

#include "accessibility.h"
#include "color.h"
#include "dpi.h"
#include "control_host.h"
#include "forms/contrast.h"
#include "window_names.h"

#include <commctrl.h>

namespace Trelvo_counter2::win32 {

ChildControl::ChildControl(ControlHost& host, int id)
    : host_(host)
    , id_(id)
    , font_(host.DefaultFont())
{
}

// DestroyWindow sends messages back into SubclassProcedure while this runs. The derived part is
// gone by then, so they reach ChildControl::OnMessage, and WM_NCDESTROY clears window_.
ChildControl::~ChildControl()
{
    if (window_) {
        host_.Annotations().Forget(window_);
        DestroyWindow(window_);
    }
}

void ChildControl::MakeWindow()
{
    if (!window_)
        CreateInPlace(nullptr);
}

// For a change that needs a new window. Does nothing before MakeWindow, since the first window
// will be made from the same stored state.
void ChildControl::RemakeWindow()
{
    if (window_)
        CreateInPlace(window_);
}

// If the new window cannot be made, the previous one stays in use, untouched.
void ChildControl::CreateInPlace(HWND previous)
{
    const WindowKind kind = Kind();
    DWORD style = kind.style | WS_CHILD | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED) | WS_CLIPSIBLINGS;
    // Until SetTabStopStyle is called, the style from Kind() decides; afterwards its choice wins,
    // in either direction.
    if (tabStop_)
        style = *tabStop_ ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
    const SIZE size = LaidOutSize();
    const HWND created = CreateWindowExW(kind.exStyle, kind.windowClass, ShownText().c_str(), style,
        Scale(design_.x, Dpi()), Scale(design_.y, Dpi()), size.cx, size.cy, host_.Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
    if (!created)
        return;
    if (previous) {
        // Puts the new window directly behind the previous one among its siblings. Tab follows
        // that order, so the control keeps its turn once the previous window is gone.
        SetWindowPos(created, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        host_.Annotations().Forget(previous);
        DestroyWindow(previous);
    }
    window_ = created;
    SetWindowSubclass(window_, &ChildControl::SubclassProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    // The font before the window is first drawn: until the form shows, no
    // child is (and a window made again later is drawn anew with it).
    shownFont_ = nullptr;
    // With shownFont_ cleared, WM_SETFONT is sent even when the font is the one the previous
    // window had; a new window starts without it.
    ApplyFont();
    // Annotations and names are kept per window handle, so a new window must be given them again,
    // including those set before it existed.
    for (const auto& [property, text] : annotations_)
        host_.Annotations().Put(window_, property, text);
    if (!name_.empty())
        host_.Names().Set(window_, name_);
    OnWindowCreated();
}

LRESULT CALLBACK ChildControl::SubclassProcedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto* control = reinterpret_cast<ChildControl*>(self);
    // The last message a window gets: the subclass is taken off here, and OnMessage does not see
    // it.
    if (message == WM_NCDESTROY) {
        control->host_.Names().Forget(window);
        RemoveWindowSubclass(window, &ChildControl::SubclassProcedure, 0);
        if (control->window_ == window)
            control->window_ = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (window != control->window_) // a replaced window on its way out
        return DefSubclassProc(window, message, wParam, lParam);
    return control->OnMessage(message, wParam, lParam);
}

LRESULT ChildControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return StockMessage(message, wParam, lParam);
}

LRESULT ChildControl::StockMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefSubclassProc(window_, message, wParam, lParam);
}

// Sends the WM_COMMAND a stock control would send. It is sent, not posted, so the parent has
// handled it before this returns.
void ChildControl::NotifyParent(WORD notification)
{
    SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(id_, notification), reinterpret_cast<LPARAM>(window_));
}

void ChildControl::OnCommand(WORD) { }

bool ChildControl::OnDrawItem(const DRAWITEMSTRUCT&)
{
    return false;
}

HBRUSH ChildControl::OnControlColor(HDC dc)
{
    SetTextColor(dc, ToColorRef(Fore()));
    SetBkColor(dc, ToColorRef(Back()));
    return BackBrush();
}

// Contrast is adjusted last, against the back colour the palette has settled on, not the one that
// was asked for.
ColorPair ChildControl::Shown() const
{
    ColorPair shown
        = ShownColors(host_.Palette(), DrawnAs(), back_ ? *back_ : DefaultBack(), fore_ ? *fore_ : DefaultFore());
    if (KeepsContrast())
        shown.fore = forms::ReadableOn(shown.fore, shown.back);
    return shown;
}

HBRUSH ChildControl::BackBrush()
{
    if (!back_ && ShowsWindowBehind())
        return host_.BackBrush(); // the window shows through
    const forms::Color shown = Back();
    // Replacing the brush ends the old one, so a handle returned earlier must not be kept past a
    // colour change.
    if (!backBrush_ || brushColor_ != shown) {
        backBrush_.reset(CreateSolidBrush(ToColorRef(shown)));
        brushColor_ = shown;
    }
    return backBrush_.get();
}

void ChildControl::ApplyDpi()
{
    if (!window_)
        return;
    Relayout();
    InvalidateRect(window_, nullptr, TRUE);
}

void ChildControl::SetDesignBounds(int x, int y, int width, int height)
{
    design_ = { x, y, width, height };
    Relayout();
}

void ChildControl::SetDesignFont(const forms::Font& font)
{
    font_ = font;
    Relayout();
}

HFONT ChildControl::DesignHFont() const
{
    return host_.FontFor(font_);
}

int ChildControl::TextRoom() const
{
    RECT client {};
    GetClientRect(window_, &client);
    return client.right;
}

// Sends the window its design font or, for a control that fits its text, a narrower one when the
// text is wider than the room.
void ChildControl::ApplyFont()
{
    if (!window_)
        return;
    HFONT font = DesignHFont();
    const std::wstring text = ShownText();
    if (FitsText() && !text.empty()) {
        const int room = TextRoom();
        int width = MeasureText(text, font).cx;
        // Without any room there is no width to aim for, and the design font stays.
        if (width > room && room > 0) {
            TEXTMETRICW metrics {};
            {
                SelectedObject selected(host_.MeasuringDC(), font);
                GetTextMetricsW(host_.MeasuringDC(), &metrics);
            }
            // GDI narrows a font by its average character width; a few
            // steps find the widest one that fits.
            int average = static_cast<int>(static_cast<long long>(metrics.tmAveCharWidth) * room / width);
            // With an average width of 8, a text 120 wide and room for 90, the first try is 8 * 90
            // / 120 = 6, then 5, 4 and so on until the text fits. If none fits, the last one tried
            // is used.
            for (int step = 0; step < 8 && average > 1; ++step, --average) {
                font = host_.FontFor(font_, average);
                width = MeasureText(text, font).cx;
                if (width <= room)
                    break;
            }
        }
    }
    if (font != shownFont_) {
        shownFont_ = font;
        // A window not yet shown is drawn whole when it shows.
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), IsWindowVisible(host_.Handle()));
    }
}

int ChildControl::Dpi() const
{
    return host_.Dpi();
}

SIZE ChildControl::LaidOutSize() const
{
    return SIZE { Scale(design_.width, Dpi()), Scale(design_.height, Dpi()) };
}

// The two edges are scaled apart, not their difference, so the room is counted from the pixel
// where the window is really placed.
int ChildControl::RoomToRightEdge() const
{
    return Scale(host_.ClientDesignWidth(), Dpi()) - Scale(design_.x, Dpi());
}

int ChildControl::RoomToNextControl() const
{
    return Scale(host_.RightStopFor(*this), Dpi()) - Scale(design_.x, Dpi());
}

void ChildControl::Relayout()
{
    if (!window_)
        return;
    const SIZE size = LaidOutSize();
    SetWindowPos(window_, nullptr, Scale(design_.x, Dpi()), Scale(design_.y, Dpi()), size.cx, size.cy,
        SWP_NOZORDER | SWP_NOACTIVATE);
    // Must follow the resize, as TextRoom reads the client width just set.
    ApplyFont();
}

SIZE ChildControl::MeasureText(const std::wstring& text, HFONT font) const
{
    SIZE size {};
    const HDC dc = host_.MeasuringDC();
    SelectedObject selected(dc, font ? font : DesignHFont());
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    if (!text.empty())
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The height is the font's, not the text's, so an empty text measures 0 wide but a full line
    // high.
    size.cy = metrics.tmHeight;
    return size;
}

void ChildControl::SetShownText(const std::wstring& text)
{
    if (text == text_)
        return; // nothing changes, nothing is drawn again
    text_ = text;
    if (FitsText())
        ApplyFont(); // before the text shows, so it shows once
    if (window_)
        SetWindowTextW(window_, text_.c_str());
    OnTextShown();
}

void ChildControl::SetBack(forms::Color color)
{
    // Only a repeated colour is skipped. A first colour equal to the default still counts as set,
    // and Button starts drawing itself because of it.
    if (back_ && *back_ == color)
        return;
    back_ = color;
    OnColorsChanged();
}

void ChildControl::SetFore(forms::Color color)
{
    if (fore_ && *fore_ == color)
        return;
    fore_ = color;
    OnColorsChanged();
}

forms::Color ChildControl::DefaultBack() const
{
    return host_.BackColor();
}

// Worked out at each call, so the text greys and ungreys with enabled_ without a stored colour.
forms::Color ChildControl::DefaultFore() const
{
    return FromColorRef(GetSysColor(enabled_ ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

void ChildControl::OnColorsChanged()
{
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void ChildControl::SetTabStopStyle(bool stop)
{
    tabStop_ = stop;
    if (!window_)
        return;
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    const LONG_PTR wanted = stop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    if (wanted != style)
        SetWindowLongPtrW(window_, GWL_STYLE, wanted);
}

void ChildControl::SetTabIndexOf(int index)
{
    if (index == tabIndex_)
        return;
    tabIndex_ = index;
    host_.TabOrderChanged();
}

void ChildControl::SetNameOf(const std::wstring& name)
{
    name_ = name;
    if (window_)
        host_.Names().Set(window_, name);
}

void ChildControl::Annotate(AccessibleAnnotations::Property property, const std::wstring& text)
{
    annotations_[property] = text;
    if (window_)
        host_.Annotations().Put(window_, property, text);
}

void ChildControl::SetAccessibleNameOf(const std::wstring& name)
{
    Annotate(AccessibleAnnotations::Property::Name, name);
}

// The annotation only tells a screen reader the key, "Alt+S" for 'S'; the host's shortcut is what
// makes it work.
void ChildControl::SetShortcutKeyOf(char letter, std::function<void()> press)
{
    Annotate(AccessibleAnnotations::Property::KeyboardShortcut, std::wstring(L"Alt+") + static_cast<wchar_t>(letter));
    host_.AddShortcut(letter, std::move(press));
}

void ChildControl::FocusControl()
{
    host_.FocusControl(*this);
}

void ChildControl::SetVisibleWindow(bool visible)
{
    visible_ = visible;
    // SW_SHOWNA shows the control without activating it.
    if (window_)
        ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

void ChildControl::SetEnabledWindow(bool enabled)
{
    if (enabled == enabled_)
        return;
    // Stored before EnableWindow, so that anything drawn during that call already takes the new
    // state's text colour.
    enabled_ = enabled;
    if (!window_)
        return;
    // Asked before the window is disabled, so the answer cannot be affected by it.
    const bool hadFocus = GetFocus() == window_;
    EnableWindow(window_, enabled ? TRUE : FALSE);
    InvalidateRect(window_, nullptr, TRUE);
    // The focus goes on to the next tab stop, as Qt sends it on: left on a
    // disabled control, the keys would reach nothing in the window.
    if (!enabled && hadFocus) {
        // The search wraps round and may come back to this same control when there is no other tab
        // stop; the focus is then left alone.
        const HWND next = GetNextDlgTabItem(host_.Handle(), window_, FALSE);
        if (next && next != window_)
            SetFocus(next);
    }
}

bool ChildControl::OnNotify(const NMHDR&, LRESULT&)
{
    return false;
}

} // namespace Trelvo_counter2::win32
