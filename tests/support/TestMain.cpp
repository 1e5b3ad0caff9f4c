#include "DialogsHook.h"

#include <QApplication>

#include <gtest/gtest.h>

// One QApplication for the whole run: GUI tests need it, the others do not mind it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never show real windows; ctest's test discovery runs us without its environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallDialogGuard();
    return RUN_ALL_TESTS();
}
