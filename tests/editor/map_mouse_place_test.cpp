// Maptiles clicks on the map window: items picked on the tile palette and placed with a press at
// a cell centre, read back from every plane and from both file images.
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"

namespace {
class MapPlaceTest : public GrassBlockTest {
protected:
    // The 3 x 3 block back to grass tile 6 of its county.
    void ResetBlock() const
    {
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                SetCell(CurrentMap, BlockX + dx, BlockY + dy, 0, TileSetBase, 6, 0, 0, County, 2);
        RecomputeMapStats();
    }
    TCellImage Grass(int Tile = 6) const { return {0, TileSetBase, Tile, 0, 0, County, 2}; }
};
} // namespace

// An item must write exactly its planes and cell value into the planes and both file images,
// and leave its neighbours alone.
TEST_F(MapPlaceTest, SingleCellItemsWriteEveryPlaneAndBothFileImages)
{
    struct Case {
        const char* what;
        int group, item;
        TCellImage expected; // County -1 stands for the block's county
    };
    const Case cases[] = {
        {"grass tile", 0, 8, {0, 0, 8, 0, 0, -1, 2}},
        {"sea tile", 0, 22, {4, 0, 22, 0, 0, 0, 4}},
        {"road piece", 1, 0, {1, 8, 0, 0, 0, -1, 63}},
        {"forest", 1, 30, {8, 8, 30, 0, 0, -1, 10}},
        {"grass with border", 1, 39, {2, 8, 39, 0, 0, -1, 2}},
        {"road with border", 1, 50, {3, 8, 50, 0, 0, -1, 63}},
        {"field", 1, 80, {32, 8, 80, 0, 0, -1, 13}},
        {"quarry", 3, 0, {128, 12, 0, 0, 0, -1, 21}},
        {"lumber camp", 3, 1, {128, 12, 20, 0, 0, -1, 8}},
        {"mine", 3, 2, {128, 12, 30, 0, 0, -1, 14}},
        {"village", 3, 3, {16, 0, 6, 0, 0, -1, 9}},
    };
    const int cx = BlockX + 1, cy = BlockY + 1;
    ShowCell(cx, cy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetBlock();
        UndoAvailable = false;
        PickPaletteItem(c.group, c.item);
        PressCell(cx, cy);
        TCellImage expected = c.expected;
        if (expected.Domain < 0)
            expected.Domain = County;
        EXPECT_EQ(PlanesAt(cx, cy), expected);
        EXPECT_EQ(FileImagesAt(cx, cy), expected);
        EXPECT_TRUE(UndoAvailable);
        for (QPoint n : {QPoint(cx - 1, cy), QPoint(cx + 1, cy), QPoint(cx, cy - 1), QPoint(cx, cy + 1)})
            EXPECT_EQ(PlanesAt(n.x(), n.y()), Grass()) << "neighbour " << n.x() << "," << n.y();
    }
    ExpectFileImagesMatchPlanes();
}

// A mountain must cover its whole footprint with its parts and tiles, and any other item on one
// of its cells must clear the whole mountain to grass tile 6 first.
TEST_F(MapPlaceTest, MountainsArePlacedWholeAndClearedWhole)
{
    ShowCell(BlockX + 1, BlockY + 1);
    ResetBlock();
    PickPaletteItem(2, 6);
    EXPECT_EQ(mapform->overimage->Tag, 3);
    PressCell(BlockX, BlockY);
    for (int part = 0; part < 9; ++part) {
        const int x = BlockX + part % 3, y = BlockY + part / 3;
        const TCellImage expected{8, TileSetMountains, Mountain3x3PartTile[std::size_t(part)], part, 0, County, 32};
        EXPECT_EQ(PlanesAt(x, y), expected) << "part " << part;
        EXPECT_EQ(FileImagesAt(x, y), expected) << "part " << part;
    }

    PickPaletteItem(0, 9);
    PressCell(BlockX + 2, BlockY + 2);
    for (int part = 0; part < 8; ++part)
        EXPECT_EQ(PlanesAt(BlockX + part % 3, BlockY + part / 3), Grass()) << "part " << part;
    EXPECT_EQ(PlanesAt(BlockX + 2, BlockY + 2), Grass(9));

    ResetBlock();
    PickPaletteItem(2, 1);
    EXPECT_EQ(mapform->overimage->Tag, 2);
    PressCell(BlockX + 1, BlockY);
    for (int part = 0; part < 4; ++part) {
        const int x = BlockX + 1 + part % 2, y = BlockY + part / 2;
        const TCellImage expected{8, TileSetMountains, 4 + ObjectPartTileOffset[std::size_t(part)], part, 0, County, 40};
        EXPECT_EQ(PlanesAt(x, y), expected) << "part " << part;
        EXPECT_EQ(FileImagesAt(x, y), expected) << "part " << part;
    }
    PickPaletteItem(3, 0);
    PressCell(BlockX + 1, BlockY + 1); // part 2 of the 2x2 mountain
    EXPECT_EQ(PlanesAt(BlockX + 1, BlockY + 1), (TCellImage{128, 12, 0, 0, 0, County, 21}));
    for (QPoint p : {QPoint(1, 0), QPoint(2, 0), QPoint(2, 1)})
        EXPECT_EQ(PlanesAt(BlockX + p.x(), BlockY + p.y()), Grass()) << p.x() << "," << p.y();
    ExpectFileImagesMatchPlanes();
}

// A second town or castle of a county must replace the old one only after Yes, carrying its
// markers over; No must leave the map as it was.
TEST_F(MapPlaceTest, TownAndCastleReplaceTheCountysOwnOnlyAfterYes)
{
    ShowCell(BlockX + 1, BlockY + 1);
    ResetBlock();
    ASSERT_EQ(Counties[std::size_t(County)].Towns, 1) << "the sample gives every county a town";
    const TPoint old = Counties[std::size_t(County)].TownPos;
    const std::array<int, 4> markers{0, MapCells.Value[old.x + 1][old.y], MapCells.Value[old.x][old.y + 1],
                                     MapCells.Value[old.x + 1][old.y + 1]};
    const TStream before = CurrentMapBlock();

    PickPaletteItem(3, 4);
    Script.ExpectQuestion(false).Caption("Town").Text("A town already exists for this domain. Replace it?");
    PressCell(BlockX, BlockY);
    EXPECT_EQ(CurrentMapBlock(), before);

    Script.ExpectQuestion(true).Caption("Town").Text("A town already exists for this domain. Replace it?");
    PressCell(BlockX, BlockY);
    for (int part = 0; part < 4; ++part) {
        const int m = markers[std::size_t(part)];
        const TCellImage expected{64, 12, ObjectPartTileOffset[std::size_t(part)], part, m, County, m ? 25 + m : 5};
        EXPECT_EQ(PlanesAt(BlockX + part % 2, BlockY + part / 2), expected) << "part " << part;
        EXPECT_EQ(FileImagesAt(BlockX + part % 2, BlockY + part / 2), expected) << "part " << part;
    }
    EXPECT_EQ(MapCells.Flags[old.x][old.y] & FlagTown, 0);
    EXPECT_EQ(Counties[std::size_t(County)].TownPos, (TPoint{BlockX, BlockY}));

    ResetBlock();
    const int castles = Counties[std::size_t(County)].Castles;
    const TPoint oldCastle = Counties[std::size_t(County)].CastlePos;
    const int start = castles == 1 ? MapCells.Value[oldCastle.x + 1][oldCastle.y] : 0;
    if (castles == 1)
        Script.ExpectQuestion(true).Caption("Castle").Text("A castle already exists for this domain. Replace it?");
    PickPaletteItem(3, 5);
    PressCell(BlockX + 1, BlockY + 1);
    for (int part = 0; part < 4; ++part) {
        const int x = BlockX + 1 + part % 2, y = BlockY + 1 + part / 2;
        const TCellImage cell = PlanesAt(x, y);
        EXPECT_EQ(cell.Flags, 128) << "part " << part;
        EXPECT_EQ(cell.TileSet, TileSetBase) << "part " << part;
        EXPECT_GE(cell.Tile, BaseGrassFirst) << "part " << part;
        EXPECT_LE(cell.Tile, BaseGrassLast) << "part " << part;
        EXPECT_EQ(cell.Part, part);
        const int m = part == 1 ? start : 0;
        EXPECT_EQ(cell.Value, m) << "part " << part;
        EXPECT_EQ(cell.CellValue, m ? 25 + m : 15) << "part " << part;
        EXPECT_EQ(FileImagesAt(x, y), cell) << "part " << part;
    }
    ExpectFileImagesMatchPlanes();
}
