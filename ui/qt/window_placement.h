#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace Trelvo_counter2 {

// Places a top-level window so that its frame, title bar included, sits in
// the middle of its screen from the moment it is first shown. On X11 the
// window manager is asked, before the window is mapped, how thick a frame it
// will draw (_NET_REQUEST_FRAME_EXTENTS); elsewhere, or when no manager
// answers within a short while, the window itself is centred.
// A fixed-size window also tells the manager that it can be neither resized
// nor maximised.
void CentreOnScreen(QWidget* window);

// Where a window's client area goes: its frame (the manager's extents around
// it) centred in the work area. On a work area too small for the frame, its
// top-left corner stays in the work area and the client area is cut to fit,
// so the title bar and its close box stay on screen.
QRect ClientPlacement(QSize client, QMargins frame, QRect workArea);

// Moves `window`, not yet shown, beside or below `other`, a shown window,
// clear of all of it or else of `keep` (a part of its client area), where
// `other`'s screen has room (forms::ClearPlacement); elsewhere it stays.
void PlaceClearOf(QWidget* window, const QWidget* other, QRect keep);

} // namespace Trelvo_counter2
