#include "forms/application.h"

#include "form_window.h"
#include "message_loop.h"

#include <windows.h>

#include <commctrl.h>

namespace Trelvo_counter2::forms {

// Nothing to hold on Windows: the message queue is the thread's own, and
// every window brings its own COM apartment (FormWindow).
class Application::Platform { };

Application::Application(const char*)
    : platform_(std::make_unique<Platform>())
{
}

Application::~Application() = default;

void Application::EnableVisualStyles()
{
    // With the manifest's dependency on Common Controls 6, this loads the
    // styled controls before the first window is made.
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
}

int Application::Run(Form& mainForm)
{
    auto& window = static_cast<win32::FormWindow&>(mainForm.Peer());
    window.MakeMain();
    mainForm.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        win32::HandleThreadMessage(message);
    // The platform made this form's peer, so it is a FormWindow.
    return static_cast<const win32::FormWindow&>(mainForm.Peer()).ExitCode();
}

} // namespace Trelvo_counter2::forms
