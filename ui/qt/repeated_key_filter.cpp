/*
 * Remembers the last key release between calls and compares the next key press with it; returning
 * true drops the event before Qt handles it.
 */
#include "repeated_key_filter.h"

#include <QByteArray>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define TRELVO_HAVE_XCB_EVENTS 1
#endif

namespace Trelvo_counter2 {

bool RepeatedKeyFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef TRELVO_HAVE_XCB_EVENTS
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off to compare the
    // type.
    switch (event->response_type & 0x7f) {
    case XCB_KEY_RELEASE: {
        const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        lastRelease_ = { release->detail, release->time, true };
        return false;
    }
    case XCB_KEY_PRESS: {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const bool repeat
            = lastRelease_.pending && press->detail == lastRelease_.keycode && press->time == lastRelease_.time;
        // Any press uses up the release, so only the first press after it can match.
        lastRelease_.pending = false;
        return repeat;
    }
    default:
        return false;
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace Trelvo_counter2
