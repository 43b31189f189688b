#include "clear_placement.h"

#include <algorithm>

namespace Trelvo_counter2::forms {

namespace {

// `at` along one axis, slid into [low, high - length]; nothing when the
// length does not fit at all.
std::optional<int> Slid(int at, int length, int low, int high)
{
    if (length > high - low)
        return std::nullopt;
    return std::clamp(at, low, high - length);
}

bool Inside(int at, int length, int low, int high) { return at >= low && at + length <= high; }

std::optional<Point> BesideOrBelow(Size frame, Rect avoid, Rect work)
{
    const std::optional<int> level = Slid(avoid.Y, frame.Height, work.Y, work.Bottom());
    const std::optional<int> under = Slid(avoid.X, frame.Width, work.X, work.Right());
    // Right, below, left, above: the order a reader's eye goes from the
    // window kept in sight.
    if (const int x = avoid.Right(); level && Inside(x, frame.Width, work.X, work.Right()))
        return Point { x, *level };
    if (const int y = avoid.Bottom(); under && Inside(y, frame.Height, work.Y, work.Bottom()))
        return Point { *under, y };
    if (const int x = avoid.X - frame.Width; level && Inside(x, frame.Width, work.X, work.Right()))
        return Point { x, *level };
    if (const int y = avoid.Y - frame.Height; under && Inside(y, frame.Height, work.Y, work.Bottom()))
        return Point { *under, y };
    return std::nullopt;
}

} // namespace

std::optional<Point> ClearPlacement(Size frame, Rect other, Rect keep, Rect workArea)
{
    if (const std::optional<Point> clear = BesideOrBelow(frame, other, workArea))
        return clear;
    return BesideOrBelow(frame, keep, workArea);
}

} // namespace Trelvo_counter2::forms
