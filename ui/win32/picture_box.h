#pragma once

#include "control_of.h"
#include "gdi_handles.h"

namespace Trelvo_counter2::win32 {

// A picture from the window's resources, stretched to fill the box exactly
// (STATIC, owner-drawn). The picture is decoded once the box has first been
// drawn, so the window's first frame does not wait for it, and again at the
// box's new size after a change of DPI; only the shown size is kept.
class PictureBox final : public ControlOf<forms::PictureBox> {
public:
    PictureBox(FormWindow& form, int id);

    void SetImage(const std::string& resourceEntry) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

    // The form's posted request, after the box was drawn without its picture.
    void LoadPicture();

private:
    std::string entry_;
    UniqueBitmap picture_;
    SIZE pictureSize_ {};
    bool loadRequested_ = false;
    SIZE failedSize_ {}; // a picture that cannot be had is not asked for again at that size
};

} // namespace Trelvo_counter2::win32
