#pragma once

#include "control_adapter.h"

#include <QRadioButton>

namespace Trelvo_counter2::forms::qt {

// An option button. Both of the window's are children of the window, so they
// exclude each other. While it is a tab stop, Tab reaches it but a click
// never gives it the focus; without the tab stop it takes no focus at all.
// Sized to its text, it takes its text's width, short of the window's right
// edge, and keeps its laid-out height, so two stacked buttons just touch.
class RadioButtonAdapter final : public ControlAdapter<forms::RadioButton, QRadioButton> {
public:
    explicit RadioButtonAdapter(QRadioButton* option);

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const Font& font) override;
    void SetTabStop(bool stop) override;
    bool Checked() const override;
    void SetChecked(bool checked) override;
    void SetAutoSize(bool autoSize) override;
    void SetShortcutKey(char letter) override;
    void FitToWindow() override;

private:
    void SizeToText();

    bool autoSize_ = false;
};

} // namespace Trelvo_counter2::forms::qt
