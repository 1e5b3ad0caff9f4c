#pragma once
// The variables through which a desktop hands its look to a Qt program: platform theme, widget
// style, desktop session (from which Qt picks a theme), settings folders, display scaling. The
// tests run without the caller's, so that a developer's desktop changes no result; a test that
// sets them on purpose marks its child process with KeepDesktopLookVariable.

#include <QString>
#include <QStringList>

// Every such variable.
const QStringList& DesktopLookVariables();
// Set (to anything) in a child's environment, the child keeps the look variables it was given.
inline const QString KeepDesktopLookVariable = QStringLiteral("ZM_TEST_KEEP_DESKTOP_LOOK");
// Removes them from this process's environment, unless KeepDesktopLookVariable is set; the
// processes it starts then inherit none.
void ClearDesktopLookVariables();
