#include "button.h"

#include "color.h"
#include "control_host.h"
#include "forms/raise_event.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace Trelvo_counter2::win32 {

Button::Button(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

ChildControl::WindowKind Button::Kind() const
{
    // No tab stop: the window is driven from its input box.
    return { L"BUTTON", PushStyle(), 0 };
}

DWORD Button::PushStyle() const
{
    if (ownerDrawn_)
        return BS_OWNERDRAW;
    return default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void Button::MakeDefault()
{
    default_ = true;
    if (Handle())
        SendMessageW(Handle(), BM_SETSTYLE, PushStyle(), TRUE);
}

// The key raises Click straight away, as a click would; the button takes no
// focus either way.
void Button::SetShortcutKey(char letter)
{
    SetShortcutKeyOf(letter, [this] {
        if (EnabledWindow())
            forms::Raise(Click);
    });
}

void Button::SetCaption(const std::string& caption)
{
    SetAccessibleName(caption); // stays while the face text blinks
    SetText(caption);
}

LRESULT Button::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (press_.OnMouseMessage(Handle(), message, lParam, [this] { NotifyParent(BN_CLICKED); }))
        return 0;
    // The dialog keys hand the default look from button to button as the
    // focus moves; here the window's own default button keeps it, and the
    // focused button says it is the one Enter presses.
    if (message == BM_SETSTYLE)
        wParam = PushStyle();
    if (message == WM_GETDLGCODE && GetFocus() == Handle())
        return (StockMessage(message, wParam, lParam) & ~static_cast<LRESULT>(DLGC_UNDEFPUSHBUTTON)) | DLGC_DEFPUSHBUTTON;
    if (message == WM_SETTEXT && ownerDrawn_) {
        // The stock button paints a new text at once, in the colours it has;
        // the blink changes text and colours together, so the face is drawn
        // once, afterwards, with both.
        const LRESULT result = DefWindowProcW(Handle(), message, wParam, lParam);
        InvalidateRect(Handle(), nullptr, FALSE);
        return result;
    }
    return StockMessage(message, wParam, lParam);
}

void Button::OnCommand(WORD notification)
{
    if (notification == BN_CLICKED)
        forms::Raise(Click);
}

HBRUSH Button::OnControlColor(HDC)
{
    // Around a styled face's rounded corners, the window's colour.
    return host_.BackBrush();
}

forms::Color Button::DefaultBack() const
{
    return FromColorRef(GetSysColor(COLOR_BTNFACE));
}

forms::Color Button::DefaultFore() const
{
    return FromColorRef(GetSysColor(COLOR_BTNTEXT));
}

void Button::OnColorsChanged()
{
    if (!ownerDrawn_) {
        ownerDrawn_ = true;
        if (Handle())
            SendMessageW(Handle(), BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    }
    ChildControl::OnColorsChanged();
}

bool Button::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    if (HasOwnBack())
        DrawFlatFace(item.hDC, item.rcItem, pushed);
    else
        DrawStyledFace(item.hDC, item.rcItem, pushed);
    DrawFaceText(item.hDC, item.rcItem, pushed);
    return true;
}

void Button::DrawFlatFace(HDC dc, RECT face, bool pushed)
{
    FillRect(dc, &face, BackBrush());
    // A classic button's edges, one device pixel per 96 dpi: light top-left
    // and dark bottom-right, the other way round while pushed.
    const int line = Dpi() >= 2 * 96 ? Dpi() / 96 : 1;
    const COLORREF light = RGB(0xFF, 0xFF, 0xFF), shadow = RGB(0xA0, 0xA0, 0xA0), dark = RGB(0x69, 0x69, 0x69);
    const auto fill = [dc](int left, int top, int right, int bottom, COLORREF color) {
        const RECT part { left, top, right, bottom };
        SetBkColor(dc, color);
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &part, nullptr, 0, nullptr);
    };
    const COLORREF topLeft = pushed ? dark : light, bottomRight = pushed ? light : dark;
    fill(face.left, face.top, face.right, face.top + line, topLeft);
    fill(face.left, face.top, face.left + line, face.bottom, topLeft);
    fill(face.left, face.bottom - line, face.right, face.bottom, bottomRight);
    fill(face.right - line, face.top, face.right, face.bottom, bottomRight);
    if (!pushed) {
        fill(face.left + line, face.bottom - 2 * line, face.right - line, face.bottom - line, shadow);
        fill(face.right - 2 * line, face.top + line, face.right - line, face.bottom - line, shadow);
    }
}

void Button::DrawStyledFace(HDC dc, RECT face, bool pushed)
{
    FillRect(dc, &face, host_.BackBrush());
    if (HTHEME theme = OpenThemeData(Handle(), L"BUTTON")) {
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, pushed ? PBS_PRESSED : PBS_NORMAL, &face, nullptr);
        CloseThemeData(theme);
        return;
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
}

void Button::DrawFaceText(HDC dc, RECT face, bool pushed)
{
    const std::wstring text = ShownText();
    if (text.empty())
        return;
    if (pushed)
        OffsetRect(&face, 1, 1);
    SelectedObject font(dc, ShownFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(Fore()));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace Trelvo_counter2::win32
