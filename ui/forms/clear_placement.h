#pragma once

#include "drawing.h"

#include <optional>

namespace Trelvo_counter2::forms {

// Where a window's frame of `frame` size goes (its top left corner) so as to
// leave `other` (another window's frame on the screen) in sight, inside
// `workArea`: right of it, below it, left of it or above it, in that order,
// clear of the whole of it; failing that, in the same order, clear of `keep`
// alone (the part of `other` that must be seen, on the screen as well).
// Along the side it goes by, it starts level with what it keeps clear of and
// slides only as far as the work area needs. Nothing when no place is clear.
std::optional<Point> ClearPlacement(Size frame, Rect other, Rect keep, Rect workArea);

} // namespace Trelvo_counter2::forms
