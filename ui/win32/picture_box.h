#pragma once

#include "area_scale.h"
#include "control_of.h"
#include "gdi_handles.h"

#include <mutex>
#include <optional>
#include <thread>

namespace Trelvo_counter2::win32 {

// A picture from the window's resources, stretched to fill the box exactly
// (STATIC, owner-drawn). The picture is decoded and scaled on a thread of its
// own once the window's first frame is drawn, so that frame neither waits
// for it nor shares the processor with it; again at the box's new size after
// a change of DPI. Only the shown size is kept.
class PictureBox final : public ControlOf<forms::PictureBox> {
public:
    PictureBox(FormWindow& form, int id);
    ~PictureBox() override;

    void SetImage(const std::string& resourceEntry) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

    // The form's posted notice: after the box was drawn without its picture,
    // the decoding starts; after a decoding ended, its picture is shown.
    void LoadPicture();

private:
    // Starts decoding for the box's size now, unless that size is shown,
    // being decoded or known to fail.
    void DecodeForSize(SIZE size);
    void JoinDecoder();

    std::string entry_;
    UniqueBitmap picture_;
    SIZE pictureSize_ {};
    SIZE failedSize_ {}; // a picture that cannot be had is not asked for again at that size
    bool noticePosted_ = false;

    struct Decoded {
        SIZE size {};
        Pixels pixels; // empty when the picture cannot be had
    };
    std::thread decoder_;
    SIZE decodingSize_ {};
    std::mutex decodedMutex_;
    std::optional<Decoded> decoded_; // handed over by the decoder, taken by LoadPicture
};

} // namespace Trelvo_counter2::win32
