#pragma once

namespace Trelvo_counter2 {

// What the counter's exit status tells a script or a desktop launcher. The
// README lists them too.
enum ExitCode : int {
    kExitClosed = 0,           // the window was closed (or the session ended)
    kExitAlreadyRunning = 1,   // another counter of this user holds the mark (and was asked to the front), or it cannot be made
    kExitCannotStart = 2,      // no display or no platform plugin; one line on stderr says which
    kExitWindowDestroyed = 3,  // the window was destroyed from outside (xdotool windowclose, xkill, ...)
};

} // namespace Trelvo_counter2
