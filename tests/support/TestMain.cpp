#include "DialogsHook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The offscreen platform's one screen as large as a common desktop (its own default is 800 x 800),
// so that windows stand where they are placed and sized as a map maker's screen shows them.
void UseDesktopSizedOffscreenScreen(const QTemporaryDir& Dir)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform != "offscreen" || !Dir.isValid())
        return;
    const QString path = QDir(Dir.path()).filePath("offscreen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}
} // namespace

// One QApplication for the whole run: GUI tests need it, the others do not mind it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never show real windows; ctest's test discovery runs us without its environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir config;
    UseDesktopSizedOffscreenScreen(config);
    QApplication app(argc, argv);
    InstallDialogGuard();
    return RUN_ALL_TESTS();
}
