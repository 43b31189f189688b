#pragma once

class QWidget;

namespace Trelvo_counter2 {

// Places a top-level window so that its frame, title bar included, sits in
// the middle of its screen from the moment it is first shown. On X11 the
// window manager is asked, before the window is mapped, how thick a frame it
// will draw (_NET_REQUEST_FRAME_EXTENTS); elsewhere, or when no window
// manager answers, the window itself is centred.
void CentreOnScreen(QWidget* window);

} // namespace Trelvo_counter2
