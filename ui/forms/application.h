#pragma once

#include <memory>

namespace Trelvo_counter2::forms {

class Form;

// The platform's side of the program's start and its message loop. One
// object for the life of the program, made before any window.
//
// Where the window cannot be shown at all (no display, no platform plugin),
// the constructor writes one line to standard error saying what is missing
// and ends the process with kExitCannotStart.
class Application {
public:
    // The command line is not the program's: the platform sees the program's
    // name only.
    explicit Application(const char* programName);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Before any window: controls in the system's visual style.
    static void EnableVisualStyles();

    // Shows the window and runs the message loop until it has closed.
    // Returns the exit code: kExitClosed, or kExitWindowDestroyed when the
    // window was destroyed from outside.
    int Run(Form& mainForm);

    class Platform;

private:
    std::unique_ptr<Platform> platform_;
};

} // namespace Trelvo_counter2::forms
