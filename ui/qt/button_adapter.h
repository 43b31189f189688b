#pragma once

#include "button.h"
#include "control_adapter.h"

namespace Trelvo_counter2::forms::qt {

// A push button that never takes the keyboard focus, whatever its tab stop
// says: a click on it leaves the focus in the input box, so the press and
// the release reach the same control and the click completes.
class ButtonAdapter final : public ControlAdapter<forms::Button, Trelvo_counter2::Button> {
public:
    explicit ButtonAdapter(Trelvo_counter2::Button* button);

    void SetCaption(const std::string& caption) override;
    void SetShortcutKey(char letter) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    // Tab may reach a button that is a tab stop; a click never moves the focus.
    void SetTabStop(bool stop) override { widget_->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus); }
};

} // namespace Trelvo_counter2::forms::qt
