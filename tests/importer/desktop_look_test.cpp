// The importer under users' desktop set-ups (Qt's GTK theme with a desktop font and the user's
// fontconfig hint style, another widget style, Qt's KDE theme with its fonts and style), held
// against a plain run: its window, and the built program's start-up window on a desktop.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LookComparison.h"
#include "Paths.h"
#include "SampleInstallation.h"
#include "StartupComparison.h"

// Guards against the window moved, sized or cut by a desktop's font, hint style or widget style:
// it must stand and read as in a plain run, control by control and text by text.
TEST(ImporterDesktopLookTest, WindowIsLaidOutAsInAPlainRun)
{
    ExpectLogsAsInPlainRuns("ImporterTest.EveryCaptionShowsWhole", OtherDesktopLooks);
}

// Guards against a main() that builds the window before, or without, the programs' look: the
// built importer's window on openbox under the GTK theme's desktop font stands, sizes and shows on
// the screen as in a plain run (its size is fixed: only its texts show the font).
TEST(ImporterDesktopLookTest, StartupWindowShowsAsInAPlainRunUnderTheGtkThemesFont)
{
    QTemporaryDir program, games;
    ASSERT_TRUE(program.isValid() && games.isValid());
    const std::string game = JoinPath(games.path().toStdString(), "game");
    std::string error;
    ASSERT_TRUE(WriteSampleInstallation(game, {}, error)) << error;
    ASSERT_TRUE(WriteSampleSettings(program.path().toStdString(), game, {}, error)) << error;
    ExpectStartupAsInAPlainRun(ZM_BIN_DIR, "ZmMapImport", program.path().toStdString(), {1920, 1200}, 1,
                               TDesktopLook::GtkFont);
}
