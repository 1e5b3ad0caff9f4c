// The Brushes edit type: the 5 x 5 brush painted by a press on the map window, its preview at
// the map edge, one undo for a whole stamp, and the road brush writing through the cell writers.
#include "EditorFixture.h"

#include <QCheckBox>
#include <QTest>

#include <functional>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"

namespace {
constexpr TBrushMask FullBrush{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

class MapBrushTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
    }
    static QPoint BrushPlaceFor(int cx, int cy)
    {
        const int z = MapScale;
        return CellPoint(cx, cy) - QPoint(29 * z, 15 * z) - QPoint(116 * z, 60 * z);
    }
    static void SetOverwriteSea(bool Checked)
    {
        if (mainform->cb_ovsea->isChecked() != Checked)
            QTest::mouseClick(mainform->cb_ovsea, Qt::LeftButton);
        ASSERT_EQ(mainform->cb_ovsea->isChecked(), Checked);
    }
};
} // namespace

// A stamp at the map edge must paint the cells of the brush that lie on the map as its fill
// says, leave every other cell alone, and one undo must give back the map block byte for byte.
TEST_F(MapBrushTest, StampAtTheEdgePaintsWhatFitsAndOneUndoRestoresTheBlock)
{
    // The corner square x 60..63, y 0..3: a row of sea, then grass of no county, grass of
    // county 5 and villages of county 5.
    for (int x = 60; x <= 63; ++x) {
        SetCell(CurrentMap, x, 0, FlagSea, 0, 22, 0, 0, 0, 4);
        SetCell(CurrentMap, x, 1, 0, 0, 6, 0, 0, 0, 2);
        SetCell(CurrentMap, x, 2, 0, 0, 7, 0, 0, 5, 2);
        SetCell(CurrentMap, x, 3, FlagVillage, 0, 8, 0, 0, 5, 9);
    }
    // Sea around it on the map, so no road outside the square joins the road brush.
    for (int k = 0; k <= 4; ++k) {
        SetCell(CurrentMap, 59, k, FlagSea, 0, 22, 0, 0, 0, 4);
        SetCell(CurrentMap, 59 + k, 4, FlagSea, 0, 22, 0, 0, 0, 4);
    }
    RecomputeMapStats();
    mainform->ctybox->SetItemIndex(3);
    ChooseEditType(3);
    mainform->SetCurrentBrush(FullBrush);
    ShowCell(61, 2);

    // The preview follows only where every brush cell lies on the map.
    MoveToCell(61, 2);
    EXPECT_EQ(mapform->brushimage->pos(), BrushPlaceFor(61, 2));
    MoveToCell(62, 1);
    EXPECT_EQ(mapform->brushimage->pos(), BrushPlaceFor(61, 2));

    using Check = std::function<void(const TCellImage& before, const TCellImage& after)>;
    const auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    struct Case {
        const char* what;
        int fill;
        bool overwriteSea;
        Check check;
    };
    const Case cases[] = {
        {"sea", 0, false,
         [&](const TCellImage&, const TCellImage& a) {
             EXPECT_EQ(a.Flags, FlagSea);
             EXPECT_TRUE(inRange(a.Tile, BaseSeaFirst, BaseSeaLast)) << a.Tile;
             EXPECT_EQ(a.Domain, 0);
             EXPECT_EQ(a.CellValue, 4);
         }},
        {"grass", 1, false,
         [&](const TCellImage& b, const TCellImage& a) {
             EXPECT_EQ(a.Flags, 0);
             EXPECT_EQ(a.TileSet, TileSetBase);
             EXPECT_TRUE(inRange(a.Tile, BaseGrassFirst, BaseGrassLast)) << a.Tile;
             EXPECT_EQ(a.Domain, b.Domain);
             EXPECT_EQ(a.CellValue, 2);
         }},
        {"forest", 2, false,
         [&](const TCellImage& b, const TCellImage& a) {
             EXPECT_EQ(a.Flags, FlagImpassable);
             EXPECT_EQ(a.TileSet, TileSetRoads);
             EXPECT_TRUE(inRange(a.Tile, RoadForest, RoadForestLast)) << a.Tile;
             EXPECT_EQ(a.Domain, b.Domain);
             EXPECT_EQ(a.CellValue, 10);
         }},
        {"road", 3, false,
         [&](const TCellImage& b, const TCellImage& a) {
             EXPECT_EQ(a.Flags | FlagBorder, FlagRoad | FlagBorder);
             EXPECT_EQ(a.TileSet, TileSetRoads);
             EXPECT_TRUE(inRange(a.Tile, RoadNorthSouth, RoadBorderLast)) << a.Tile;
             EXPECT_EQ(a.Domain, b.Domain);
             EXPECT_EQ(a.CellValue, 63);
         }},
        {"field", 4, false,
         [&](const TCellImage& b, const TCellImage& a) {
             EXPECT_EQ(a, (TCellImage{FlagField, TileSetRoads, RoadField, 0, 0, b.Domain, 13}));
         }},
        {"county, sea kept", 5, false,
         [&](const TCellImage& b, const TCellImage& a) {
             if (b.Flags == FlagSea) {
                 EXPECT_EQ(a, b);
             } else {
                 TCellImage expected = b;
                 expected.Domain = 3;
                 EXPECT_EQ(a, expected);
             }
         }},
        {"county on unowned cells, sea overwritten", 6, true,
         [&](const TCellImage& b, const TCellImage& a) {
             if (b.Domain != 0) {
                 EXPECT_EQ(a, b);
             } else {
                 EXPECT_EQ(a.Domain, 3);
                 EXPECT_EQ(a.Flags, 0);
                 EXPECT_TRUE(inRange(a.Tile, BaseGrassFirst, BaseGrassLast)) << a.Tile;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseBrushFill(c.fill);
        EXPECT_EQ(mainform->cb_ovsea->isVisible(), c.fill >= 5);
        if (c.fill >= 5)
            SetOverwriteSea(c.overwriteSea);
        const TStream block = CurrentMapBlock();
        const TMapCells planes = MapCells;
        std::array<std::array<TCellImage, MapSize>, MapSize> cells;
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y)
                cells[std::size_t(x)][std::size_t(y)] = PlanesAt(x, y);

        PressCell(62, 1);
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const TCellImage& before = cells[std::size_t(x)][std::size_t(y)];
                if (x >= 60 && y <= 3)
                    c.check(before, PlanesAt(x, y));
                else
                    ASSERT_EQ(PlanesAt(x, y), before);
            }
        ExpectFileImagesMatchPlanes();

        UndoWithModel();
        EXPECT_TRUE(CurrentMapBlock() == block);
        for (int p = PlaneFlags; p <= PlaneDomain; ++p)
            EXPECT_TRUE(MapCells.Plane(p) == planes.Plane(p)) << "plane " << p;
    }
}

// The road brush must make every brushed cell a plain road in the planes and in both file
// images at once: a village painted over loses its village, a lone road cell is a road piece in
// the record too, and a neighbour painted next re-tiles both.
TEST_F(MapBrushTest, RoadBrushWritesRoadsThroughTheCellWriters)
{
    int bx = 0, by = 0;
    ASSERT_TRUE(FindGrassBlock(3, bx, by));
    const int county = MapCells.Domain[bx][by];
    SetCell(CurrentMap, bx + 1, by + 1, FlagVillage, 0, 6, 0, 0, county, 9);
    RecomputeMapStats();
    ChooseEditType(3);
    ChooseBrushFill(3);
    EXPECT_EQ(mainform->CurBrush, DefaultBrush);
    ShowCell(bx + 1, by + 1);

    PressCell(bx + 1, by + 1);
    TCellImage lone = PlanesAt(bx + 1, by + 1);
    EXPECT_EQ(lone.Flags, FlagRoad);
    EXPECT_EQ(lone.TileSet, TileSetRoads);
    EXPECT_GE(lone.Tile, RoadNorthSouth);
    EXPECT_LT(lone.Tile, RoadNorthSouth + RoadPieceVariants);
    EXPECT_EQ(lone.CellValue, 63);
    EXPECT_EQ(FileImagesAt(bx + 1, by + 1), lone);

    PressCell(bx + 2, by + 1);
    for (int x : {bx + 1, bx + 2}) {
        const TCellImage road = PlanesAt(x, by + 1);
        EXPECT_EQ(road.Flags, FlagRoad) << x;
        EXPECT_GE(road.Tile, RoadWestEast) << x;
        EXPECT_LT(road.Tile, RoadWestEast + RoadPieceVariants) << x;
        EXPECT_EQ(FileImagesAt(x, by + 1), road) << x;
    }
    ExpectFileImagesMatchPlanes();
}
