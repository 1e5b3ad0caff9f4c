// Every window of the editor as the user sees it, in each of its states: every caption shows
// whole at the font the windows are drawn with (CaptionsFit).
#include "EditorFixture.h"

#include "CaptionsFit.h"
#include "Controls.h"
#include "U_about.h"
#include "U_bre.h"
#include "U_dselect.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_nch.h"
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

// The seventeen windows in the order they are created, with their names.
std::vector<std::pair<QWidget*, const char*>> AllWindows()
{
    return {{mainform, "mainform"},         {tileform, "tileform"},     {minform, "minform"},
            {mapform, "mapform"},           {tileselectform, "tileselectform"},
            {palform, "palform"},           {statform, "statform"},     {vertform, "vertform"},
            {vpaintform, "vpaintform"},     {nchform, "nchform"},       {viewform, "viewform"},
            {tvform, "tvform"},             {breditform, "breditform"}, {traderform, "traderform"},
            {domselectform, "domselectform"}, {trselform, "trselform"}, {aboutform, "aboutform"}};
}

class CaptionsFitTest : public EditorTest {};

} // namespace

// Guards against captions cut or run into each other at the windows' font: the "Brushfill" items
// overlapping in their box, quick-selection buttons cut to half height, "Pathfinding", "Show
// Blacksmiths", "Show Closest Towns" and "Prefer straighter roads" truncated.
TEST_F(CaptionsFitTest, EveryCaptionOfEveryWindowShowsWhole)
{
    StartOnSample();
    const auto windows = AllWindows();
    ASSERT_EQ(windows.size(), 17u);
    std::vector<std::string> faults;
    for (const auto& [window, name] : windows) {
        ASSERT_NE(window, nullptr);
        window->show();
        CheckCaptionsOnEveryTab(window, name, faults);
    }
    // The edit panel shows other controls for each edit type and brush fill.
    for (int type = 0; type < mainform->rd_editt->Items().size(); ++type) {
        mainform->rd_editt->SetItemIndex(type);
        CheckCaptions(mainform, "mainform edit type " + std::to_string(type), faults);
    }
    mainform->rd_editt->SetItemIndex(3);
    mainform->rd_brushfill->SetItemIndex(5);
    CheckCaptions(mainform, "mainform brush fill 5", faults);
    // The trade-route window's other modes: AI preference and climate.
    for (int mode = 2; mode <= 3; ++mode) {
        traderform->Open(mode);
        CheckCaptions(traderform, "traderform mode " + std::to_string(mode), faults);
    }
    EXPECT_TRUE(faults.empty()) << FaultLines(faults);
}
