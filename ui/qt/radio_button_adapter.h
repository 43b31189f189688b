#pragma once

#include "control_adapter.h"

#include <QRadioButton>

namespace Trelvo_counter2::forms::qt {

// An option button. Both of the window's are children of the window, so they
// exclude each other. While it is a tab stop, Tab reaches it; a click gives
// it the focus only when the window asks for that (SetFocusOnClick), and
// without the tab stop Tab passes over it.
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
    void SetFocusOnClick(bool focusOnClick) override;
    void FitToWindow() override;

private:
    void SizeToText();
    void ApplyFocusPolicy();

    bool autoSize_ = false;
    bool tabStop_ = true; // as made: Qt::TabFocus
    bool focusOnClick_ = false;
};

} // namespace Trelvo_counter2::forms::qt
