// The built ZmEditII on a real X11 desktop with a window manager: its windows' frames as the
// window manager draws them, and which window stands above which.
#include "EditorFixture.h"

#include <QThread>

#include "XDesktop.h"

namespace {
const QString MainWindow = "", MapWindow = "Map", Minimap = "Minimap";

class EditorDesktopTest : public EditorTest {
protected:
    // Starts the editor on a sample installation on a desktop of Size; the start-up windows as
    // the window manager keeps them once they stand still.
    void StartOn(QSize Size)
    {
        WriteSettings(MakeSample());
        std::string skip, error;
        // Main window, minimap, tile palette and map window.
        Startup = Desktop.StartBuiltProgram(ZM_BIN_DIR, "ZmEditII", ProgramDir(), Size, 4, skip, error);
        if (!skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_TRUE(error.empty()) << error;
    }
    // Opens the main window's menu that stands Right menus after "File", runs its first item and
    // waits for the window named Opens. A key sent before the menu is up goes elsewhere: then the
    // menu is opened again.
    std::vector<TXClient> RunFirstItemOfMenu(int Right, const QString& Opens)
    {
        std::vector<TXClient> now = Desktop.Clients();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const TXClient* main = FindClient(now, MainWindow);
            if (!main)
                return now;
            Desktop.Click(main->Client.topLeft() + QPoint(14, 10));
            QThread::msleep(300);
            for (int i = 0; i < Right; ++i)
                Desktop.Key("Right");
            Desktop.Key("Down");
            Desktop.Key("Return");
            now = WaitForWindow(Opens, 5000);
            if (FindClient(now, Opens))
                return now;
            Desktop.Key("Escape");
        }
        return now;
    }
    std::vector<TXClient> WaitForWindow(const QString& Name, int Ms = 15000)
    {
        return Desktop.WaitFor([&Name](const std::vector<TXClient>& C) { return FindClient(C, Name) != nullptr; }, Ms);
    }

    TXDesktop Desktop;
    std::vector<TXClient> Startup;
};
} // namespace

// Guards against the fitting taking the client for the frame before the window manager framed
// the window (title bars above the screen, edges a pixel past it) and against a shrunk map window
// moved to the top, over the whole minimap.
TEST_F(EditorDesktopTest, StartupFramesStandWholeOnASmallDesktop)
{
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(FramesOutside(Startup, {1280, 800}), "");
    const TXClient* map = FindClient(Startup, MapWindow);
    const TXClient* minimap = FindClient(Startup, Minimap);
    ASSERT_TRUE(map && minimap);
    // The map window keeps its designed top; the minimap above it stays in view.
    EXPECT_EQ(map->Outer().top(), 154) << Describe(Startup);
    EXPECT_EQ(map->Outer().bottom(), 799) << Describe(Startup);
    EXPECT_EQ(minimap->Outer().topLeft(), QPoint(480, 0)) << Describe(Startup);
}

// Guards against the fitting moving or resizing a window on a screen that holds it: every frame
// stands where it is designed, the map window at its designed size.
TEST_F(EditorDesktopTest, StartupFramesStandWhereDesignedOnALargeDesktop)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    struct Case {
        QString Name;
        QPoint Frame;
    };
    const Case cases[] = {{MainWindow, {69, 309}}, {Minimap, {480, 0}}, {MapWindow, {480, 154}}, {"Tile Nr: 0", {0, 386}}};
    for (const Case& c : cases) {
        const TXClient* client = FindClient(Startup, c.Name);
        ASSERT_NE(client, nullptr) << c.Name.toStdString() << "\n" << Describe(Startup);
        EXPECT_EQ(client->Outer().topLeft(), c.Frame) << Describe(Startup);
    }
    EXPECT_EQ(FindClient(Startup, MapWindow)->Client.size(), QSize(1160, 900));
}

// Guards against a dialog or report that a menu command opens coming up under the main window,
// which stays on top of the editor's other windows: a modal window hidden there looks like a hang.
TEST_F(EditorDesktopTest, DialogsAndReportsOpenAboveTheMainWindow)
{
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    const TXClient* main = FindClient(Startup, MainWindow);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Above);
    EXPECT_GT(StackingIndex(Startup, MainWindow), StackingIndex(Startup, MapWindow));

    // File > "Load Single Map...": the question, then the file dialog.
    std::vector<TXClient> now = RunFirstItemOfMenu(0, "Load Single Map");
    ASSERT_NE(FindClient(now, "Load Single Map"), nullptr) << Describe(now);
    EXPECT_GT(StackingIndex(now, "Load Single Map"), StackingIndex(now, MainWindow)) << Describe(now);
    Desktop.Key("Return");
    now = WaitForWindow("Open");
    ASSERT_NE(FindClient(now, "Open"), nullptr) << Describe(now);
    EXPECT_GT(StackingIndex(now, "Open"), StackingIndex(now, MainWindow)) << Describe(now);
    Desktop.Key("Escape");
    now = Desktop.WaitFor([](const std::vector<TXClient>& C) { return FindClient(C, "Open") == nullptr; });
    ASSERT_EQ(FindClient(now, "Open"), nullptr) << Describe(now);

    // Check > "Check Map for errors": the report window.
    now = RunFirstItemOfMenu(3, "Statform");
    ASSERT_NE(FindClient(now, "Statform"), nullptr) << Describe(now);
    EXPECT_GT(StackingIndex(now, "Statform"), StackingIndex(now, MainWindow)) << Describe(now);
}
