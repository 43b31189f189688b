#include "window_destroyed_watch.h"

#include "forms/exit_codes.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define TRELVO_HAVE_XCB 1
#endif

namespace Trelvo_counter2 {

namespace {

// Whether the widget's native window is, as it is now, the one with that id.
// Asked without creating one; when Qt itself replaces a native window, the
// old one's notice comes later and no longer matches.
bool HasNativeWindow(const QWidget& widget, WId id)
{
    const QWindow* window = widget.windowHandle();
    return window && window->handle() && window->winId() == id;
}

} // namespace

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef TRELVO_HAVE_XCB
    if (reported_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const WId destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    if (HasNativeWindow(window_, destroyed)) {
        reported_ = true;
        std::fputs("trelvo-counter: the window was destroyed from outside; ending\n", stderr);
        QCoreApplication::exit(kExitWindowDestroyed);
        return false;
    }
    // Another window of ours (the message box): taken as dismissed, or its
    // modal loop would block the counter's window with nothing on screen.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window_ && HasNativeWindow(*other, destroyed))
            QMetaObject::invokeMethod(other, &QWidget::close, Qt::QueuedConnection);
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace Trelvo_counter2
