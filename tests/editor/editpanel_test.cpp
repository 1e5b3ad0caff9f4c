// The main window's edit panel: each edit type shows its own controls, the quick-selection
// buttons pick an item in one click, the brush fill's "Overwrite Sea?" and the brush icon.
#include "EditorFixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_selectctl.h"
#include "U_tilesel.h"

namespace {
// Which of the mode-specific controls are shown.
struct Shown {
    bool editor, brushfill, paste, ovsea, seldist, dist, roadstretch, setroad, brush, palette;
    friend bool operator==(const Shown&, const Shown&) = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "editor " << s.editor << " brushfill " << s.brushfill << " paste " << s.paste << " ovsea " << s.ovsea
              << " seldist " << s.seldist << " dist " << s.dist << " roadstretch " << s.roadstretch << " setroad "
              << s.setroad << " brush " << s.brush << " palette " << s.palette;
}

class EditPanelTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(mapform->FSelectCtl, nullptr);
    }
    static bool OverlayShown() { return mapform->FSelectCtl->isVisible(); }
    static void ClickQuick(int Tab, const char* Caption)
    {
        QTabBar* tabs = mainform->quickcontrol->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Tab).center());
        ASSERT_EQ(mainform->quickcontrol->currentIndex(), Tab);
        QGroupBox* group = Tab == 0 ? mainform->grp_qbuild : mainform->grp_mtns;
        for (QPushButton* button : group->findChildren<QPushButton*>())
            if (button->text() == Caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        FAIL() << "no quick button " << Caption;
    }
    static void SetClosestTowns(bool Checked)
    {
        ASSERT_TRUE(mainform->cb_dist->isVisible());
        if (mainform->cb_dist->isChecked() != Checked)
            QTest::mouseClick(mainform->cb_dist, Qt::LeftButton);
        ASSERT_EQ(mainform->cb_dist->isChecked(), Checked);
    }
};
} // namespace

// Every edit type must show its own controls and hide the others', and every switch must start
// from no selection.
TEST_F(EditPanelTest, EachEditTypeShowsOnlyItsControls)
{
    const auto shown = [] {
        Tmainform* m = mainform;
        return Shown{m->rd_editor->isVisible(),  m->rd_brushfill->isVisible(),   m->rd_paste->isVisible(),
                     m->cb_ovsea->isVisible(),   m->cb_seldist->isVisible(),     m->cb_dist->isVisible(),
                     m->cb_roadstretch->isVisible(), m->bt_setroad->isVisible(),
                     m->brushpanel->isVisible() && m->selbrushicon->isVisible() && mapform->brushimage->isVisible(),
                     tileselectform->isVisible()};
    };
    const Shown expected[7] = {
        {true, false, false, false, false, false, false, false, false, true},
        {false, false, false, false, false, false, false, false, false, false},
        {false, false, false, false, true, false, false, false, false, false},
        {false, true, false, false, false, false, false, false, true, false},
        {false, false, true, false, false, false, false, false, false, false},
        {false, false, false, false, false, false, true, true, false, false},
        {false, false, false, false, false, false, false, false, false, false},
    };
    ShowCell(10, 10);
    for (int type : {1, 2, 3, 4, 5, 6, 0, 3, 1}) {
        SCOPED_TRACE(type);
        ChooseEditType(type == 2 ? 5 : 2);
        PressCell(10, 10); // an open selection or trace the switch must drop
        ChooseEditType(type);
        EXPECT_EQ(EditType, type);
        EXPECT_EQ(shown(), expected[type]);
        EXPECT_FALSE(mainform->rd_selsub->isVisible());
        EXPECT_EQ(mapform->FSelState, 0);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(mainform->rd_paste->ItemIndex(), 0);
    }
}

// "Town" must give Maptiles on the Buildings set with the town picked, and show the closest-town
// lines only while "Show Closest Towns" is checked; mountains never show them.
TEST_F(EditPanelTest, QuickSelectionPicksInOneClick)
{
    ChooseEditType(3);
    ClickQuick(0, "Town");
    EXPECT_EQ(EditType, 0);
    EXPECT_EQ(mainform->rd_editt->ItemIndex(), 0);
    EXPECT_EQ(mainform->rd_editor->ItemIndex(), 3);
    EXPECT_EQ(tileselectform->FTileset, 3);
    EXPECT_EQ(SelectedTile, 4);
    EXPECT_TRUE(tileselectform->isVisible());
    EXPECT_TRUE(mainform->rd_editor->isVisible());
    EXPECT_FALSE(OverlayShown());
    SetClosestTowns(true);
    EXPECT_TRUE(mapform->FShowClosest);

    ChooseEditType(1);
    ClickQuick(0, "Town");
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(mapform->FShowClosest);

    ClickQuick(1, "3x3");
    EXPECT_EQ(EditType, 0);
    EXPECT_EQ(tileselectform->FTileset, 2);
    EXPECT_EQ(SelectedTile, 6);
    EXPECT_EQ(mapform->overimage->Tag, 3);
    EXPECT_FALSE(OverlayShown());

    // Back to Maptiles with a mountain picked: no lines although the box is checked.
    ClickQuick(1, "2x2 V");
    EXPECT_EQ(SelectedTile, 4);
    ChooseEditType(1);
    ChooseEditType(0);
    EXPECT_FALSE(OverlayShown());
    ClickQuick(0, "Town");
    ChooseEditType(1);
    ChooseEditType(0);
    EXPECT_TRUE(OverlayShown());
}

// "Overwrite Sea?" belongs to the two county fills only.
TEST_F(EditPanelTest, OverwriteSeaShowsForTheCountyFillsOnly)
{
    ChooseEditType(3);
    for (int fill : {6, 3, 5, 0, 6}) {
        ChooseBrushFill(fill);
        EXPECT_EQ(mapform->FBrushFill, fill);
        EXPECT_EQ(mainform->cb_ovsea->isVisible(), fill == 5 || fill == 6) << fill;
    }
    ChooseEditType(2);
    EXPECT_FALSE(mainform->cb_ovsea->isVisible());
    ChooseEditType(3);
    EXPECT_TRUE(mainform->cb_ovsea->isVisible()); // the fill is still a county fill
}

// The brush icon must show the current brush at 15 pixels a cell in the panel's 75 x 75 client
// area, clear of the edit-type box, and the map window must take the same mask for its outline and
// painting bounds.
TEST_F(EditPanelTest, BrushIconAndMapBrushFollowTheCurrentBrush)
{
    ChooseEditType(3);
    EXPECT_EQ(mainform->brushpanel->contentsRect().size(), QSize(75, 75));
    EXPECT_EQ(mainform->selbrushicon->geometry(), mainform->brushpanel->contentsRect());
    EXPECT_FALSE(mainform->brushpanel->geometry().intersects(mainform->rd_editt->geometry()))
        << "the brush panel crosses the edit-type box";
    const auto icon = [] { return mainform->selbrushicon->grab().toImage(); };
    QImage shown = icon();
    ASSERT_EQ(shown.size(), QSize(75, 75));
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 75; ++x) {
            const bool black = x >= 30 && x < 45 && y >= 30 && y < 45;
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, black ? 0u : 0xFFFFFFu) << x << "," << y;
        }

    TBrushMask corner{};
    corner[0 * 5 + 1] = 1; // column 0, row 1
    corner[3 * 5 + 4] = 1; // column 3, row 4
    mainform->SetCurrentBrush(corner);
    EXPECT_EQ(mapform->FBrushMask, corner);
    EXPECT_EQ(mapform->FBrushMinX, 0);
    EXPECT_EQ(mapform->FBrushMaxX, 3);
    EXPECT_EQ(mapform->FBrushMinY, 1);
    EXPECT_EQ(mapform->FBrushMaxY, 4);
    shown = icon();
    EXPECT_EQ(shown.pixel(7, 22) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(52, 67) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(37, 37) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(22, 7) & 0xFFFFFF, 0xFFFFFFu);
}
