#pragma once

// Windows stand where they are placed and the main window stays on top only under X11, so the
// programs run on Qt's xcb platform wherever an X server is named, a Wayland session's XWayland
// included. Called first in main(), before the QApplication is made.

// Where neither QT_QPA_PLATFORM nor "-platform"/"--platform" with its value in argv (read as Qt
// reads argv) chooses a platform and DISPLAY is set, QT_QPA_PLATFORM := "xcb", followed by
// ";wayland" in a Wayland session (WAYLAND_DISPLAY set or XDG_SESSION_TYPE "wayland"), so that a
// stale DISPLAY falls back to Wayland as Qt's own choice would. Otherwise, and with a Qt built
// without xcb, nothing changes and Qt chooses.
void ChooseQtPlatform(int argc, const char* const* argv);
