#pragma once
// The window that dialogs stand above. A program whose main window stays on top of its other
// windows names it here, so that a dialog, which the window manager keeps above the window it
// belongs to, never opens under that main window.

class QWidget;

// Owner stays the dialogs' window until it is destroyed; nullptr: none (the active window).
void SetDialogOwner(QWidget* Owner);
// The window a dialog opened now belongs to: an open modal dialog (so a dialog opened from
// another stands above both), else the named owner (none while it is not shown yet), else the
// active window.
QWidget* DialogOwner();
// Window, a window of the program that opens as a dialog, belongs to the named owner whenever it
// is shown (its transient parent), so it stands above the owner while it is open. A plain window
// becomes a dialog window for this.
void StandAboveDialogOwner(QWidget* Window);
// True for a window given to StandAboveDialogOwner.
bool StandsAboveDialogOwner(const QWidget* Window);
