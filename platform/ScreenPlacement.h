#pragma once
// Keeps every window the programs show inside the available area of its screen: a window whose
// place would reach past it moves inside, and only a window larger than the area shrinks to it
// (its content scrolls where it needs to), keeping its top and left where that leaves it at least
// half the area. A window that fits stays where it is.
//
// The place and size that count are the ones a window holds once its own show handling has run
// (a message box's size, a dialog's centring), with every move or resize the program makes later.
// Under X11 the frame is known only once the window manager has drawn it: the window is fitted
// once more then, and never again at later frame changes, so that what the user or the program
// did afterwards stays.

#include <QEvent>
#include <QPoint>
#include <QSize>

#include "WindowFrame.h"

class QWidget;

// Moves (and, where it is larger than the area, shrinks) the top-level Window so that its frame
// lies inside the available area of the screen it is on. A window that lies inside already, a
// child widget, a popup or a tool tip is left alone; one the program never placed (the window
// system places it) is only shrunk where it is larger than the area.
void KeepOnScreen(QWidget* Window);
// The largest client area Window can take with its frame inside the available area of its
// screen: a window sized to its content never grows past the screen (it moves to make room).
QSize ClientRoomOnScreen(const QWidget* Window);
// Places the frame of Window centred over the frame of Over, or over the available area of the
// screen where Over is null or not shown yet, inside that area.
void CentreOver(QWidget* Window, const QWidget* Over);
// True once the native window of Window has been shown (a main window is not, while its own show
// handling runs).
bool WindowIsShown(const QWidget* Window);
// The event a window is sent once the window manager has told the frame it drew around it, after
// the window was shown: a window that sizes or places itself by its frame does so again then.
QEvent::Type FrameKnownEvent();
// Fits every window of the application as it is shown, and once more when the window manager
// has told its frame. Call once, after the QApplication is made.
void InstallScreenPlacement();
