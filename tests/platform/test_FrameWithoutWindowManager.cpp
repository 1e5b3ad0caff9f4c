// The frame of a window on an X server whose window manager announces none: here no window
// manager at all.
#include "WindowFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "XDesktop.h"

// Guards against the frame never counting as known where no frame is announced, so that every
// event of every shown window asked the X server again, and against it counting as zero there
// instead of what Qt knows. Runs the test below in a process of its own on the X server.
TEST(FrameWithoutWindowManagerDesktopTest, IsQtsAndKnownOnceTheWindowIsExposed)
{
    TXDesktop desktop(TWindowManager::None);
    std::string skip, error;
    if (!desktop.StartDesktop({1280, 800}, skip, error)) {
        if (!skip.empty())
            GTEST_SKIP() << skip;
        FAIL() << error;
    }
    QProcess child;
    child.setProcessEnvironment(desktop.Environment());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=FrameOnX11.DISABLED_*"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Run by the test above on its X server only.
TEST(FrameOnX11, DISABLED_IsQtsAndKnownOnceTheWindowIsExposed)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget window;
    window.resize(200, 100);
    window.show();
    QTRY_VERIFY(window.windowHandle()->isExposed());
    bool known = false;
    const QMargins frame = FrameMargins(&window, &known);
    EXPECT_TRUE(known);
    EXPECT_EQ(frame, window.windowHandle()->frameMargins());
}
