#pragma once

#include "gdi_handles.h"

#include <cstddef>
#include <string>

namespace Trelvo_counter2::win32 {

// The window's resource set, compiled into the program file: the entries
// "<set>/$this.Icon" and "<set>/pictureBox1.Image" (forms::
// ComponentResourceManager names) resolve to the file's own resources.

// The window icon at the given size in pixels, scaled down from its one
// 128 x 128 image by the system; empty for an unknown entry.
UniqueIcon LoadEntryIcon(const std::string& entry, int size);

// The stored bytes of a picture entry: the smallest rendition stored for it
// that still covers width x height pixels (or the full picture).
struct StoredPicture {
    const void* data = nullptr;
    std::size_t size = 0;
};
StoredPicture FindEntryPicture(const std::string& entry, int width, int height);

} // namespace Trelvo_counter2::win32
