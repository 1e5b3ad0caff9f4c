#pragma once
// The frame the window system draws around a window's client area.

#include <QMargins>

class QWidget;

// The frame around the client of the top-level Window, as far as it is known; Known (where given)
// tells whether it is. Under X11 it is the one the window manager announces on the window
// (_NET_FRAME_EXTENTS), none and not known until it has framed the window: Qt's own reading
// measures the window manager's frame window, which may not have grown around the client yet.
// Where no frame is announced by the time the window is exposed, and on other platforms, it is
// Qt's, known once the native window is exposed or exists.
QMargins FrameMargins(const QWidget* Window, bool* Known = nullptr);
