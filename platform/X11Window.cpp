#include "X11Window.h"

#include <QtGui/qtgui-config.h>

#if QT_CONFIG(xcb) && defined(ZM_X11)

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* Connection()
{
    // Only the xcb platform speaks to a window manager; the offscreen one answers for X11 too.
    if (!qApp || QGuiApplication::platformName() != "xcb")
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, std::uint16_t(std::strlen(Name)), Name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of Type; empty where it is not set so.
std::vector<std::uint32_t> Property(xcb_connection_t* Connection, const QWindow* Native, xcb_atom_t Name,
                                    xcb_atom_t Type)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(Connection,
                               xcb_get_property(Connection, 0, xcb_window_t(Native->winId()), Name, Type, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->type != Type || reply->format != 32)
        return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {v, v + xcb_get_property_value_length(reply.get()) / 4};
}
} // namespace

bool RunsOnX11()
{
    return Connection() != nullptr;
}

bool AnnouncedFrame(const QWindow* Native, QMargins& Frame)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !Native || !Native->handle())
        return false;
    static const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const std::vector<std::uint32_t> v = Property(connection, Native, extents, XCB_ATOM_CARDINAL);
    // Left, right, top, bottom; anything else is no announcement.
    if (v.size() != 4)
        return false;
    Frame = {int(v[0]), int(v[2]), int(v[1]), int(v[3])};
    return true;
}

void SkipTaskbar(QWindow* Native)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !Native || !Native->handle())
        return;
    static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skips[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                       Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Qt adds its own states to the property as it maps the window, keeping these.
    const std::vector<std::uint32_t> now = Property(connection, Native, state, XCB_ATOM_ATOM);
    for (const xcb_atom_t skip : skips)
        if (skip != XCB_ATOM_NONE && std::find(now.begin(), now.end(), skip) == now.end())
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(Native->winId()), state, XCB_ATOM_ATOM,
                                32, 1, &skip);
    xcb_flush(connection);
}

#else

// Built without X11: Qt's own frame reading serves, and tool windows are what Qt makes of them.
bool RunsOnX11()
{
    return false;
}

bool AnnouncedFrame(const QWindow*, QMargins&)
{
    return false;
}

void SkipTaskbar(QWindow*) {}

#endif
