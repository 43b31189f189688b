#pragma once

#include "control_of.h"
#include "focusless_press.h"

namespace Trelvo_counter2::win32 {

// An option button (BUTTON, BS_AUTORADIOBUTTON). All option buttons of the
// window form one group. The check is kept here, so that CheckedChanged is
// raised once for every change, in either direction, whoever made it: a
// click, the keyboard, or the window's code.
class RadioButton final : public ControlOf<forms::RadioButton> {
public:
    RadioButton(ControlHost& host, int id);

    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override;
    void SetAutoSize(bool autoSize) override;
    void SetShortcutKey(char letter) override;
    void SetFocusOnClick(bool focusOnClick) override { focusOnClick_ = focusOnClick; }

    void OnCommand(WORD notification) override;

protected:
    WindowKind Kind() const override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    SIZE LaidOutSize() const override;
    // An option stopped by the window's edge narrows its text to show whole.
    bool FitsText() const override { return true; }
    int TextRoom() const override;
    void OnTextShown() override;
    void OnWindowCreated() override;

private:
    int MarkAndGap() const;

    FocuslessPress press_;
    bool checked_ = false;
    bool autoSize_ = false;
    bool focusOnClick_ = false; // the stock button's own click, which takes the focus
};

} // namespace Trelvo_counter2::win32
