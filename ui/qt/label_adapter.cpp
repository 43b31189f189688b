#include "label_adapter.h"

#include "accessibility.h"
#include "alignment.h"
#include "color_conversion.h"
#include "control_colors.h"
#include "forms/contrast.h"
#include "text_fit.h"

namespace Trelvo_counter2::forms::qt {

namespace {

// The small inner margin a classic label keeps between its text and its edges.
constexpr int kLabelTextMargin = 3;

} // namespace

LabelAdapter::LabelAdapter(QLabel* label)
    : ControlAdapter(label)
{
}

void LabelAdapter::SetKind(LabelKind kind)
{
    kind_ = kind;
    switch (kind) {
    case LabelKind::ValueField:
        MarkValueField(widget_); // before anything asks the label about itself
        widget_->setContentsMargins(kLabelTextMargin, 0, kLabelTextMargin, 0);
        widget_->setAutoFillBackground(true);
        break;
    case LabelKind::Warning:
        MarkWarning(widget_);
        break;
    case LabelKind::Caption:
        break;
    }
}

void LabelAdapter::SetText(const std::string& text)
{
    const QString value = FromUtf8(text);
    if (value == widget_->text())
        return; // an unchanged text does not repaint
    // Compared before the new text replaces the old: on the window's colour, 9:59:59 to 10:00:00
    // goes from 7 to 8 characters and is fitted again, 10:00:01 after it is not.
    const bool lengthChanges = value.size() != widget_->text().size();
    widget_->setText(value);
    if (autoSize_)
        SizeToText();
    else if (kind_ == LabelKind::ValueField && (ownBackColor_ || lengthChanges))
        FitText(widget_);
}

std::string LabelAdapter::Text() const { return widget_->text().toStdString(); }

void LabelAdapter::SetFont(const Font& font)
{
    // The font goes first, because the size hint is measured with it.
    ControlAdapter::SetFont(font);
    if (autoSize_)
        SizeToText();
}

void LabelAdapter::SetBackColor(Color color)
{
    ownBackColor_ = true;
    ControlAdapter::SetBackColor(color);
    ShowForeColor();
}

void LabelAdapter::SetForeColor(Color color)
{
    wantedFore_ = color;
    ShowForeColor();
}

// The window's colours are the design palette's (DesignPalette), which no
// desktop scheme changes: the text is made readable on its back when its
// colour is given, and again once the window is laid out in its own
// colour (FitToWindow), and stays so.
void LabelAdapter::SetKeepContrast(bool keep)
{
    keepContrast_ = keep;
    ShowForeColor();
}

void LabelAdapter::ShowForeColor()
{
    if (!wantedFore_)
        return;
    const Color back = FromQColor(Trelvo_counter2::BackColor(widget_));
    ControlAdapter::SetForeColor(keepContrast_ ? ReadableOn(*wantedFore_, back) : *wantedFore_);
}

void LabelAdapter::SetTextAlign(HorizontalAlignment alignment) { widget_->setAlignment(ToQtAlignment(alignment)); }

void LabelAdapter::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    widget_->setProperty("AutoSize", autoSize);
    if (autoSize)
        SizeToText();
}

void LabelAdapter::FitToWindow()
{
    if (autoSize_)
        SizeToText();
    if (keepContrast_)
        ShowForeColor();
}

// Never over the value field beside it: a wider stand-in font is narrowed
// to the room there is instead.
void LabelAdapter::SizeToText()
{
    const QSize wanted = widget_->sizeHint();
    const int room = RoomBeforeNextControl(widget_);
    widget_->resize(qMin(wanted.width(), room), wanted.height());
    // Most captions fit as they are: measured again, they would only slow
    // the window's start. One narrowed before is measured again, to widen.
    const int stretch = widget_->font().stretch();
    const bool narrowed = stretch != QFont::AnyStretch && stretch != QFont::Unstretched;
    if (wanted.width() > room || narrowed)
        FitText(widget_);
}

void LabelAdapter::AnnounceWarning(bool started) { Trelvo_counter2::AnnounceWarning(widget_, started); }

} // namespace Trelvo_counter2::forms::qt
