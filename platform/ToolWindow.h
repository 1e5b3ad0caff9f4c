#pragma once
// Tool windows that the main window can stand above, and that under X11 close and minimise as
// their border promises. Qt's own tool windows belong, under X11, to every window of the program
// (WM_TRANSIENT_FOR names the program's leader window), and so does a window of the utility type
// that names no owner; the window managers of GNOME and XFCE keep such a window above all the
// others, a main window that stays on top included. A window made a tool window here is a plain
// window that belongs to none: the window manager stacks it as any other window, and under X11 it
// is left out of the taskbar and pager.
//
// Some X11 window managers (openbox) draw close, minimise and maximise buttons on every window,
// whatever the border asks for. A tool window therefore refuses the window system's close where its
// border has no close button, and comes back at once when the window manager minimises it: out of
// the taskbar, nothing else would bring it back. Maximising is left to the window manager (openbox
// maximises a resizable tool window). On Qt's wayland platform a client can neither keep itself
// out of a task list nor learn that it was minimised, and Qt hands the compositor's close on as
// the program's own: there a tool window stands in the task list, stays minimised until brought
// back from there, and closes whatever its border.

#include <Qt>

class QWidget;

// Window, a top-level window not shown yet, becomes such a tool window with Border, the window
// flags of its border (of type Qt::Window; any other type is taken as Qt::Window). Its closing
// from code and by the program is left alone.
void MakeToolWindow(QWidget* Window, Qt::WindowFlags Border);
// True for a window made a tool window by MakeToolWindow.
bool IsToolWindow(const QWidget* Window);
