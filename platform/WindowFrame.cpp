#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
using TReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

xcb_atom_t FrameExtentsAtom(xcb_connection_t* Connection)
{
    static const xcb_atom_t atom = [Connection] {
        static const char name[] = "_NET_FRAME_EXTENTS";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

// The frame as FrameMargins gives it; Known false where it is not known yet.
QMargins ReadFrame(const QWidget* Window, bool& Known)
{
    const QWindow* native = Window ? Window->windowHandle() : nullptr;
    if (!native || !native->handle())
        return {};
    // Only the xcb platform speaks to a window manager; the offscreen one answers for X11 too.
    auto* x11 = QGuiApplication::platformName() == "xcb" && qApp
                  ? qApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        Known = true;
        return native->frameMargins();
    }
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return {};
    const TReply reply(xcb_get_property_reply(connection,
                                              xcb_get_property(connection, 0, xcb_window_t(native->winId()), atom,
                                                               XCB_ATOM_CARDINAL, 0, 4),
                                              nullptr),
                       &std::free);
    // Left, right, top, bottom; anything else is no announcement.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    Known = true;
    return {int(v[0]), int(v[2]), int(v[1]), int(v[3])};
}
} // namespace

QMargins FrameMargins(const QWidget* Window, bool* Known)
{
    bool known = false;
    const QMargins frame = ReadFrame(Window, known);
    if (Known)
        *Known = known;
    return frame;
}
