/*
 * Holds the one list of variables through which a desktop hands its look to Qt, and removes them
 * from this process's environment unless the keep marker is set.
 */
#include "DesktopLook.h"

#include <QtGlobal>

const QStringList& DesktopLookVariables()
{
    // A function-local static, so the list is built once and the returned reference stays valid
    // for the program's life.
    static const QStringList names = {
        "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
        "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
        "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "GTK_THEME",
        "GDK_SCALE", "GDK_DPI_SCALE", "FONTCONFIG_FILE", "FONTCONFIG_PATH"};
    return names;
}

void ClearDesktopLookVariables()
{
    // A child started with the marker keeps the look it was given.
    if (qEnvironmentVariableIsSet(KeepDesktopLookVariable.toLatin1().constData()))
        return;
    for (const QString& name : DesktopLookVariables())
        qunsetenv(name.toLatin1().constData());
}
