// What each of the editor's windows is to the desktop: the main window, a tool window (below the
// main window, out of the taskbar, never closed or minimised away against its border) or a window
// that belongs to the main window (in front of it, with it in the taskbar).
#include "EditorFixture.h"

#include <QWidget>

#include <map>
#include <string>

#include "DialogOwner.h"
#include "ToolWindow.h"
#include "U_main.h"

namespace {
enum class TRole { Main, Tool, Owned };
} // namespace

// Guards against a form that forgets to say what it is: a window that is neither a tool window nor
// the main window's stands in the taskbar of its own, and nothing brings it back once minimised.
TEST_F(EditorTest, EveryWindowIsTheMainWindowAToolWindowOrTheMainWindows)
{
    const std::map<std::string, TRole> roles = {
        {"mainform", TRole::Main},        {"tileform", TRole::Tool},        {"minform", TRole::Tool},
        {"mapform", TRole::Tool},         {"tileselectform", TRole::Tool},  {"palform", TRole::Tool},
        {"statform", TRole::Owned},       {"vertform", TRole::Tool},        {"vpaintform", TRole::Tool},
        {"nchform", TRole::Owned},        {"viewform", TRole::Owned},       {"tvform", TRole::Owned},
        {"breditform", TRole::Tool},      {"traderform", TRole::Tool},      {"domselectform", TRole::Owned},
        {"trselform", TRole::Owned},      {"aboutform", TRole::Owned},
    };
    const auto windows = EditorWindows();
    ASSERT_EQ(windows.size(), roles.size());
    for (const auto& [window, name] : windows) {
        SCOPED_TRACE(name);
        ASSERT_EQ(roles.count(name), 1u);
        const TRole role = roles.at(name);
        EXPECT_EQ(IsToolWindow(window), role == TRole::Tool);
        EXPECT_EQ(StandsAboveDialogOwner(window), role == TRole::Owned);
        EXPECT_EQ(window == mainform, role == TRole::Main);
        // A tool window keeps the border its form was designed with, as a plain window.
        if (role == TRole::Tool) {
            EXPECT_EQ(window->windowType(), Qt::Window);
        }
    }
}
