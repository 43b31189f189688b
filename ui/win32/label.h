#pragma once

#include "control_of.h"

namespace Trelvo_counter2::win32 {

// A one-line text (STATIC), centred vertically, drawn in its colours through
// the parent's WM_CTLCOLORSTATIC. The warning label is hidden by drawing it
// in the window's own colour, so it keeps its place and its text.
class Label final : public ControlOf<forms::Label> {
public:
    Label(ControlHost& host, int id);

    void SetKind(forms::LabelKind kind) override { kind_ = kind; }
    void SetTextAlign(forms::HorizontalAlignment alignment) override;
    void SetAutoSize(bool autoSize) override;
    void AnnounceWarning(bool started) override;
    void SetKeepContrast(bool keep) override;

protected:
    WindowKind Kind() const override;
    SIZE LaidOutSize() const override;
    // A time, a date or a caption in a wider stand-in font shows whole.
    bool FitsText() const override { return true; }
    void OnTextShown() override;
    bool KeepsContrast() const override { return keepContrast_; }

private:
    forms::LabelKind kind_ = forms::LabelKind::Caption;
    bool autoSize_ = false;
    bool keepContrast_ = false;
    DWORD alignment_ = SS_LEFT;
};

} // namespace Trelvo_counter2::win32
