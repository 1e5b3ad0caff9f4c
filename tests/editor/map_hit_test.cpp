// The map window's hit rule and cell projections: one geometry, exact at the tie pixels.
#include "EditorFixture.h"

#include "U_df.h"
#include "U_map.h"
#include "U_map_geometry.h"
#include "U_paintbox.h"

namespace {
struct Anchor {
    int x, y;
};
const Anchor Anchors[] = {{0, 0}, {10, 20}, {63, 0}, {0, 53}, {40, 40}, {63, 63}};

class MapHitTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_EQ(mapform->mapbox->width(), 1160);
        ASSERT_EQ(mapform->mapbox->height(), 900);
    }
    void View(int Scale, Anchor A)
    {
        MapScale = Scale;
        mapform->ScrollToCell(A.x, A.y);
    }
    QPoint Hit(QPoint P) const { return mapform->ScreenToCell(P); }
    QPoint Top(int x, int y) const
    {
        return mapform->CellTopToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
    }
};
} // namespace

// A wrong inverse of the cell projection puts clicks on the wrong cell somewhere on the map.
TEST_F(MapHitTest, CentreOfEveryCellHitsItAtBothScalesAndManyAnchors)
{
    for (int scale : {1, 2})
        for (const Anchor& a : Anchors) {
            View(scale, a);
            const int half = mapform->HalfWidth();
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const QPoint c = mapform->CellCenterToScreen(x, y, a.x, a.y, half);
                    ASSERT_EQ(Hit(c), QPoint(x, y)) << "scale " << scale << " anchor " << a.x << "," << a.y;
                }
        }
}

// The horizontal bands of the rule: the middle rows of a rhombus belong to it, the top rows to
// the cell above and the bottom rows to the one below.
TEST_F(MapHitTest, RowsOfTheRhombusResolveByBandsOfFifteenPixels)
{
    struct Case {
        int scale;
        int row;
        int dy; // expected cell y - y
    };
    const Case cases[] = {{1, 7, -1}, {1, 8, 0}, {1, 22, 0}, {1, 23, 1}, {1, 3, -1}, {1, 27, 1},
                          {2, 14, -1}, {2, 16, 0}, {2, 44, 0}, {2, 46, 1}};
    for (const Case& c : cases) {
        View(c.scale, {20, 20});
        for (int y = 1; y < 63; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(Hit(Top(x, y) + QPoint(0, c.row)), QPoint(x, y + c.dy))
                    << "scale " << c.scale << " row " << c.row << " cell " << x << "," << y;
    }
}

// Rounding halves away from zero (std::round) or misjudging a tie in floating point picks the
// neighbour cell at these pixels.
TEST_F(MapHitTest, TiePixelsRoundToTheEvenNeighbour)
{
    struct Case {
        int scale;
        Anchor anchor;
        QPoint screen;
        QPoint cell;
    };
    const Case cases[] = {
        {1, {0, 0}, {609, 15}, {0, 0}},   // centre column, one band down: the anchor itself
        {1, {0, 0}, {609, 0}, {-1, 0}},   // u = 0.5 rounds to 0
        {1, {0, 0}, {609, 3}, {0, -1}},   // 3 pixels below the top corner: the cell above
        {2, {0, 0}, {638, 0}, {-1, 0}},   // u = 0.5 at scale 2
        {2, {0, 0}, {638, 15}, {0, -1}},  // band 0.5 rounds to 0
        {2, {0, 0}, {638, 75}, {1, 0}},   // band 2.5 rounds to 2
    };
    for (const Case& c : cases) {
        View(c.scale, c.anchor);
        EXPECT_EQ(Hit(c.screen), c.cell) << "scale " << c.scale << " at " << c.screen.x() << "," << c.screen.y();
    }
}

// The projections all derive from one box: its corners and centre lie where the map draws the cell.
TEST_F(MapHitTest, ProjectionsAreCornersOfTheBitmapBoxShiftedByTheView)
{
    for (int scale : {1, 2}) {
        View(scale, {7, 3});
        const int z = scale, half = mapform->HalfWidth();
        const QPoint box = CellBoxOrigin(12, 30, z) - QPoint(mapform->FScrollX, mapform->FScrollY);
        EXPECT_EQ(mapform->CellLeftToScreen(12, 30, 7, 3, half), box + QPoint(0, 15 * z));
        EXPECT_EQ(mapform->CellTopToScreen(12, 30, 7, 3, half), box + QPoint(29 * z, 0));
        EXPECT_EQ(mapform->CellRightToScreen(12, 30, 7, 3, half), box + QPoint(58 * z, 15 * z));
        EXPECT_EQ(mapform->CellBottomToScreen(12, 30, 7, 3, half), box + QPoint(29 * z, 30 * z));
        EXPECT_EQ(mapform->CellCenterToScreen(12, 30, 7, 3, half), box + QPoint(29 * z, 15 * z));
    }
}

// The first view: scale 2, anchor (0, 0), the map's top corner at the window's middle.
TEST_F(MapHitTest, FirstViewOffsets)
{
    View(2, {0, 0});
    EXPECT_EQ(mapform->FScrollX, 3074);
    EXPECT_EQ(mapform->FScrollY, 0);
}

// Integer rounding helper: halves to even for positive and negative quotients.
TEST(RoundDivHalfEven, HalvesGoToTheEvenNeighbour)
{
    const struct {
        long long num, den, expected;
    } cases[] = {{1, 2, 0}, {3, 2, 2}, {5, 2, 2}, {-1, 2, 0}, {-3, 2, -2}, {7, 3, 2}, {-7, 3, -2}, {8, 3, 3}, {0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundDivHalfEven(c.num, c.den), c.expected) << c.num << "/" << c.den;
}
