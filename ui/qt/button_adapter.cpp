#include "button_adapter.h"

namespace Trelvo_counter2::forms::qt {

ButtonAdapter::ButtonAdapter(Trelvo_counter2::Button* button)
    : ControlAdapter(button)
{
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (Click)
            Click();
    });
}

void ButtonAdapter::SetCaption(const std::string& caption) { widget_->SetCaption(FromUtf8(caption)); }
void ButtonAdapter::SetText(const std::string& text) { widget_->SetText(FromUtf8(text)); }
std::string ButtonAdapter::Text() const { return widget_->Text().toStdString(); }

} // namespace Trelvo_counter2::forms::qt
