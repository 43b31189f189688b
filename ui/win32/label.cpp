#include "label.h"

#include "accessibility.h"
#include "dpi.h"
#include "control_host.h"

#include <algorithm>

namespace Trelvo_counter2::win32 {

Label::Label(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

ChildControl::WindowKind Label::Kind() const
{
    // SS_NOPREFIX: an "&" in a time or a caption is a character, not a key.
    return { L"STATIC", alignment_ | SS_NOPREFIX | SS_CENTERIMAGE, 0 };
}

void Label::SetTextAlign(forms::HorizontalAlignment alignment)
{
    switch (alignment) {
    case forms::HorizontalAlignment::Left:
        alignment_ = SS_LEFT;
        break;
    case forms::HorizontalAlignment::Center:
        alignment_ = SS_CENTER;
        break;
    case forms::HorizontalAlignment::Right:
        alignment_ = SS_RIGHT;
        break;
    }
    if (!Handle())
        return;
    // A static control reads its alignment at every paint.
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    SetWindowLongPtrW(Handle(), GWL_STYLE, style | alignment_);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void Label::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Relayout();
}

SIZE Label::LaidOutSize() const
{
    if (!autoSize_)
        return ChildControl::LaidOutSize();
    // The text's own size, with the small margin GDI text keeps on either
    // side for the overhang of italic and bold glyphs (a sixth of the font's
    // height), but never over the value field beside it nor past the
    // window's right edge: a wider stand-in font is narrowed to fit instead
    // (FitsText).
    const SIZE text = MeasureText(ShownText());
    const int margin = (text.cy + 5) / 6;
    return SIZE { std::min<LONG>(text.cx + 2 * margin, RoomToNextControl()), text.cy };
}

void Label::OnTextShown()
{
    if (autoSize_)
        Relayout();
    if (kind_ == forms::LabelKind::ValueField)
        Annotate(AccessibleAnnotations::Property::Value, ShownText());
}

// The colour is worked out at every paint (WM_CTLCOLORSTATIC), so a change
// of the user's colours is followed too.
void Label::SetKeepContrast(bool keep)
{
    keepContrast_ = keep;
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
}

void Label::AnnounceWarning(bool started)
{
    if (started)
        AnnounceAlert(Handle());
}

} // namespace Trelvo_counter2::win32
