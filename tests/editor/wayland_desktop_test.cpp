// The built ZmEditII in a Wayland session (weston's headless back end with XWayland): where it
// runs, and what the compositor shows of its pictures.
#include "EditorFixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>

#include "BuiltProgram.h"
#include "ShownOnScreen.h"
#include "WestonSession.h"

namespace {
const QSize Screen(1920, 1200);
// The map window's client at map scale 2: what the editor's start-up adds to the bare desktop at
// least.
constexpr long MapClientPixels = 1160L * 900L;

long DifferentPixels(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return long(A.width()) * A.height();
    long count = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            count += A.pixel(x, y) != B.pixel(x, y);
    return count;
}

class WaylandDesktopTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        WriteSettings(MakeSample());
        Program = CopyBuiltProgram(ZM_BIN_DIR, "ZmEditII", ProgramDir());
        if (Program.empty())
            GTEST_SKIP() << "ZmEditII is not built in " << ZM_BIN_DIR;
        std::string skip, error;
        if (!Session.Start(Screen, skip, error) && !skip.empty())
            GTEST_SKIP() << skip;
        ASSERT_EQ(error, "");
    }
    // The compositor's screenshot once two in a row are alike and Ready holds for it; the last one
    // taken when that does not come within Ms.
    QImage StillScreenshot(const std::function<bool(const QImage&)>& Ready, int Ms = 15000) const
    {
        QImage last = Session.Screenshot();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < Ms) {
            QThread::msleep(200);
            const QImage now = Session.Screenshot();
            if (!now.isNull() && now == last && Ready(now))
                return now;
            last = now;
        }
        return last;
    }
    TWestonSession Session;
    std::string Program;
};
} // namespace

// Guards against the editor taking Qt's wayland platform in a Wayland session, where the
// compositor places every window and none stays on top: with no platform chosen it must be a
// client of XWayland's X server.
TEST_F(WaylandDesktopTest, WithNoPlatformChosenTheEditorRunsOnXWayland)
{
    TRunningProgram editor(Program, Session.Environment());
    ASSERT_TRUE(editor.Started());
    QStringList names;
    QElapsedTimer clock;
    clock.start();
    // Main window, tile palette, minimap and map window.
    while (clock.elapsed() < 15000 && (names = Session.XWindowNames("ZmEditII")).size() < 4)
        QThread::msleep(100);
    EXPECT_EQ(names.size(), 4) << names.join(", ").toStdString() << "\n" << editor.Errors();
    EXPECT_TRUE(names.contains("Map")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("Minimap")) << names.join(", ").toStdString();
}

// Guards against pixels with a zero alpha byte in what the editor shows: a compositor honours it,
// so the map window and the tile palette came out white and see-through on the Wayland platform.
TEST_F(WaylandDesktopTest, OnTheWaylandPlatformTheScreenHoldsNoSeeThroughPixel)
{
    const QImage bare = StillScreenshot([](const QImage&) { return true; });
    ASSERT_FALSE(bare.isNull()) << "weston-screenshooter wrote no picture";
    QProcessEnvironment env = Session.Environment();
    env.insert("QT_QPA_PLATFORM", "wayland");
    TRunningProgram editor(Program, env);
    ASSERT_TRUE(editor.Started());
    const QImage shown =
        StillScreenshot([&bare](const QImage& Now) { return DifferentPixels(Now, bare) >= MapClientPixels; });
    ASSERT_GE(DifferentPixels(shown, bare), MapClientPixels) << "the editor's windows never showed\n"
                                                              << editor.Errors();
    // Every other window of the session is the compositor's own and opaque, so the whole screen is
    // read: the map window stands somewhere in it, where the compositor chose.
    EXPECT_EQ(SeeThroughPixels(shown.convertToFormat(QImage::Format_ARGB32)), 0);
}
