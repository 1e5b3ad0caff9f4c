#pragma once
// What the programs read and set on their windows through an X11 window manager's conventions
// (EWMH). Only where Qt runs on its xcb platform and this layer was built with its X11 code;
// elsewhere nothing is read or set.

#include <QMargins>

class QWindow;

// True where the program speaks to an X server through Qt's xcb platform, with the X11 code built.
bool RunsOnX11();
// The frame the window manager announces on the native window (_NET_FRAME_EXTENTS): false where
// it has announced none (yet).
bool AnnouncedFrame(const QWindow* Native, QMargins& Frame);
// Asks, before the native window is mapped, that taskbars and pagers leave it out: a tool window
// that belongs to no other window would otherwise get a button of its own.
void SkipTaskbar(QWindow* Native);
