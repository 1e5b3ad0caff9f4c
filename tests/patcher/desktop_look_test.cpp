// The patcher under users' desktop set-ups (Qt's GTK theme with a desktop font and the user's
// fontconfig hint style, another widget style, Qt's KDE theme with its fonts and style), held
// against a plain run: its window with and without its patch panels, and the built program's
// start-up window on a desktop.
#include "PatchFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "LookComparison.h"
#include "Paths.h"
#include "StartupComparison.h"

// Guards against the window moved, sized or cut by a desktop's font, hint style or widget style:
// it must stand and read as in a plain run, control by control and text by text.
TEST(PatcherDesktopLookTest, WindowIsLaidOutAsInAPlainRun)
{
    ExpectLogsAsInPlainRuns("PatchWindow.EveryCaptionShowsWhole", OtherDesktopLooks);
}

// Guards against a main() that builds the window before, or without, the programs' look: the
// built patcher's window on openbox under the GTK theme's desktop font stands, sizes and shows on
// the screen as in a plain run.
TEST(PatcherDesktopLookTest, StartupWindowShowsAsInAPlainRunUnderTheGtkThemesFont)
{
    QTemporaryDir program, game;
    ASSERT_TRUE(program.isValid() && game.isValid());
    WriteBytes(JoinPath(game.path().toStdString(), "Zemmar2.exe"), KnownBuild());
    const std::string settings = "[Path]\r\nzchrpath=" + game.path().toStdString() + "\r\n";
    WriteBytes(JoinPath(program.path().toStdString(), "ZmEdit.ini"), {settings.begin(), settings.end()});
    ExpectStartupAsInAPlainRun(ZM_BIN_DIR, "ZmPatcher", program.path().toStdString(), {1920, 1200}, 1,
                               TDesktopLook::GtkFont);
}
