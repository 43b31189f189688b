#pragma once

#include "control_adapter.h"

#include <QLabel>

#include <optional>

namespace Trelvo_counter2::forms::qt {

// A label: a caption, a value field or the focus warning (see LabelKind).
// - A value field keeps a small inner margin, as a classic label does, and
//   is opaque: in the window's colour until it is given its own, so that a
//   change of its text repaints the label alone, not the window behind it.
// - Its text narrows to fit whole (text_fit.h): a field in a box of its own
//   after every change of its text, which comes at a count at most; the one
//   on the window's colour, the clock, changes every second but its width
//   only with its length, so it is measured only when its length changes.
// - A caption sized to its text (AutoSize) grows from its top left corner,
//   never past the window's right edge.
class LabelAdapter final : public ControlAdapter<forms::Label, QLabel> {
public:
    explicit LabelAdapter(QLabel* label);

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const Font& font) override;
    void SetBackColor(Color color) override;
    void SetTabStop(bool) override { }
    void SetKind(LabelKind kind) override;
    void SetTextAlign(HorizontalAlignment alignment) override;
    void SetAutoSize(bool autoSize) override;
    void AnnounceWarning(bool started) override;
    void SetKeepContrast(bool keep) override;
    void SetForeColor(Color color) override;
    void FitToWindow() override;

private:
    void SizeToText();
    void ShowForeColor();

    LabelKind kind_ = LabelKind::Caption;
    bool autoSize_ = false;
    bool ownBackColor_ = false;
    bool keepContrast_ = false;
    std::optional<Color> wantedFore_; // as the window's code gave it
};

} // namespace Trelvo_counter2::forms::qt
