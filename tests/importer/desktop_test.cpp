// The built ZmMapImport on a real X11 desktop under each of the common window managers: its window's frame as the
// window manager draws it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Paths.h"
#include "SampleInstallation.h"
#include "XDesktop.h"

namespace {
const QString MainWindow = "Zemmar2 Map Importer";
const QSize DesignedClient(348, 268);

class ImporterDesktopTest : public ::testing::TestWithParam<TWindowManager> {
protected:
    // Starts the importer on a sample installation on a desktop of Size; its start-up window as
    // the window manager keeps it once it stands still.
    void StartOn(QSize Size)
    {
        ASSERT_TRUE(Program.isValid() && Games.isValid());
        const std::string game = JoinPath(Games.path().toStdString(), "game");
        std::string error;
        ASSERT_TRUE(WriteSampleInstallation(game, {}, error)) << error;
        ASSERT_TRUE(WriteSampleSettings(Program.path().toStdString(), game, {}, error)) << error;
        // A message box at start stands alone instead of the window: the first showing waits in it.
        std::string skip;
        Startup = Desktop.StartBuiltProgram(ZM_BIN_DIR, "ZmMapImport", Program.path().toStdString(), Size, 1, skip,
                                            error);
        if (!skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_NE(FindClient(Startup, MainWindow), nullptr)
            << "ZmMapImport showed a message box at start instead of its window:\n" << Describe(Startup);
    }

    QTemporaryDir Program, Games;
    TXDesktop Desktop{GetParam()};
    std::vector<TXClient> Startup;
};
} // namespace

// Guards against the window's title bar or edges standing off a small screen once the window
// manager has framed it.
TEST_P(ImporterDesktopTest, StartupFramesStandWholeOnASmallDesktop)
{
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(FramesOutside(Startup, {1280, 800}), "");
}

// Guards against the fitting moving or resizing a window on a screen that holds it: the window
// system places the importer's window, which keeps its fixed client size.
TEST_P(ImporterDesktopTest, StartupFrameStandsAsDesignedOnALargeDesktop)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    const TXClient* main = FindClient(Startup, MainWindow);
    EXPECT_EQ(FramesOutside(Startup, {1920, 1200}), "");
    EXPECT_EQ(main->Client.size(), DesignedClient) << Describe(Startup);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ImporterDesktopTest, ::testing::ValuesIn(CommonWindowManagers),
                         WindowManagerTestName);
