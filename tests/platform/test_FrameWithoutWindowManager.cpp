// The frame of a window on an X server whose window manager announces none: twm, which frames
// every window without saying so, and no window manager at all.
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "TestChild.h"
#include "XDesktop.h"

namespace {
// Set for the child run under a window manager that draws a frame.
constexpr const char* FramedVariable = "ZM_TEST_FRAME_DRAWN";

class UnannouncedFrameDesktopTest : public ::testing::TestWithParam<TWindowManager> {};
} // namespace

// Guards against the frame never counting as known where no frame is announced, so that every
// event of every shown window asked the X server again, and against it counting as zero there
// instead of the frame Qt measures around the window. Runs the test below in a process of its own
// on the X server.
TEST_P(UnannouncedFrameDesktopTest, IsQtsAndKnownOnceTheWindowIsExposed)
{
    TXDesktop desktop(GetParam());
    std::string skip, error;
    if (!desktop.StartDesktop({1280, 800}, skip, error)) {
        if (!skip.empty())
            GTEST_SKIP() << skip;
        FAIL() << error;
    }
    QProcessEnvironment env = desktop.Environment();
    if (GetParam() != TWindowManager::None)
        env.insert(FramedVariable, "1");
    EXPECT_EQ(TTestChild("FrameOnX11.DISABLED_*", env).Failure(1, 30000), "");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnannouncedFrameDesktopTest,
                         ::testing::Values(TWindowManager::Twm, TWindowManager::None), WindowManagerTestName);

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
    const QMargins qts = window.windowHandle()->frameMargins();
    EXPECT_EQ(frame, qts);
    // Where a frame is drawn, Qt measures one: the comparison above could tell a zero frame.
    if (qEnvironmentVariableIsSet(FramedVariable)) {
        EXPECT_GT(qts.top(), 0);
    }
}
