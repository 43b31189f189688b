#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace Trelvo_counter2 {

// Ends the application's event loop with kExitWindowDestroyed, and one line on
// stderr, when the X server reports the counter's window destroyed by someone
// else (`xdotool windowclose`, a faulty window manager). Without it the
// process would live on with no window, holding the single-instance mark, and
// every later start would be refused. The program's own closing never
// destroys the window while the event loop runs. Another window of the
// program destroyed that way (the message box) is closed as if dismissed, so
// that its modal loop does not leave the counter's window blocked.
// Other platforms send no such notice; there the watch does nothing.
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyedWatch(const QWidget& window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    bool reported_ = false;
};

} // namespace Trelvo_counter2
