#pragma once

#include "control_of.h"
#include "gdi_handles.h"

#include <memory>

namespace Trelvo_counter2::win32 {

class DecodeAhead;

// A picture from the window's resources, stretched to fill the box exactly
// (STATIC, owner-drawn). The window's first frame does not wait for it: the
// picture for the box's first size is decoded on a thread of its own while
// the window paints for the first time, and put in the box once the box has
// first been drawn. At a new size (a change of DPI) it is
// decoded again, on the window's thread; only the shown size is kept.
class PictureBox final : public ControlOf<forms::PictureBox> {
public:
    PictureBox(ControlHost& host, int id);
    ~PictureBox() override;

    void SetImage(const std::string& resourceEntry) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void BeforeFirstPaint() override;

    // The form's posted request, after the box was drawn without its picture.
    void LoadPicture();

protected:
    WindowKind Kind() const override { return { L"STATIC", SS_OWNERDRAW, 0 }; }

private:
    std::string entry_;
    UniqueBitmap picture_;
    SIZE pictureSize_ {};
    bool loadRequested_ = false;
    SIZE failedSize_ {}; // a picture that cannot be had is not asked for again at that size
    std::unique_ptr<DecodeAhead> ahead_; // until the first load takes it
};

} // namespace Trelvo_counter2::win32
