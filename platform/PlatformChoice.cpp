#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#include <cstring>

namespace {
// Qt reads the option from argv with one or two dashes.
bool PlatformInArguments(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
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
