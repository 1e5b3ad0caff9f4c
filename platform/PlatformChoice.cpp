#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#include <cstring>

namespace {
// Whether Qt takes a platform from argv, read as Qt reads it: an option with one or two dashes,
// "-platform" only with a value after it, and the value of an option that takes one ("-platformtheme
// -platform") no option of its own. The X11 aliases take their value as they do on xcb, the
// platform the programs then run on.
bool PlatformInArguments(int argc, const char* const* argv)
{
    static const char* const WithValue[] = {"-platformpluginpath", "-platformtheme", "-qwindowgeometry",
                                            "-qwindowtitle", "-qwindowicon", "-geometry", "-title", "-icon"};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg || arg[0] != '-')
            continue;
        if (arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, "-platform") == 0)
            return i + 1 < argc;
        for (const char* option : WithValue)
            if (std::strcmp(arg, option) == 0) {
                ++i;
                break;
            }
    }
    return false;
}
} // namespace

void ChooseQtPlatform(int argc, const char* const* argv)
{
#if QT_CONFIG(xcb)
    // Qt takes an empty QT_QPA_PLATFORM for none.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || PlatformInArguments(argc, argv)
        || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    qputenv("QT_QPA_PLATFORM", wayland ? "xcb;wayland" : "xcb");
#else
    // A Qt without its xcb platform keeps its own choice.
    (void)argc;
    (void)argv;
#endif
}
