#include "DialogsHook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include "DesktopLook.h"
#include "DesktopSetUp.h"
#include "ProgramLook.h"
#include "ScreenPlacement.h"

namespace {
// The offscreen platform's one screen, as large as a common desktop (its own default is 800 x 800)
// so that windows stand where they are placed and sized as a map maker's screen shows them, or of
// the size ZM_TEST_SCREEN gives ("1280x800": the small-screen tests).
void UseDesktopSizedOffscreenScreen(const QTemporaryDir& Dir)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform != "offscreen" || !Dir.isValid())
        return;
    int width = 1920, height = 1080;
    const QList<QByteArray> size = qgetenv("ZM_TEST_SCREEN").split('x');
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0) {
        width = size[0].toInt();
        height = size[1].toInt();
    }
    const QString path = QDir(Dir.path()).filePath("offscreen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}
} // namespace

// One QApplication for the whole run: GUI tests need it, the others do not mind it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ClearDesktopLookVariables();
    // Tests never show real windows; ctest's test discovery runs us without its environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir config;
    UseDesktopSizedOffscreenScreen(config);
    QApplication app(argc, argv);
    // A child started under a desktop set-up checks it took effect while the program's look does
    // not yet hide it.
    if (const std::string fault = DesktopSetUpFault(); !fault.empty()) {
        std::fprintf(stderr, "The desktop set-up did not take effect: %s\n", fault.c_str());
        return 3;
    }
    // The look of the program the folder tests, as its main() sets it.
    UseProgramLook(ZM_TEST_PROGRAM_POINTS);
    InstallScreenPlacement();
    InstallDialogGuard();
    return RUN_ALL_TESTS();
}
