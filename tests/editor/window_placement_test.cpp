// Where the editor's windows stand: on a desktop screen exactly where they are designed, on a
// small screen moved inside it just as far as each must, shrunk only where it is larger.
#include "EditorFixture.h"

#include <QWidget>

#include "TestScreen.h"
#include "U_about.h"
#include "U_bre.h"
#include "U_dselect.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_nch.h"
#include "U_paintbox.h"
#include "U_pal.h"
#include "U_stat.h"
#include "U_tile.h"
#include "U_tilesel.h"
#include "U_trade.h"
#include "U_trsel.h"
#include "U_tv.h"
#include "U_vert.h"
#include "U_view.h"
#include "U_vpaint.h"

namespace {
struct TPlace {
    QWidget* Window;
    const char* Name;
    QPoint Frame; // the frame's top left
    QSize Client;
};

void ExpectPlaces(const std::vector<TPlace>& Places)
{
    for (const TPlace& p : Places) {
        SCOPED_TRACE(p.Name);
        EXPECT_TRUE(p.Window->isVisible());
        EXPECT_EQ(p.Window->pos(), p.Frame);
        EXPECT_EQ(p.Window->size(), p.Client);
    }
}

void ShowEveryWindow()
{
    for (const auto& [window, name] : EditorWindows())
        window->show();
}
} // namespace

// Guards against the routine that keeps windows on a small screen moving or resizing any window
// on a screen that holds it: every window stands and measures as designed (at this font), the
// dialogs centred where they are designed to be.
TEST_F(EditorTest, OnADesktopScreenEveryWindowStandsWhereItIsDesigned)
{
    ASSERT_EQ(mainform->screen()->availableGeometry(), QRect(0, 0, 1920, 1080));
    StartOnSample();
    const std::vector<TPlace> startup = {
        {mainform, "mainform", {69, 309}, {321, 656}},
        {minform, "minform", {480, 0}, {256, 288}},
        {mapform, "mapform", {480, 154}, {1160, 900}},
        {tileselectform, "tileselectform", {0, 386}, {406, 540}},
    };
    ExpectPlaces(startup);
    ShowEveryWindow();
    ExpectPlaces(startup);
    ExpectPlaces({
        {tileform, "tileform", {0, 0}, {232, 500}},
        {palform, "palform", {0, 0}, {160, 160}},
        {statform, "statform", {0, 0}, {298, 318}},
        {vertform, "vertform", {0, 0}, {160, 296}},
        {vpaintform, "vpaintform", {0, 0}, {260, 535}},
        // Dialogs without a designed place stand centred on the main window (frame 321 + 4 by 656 + 4).
        {nchform, "nchform", {69 + (325 - 249) / 2, 309 + (660 - 125) / 2}, {245, 121}},
        {viewform, "viewform", {0, 0}, {310, 310}},
        {tvform, "tvform", {69 + (325 - 204) / 2, 309 + (660 - 104) / 2}, {200, 100}},
        {breditform, "breditform", {0, 0}, {150, 176}},
        {traderform, "traderform", {0, 0}, {527, 403}},
        {domselectform, "domselectform", {69 + (325 - 193) / 2, 309 + (660 - 259) / 2}, {189, 255}},
        {trselform, "trselform", {69 + (325 - 198) / 2, 309 + (660 - 143) / 2}, {194, 139}},
        // Centred on the desktop, frame included.
        {aboutform, "aboutform", {(1920 - 463) / 2, (1080 - 202) / 2}, {459, 198}},
    });
}

// Guards against the main window's edit panel and status bar, and the map window's lower and right
// parts, standing off a 1280 x 800 screen, and against a window moved further than it must or
// shrunk where moving it would do: the main window and the tile palette move up, the map window
// moves left and, taller than the screen, keeps its top and shrinks to the room below it, so the
// minimap, which stays, shows above it as on a desktop.
TEST_F(EditorTest, StartupWindowsMoveInsideJustAsFarAsTheyMustOnA1280x800Screen)
{
    SKIP_UNLESS_ON_SMALL_TEST_SCREEN();
    StartOnSample();
    const QRect area = mainform->screen()->availableGeometry();
    ASSERT_EQ(area, QRect(QPoint(0, 0), SmallTestScreen));
    const int frame = mainform->frameGeometry().height() - mainform->height();
    ASSERT_EQ(frame, 4) << "the offscreen frame";
    ExpectPlaces({
        {mainform, "mainform", {69, 800 - 656 - frame}, {321, 656}},
        {minform, "minform", {480, 0}, {256, 288}},
        {mapform, "mapform", {1280 - 1160 - frame, 154}, {1160, 800 - 154 - frame}},
        {tileselectform, "tileselectform", {0, 800 - 540 - frame}, {406, 540}},
    });
    // The map's paint box follows the shrunk window.
    EXPECT_EQ(mapform->mapbox->geometry(), mapform->rect());
}
