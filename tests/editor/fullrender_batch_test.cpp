// Commands that render the whole map after their writes leave the cells' drawing to that render;
// each must leave every pixel, every byte of both file images and every statistic as the same
// command drawing every written cell does. Commands without a full render must keep drawing.
#include <QAction>
#include <QCheckBox>

#include <functional>

#include "EditStateFixture.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"

namespace {

class FullRenderBatchTest : public GrassBlockTest {
protected:
    void SetUp() override
    {
        GrassBlockTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // No borders, so that the border helper writes every county edge; a band of land of no
        // county for "Set Land without Domain to 32".
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x)
                RemoveBorderTile(x, y);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < MapSize; ++x)
                SetCellDomain(x, y, DomainNone, CurrentMap, false);
        // Map scale 1 keeps the pictures the comparison copies small.
        MapScale = 1;
        mainform->RenderMap(1);
    }
    // Command in view View (0 Map, 1 Domain, 2 Traders), the view put back afterwards.
    static std::function<void()> InView(int View, const std::function<void()>& Command)
    {
        return [View, Command] {
            ViewMode = View;
            Command();
            ViewMode = 0;
        };
    }
    static std::function<void()> Item(QAction* Tmainform::*Action)
    {
        return [Action] { (mainform->*Action)->trigger(); };
    }
    TPoint Town() const { return Counties[std::size_t(County)].TownPos; }
};

} // namespace

// A Map Helper command whose skipped drawing its render does not make up leaves another picture.
TEST_F(FullRenderBatchTest, MapHelpersAsWithEveryCellDrawn)
{
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Create Cliffs", Item(&Tmainform::M_CreateCliffs)},
        {"Create Cliffs, Domain view", InView(1, Item(&Tmainform::M_CreateCliffs))},
        {"Create Cliffs, Traders view", InView(2, Item(&Tmainform::M_CreateCliffs))},
        {"Create Cliffs, blacksmiths shown",
         [] {
             mainform->cb_smith->setChecked(true);
             mainform->M_CreateCliffs->trigger();
             mainform->cb_smith->setChecked(false);
         }},
        {"Set Bordertiles at Domain Edges", Item(&Tmainform::M_SetBordertiles)},
        {"Set Bordertiles at Domain Edges, Domain view", InView(1, Item(&Tmainform::M_SetBordertiles))},
        {"Recalculate Road connections", Item(&Tmainform::M_RecalcRoads)},
        {"Recalculate Road connections, Traders view", InView(2, Item(&Tmainform::M_RecalcRoads))},
        {"Set Land without Domain to 32, Domain view", InView(1, Item(&Tmainform::M_SetLandwithoutDomain))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(BatchedEqualsPerCell(c.run));
    }
}

// "Set Land without Domain to 32" renders only in the Domain view: skipping elsewhere shows old cells.
TEST_F(FullRenderBatchTest, SetLandWithoutDomainStillDrawsInTheMapView)
{
    EXPECT_TRUE(BatchedEqualsPerCell(Item(&Tmainform::M_SetLandwithoutDomain)));
}

// Paste Area or Remove Roads with skipped drawing their full render does not make up shows wrong cells.
TEST_F(FullRenderBatchTest, PopupCommandsAsWithEveryCellDrawn)
{
    ASSERT_GE(Town().x, 0);
    CopyToClip(ClipRectToMap(TRect{Town().x - 3, Town().y - 3, Town().x + 4, Town().y + 4}));
    ASSERT_TRUE(AreaClip.Valid);
    mapform->FCellX = BlockX;
    mapform->FCellY = BlockY;
    EXPECT_TRUE(BatchedEqualsPerCell([] { mapform->p_PasteAreaClick(); })) << "Paste Area";

    mapform->FSelRect = TCellRect{0, 0, MapSize - 1, MapSize - 1};
    EXPECT_TRUE(BatchedEqualsPerCell([] { mapform->p_RemoveRoadsClick(); })) << "Remove Roads";
}

// A castle placement whose skipped drawing its full render does not make up shows wrong cells.
TEST_F(FullRenderBatchTest, CastlePlacementAsWithEveryCellDrawn)
{
    // The block back to its county's grass: the band of no county may have crossed it.
    for (int y = BlockY; y < BlockY + 4; ++y)
        for (int x = BlockX; x < BlockX + 4; ++x)
            SetCell(CurrentMap, x, y, 0, TileSetBase, 6, 0, 0, County, 2);
    RecomputeMapStats();
    mainform->RenderMap(MapScale);
    ShowCell(BlockX + 1, BlockY + 1);
    PickPaletteItem(3, 5);
    const bool ask = Counties[std::size_t(County)].Castles == 1;
    EXPECT_TRUE(BatchedEqualsPerCell([&] {
        if (ask)
            Script.ExpectQuestion(true).Caption("Castle");
        PressCell(BlockX + 1, BlockY + 1);
    }));
}
