#pragma once
// Keeps every window the programs show inside the available area of its screen: a window whose
// designed place would reach past it moves inside, and only a window larger than the area
// shrinks to it (its content scrolls where it needs to), keeping its designed top and left where
// that leaves it at least half the area. A window that fits stays where it is.

#include <QSize>

class QWidget;

// Moves (and, where it is larger than the area, shrinks) the top-level Window so that its frame
// lies inside the available area of the screen it is on. A window that lies inside already, a
// child widget, a popup or a tool tip is left alone; one the program never placed (the window
// system places it) is only shrunk where it is larger than the area.
void KeepOnScreen(QWidget* Window);
// The largest client area Window can take with its frame inside the available area of its
// screen: a window sized to its content never grows past the screen (it moves to make room).
QSize ClientRoomOnScreen(const QWidget* Window);
// Runs KeepOnScreen on every window of the application as it is shown, and fits the place it was
// shown at again once the window manager tells the frame it drew (X11 tells it only after the
// window is mapped). Call once, after the QApplication is made.
void InstallScreenPlacement();
