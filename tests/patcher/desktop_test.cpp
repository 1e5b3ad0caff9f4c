// The built ZmPatcher on a real X11 desktop under each of the common window managers: its window's frame as the
// window manager draws it.
#include "PatchFixtures.h"

#include "Paths.h"
#include "XDesktop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The group box that fills the window below its menu bar.
const QSize DesignedArea(514, 212);

class PatcherDesktopTest : public ::testing::TestWithParam<TWindowManager> {
protected:
    // Starts the patcher on a game directory holding the known build, named in the settings, on
    // a desktop of Size; its start-up window as the window manager keeps it once it stands still.
    void StartOn(QSize Size)
    {
        ASSERT_TRUE(Program.isValid() && Game.isValid());
        const std::string exe = JoinPath(Game.path().toStdString(), "Zemmar2.exe");
        WriteBytes(exe, KnownBuild());
        const std::string settings = "[Path]\r\nzchrpath=" + Game.path().toStdString() + "\r\n";
        WriteBytes(JoinPath(Program.path().toStdString(), "ZmEdit.ini"), {settings.begin(), settings.end()});
        MainWindow = "ZmPatcher - " + QString::fromStdString(exe);
        // A message box at start stands alone instead of the window: the first showing waits in it.
        std::string skip, error;
        Startup = Desktop.StartBuiltProgram(ZM_BIN_DIR, "ZmPatcher", Program.path().toStdString(), Size, 1, skip,
                                            error);
        if (!skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_NE(FindClient(Startup, MainWindow), nullptr)
            << "ZmPatcher showed a message box at start instead of its window \"" << MainWindow.toStdString()
            << "\":\n" << Describe(Startup);
    }

    QTemporaryDir Program, Game;
    QString MainWindow;
    TXDesktop Desktop{GetParam()};
    std::vector<TXClient> Startup;
};
} // namespace

// Guards against the window's title bar or edges standing off a small screen once the window
// manager has framed it.
TEST_P(PatcherDesktopTest, StartupFramesStandWholeOnASmallDesktop)
{
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(FramesOutside(Startup, {1280, 800}), "");
}

// Guards against the fitting moving or resizing a window on a screen that holds it: the window
// system places the patcher's window, which keeps its fixed size, the menu bar above its area.
TEST_P(PatcherDesktopTest, StartupFrameStandsAsDesignedOnALargeDesktop)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    const TXClient* main = FindClient(Startup, MainWindow);
    EXPECT_EQ(FramesOutside(Startup, {1920, 1200}), "");
    EXPECT_EQ(main->Client.width(), DesignedArea.width()) << Describe(Startup);
    // One line of menu above the area, no more.
    EXPECT_GT(main->Client.height(), DesignedArea.height()) << Describe(Startup);
    EXPECT_LE(main->Client.height(), DesignedArea.height() + 40) << Describe(Startup);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, PatcherDesktopTest, ::testing::ValuesIn(CommonWindowManagers),
                         WindowManagerTestName);
