#include "button_adapter.h"

#include "forms/raise_event.h"
#include "shortcut_key.h"

namespace Trelvo_counter2::forms::qt {

ButtonAdapter::ButtonAdapter(Trelvo_counter2::Button* button)
    : ControlAdapter(button)
{
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        forms::Raise(Click);
    });
}

void ButtonAdapter::SetCaption(const std::string& caption) { widget_->SetCaption(FromUtf8(caption)); }
// A button's shortcut is what Qt's accessibility bridge reports as its key
// binding. It presses the button without moving the focus (the button takes
// none), after the button has shown itself pressed for a moment.
void ButtonAdapter::SetShortcutKey(char letter) { widget_->setShortcut(AltShortcut(letter)); }
void ButtonAdapter::SetText(const std::string& text) { widget_->SetText(FromUtf8(text)); }
std::string ButtonAdapter::Text() const { return widget_->Text().toStdString(); }

} // namespace Trelvo_counter2::forms::qt
