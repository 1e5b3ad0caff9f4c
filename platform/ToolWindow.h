#pragma once
// Tool windows that the main window can stand above. Qt's own tool windows belong, under X11, to
// every window of the program (WM_TRANSIENT_FOR names the program's leader window), and so does a
// window of the utility type that names no owner; the window managers of GNOME and XFCE keep
// such a window above all the others, a main window that stays on top included. A window made a
// tool window here is a plain window that belongs to none, left out of the taskbar and pager: the
// window manager stacks it as any other window.

class QWidget;

// Window, a top-level window not shown yet (flags of Qt::Window, not Qt::Tool), becomes such a
// tool window; it keeps its border and title bar buttons.
void MakeToolWindow(QWidget* Window);
