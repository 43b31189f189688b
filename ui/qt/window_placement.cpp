#include "window_placement.h"

#include "forms/clear_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#if defined(TRELVO_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>


#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <thread>
#endif

namespace Trelvo_counter2 {

namespace {

#if defined(TRELVO_HAVE_XCB)

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The window's _NET_FRAME_EXTENTS, in device pixels; null while unset.
QMargins ReadFrameExtents(xcb_connection_t* connection, xcb_window_t id, xcb_atom_t extents)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
}

// The frame the window manager will put around the window, in device pixels.
QMargins FrameExtents(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId()); // the native window, not yet mapped
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!screen || extents == XCB_ATOM_NONE || !Supported(connection, screen->root, request))
        return {};

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The manager answers by setting the property; it has promised to, so
    // the wait is short, and bounded should it not keep its word (fluxbox
    // announces the request but answers only for a mapped window).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    do {
        const QMargins answer = ReadFrameExtents(connection, id, extents);
        if (!answer.isNull())
            return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

// The motif hints Qt writes still offer resizing even for a fixed-size
// window, and fluxbox and icewm act on them (Alt+F10, the window menu, a
// client's resize request): this takes resize and maximise out of both the
// functions and the decorations the window offers.
void OfferNeitherResizeNorMaximise(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    enum : uint32_t { kFunctions = 1, kDecorations = 2 };
    enum : uint32_t { kFuncAll = 1, kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16,
        kFuncClose = 32 };
    enum : uint32_t { kDecorAll = 1, kDecorResizeHandle = 4, kDecorMaximize = 64 };
    uint32_t values[5] = { 0, 0, 0, 0, 0 }; // flags, functions, decorations, input mode, status
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, hints, hints, 0, 5), nullptr),
        &std::free);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == int(sizeof values))
        std::memcpy(values, xcb_get_property_value(reply.get()), sizeof values);
    // Without the flag, the manager gives every function; "all" in a field
    // means all but those named.
    if (!(values[0] & kFunctions) || (values[1] & kFuncAll))
        values[1] = kFuncMove | kFuncMinimize | kFuncClose;
    values[1] &= ~uint32_t(kFuncResize | kFuncMaximize);
    values[0] |= kFunctions;
    if (values[0] & kDecorations) {
        if (values[2] & kDecorAll)
            values[2] |= kDecorResizeHandle | kDecorMaximize; // taken away, then
        else
            values[2] &= ~uint32_t(kDecorResizeHandle | kDecorMaximize);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, values);
    xcb_flush(connection);
}

#else

QMargins FrameExtents(QWidget*) { return {}; }
void OfferNeitherResizeNorMaximise(QWidget*) { }

#endif

} // namespace

QRect ClientPlacement(QSize client, QMargins frame, QRect workArea)
{
    const QSize room = workArea.size().shrunkBy(frame);
    const QSize fitted = client.boundedTo(room.expandedTo(QSize(1, 1)));
    const QSize outer = fitted.grownBy(frame);
    const QPoint frameCorner(workArea.x() + std::max(0, (workArea.width() - outer.width()) / 2),
        workArea.y() + std::max(0, (workArea.height() - outer.height()) / 2));
    return QRect(frameCorner + QPoint(frame.left(), frame.top()), fitted);
}

namespace {

// The client area's own geometry, which the window manager keeps as given.
void Place(QWidget* window, QMargins deviceFrame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect wanted = ClientPlacement(window->size(), deviceFrame / window->devicePixelRatioF(),
        screen->availableGeometry());
    if (wanted.size() != window->size() && window->minimumSize() == window->maximumSize())
        window->setFixedSize(wanted.size());
    window->setGeometry(wanted);
}

} // namespace

void CentreOnScreen(QWidget* window)
{
    const QMargins frame = FrameExtents(window);
    Place(window, frame);
    if (window->minimumSize() == window->maximumSize())
        OfferNeitherResizeNorMaximise(window);
}

namespace {

forms::Rect ToRect(const QRect& rect) { return { rect.x(), rect.y(), rect.width(), rect.height() }; }

} // namespace

void PlaceClearOf(QWidget* window, const QWidget* other, QRect keep)
{
    const QScreen* screen = other->screen() ? other->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Both windows get the same manager's frame: the shown one's tells the
    // other's before it is drawn.
    const QRect otherFrame = other->frameGeometry();
    const QRect otherClient = other->geometry();
    const QMargins frame(otherClient.left() - otherFrame.left(), otherClient.top() - otherFrame.top(),
        otherFrame.right() - otherClient.right(), otherFrame.bottom() - otherClient.bottom());
    const QSize outer = window->size().grownBy(frame);
    const std::optional<forms::Point> at = forms::ClearPlacement({ outer.width(), outer.height() },
        ToRect(otherFrame), ToRect(keep.translated(otherClient.topLeft())), ToRect(screen->availableGeometry()));
    // The frame's corner, as the manager will place it (a top level's move).
    if (at)
        window->move(at->X, at->Y);
}

} // namespace Trelvo_counter2
