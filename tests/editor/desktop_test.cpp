// The built ZmEditII on a real X11 desktop under each of the common window managers: its windows'
// frames as the window manager draws them, and which window stands above which.
#include "EditorFixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "BusyCores.h"
#include "Paths.h"
#include "XDesktop.h"

namespace {
const QString MainWindow = "", MapWindow = "Map", Minimap = "Minimap", NameDialog = "Change Name",
              TradeRoutes = "Traderoutes", OutsideMapPainter = "vpaintform", Report = "Statform",
              CloseQuestion = "Close ZmEditII";
// The tile palette's caption names the tile chosen in it: at start-up the first.
const QString TilePalette = "Tile Nr: 0";
// Points of the main window's client inside its two lists, below the menu bar and the captions.
const QPoint InMapList(40, 60), InCountyList(190, 60);

// Guards the name dialog's outer height (frame included) and its centre on the main window.
void ExpectNameDialog(const std::vector<TXClient>& Now, int OuterHeight)
{
    const TXClient* dialog = FindClient(Now, NameDialog);
    const TXClient* main = FindClient(Now, MainWindow);
    ASSERT_TRUE(dialog && main) << Describe(Now);
    EXPECT_EQ(dialog->Outer().height(), OuterHeight) << Describe(Now);
    // Centred to the pixel; halves round either way.
    const QPoint off = dialog->Outer().center() - main->Outer().center();
    EXPECT_LE(std::abs(off.x()), 1) << Describe(Now);
    EXPECT_LE(std::abs(off.y()), 1) << Describe(Now);
}

class EditorDesktopTest : public EditorTest, public ::testing::WithParamInterface<TWindowManager> {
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
    // waits for the window named Opens.
    std::vector<TXClient> RunFirstItemOfMenu(int Right, const QString& Opens)
    {
        return RunItemOfMenu(Right, Right == 0 ? QStringList{"Down"} : QStringList{}, Opens);
    }
    // The same for the item that the keys Keys reach in that menu. The click opens "File" with no
    // item active; a menu reached with "Right" opens with its first item active ("Up": its last).
    std::vector<TXClient> RunItemOfMenu(int Right, const QStringList& Keys, const QString& Opens)
    {
        return RunItem([this](const TXClient& Main) { Desktop.Click(Main.Client.topLeft() + QPoint(14, 10)); },
                       Right, Keys, Opens);
    }
    // The same for the popup of the list under the point InMain of the main window's client.
    std::vector<TXClient> RunFirstItemOfListPopup(QPoint InMain, const QString& Opens)
    {
        return RunItem([this, InMain](const TXClient& Main) { Desktop.Click(Main.Client.topLeft() + InMain, 3); },
                       0, {"Down"}, Opens);
    }
    // Opens a menu of the main window (OpenMenu), runs the item that Keys reach in the menu that
    // stands Right menus after it and waits for the window named Opens. A key sent before the menu
    // is up goes elsewhere: then the menu is opened again.
    std::vector<TXClient> RunItem(const std::function<void(const TXClient&)>& OpenMenu, int Right,
                                  const QStringList& Keys, const QString& Opens)
    {
        std::vector<TXClient> now = Desktop.Clients();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const TXClient* main = FindClient(now, MainWindow);
            if (!main)
                return now;
            OpenMenu(*main);
            QThread::msleep(300);
            for (int i = 0; i < Right; ++i)
                Desktop.Key("Right");
            for (const QString& key : Keys)
                Desktop.Key(key);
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
    std::vector<TXClient> WaitForNoWindow(const QString& Name)
    {
        return Desktop.WaitFor([&Name](const std::vector<TXClient>& C) { return FindClient(C, Name) == nullptr; });
    }
    // Shows the client named Name full screen, without its frame, and back in its frame; the
    // reading once it stands in its frame again. A failure where it never stood full screen.
    std::vector<TXClient> FullScreenAndBack(const std::vector<TXClient>& Now, const QString& Name)
    {
        std::vector<TXClient> now = Now;
        auto fullScreen = [&Name](const std::vector<TXClient>& C) {
            const TXClient* w = FindClient(C, Name);
            return w && w->FullScreen && w->Frame.isNull();
        };
        for (const bool full : {true, false}) {
            const TXClient* c = FindClient(now, Name);
            if (!c)
                return now;
            Desktop.SetFullScreen(*c, full);
            now = Desktop.WaitFor([&Name, full, &fullScreen](const std::vector<TXClient>& C) {
                const TXClient* w = FindClient(C, Name);
                return w && (full ? fullScreen(C) : w->Frame.top() > 0);
            });
            if (full && !fullScreen(now)) {
                ADD_FAILURE() << "\"" << Name.toStdString() << "\" never stood full screen:\n" << Describe(now);
                return now;
            }
        }
        return now;
    }

    // Moves the frame of the client named Name to Moved as the user would, then shows it full
    // screen and back: a failure where it then stands elsewhere.
    void ExpectMovedStaysAfterFullScreen(const std::vector<TXClient>& Now, const QString& Name, QPoint Moved)
    {
        SCOPED_TRACE("\"" + Name.toStdString() + "\" moved");
        const TXClient* c = FindClient(Now, Name);
        ASSERT_NE(c, nullptr) << Describe(Now);
        Desktop.MoveFrame(*c, Moved);
        auto standsMoved = [&Name, Moved](const std::vector<TXClient>& C) {
            const TXClient* w = FindClient(C, Name);
            return w && w->Outer().topLeft() == Moved;
        };
        std::vector<TXClient> now = Desktop.WaitFor(standsMoved);
        ASSERT_TRUE(standsMoved(now)) << Describe(now);
        now = FullScreenAndBack(now, Name);
        ASSERT_FALSE(HasFailure());
        const TXClient* back = FindClient(now, Name);
        ASSERT_TRUE(back && back->Frame.top() > 0) << Describe(now);
        EXPECT_TRUE(standsMoved(now)) << Describe(now);
    }
    // The ids of the start-up tool windows: map window, minimap and tile palette, whose caption
    // follows the tile chosen in it. Empty, with a failure, where one is missing.
    std::vector<QString> StartupToolIds() const
    {
        std::vector<QString> ids;
        for (const QString& name : {MapWindow, Minimap, TilePalette}) {
            const TXClient* c = FindClient(Startup, name);
            if (!c) {
                ADD_FAILURE() << "no \"" << name.toStdString() << "\"\n" << Describe(Startup);
                return {};
            }
            ids.push_back(c->Id);
        }
        return ids;
    }

    // The editor ends by itself within 5 s with exit code 0, read before anything kills it; else a
    // failure with its windows and what it wrote to its error output.
    void ExpectTheEditorEnds()
    {
        TRunningProgram* editor = Desktop.Program();
        ASSERT_NE(editor, nullptr);
        const bool ended = editor->WaitForEnd(5000);
        EXPECT_TRUE(ended && editor->Exited() && editor->ExitCode() == 0)
            << "ZmEditII: " << editor->Ending() << "; its windows:\n"
            << Describe(Desktop.Clients()) << "its error output:\n"
            << editor->Errors();
    }
    // Waits up to Ms for the window manager to give the client window Id the focus; false when it
    // does not.
    bool WaitForFocus(const QString& Id, int Ms = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (Desktop.ActiveWindow() != Id && clock.elapsed() < Ms)
            QThread::msleep(100);
        return Desktop.ActiveWindow() == Id;
    }
    // Answers the shown question with Key, the mnemonic of its button ("y" Yes, "n" No), once the
    // window manager has given it the focus; a click into the question gives it where it has none.
    void AnswerCloseQuestion(const QString& Key)
    {
        const std::vector<TXClient> now = WaitForWindow(CloseQuestion);
        const TXClient* question = FindClient(now, CloseQuestion);
        ASSERT_NE(question, nullptr) << "no question:\n" << Describe(now);
        if (!WaitForFocus(question->Id, 2000)) {
            // Its margin, beside the text and the buttons.
            Desktop.Click(question->Client.topLeft() + QPoint(4, 4));
            ASSERT_TRUE(WaitForFocus(question->Id)) << Describe(Desktop.Clients());
        }
        Desktop.Key(Key);
    }

    TXDesktop Desktop{GetParam()};
    std::vector<TXClient> Startup;
};
} // namespace

// Guards against the fitting taking the client for the frame before the window manager framed
// the window (title bars above the screen, edges a pixel past it) and against a shrunk map window
// moved to the top, over the whole minimap.
TEST_P(EditorDesktopTest, StartupFramesStandWholeOnASmallDesktop)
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
TEST_P(EditorDesktopTest, StartupFramesStandWhereDesignedOnALargeDesktop)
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
TEST_P(EditorDesktopTest, DialogsAndReportsOpenAboveTheMainWindow)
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

// Guards against the start-up's message box shown cut (its second line behind the OK row, its
// size from before it sized itself) or with its title bar above the screen, and against it
// standing at the screen's edge for want of a main window to centre over: on repeated starts,
// half of them with every core busy.
TEST_P(EditorDesktopTest, RefusedStartupMessageIsWholeAndCentredOnASmallDesktop)
{
    const std::string game = MakeSample();
    std::filesystem::resize_file(ResolvePath(game, "zm_maps.dat"), 1000);
    WriteSettings(game);
    const QSize screen(1280, 800);
    for (int start = 0; start < 6; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::optional<TBusyCores> busy;
        if (start % 2 == 1)
            busy.emplace();
        TXDesktop desktop(GetParam());
        std::string skip, error;
        // The map window is shown from its creation on; the message comes before the main window.
        const std::vector<TXClient> shown =
            desktop.StartBuiltProgram(ZM_BIN_DIR, "ZmEditII", ProgramDir(), screen, 2, skip, error);
        if (!skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_TRUE(error.empty()) << error;
        const TXClient* box = FindClient(shown, "Zemmar2");
        ASSERT_NE(box, nullptr) << Describe(shown);
        // A message box takes a fixed size: a box cut to a smaller one (the fitting lowers only
        // the smallest size) stands apart from its largest.
        ASSERT_TRUE(box->MinSize.isValid() && box->MaxSize.isValid()) << Describe(shown);
        EXPECT_EQ(box->Client.size(), box->MinSize) << Describe(shown);
        EXPECT_EQ(box->Client.size(), box->MaxSize) << Describe(shown);
        EXPECT_EQ(FramesOutside({*box}, screen), "");
        // Centred on the screen, frame included; halves round either way.
        const QPoint off = box->Outer().center() - QRect(QPoint(0, 0), screen).center();
        EXPECT_LE(std::abs(off.x()), 1) << Describe(shown);
        EXPECT_LE(std::abs(off.y()), 1) << Describe(shown);
    }
}

// Guards against the name dialog keeping the client size it was designed with (the outer height
// 153 whatever the name kind), or standing at the screen's corner or centre at its first showing
// instead of centred on the main window.
TEST_P(EditorDesktopTest, NameDialogHasTheOuterHeightOfItsNameKindCentredOnTheMainWindow)
{
    // Prefixes and suffixes: the county name dialog offers "Random".
    WriteFileText(JoinPath(ProgramDir(), "names.txt"), "[Prefixes]\nAsh\nStone\n[Suffixes]\nford\nholm\n");
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    struct Case {
        const char* What;
        QPoint InList;
        int OuterHeight;
    };
    const Case cases[] = {{"county name", InCountyList, 158}, {"map name", InMapList, 125}};
    for (const Case& c : cases)
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(std::string(c.What) + ", showing " + std::to_string(showing));
            const std::vector<TXClient> now = RunFirstItemOfListPopup(c.InList, NameDialog);
            ExpectNameDialog(now, c.OuterHeight);
            Desktop.Key("Escape");
            ASSERT_EQ(FindClient(WaitForNoWindow(NameDialog), NameDialog), nullptr);
        }
}

// Guards against a later frame change (full screen, where the window manager takes the frame away,
// and back) snapping the map window, which had to shrink and move on this screen, back to the
// place and size it had before its own show handling ran, or to where it stood before the user
// moved it.
TEST_P(EditorDesktopTest, AFrameChangeKeepsTheMapWindowWhereItStoodAndWhereTheUserMovedIt)
{
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NE(FindClient(Startup, MapWindow), nullptr) << Describe(Startup);
    const TXClient map = *FindClient(Startup, MapWindow);
    std::vector<TXClient> now = FullScreenAndBack(Startup, MapWindow);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(FindClient(now, MapWindow), nullptr) << Describe(now);
    EXPECT_EQ(FindClient(now, MapWindow)->Outer(), map.Outer()) << Describe(now);
    ExpectMovedStaysAfterFullScreen(now, MapWindow, map.Outer().topLeft() - QPoint(60, 0));
}

// The same for the windows of a fixed size: the name dialog keeps the height and place it gave
// itself, and the main window, which had to move up on this screen, stays where the user moved it.
TEST_P(EditorDesktopTest, AFrameChangeKeepsWhatTheWindowAndTheUserDid)
{
    if (GetParam() != TWindowManager::Openbox)
        GTEST_SKIP() << WindowManagerName(GetParam())
                     << " shows no window of a fixed size full screen, and both windows here have one";
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    std::vector<TXClient> now = RunFirstItemOfListPopup(InMapList, NameDialog);
    ASSERT_NE(FindClient(now, NameDialog), nullptr) << Describe(now);
    const TXClient shown = *FindClient(now, NameDialog);
    now = FullScreenAndBack(now, NameDialog);
    ASSERT_FALSE(HasFailure());
    const TXClient* dialog = FindClient(now, NameDialog);
    ASSERT_TRUE(dialog && dialog->Frame.top() > 0) << Describe(now);
    EXPECT_EQ(dialog->Outer(), shown.Outer()) << Describe(now);
    ExpectNameDialog(now, 125);
    Desktop.Key("Escape");
    ASSERT_EQ(FindClient(WaitForNoWindow(NameDialog), NameDialog), nullptr);

    ExpectMovedStaysAfterFullScreen(now, MainWindow, QPoint(400, 60));
}

// Guards against the main window sinking under the editor's tool windows, which the window
// managers of GNOME and XFCE keep above every window of a program where they belong to all of its
// windows: at start-up, and after the user clicks into each tool window, with every core busy so
// that a late raise has its chance. Each click counts once the window manager has given the
// clicked window the focus; the main window must then stay on top for a while.
TEST_P(EditorDesktopTest, TheMainWindowStaysAboveTheToolWindowsAfterClicksIntoThem)
{
    const TBusyCores busy;
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::vector<QString> tools = StartupToolIds();
    ASSERT_FALSE(tools.empty());
    auto mainOnTop = [&tools](const std::vector<TXClient>& C) {
        const int main = StackingIndex(C, MainWindow);
        return std::all_of(tools.begin(), tools.end(), [&](const QString& Id) {
            const int tool = StackingIndexOfId(C, Id);
            return tool >= 0 && tool < main;
        });
    };
    EXPECT_TRUE(mainOnTop(Startup)) << Describe(Startup);
    const TXClient* main = FindClient(Startup, MainWindow);
    ASSERT_NE(main, nullptr);
    // A point of each tool window that the main window leaves uncovered: the map window right of
    // it, the minimap's picture and the tile palette's sheet left of it.
    struct Case {
        QString Tool;
        std::function<QPoint(const TXClient&)> Inside;
    };
    const Case cases[] = {
        {MapWindow, [main](const TXClient& C) { return QPoint(main->Outer().right() + 100, C.Client.center().y()); }},
        {Minimap, [](const TXClient& C) { return C.Client.topLeft() + QPoint(200, 40); }},
        {TilePalette, [](const TXClient& C) { return QPoint(C.Client.left() + 20, C.Client.center().y()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a click into \"" + c.Tool.toStdString() + "\"");
        const TXClient* tool = FindClient(Startup, c.Tool);
        ASSERT_NE(tool, nullptr) << Describe(Startup);
        const QPoint at = c.Inside(*tool);
        ASSERT_TRUE(tool->Client.contains(at) && !main->Outer().contains(at)) << at.x() << "," << at.y();
        Desktop.Click(at);
        ASSERT_TRUE(WaitForFocus(tool->Id)) << "the click never reached the window manager";
        const std::vector<TXClient> now = Desktop.WatchFor(mainOnTop, 2000);
        EXPECT_TRUE(mainOnTop(now)) << Describe(now);
    }
}

// Guards against a window whose border has no close button (map window, minimap, tile palette)
// being closed for the rest of the session by a window manager that draws one anyway (openbox)
// or by a pager's close request: each refuses, while a window with a close button closes.
TEST_P(EditorDesktopTest, WindowsWithoutACloseButtonRefuseTheWindowManagersClose)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    // "Map Helper" > "Traderoutes", the menu's last item.
    std::vector<TXClient> now = RunItemOfMenu(2, {"Up"}, TradeRoutes);
    const TXClient* closable = FindClient(now, TradeRoutes);
    ASSERT_NE(closable, nullptr) << Describe(now);
    const std::vector<QString> refusing = StartupToolIds();
    ASSERT_FALSE(refusing.empty());
    for (const QString& id : refusing)
        Desktop.Close(id);
    // Asked last: once it has gone, the window manager and the editor have dealt with the others.
    Desktop.Close(closable->Id);
    now = WaitForNoWindow(TradeRoutes);
    ASSERT_EQ(FindClient(now, TradeRoutes), nullptr) << Describe(now);
    for (const QString& id : refusing) {
        const int at = StackingIndexOfId(now, id);
        ASSERT_GE(at, 0) << id.toStdString() << " was closed:\n" << Describe(now);
        EXPECT_TRUE(now[std::size_t(at)].Viewable) << Describe(now);
    }
}

// Guards against a tool window that the window manager minimises (openbox draws a minimise button
// on every window) staying hidden: it is out of the taskbar, so nothing would bring it back. The
// main window, which stands in the taskbar, still minimises.
TEST_P(EditorDesktopTest, MinimisedToolWindowsComeBackAndTheMainWindowMinimises)
{
    StartOn({1280, 800});
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::vector<QString> tools = StartupToolIds();
    ASSERT_FALSE(tools.empty());
    for (const QString& id : tools)
        Desktop.Minimise(id);
    const TXClient* main = FindClient(Startup, MainWindow);
    ASSERT_NE(main, nullptr);
    Desktop.Minimise(main->Id);
    auto toolsShown = [&tools](const std::vector<TXClient>& C) {
        return std::all_of(tools.begin(), tools.end(), [&](const QString& Id) {
            const int at = StackingIndexOfId(C, Id);
            return at >= 0 && C[std::size_t(at)].Viewable && !C[std::size_t(at)].Hidden;
        });
    };
    // mutter keeps a minimised window mapped.
    auto mainHidden = [](const std::vector<TXClient>& C) {
        const TXClient* m = FindClient(C, MainWindow);
        return m && m->Hidden;
    };
    std::vector<TXClient> now = Desktop.WaitFor(
        [&](const std::vector<TXClient>& C) { return mainHidden(C) && toolsShown(C); }, 10000);
    EXPECT_TRUE(mainHidden(now)) << Describe(now);
    EXPECT_TRUE(toolsShown(now)) << Describe(now);
    now = Desktop.WatchFor(toolsShown, 1500);
    EXPECT_TRUE(toolsShown(now)) << Describe(now);
}

// Guards against a window of the editor other than the main window standing in the taskbar or the
// pager: every one is left out of both, or belongs to the main window (a taskbar shows it with its
// owner). The tile palette and the outside-map painter were plain windows of their own.
TEST_P(EditorDesktopTest, OnlyTheMainWindowStandsInTheTaskbar)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    // "Map Helper" > "Traderoutes"; "Extras" > "Paint on Outside Map"; then "Check" > "Check Map
    // for errors", whose report is modal.
    ASSERT_NE(FindClient(RunItemOfMenu(2, {"Up"}, TradeRoutes), TradeRoutes), nullptr);
    ASSERT_NE(FindClient(RunItemOfMenu(4, {"Down", "Down"}, OutsideMapPainter), OutsideMapPainter), nullptr);
    const std::vector<TXClient> now = RunFirstItemOfMenu(3, Report);
    ASSERT_NE(FindClient(now, Report), nullptr) << Describe(now);
    const TXClient* main = FindClient(now, MainWindow);
    ASSERT_NE(main, nullptr) << Describe(now);
    EXPECT_FALSE(main->SkipTaskbar) << Describe(now);
    EXPECT_TRUE(main->TransientFor.isEmpty()) << Describe(now);
    EXPECT_EQ(now.size(), 7u) << Describe(now);
    // A tool window, which belongs to no other window, is left out of the pager too.
    for (const TXClient& c : now) {
        if (c.Id != main->Id && c.TransientFor != main->Id) {
            EXPECT_TRUE(c.SkipTaskbar && c.SkipPager) << "\"" << c.Name.toStdString() << "\"\n" << Describe(now);
        }
    }
}

// Guards against the editor running on once the map maker has closed its main window: on quit Qt
// closes every shown window and drops the quit where one refuses, as the map window, the minimap
// and the tile palette refuse the window manager's own close; and against an end that fails
// (a crash or an error exit on the way out).
TEST_P(EditorDesktopTest, ClosingTheMainWindowEndsTheEditor)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    const TXClient* main = FindClient(Startup, MainWindow);
    ASSERT_NE(main, nullptr) << Describe(Startup);
    Desktop.Close(main->Id);
    ExpectTheEditorEnds();
}

// Guards against the main window's close losing a changed map without a word, against "No"
// closing or quitting all the same (the main window or its tool windows gone, the editor ended),
// and against "Yes" leaving the editor running.
TEST_P(EditorDesktopTest, WithAChangedMapTheCloseAsksNoKeepsTheEditorAndYesEndsIt)
{
    StartOn({1920, 1200});
    if (IsSkipped() || HasFatalFailure())
        return;
    TRunningProgram* editor = Desktop.Program();
    const TXClient* map = FindClient(Startup, MapWindow);
    const TXClient* main = FindClient(Startup, MainWindow);
    ASSERT_TRUE(editor && map && main) << Describe(Startup);
    // In the start-up edit type the tile palette's tile (a black one) goes on the clicked cell:
    // the anchor cell's box stands at the middle of the map window's top, the cell (7, 7) below it.
    Desktop.Click(map->Client.topLeft() + QPoint(map->Client.width() / 2 + 58, 450));
    ASSERT_TRUE(WaitForFocus(map->Id)) << "the click never reached the window manager";

    Desktop.Close(main->Id);
    AnswerCloseQuestion("n");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<QString> ids = StartupToolIds();
    ASSERT_FALSE(ids.empty());
    ids.push_back(main->Id);
    auto allShown = [&ids](const std::vector<TXClient>& C) {
        return FindClient(C, CloseQuestion) == nullptr && std::all_of(ids.begin(), ids.end(), [&](const QString& Id) {
                   const int at = StackingIndexOfId(C, Id);
                   return at >= 0 && C[std::size_t(at)].Viewable;
               });
    };
    std::vector<TXClient> now = Desktop.WaitFor(allShown, 5000);
    ASSERT_TRUE(allShown(now)) << "ZmEditII: " << editor->Ending() << "; its windows:\n" << Describe(now);
    // A quit would come with the closes of the next rounds of the event loop.
    now = Desktop.WatchFor(allShown, 1500);
    EXPECT_TRUE(allShown(now)) << "ZmEditII: " << editor->Ending() << "; its windows:\n" << Describe(now);
    ASSERT_EQ(editor->Ending(), "still running") << editor->Errors();

    Desktop.Close(main->Id);
    AnswerCloseQuestion("y");
    ASSERT_FALSE(HasFatalFailure());
    ExpectTheEditorEnds();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EditorDesktopTest, ::testing::ValuesIn(CommonWindowManagers),
                         WindowManagerTestName);
