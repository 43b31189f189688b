/*
 * Scales a picture in two passes: source rows are first scaled across into three floats per pixel,
 * then those rows are blended down into the target. Both passes take their weights from
 * CoverageOf, run once for the columns and once for the rows, so the pixel loops only multiply and
 * add. Values are rounded to bytes at the very end, so the first pass adds no rounding to whole
 * levels.
 */
#include "area_scale.h"

#include <algorithm>
#include <cmath>

namespace Trelvo_counter2::win32 {

namespace {

// For one axis: which source pixels each target pixel covers, and how much
// of each (the weights of one target pixel add up to one).
struct Coverage {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Coverage> CoverageOf(int sourceLength, int targetLength)
{
    std::vector<Coverage> result(static_cast<std::size_t>(targetLength));
    const double step = static_cast<double>(sourceLength) / targetLength;
    for (int target = 0; target < targetLength; ++target) {
        const double from = target * step;
        // Five source pixels to two give a step of 2.5. Target 0 spans 0 to 2.5 and weighs pixels
        // 0, 1, 2 by 0.4, 0.4, 0.2; target 1 starts at pixel 2 with 0.2, 0.4, 0.4. The minimum
        // keeps floating-point error from carrying the last span past the source.
        const double to = std::min<double>((target + 1) * step, sourceLength);
        Coverage& coverage = result[static_cast<std::size_t>(target)];
        coverage.first = static_cast<int>(std::floor(from));
        // A span ending exactly at 4.0 stops at pixel 3, not at one it merely touches. The maximum
        // leaves at least one pixel per target, also when enlarging.
        const int last = std::max(coverage.first, static_cast<int>(std::ceil(to)) - 1);
        for (int source = coverage.first; source <= last; ++source) {
            const double covered = std::min<double>(source + 1, to) - std::max<double>(source, from);
            coverage.weights.push_back(static_cast<float>(std::max(covered, 0.0) / (to - from)));
        }
    }
    return result;
}

} // namespace

Pixels ScaleByAreaAverage(const Pixels& source, int width, int height)
{
    Pixels target { width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4) };
    // An empty source yields a target with all bytes zero, the fourth included.
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0)
        return target;
    const std::vector<Coverage> columns = CoverageOf(source.width, width);
    const std::vector<Coverage> rows = CoverageOf(source.height, height);

    // Across first, into one row of floats per source row; then down.
    std::vector<float> across(static_cast<std::size_t>(width) * source.height * 3);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* row = source.bytes.data() + static_cast<std::size_t>(y) * source.width * 4;
        float* out = across.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const Coverage& column = columns[static_cast<std::size_t>(x)];
            float sum[3] {};
            for (std::size_t i = 0; i < column.weights.size(); ++i) {
                const std::uint8_t* pixel = row + static_cast<std::size_t>(column.first + static_cast<int>(i)) * 4;
                for (int c = 0; c < 3; ++c)
                    sum[c] += column.weights[i] * pixel[c];
            }
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = sum[c];
        }
    }
    for (int y = 0; y < height; ++y) {
        const Coverage& band = rows[static_cast<std::size_t>(y)];
        std::uint8_t* out = target.bytes.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            float sum[3] {};
            for (std::size_t i = 0; i < band.weights.size(); ++i) {
                const float* pixel = across.data()
                    + (static_cast<std::size_t>(band.first + static_cast<int>(i)) * width + x) * 3;
                for (int c = 0; c < 3; ++c)
                    sum[c] += band.weights[i] * pixel[c];
            }
            // Float weights may add up to slightly more than one, so the sum is clamped before it
            // is narrowed to a byte.
            for (int c = 0; c < 3; ++c)
                out[x * 4 + c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
            out[x * 4 + 3] = 0xFF;
        }
    }
    return target;
}

} // namespace Trelvo_counter2::win32
