// What each of the editor's windows is to the desktop: the main window, a tool window (below the
// main window, out of the taskbar, never closed or minimised away against its border) or a window
// that belongs to the main window (in front of it, with it in the taskbar); and whether its border
// has a close button, which decides what it does with the window system's close.
#include "EditorFixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <map>
#include <string>

#include "DialogOwner.h"
#include "ToolWindow.h"
#include "U_main.h"

namespace {
enum class TRole { Main, Tool, Owned };

struct TWindowRole {
    TRole Role;
    bool CloseButton; // as its form was designed: the map window, the minimap and the tile palette have none
};

const std::map<std::string, TWindowRole> Roles = {
    {"mainform", {TRole::Main, true}},       {"tileform", {TRole::Tool, true}},
    {"minform", {TRole::Tool, false}},       {"mapform", {TRole::Tool, false}},
    {"tileselectform", {TRole::Tool, false}}, {"palform", {TRole::Tool, true}},
    {"statform", {TRole::Owned, true}},      {"vertform", {TRole::Tool, true}},
    {"vpaintform", {TRole::Tool, true}},     {"nchform", {TRole::Owned, true}},
    {"viewform", {TRole::Owned, true}},      {"tvform", {TRole::Owned, true}},
    {"breditform", {TRole::Tool, true}},     {"traderform", {TRole::Tool, true}},
    {"domselectform", {TRole::Owned, true}}, {"trselform", {TRole::Owned, true}},
    {"aboutform", {TRole::Owned, true}},
};

// Whether the last close event a window got came from the window system.
class TCloseWatch : public QObject {
public:
    bool Seen = false, Spontaneous = false;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Close) {
            Seen = true;
            Spontaneous = Event->spontaneous();
        }
        return false;
    }
};

// A close of Window's native window as the window system delivers one (its close button, a
// window manager's request): a close event to the native window that the window did not start
// itself, which reaches the widget as a spontaneous close. QWidget::close() is the program's own.
void CloseFromTheWindowSystem(QWidget* Window, TCloseWatch& Watch)
{
    ASSERT_NE(Window->windowHandle(), nullptr);
    Watch.Seen = Watch.Spontaneous = false;
    Window->installEventFilter(&Watch);
    QCloseEvent close;
    QCoreApplication::sendEvent(Window->windowHandle(), &close);
    Window->removeEventFilter(&Watch);
}
} // namespace

// Guards against a form that forgets to say what it is: a window that is neither a tool window nor
// the main window's stands in the taskbar of its own, and nothing brings it back once minimised;
// and against a tool window given another border than its form's (a close button where it has
// none, or none where it has one).
TEST_F(EditorTest, EveryWindowIsTheMainWindowAToolWindowOrTheMainWindows)
{
    const auto windows = EditorWindows();
    ASSERT_EQ(windows.size(), Roles.size());
    for (const auto& [window, name] : windows) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Roles.count(name), 1u);
        const TWindowRole role = Roles.at(name);
        EXPECT_EQ(IsToolWindow(window), role.Role == TRole::Tool);
        EXPECT_EQ(StandsAboveDialogOwner(window), role.Role == TRole::Owned);
        EXPECT_EQ(window == mainform, role.Role == TRole::Main);
        // Each window keeps the close button of the border its form was designed with, a tool
        // window as a plain window.
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowCloseButtonHint), role.CloseButton);
        if (role.Role == TRole::Tool) {
            EXPECT_EQ(window->windowType(), Qt::Window);
        }
    }
}

// Guards against a window without a close button being closed for the rest of the session by a
// window manager that draws one anyway, and against a window with one that refuses its close.
TEST_F(EditorTest, TheWindowSystemsCloseClosesExactlyTheWindowsWithACloseButton)
{
    StartOnSample();
    for (const auto& [window, name] : EditorWindows()) {
        if (window == mainform)
            continue;
        SCOPED_TRACE(name);
        window->show();
        ASSERT_TRUE(window->isVisible());
        TCloseWatch watch;
        CloseFromTheWindowSystem(window, watch);
        ASSERT_TRUE(watch.Seen && watch.Spontaneous) << "the close did not come as the window system's";
        EXPECT_EQ(window->isVisible(), !Roles.at(name).CloseButton);
    }
}
