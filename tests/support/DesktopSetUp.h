#pragma once
// The desktops a test child runs under, set up as users' desktops hand their look to Qt: Qt's GTK
// theme with a desktop font in GTK's settings and a hint style in the user's fontconfig settings,
// a widget style named by QT_STYLE_OVERRIDE, and Qt's KDE theme with a font, a menu font and a
// widget style in its kdeglobals. Their faces and sizes differ from the programs' own. A child
// checks that its set-up took effect before the programs' look is set (DesktopSetUpFault), so that
// a theme that failed to load fails the test instead of passing it unseen.

#include <QProcessEnvironment>
#include <QString>

#include <string>
#include <vector>

enum class TDesktopLook { Plain, GtkFont, WindowsStyle, KdeTheme };
// Every set-up but the plain one: what a window is held against.
inline const std::vector<TDesktopLook> OtherDesktopLooks = {TDesktopLook::GtkFont, TDesktopLook::WindowsStyle,
                                                           TDesktopLook::KdeTheme};

// "plain", "GTK theme with the font Noto Serif 11", ...; for messages.
std::string DesktopLookName(TDesktopLook Look);
// The KDE theme is part of Qt's xcb platform: its child runs on an X server, and so must the plain
// run it is held against. The others run offscreen.
bool LookRunsOnX(TDesktopLook Look);
// The GTK theme opens an X display even offscreen (GTK starts there): the child needs a server.
bool LookNeedsDisplay(TDesktopLook Look);
// Empty where what the look needs is installed, else "not installed: ..." naming the packages.
std::string MissingForLook(TDesktopLook Look);

// Adds the variables the look sets on purpose to Env (the display aside), with the settings files
// it reads written into ConfigDir, and what the child is to find in effect; false with Error set
// where a file could not be written.
bool AddLookVariables(TDesktopLook Look, const QString& ConfigDir, QProcessEnvironment& Env, std::string& Error);

// In the child, once the QApplication exists and before the programs' look is set: empty where
// everything AddLookVariables set took effect (the theme's font and menu font, the style, the
// hint style), else what did not.
std::string DesktopSetUpFault();
