// Paste Special on the map window: the outline that follows the pointer where the copy fits, the
// click that pastes and re-tiles, the "Paste Options" transforms and what an edit-type switch
// drops.
#include <QTest>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_selectctl.h"

namespace {
class MapPasteTest : public GrassBlockTest {
protected:
    static std::array<QPoint, 5> Outline(int L, int T, int R, int B)
    {
        const int ax = mapform->FViewX, ay = mapform->FViewY, h = mapform->HalfWidth();
        const QPoint top = mapform->CellTopToScreen(L, T, ax, ay, h);
        return {top, mapform->CellRightToScreen(R, T, ax, ay, h), mapform->CellBottomToScreen(R, B, ax, ay, h),
                mapform->CellLeftToScreen(L, B, ax, ay, h), top};
    }
    // A 2 x 2 town of the block's county with its part-0 cell at (x, y), tiles by part.
    void PutTown(int x, int y)
    {
        for (int p = 0; p < 4; ++p)
            SetCell(CurrentMap, x + p % 2, y + p / 2, FlagTown, TileSetBuildings, TownTileOfPart(p), p, 0,
                    County, 5);
    }
    static void ChoosePasteOption(int Option) { ChooseRadioItem(mainform->rd_paste, Option); }
};
} // namespace

// The preview must follow the pointer only where the whole copy fits, and a click must paste at
// the clicked cell whatever fits: the cells beyond the edge are dropped, nothing outside the
// pasted cells and their neighbours changes, and one undo restores the map block.
TEST_F(MapPasteTest, TenByTenCopyPreviewsUpTo54AndPastesWhatFitsAt60)
{
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            SetCell(CurrentMap, x, y, 0, TileSetBase, 7, 0, 0, -1, 2);
    PutTown(2, 2);
    RecomputeMapStats();
    CopyToClip(TRect{0, 0, 9, 9});
    ChooseEditType(4);
    EXPECT_TRUE(mapform->FSelectCtl->isVisible());

    ShowCell(56, 56);
    MoveToCell(54, 54);
    EXPECT_EQ(mapform->FSelRect, (TCellRect{54, 54, 63, 63}));
    EXPECT_EQ(mapform->FSelPoly, Outline(54, 54, 63, 63));
    MoveToCell(55, 54);
    EXPECT_EQ(mapform->FSelRect, (TCellRect{54, 54, 63, 63}));
    EXPECT_EQ(mapform->FSelPoly, Outline(54, 54, 63, 63));

    const TMapCells before = MapCells;
    const TStream block = CurrentMapBlock();
    const int renders = mainform->RenderCount;
    ShowCell(60, 60);
    PressCell(60, 60);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    for (int p = 0; p < 4; ++p) {
        const int x = 62 + p % 2, y = 62 + p / 2;
        EXPECT_EQ(PlanesAt(x, y), (TCellImage{FlagTown, TileSetBuildings, TownTileOfPart(p), p, 0,
                                              before.Domain[x][y], 5}))
            << x << "," << y;
    }
    for (int y = 60; y < 64; ++y)
        for (int x = 60; x < 64; ++x) {
            EXPECT_EQ(MapCells.Domain[x][y], before.Domain[x][y]) << x << "," << y; // counties kept
            if (x < 62 || y < 62) {
                EXPECT_EQ(MapCells.Flags[x][y] & ~FlagBorder, 0) << x << "," << y;
                EXPECT_EQ(MapCells.TileSet[x][y], TileSetBase) << x << "," << y;
            }
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (x >= 59 && y >= 59)
                continue;
            for (int p = PlaneFlags; p <= PlaneDomain; ++p)
                ASSERT_EQ(MapCells.Plane(p)[x][y], before.Plane(p)[x][y]) << x << "," << y << " plane " << p;
        }
    ExpectFileImagesMatchPlanes();

    UndoWithModel();
    EXPECT_EQ(CurrentMapBlock(), block);
}

// Before any copy there is nothing to preview or paste; a rotation chosen after a copy holds the
// rotated copy and sizes the preview; "None" goes back to the copy itself while the rotated one
// stays; an edit-type switch drops the rotated copy and the option.
TEST_F(MapPasteTest, PasteOptionsChooseWhichCopyTheClickPastes)
{
    ChooseEditType(4);
    EXPECT_FALSE(mapform->FSelectCtl->isVisible());
    ChoosePasteOption(ClipRotate90);
    EXPECT_FALSE(AreaClipXform.Valid);
    const TStream untouched = CurrentMapBlock();
    const int renders = mainform->RenderCount;
    ShowCell(20, 20);
    PressCell(20, 20);
    EXPECT_FALSE(UndoAvailable);
    EXPECT_EQ(mainform->RenderCount, renders);
    EXPECT_EQ(CurrentMapBlock(), untouched);

    // A copy is made in Select/Area; coming back starts from "None".
    ChooseEditType(2);
    CopyToClip(TRect{10, 20, 14, 22});
    ChooseEditType(4);
    ChoosePasteOption(ClipRotate90);
    ASSERT_TRUE(AreaClipXform.Valid);
    EXPECT_EQ(AreaClipXform.SourceRect, (TRect{41, 10, 43, 14}));
    MoveToCell(21, 20);
    EXPECT_EQ(mapform->FSelRect, (TCellRect{21, 20, 23, 24}));

    ChoosePasteOption(0);
    EXPECT_TRUE(AreaClipXform.Valid);
    MoveToCell(22, 20);
    EXPECT_EQ(mapform->FSelRect, (TCellRect{22, 20, 26, 22}));

    ChoosePasteOption(ClipMirrorY);
    ChooseEditType(2);
    EXPECT_FALSE(AreaClipXform.Valid);
    ChooseEditType(4);
    EXPECT_EQ(mainform->rd_paste->ItemIndex(), 0);
    EXPECT_TRUE(mapform->FSelectCtl->isVisible()); // the copy itself is still there
}

// A town pasted mirrored must still be a whole town: each cell the part and tile of its place.
TEST_F(MapPasteTest, MirroredTownPastesAsAWholeTown)
{
    PutTown(BlockX, BlockY);
    RecomputeMapStats();
    CopyToClip(TRect{BlockX, BlockY, BlockX + 1, BlockY + 1});
    ChooseEditType(4);
    ChoosePasteOption(ClipMirrorX);
    ASSERT_TRUE(AreaClipXform.Valid);
    int tx = 0, ty = 0;
    ASSERT_TRUE(FindGrassBlock(2, tx, ty));
    ShowCell(tx, ty);
    PressCell(tx, ty);
    for (int p = 0; p < 4; ++p) {
        const int x = tx + p % 2, y = ty + p / 2;
        EXPECT_TRUE(MapCells.Flags[x][y] & FlagTown) << p;
        EXPECT_EQ(MapCells.Part[x][y], p);
        EXPECT_EQ(MapCells.Tile[x][y], TownTileOfPart(p));
    }
    ExpectFileImagesMatchPlanes();
}

// The paste outline is in screen points of the view: moving or widening the view must move it
// with its cells even while the pointer is off the map.
TEST_F(MapPasteTest, OutlineFollowsTheViewWithThePointerOffTheMap)
{
    CopyToClip(TRect{0, 0, 2, 2});
    ChooseEditType(4);
    ShowCell(20, 20);
    MoveToCell(20, 20);
    ASSERT_EQ(mapform->FSelRect, (TCellRect{20, 20, 22, 22}));
    mapform->FormKeyDown(Qt::Key_Right, {});
    EXPECT_EQ(mapform->FSelPoly, Outline(20, 20, 22, 22));
    mapform->resize(mapform->width() + 40, mapform->height());
    EXPECT_EQ(mapform->FSelPoly, Outline(20, 20, 22, 22));

    ChooseEditType(2);
    ShowCell(10, 10);
    PressCell(10, 10);
    MoveToCell(12, 12);
    mapform->FormKeyDown(Qt::Key_Left, {});
    EXPECT_EQ(mapform->FSelPoly, Outline(10, 10, 12, 12));
    mapform->resize(mapform->width() - 40, mapform->height());
    EXPECT_EQ(mapform->FSelPoly, Outline(10, 10, 12, 12));
}
