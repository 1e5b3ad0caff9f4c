// The map window's many-cell edits with one recompute each: brush stamps and Paste Special leave
// everything as one recompute per request does; the Roadtool finds the orthogonal way that exists;
// "Undo" takes the trace's start circle with the trace.
#include <QTest>

#include <cstdlib>
#include <string>

#include "Controls.h"
#include "EditStateFixture.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_selectctl.h"

namespace {
constexpr TBrushMask FullBrush{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

class BatchedEditTest : public GrassBlockTest {
protected:
    void SetUp() override
    {
        GrassBlockTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Map scale 1 keeps the pictures the comparison copies small.
        MapScale = 1;
        mainform->RenderMap(1);
    }
    TPoint Town() const { return Counties[std::size_t(County)].TownPos; }
    TPoint Castle() const { return Counties[std::size_t(County)].CastlePos; }
};
} // namespace

// A stamp that recomputed once per removal or county cell, or left that wrongly to its end, differs.
TEST_F(BatchedEditTest, BrushStampsAsWithOneRecomputePerCell)
{
    ASSERT_GE(Town().x, 0);
    mainform->SetCurrentBrush(FullBrush);
    mainform->ctybox->SetItemIndex(3);
    const char* const fills[] = {"sea", "grassland", "forest", "road", "field", "county", "county, no overwrite"};
    for (int fill = 0; fill <= 6; ++fill) {
        SCOPED_TRACE(fills[fill]);
        mapform->FBrushFill = fill;
        // Over the town's corner, so that the stamp removes it (or, for a county, changes its county).
        EXPECT_TRUE(BatchedEqualsPerCell([&] { mapform->ApplyBrush(Town().x - 3, Town().y - 3); }));
        if (fill == 6) { // only cells of no county take this one
            for (int y = BlockY; y < BlockY + 4; ++y)
                for (int x = BlockX; x < BlockX + 4; ++x)
                    SetCell(CurrentMap, x, y, 0, TileSetBase, 9, 0, 0, 0, 2);
            RecomputeMapStats();
        }
        EXPECT_TRUE(BatchedEqualsPerCell([&] { mapform->ApplyBrush(BlockX - 1, BlockY - 1); }));
    }
}

// Paste Special's paste and repair pass, each with its recompute, must leave what both recomputes leave.
TEST_F(BatchedEditTest, PasteSpecialAsWithOneRecomputePerCell)
{
    ASSERT_GE(Castle().x, 0);
    CopyToClip(ClipRectToMap(TRect{Castle().x - 3, Castle().y - 3, Castle().x + 4, Castle().y + 4}));
    ASSERT_TRUE(AreaClip.Valid);
    mapform->FCellX = Town().x - 2;
    mapform->FCellY = Town().y - 2;
    EXPECT_TRUE(BatchedEqualsPerCell([&] { mapform->PasteSpecialAt(AreaClip); }));
}

// The Roadtool traced orthogonally down a field of diagonal steps, so behind clutter it showed no way.
TEST_F(BatchedEditTest, RoadtoolShowsTheOrthogonalWayThatExists)
{
    // A diagonal line of forest beside the start: the field steps across it diagonally, an
    // orthogonal way only round its lower end.
    const int x0 = BlockX, y0 = BlockY;
    for (int y = y0 - 8; y <= y0 + 8; ++y)
        for (int x = x0 - 8; x <= x0 + 8; ++x)
            if (InMap(x, y))
                SetCell(CurrentMap, x, y, 0, TileSetBase, 9, 0, 0, County, 2);
    for (int k = -6; k <= 4; ++k)
        if (InMap(x0 + 2 + k, y0 + k))
            SetCell(CurrentMap, x0 + 2 + k, y0 + k, FlagImpassable, TileSetRoads, 30, 0, 0, County, 10);
    RecomputeMapStats();
    ChooseEditType(5);
    ShowCell(x0 + 1, y0);
    PressCell(x0, y0);
    ASSERT_EQ(mapform->FSelState, 1);

    // A cell behind the wall that the plain trace cannot reach.
    DistMatrix = mapform->FTraceDist;
    TPathPoints plain{};
    int plainLen = 0;
    const TPoint target{x0 + 4, y0 + 1};
    ASSERT_EQ(TraceRoad(target.x, target.y, false, plain, plainLen), -1) << "the wall no longer stops the plain trace";

    MoveToCell(target.x, target.y);
    ASSERT_GT(mapform->FPathLen, 0);
    const int count = mapform->FTracePtCount;
    ASSERT_EQ(count, mapform->FPathLen + 1);
    EXPECT_EQ(mapform->FTracePts[0], target);
    EXPECT_EQ(mapform->FTracePts[std::size_t(count - 1)], (TPoint{x0, y0}));
    for (int i = 1; i < count; ++i) {
        const TPoint a = mapform->FTracePts[std::size_t(i - 1)], b = mapform->FTracePts[std::size_t(i)];
        EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1) << i;
        EXPECT_LE(MapCells.Flags[b.x][b.y], FlagRoad | FlagBorder) << b.x << "," << b.y;
    }
}

// After "Undo" dropped the road trace, its start circle stayed on the map until the next click.
TEST_F(BatchedEditTest, UndoTakesTheTracesStartCircleWithIt)
{
    SaveUndo();
    FixRoadTrace();
    ASSERT_TRUE(mapform->FSelectCtl && mapform->FSelectCtl->isVisible());
    ChoosePopupItem(BlockX + 1, BlockY + 3, {}, mapform->p_Undo);
    EXPECT_FALSE(UndoAvailable);
    EXPECT_EQ(mapform->FSelState, 0);
    EXPECT_EQ(mapform->FPathLen, 0);
    EXPECT_FALSE(mapform->FSelectCtl->isVisible());
    // The next press starts a new trace, as after any cleared one.
    PressCell(BlockX, BlockY);
    EXPECT_EQ(mapform->FSelState, 1);
}
