#pragma once

#include "control_adapter.h"
#include "picture_box.h"

namespace Trelvo_counter2::forms::qt {

// A picture box: no text, no focus; its picture is decoded once the window
// has first been drawn (see PictureBox).
class PictureBoxAdapter final : public ControlAdapter<forms::PictureBox, Trelvo_counter2::PictureBox> {
public:
    explicit PictureBoxAdapter(Trelvo_counter2::PictureBox* box)
        : ControlAdapter(box)
    {
    }

    void SetText(const std::string&) override { }
    std::string Text() const override { return {}; }
    void SetTabStop(bool) override { }
    void SetImage(const std::string& resourceEntry) override;
};

} // namespace Trelvo_counter2::forms::qt
