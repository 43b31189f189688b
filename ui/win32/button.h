#pragma once

#include "control_of.h"
#include "focusless_press.h"

namespace Trelvo_counter2::win32 {

// A push button (BUTTON). In the system's visual style until the window's
// code gives it a colour; from then on it draws itself (owner-draw): with a
// back colour, flat in exactly that colour, as a classic button is; with a
// fore colour alone, the styled face with the text in that colour.
class Button final : public ControlOf<forms::Button> {
public:
    Button(ControlHost& host, int id);

    void SetCaption(const std::string& caption) override;
    void SetShortcutKey(char letter) override;
    // The window's default button (SetAcceptButton): drawn so, for good.
    void MakeDefault();

    void OnCommand(WORD notification) override;
    HBRUSH OnControlColor(HDC dc) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    WindowKind Kind() const override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    forms::Color DefaultBack() const override;
    forms::Color DefaultFore() const override;
    Surface DrawnAs() const override { return Surface::Button; }
    void OnColorsChanged() override;

private:
    void DrawFlatFace(HDC dc, RECT face, bool pushed);
    void DrawStyledFace(HDC dc, RECT face, bool pushed);
    void DrawFaceText(HDC dc, RECT face, bool pushed);

    DWORD PushStyle() const;

    FocuslessPress press_;
    bool ownerDrawn_ = false;
    bool default_ = false;
};

} // namespace Trelvo_counter2::win32
