#pragma once

#include "area_scale.h"

#include <cstddef>

namespace Trelvo_counter2::win32 {

// Decodes a stored picture (JPEG, or any format the system's Windows Imaging
// Component knows) into 32-bit pixels. Empty when it cannot. COM must be
// initialised on the calling thread. A JPEG goes to the JPEG decoder at
// once, without the search through every decoder that any other format
// takes.
Pixels DecodePicture(const void* data, std::size_t size);

} // namespace Trelvo_counter2::win32
