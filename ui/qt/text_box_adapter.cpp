#include "text_box_adapter.h"

#include "forms/raise_event.h"
#include "alignment.h"
#include "accessibility.h"
#include "text_fit.h"

namespace Trelvo_counter2::forms::qt {

TextBoxAdapter::TextBoxAdapter(Trelvo_counter2::TextBox* box)
    : ControlAdapter(box)
{
    box->setFocusPolicy(Qt::StrongFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(box, &Trelvo_counter2::TextBox::Leave, box, [this] {
        forms::Raise(Leave);
    });
}

void TextBoxAdapter::SetText(const std::string& text)
{
    const QString value = FromUtf8(text);
    if (value == widget_->text())
        return;
    // setText, unlike clear(), also drops the box's undo history, which
    // would otherwise grow with every key typed for as long as the program runs.
    widget_->setText(value);
    if (widget_->isReadOnly())
        FitText(widget_);
}

std::string TextBoxAdapter::Text() const { return widget_->text().toStdString(); }

void TextBoxAdapter::SetTabStop(bool stop) { widget_->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus); }

// A read-only box is given no limit: a QLineEdit limit would cut even the
// program's own writes.
void TextBoxAdapter::SetReadOnly(bool readOnly) { widget_->setReadOnly(readOnly); }
void TextBoxAdapter::SetMaxLength(int length) { widget_->setMaxLength(length); }
void TextBoxAdapter::SetTextAlign(HorizontalAlignment alignment) { widget_->setAlignment(ToQtAlignment(alignment)); }
void TextBoxAdapter::Announce(const std::string& message) { Trelvo_counter2::AnnounceDescription(widget_, FromUtf8(message)); }
void TextBoxAdapter::SetDescription(const std::string& description)
{
    widget_->setAccessibleDescription(FromUtf8(description));
}
void TextBoxAdapter::DisableInputMethod() { widget_->KeepInputMethodOff(); }

} // namespace Trelvo_counter2::forms::qt
