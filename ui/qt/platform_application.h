#pragma once

namespace Trelvo_counter2::Application {

// Before the application object exists: on Linux, prefer X11 (under Wayland
// through XWayland), the only way a window can keep itself above others,
// falling back to Wayland when no X server answers. A platform the user chose
// through QT_QPA_PLATFORM is kept.
void ChoosePlatform();

// After the application object exists, before any window: one style that
// honours the program's colours on every desktop, the font substitutes and a
// steady caret.
void EnableVisualStyles();

} // namespace Trelvo_counter2::Application
