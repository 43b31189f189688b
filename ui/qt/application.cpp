// The forms layer's application over Qt: the platform plugin chosen, the
// QApplication started (or a clear line and kExitCannotStart) with Qt's own
// texts in the system's language, the style and fonts set, and the event
// loop run with the window-destroyed watch and without the keyboard's
// auto-repeat.
#include "forms/application.h"

#include "application_start.h"
#include "form_peer.h"
#include "form_window.h"
#include "platform_fonts.h"
#include "qt_translations.h"
#include "repeated_key_filter.h"
#include "window_destroyed_watch.h"

#include <QApplication>
#include <QStyleFactory>

namespace Trelvo_counter2::forms {

namespace {

// Before the application object exists: on Linux, prefer X11 (under Wayland
// through XWayland), the only way a window can keep itself above others,
// falling back to Wayland when no X server answers. A platform the user chose
// through QT_QPA_PLATFORM is kept.
void ChoosePlatform()
{
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

} // namespace

class Application::Platform {
public:
    explicit Platform(const char* programName)
        : argv_ { const_cast<char*>(programName), nullptr }
        , application_(StartApplication(argc_, argv_))
    {
        InstallQtTranslations();
    }

private:
    // QApplication keeps references to both for its whole life.
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> application_;
};

Application::Application(const char* programName)
{
    ChoosePlatform();
    platform_ = std::make_unique<Platform>(programName);
}

Application::~Application() = default;

void Application::EnableVisualStyles()
{
    // Native desktop styles may ignore a control's palette (a button's face
    // colour, a text box's field); Fusion draws them as the window sets them.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallFontSubstitutes();
    // A steady caret: the input box is the only thing a user types into and
    // it is emptied at every tick, so a blinking caret would only repaint and
    // wake the program twice a second for hours on end.
    QApplication::setCursorFlashTime(0);
}

int Application::Run(Form& mainForm)
{
    FormWindow& window = qt::WindowOf(mainForm);
    WindowDestroyedWatch watch(window);
    RepeatedKeyFilter repeats;
    qApp->installNativeEventFilter(&watch);
    qApp->installNativeEventFilter(&repeats);
    mainForm.Show();
    const int exitCode = QApplication::exec();
    qApp->removeNativeEventFilter(&repeats);
    qApp->removeNativeEventFilter(&watch);
    return exitCode;
}

} // namespace Trelvo_counter2::forms
