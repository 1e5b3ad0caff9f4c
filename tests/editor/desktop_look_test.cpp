// The editor under users' desktop set-ups (Qt's GTK theme with a desktop font and the user's
// fontconfig hint style, another widget style, Qt's KDE theme with its fonts and style), held
// against a plain run: every window in every state, the map picture's county numbers, and the
// built program's start-up windows on a desktop.
#include "EditorFixture.h"

#include <QAction>

#include "LayoutLog.h"
#include "LookComparison.h"
#include "StartupComparison.h"
#include "U_df.h"
#include "U_main.h"

namespace {
class EditorDomainViewPicture : public EditorTest { };
class EditorStartupLookTest : public EditorTest { };
} // namespace

// Guards against a window that a desktop's font, hint style or widget style moves, sizes or cuts
// (the programs taking the desktop's font or style, a font or style set on one window or class
// only, or text hinted as the desktop says): the editor's every window in every state must stand
// and read as in a plain run, control by control and text by text.
TEST(EditorDesktopLookTest, EveryWindowInEveryStateIsLaidOutAsInAPlainRun)
{
    ExpectLogsAsInPlainRuns("CaptionsFitTest.EveryWindowReadsCleanlyInEveryState", OtherDesktopLooks);
}

// Guards against the map picture's county numbers drawn in the desktop's face or hinted as the
// desktop says, so that the picture and every export holding it differ from one machine to the
// next.
TEST(EditorDesktopLookTest, DomainViewCountyNumbersAreAsInAPlainRun)
{
    ExpectLogsAsInPlainRuns("EditorDomainViewPicture.DISABLED_IsLogged", {TDesktopLook::GtkFont});
}

// Run by the test above in its children only: the Domain view of the sample's first map, with the
// county numbers on its counties' cells, logged.
TEST_F(EditorDomainViewPicture, DISABLED_IsLogged)
{
    StartOnSample();
    mainform->M_Domain->trigger();
    ASSERT_EQ(ViewMode, 1);
    LogPicture(MapBitmap, "Domain view");
}

// Guards against a main() that builds its windows before, or without, the programs' look: the
// built editor's start-up windows on openbox under the GTK theme's desktop font stand, size and
// show on the screen as in a plain run.
TEST_F(EditorStartupLookTest, WindowsShowAsInAPlainRunUnderTheGtkThemesFont)
{
    WriteSettings(MakeSample());
    // Main window, minimap, tile palette and map window.
    ExpectStartupAsInAPlainRun(ZM_BIN_DIR, "ZmEditII", ProgramDir(), {1920, 1200}, 4, TDesktopLook::GtkFont);
}
