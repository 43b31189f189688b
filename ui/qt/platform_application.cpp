#include "platform_application.h"

#include "platform_fonts.h"

#include <QApplication>
#include <QStyleFactory>

namespace Trelvo_counter2::Application {

void ChoosePlatform()
{
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

void EnableVisualStyles()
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

} // namespace Trelvo_counter2::Application
