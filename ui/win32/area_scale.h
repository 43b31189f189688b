#pragma once

#include <cstdint>
#include <vector>

namespace Trelvo_counter2::win32 {

// 32-bit pixels, rows from the top, four bytes each (B, G, R, unused).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// Scales a picture to any size, width and height apart, each target pixel
// the average of the source area it covers. Done here rather than by the
// system's scaler, whose quality differs between Windows versions (and is
// nearest-neighbour under Wine): a pencil drawing shrunk three times keeps
// its lines.
Pixels ScaleByAreaAverage(const Pixels& source, int width, int height);

} // namespace Trelvo_counter2::win32
