#pragma once

#include "control_of.h"

namespace Trelvo_counter2::win32 {

// A one-line text box (EDIT). As the counter's input box it must take one
// key press as one character and keep the focus in the window:
// - a key's auto-repeat never adds to the box (the repeat flag of
//   WM_KEYDOWN and WM_CHAR);
// - Leave is posted when the focus moves to another control of the window,
//   so the handler runs after the focus change and may take the focus back;
// - Tab moves to the next tab stop itself (there is no dialog manager), and
//   no context menu opens over the box to swallow the next key.
// Alt and a letter never reach the box: the message loop runs them as the
// window's commands (command_table.h) while the focus stays here.
class TextBox final : public ControlOf<forms::TextBox> {
public:
    TextBox(ControlHost& host, int id);

    void SetReadOnly(bool readOnly) override;
    void SetMaxLength(int length) override;
    void SetTextAlign(forms::HorizontalAlignment alignment) override;
    void DisableInputMethod() override;
    void Announce(const std::string& message) override;
    void SetDescription(const std::string& description) override;

    // The form's posted notice that the focus has gone to another control.
    void RaiseLeave();

protected:
    WindowKind Kind() const override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowCreated() override;
    void SetShownText(const std::wstring& text) override;
    std::wstring ShownText() const override;
    forms::Color DefaultBack() const override;
    // The box is filled in its own colour, the field's, not the window's.
    bool ShowsWindowBehind() const override { return false; }
    // The program's own text (the count) shows whole; what a user types
    // scrolls as usual.
    bool FitsText() const override { return readOnly_; }
    int TextRoom() const override;

private:
    static bool IsRepeat(LPARAM keyData) { return (keyData & (1L << 30)) != 0; }
    void MoveToNextTabStop(bool backwards);

    DWORD alignment_ = ES_LEFT;
    bool readOnly_ = false;
    int maxLength_ = 0; // 0: the stock limit
    bool inputMethodOff_ = false;
};

} // namespace Trelvo_counter2::win32
