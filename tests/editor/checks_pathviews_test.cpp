// The hidden path-finding views: the matrices printed onto the map picture, the shortest way
// between the two fixed cells marked on it, and the trade-route window's three openers.
#include <QAction>
#include <QImage>
#include <QMenu>

#include <set>
#include <utility>

#include "CheckMaps.h"
#include "Controls.h"
#include "U_df.h"
#include "U_main.h"
#include "U_trade.h"

namespace {
using namespace paint;
using CheckViewsTest = ChecksTest;
using Offsets = std::set<std::pair<int, int>>;

// Pixels that turned white between Before and MapBitmap within the middle of cell (x, y)'s box,
// as offsets from the box's centre; the middle stays clear of the neighbours' printed numbers.
Offsets NewWhiteAround(const QImage& Before, int x, int y)
{
    const int s = MapScale;
    const QPoint centre = CellCentre(x, y, s);
    Offsets white;
    for (int dy = -7 * s; dy <= 7 * s; ++dy)
        for (int dx = -14 * s; dx <= 14 * s; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if ((MapBitmap.pixel(p) & 0xFFFFFF) == 0xFFFFFF && (Before.pixel(p) & 0xFFFFFF) != 0xFFFFFF)
                white.insert({dx, dy});
        }
    return white;
}

int ChangedPixels(const QImage& Before)
{
    int changed = 0;
    for (int y = 0; y < MapBitmap.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(Before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(MapBitmap.constScanLine(y));
        for (int x = 0; x < MapBitmap.width(); ++x)
            changed += a[x] != b[x];
    }
    return changed;
}

// Open grass of county 1 over the map's top-left 40 x 40 cells, rendered.
void PaintOpenGrass()
{
    ClearToSea();
    Land(0, 0, 39, 39, 1);
    RecomputeMapStats();
    mainform->RenderMap(MapScale);
}
} // namespace

// The way from (4,12) to (13,28) must be marked in every one of its cells and nowhere else; a
// target that cannot be reached, or only over 150 or more cells, marks nothing.
TEST_F(CheckViewsTest, ShortestWayMarksItsCells)
{
    PaintOpenGrass();
    const QImage before = MapBitmap.copy();
    mainform->ShrtPath1->trigger();
    ASSERT_EQ(PathLen, 16) << "16 diagonal and straight steps over open land";
    int marked = 0;
    for (int i = 0; i < PathLen; ++i) {
        const Offsets white = NewWhiteAround(before, PathPoints[std::size_t(i)].x, PathPoints[std::size_t(i)].y);
        EXPECT_FALSE(white.empty()) << "no mark at point " << i;
        marked += int(white.size());
    }
    EXPECT_EQ(ChangedPixels(before), marked) << "pixels changed outside the marks";
    EXPECT_TRUE(NewWhiteAround(before, 4, 12).empty()) << "the start is marked";

    SetSea(13, 28, CurrentMap);
    RecomputeMapStats();
    mainform->RenderMap(MapScale);
    const QImage unmarked = MapBitmap.copy();
    mainform->ShrtPath1->trigger();
    EXPECT_EQ(ChangedPixels(unmarked), 0);

    // A corridor winding through forest, its turns at columns 40 and 0.
    ClearToSea();
    Land(0, 12, 40, 28, 1);
    for (int y = 13; y < 28; y += 2)
        for (int x = 0; x <= 40; ++x)
            if (x != ((y - 13) % 4 == 0 ? 40 : 0))
                Forest(x, y);
    RecomputeMapStats();
    mainform->RenderMap(MapScale);
    const QImage winding = MapBitmap.copy();
    mainform->ShrtPath1->trigger();
    ASSERT_GE(PathLen, 150);
    EXPECT_EQ(ChangedPixels(winding), 0);
}

// Each matrix view must print the value of every cell, one glyph pattern per value: the costs of
// MoveMatrix and RoadMoveMatrix, and the field of whatever fill ran last (RDistM's own from (4,12)
// over the road tool's costs).
TEST_F(CheckViewsTest, MatricesPrintEachCellsValue)
{
    PaintOpenGrass();
    Road(20, 20);
    Forest(22, 20);
    RecomputeMapStats();
    mainform->RenderMap(MapScale);
    const QImage before = MapBitmap.copy();

    mainform->MoveMatrix1->trigger();
    const Offsets grass = NewWhiteAround(before, 21, 20);
    EXPECT_FALSE(grass.empty());
    EXPECT_EQ(NewWhiteAround(before, 5, 5), grass) << "two cells of cost 3";
    EXPECT_NE(NewWhiteAround(before, 20, 20), grass) << "a road costs 1";
    EXPECT_NE(NewWhiteAround(before, 22, 20), grass) << "a forest costs 0";
    EXPECT_FALSE(NewWhiteAround(before, 50, 50).empty()) << "sea cells print their 0 too";

    mainform->RenderMap(MapScale);
    mainform->RoadMoveMatrix1->trigger();
    EXPECT_EQ(NewWhiteAround(before, 20, 20), grass) << "a road may take a new road: 3";
    EXPECT_NE(NewWhiteAround(before, 22, 20), grass);

    mainform->RenderMap(MapScale);
    mainform->RDistM1->trigger();
    EXPECT_EQ(DistMatrix[std::size_t(CellIndex(4, 12))], 1);
    const Offsets start = NewWhiteAround(before, 4, 12), next = NewWhiteAround(before, 5, 12);
    EXPECT_NE(start, next);
    EXPECT_EQ(NewWhiteAround(before, 4, 13), next) << "one step away either way";
    EXPECT_EQ(NewWhiteAround(before, 5, 13), next) << "a diagonal step costs the same";

    mainform->RenderMap(MapScale);
    mainform->DistMatrix1->trigger();
    EXPECT_EQ(NewWhiteAround(before, 4, 12), start);
    EXPECT_EQ(NewWhiteAround(before, 5, 13), next);
}

// Each opener must show the trade-route window, not modally, in its own mode with the diamond view.
TEST_F(CheckViewsTest, OpenersShowTheTradeRouteWindowInTheirModes)
{
    struct Case {
        QAction* item;
        int mode;
        const char* caption;
    };
    const Case cases[] = {
        {mainform->M_Traderoutes, 1, "Traderoutes"},
        {mainform->M_AI, 2, "Possible AI preferences (experimental!)"},
        {mainform->M_climate, 3, "Climate Zones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        traderform->close();
        c.item->trigger();
        EXPECT_TRUE(traderform->isVisible());
        EXPECT_FALSE(traderform->isModal());
        EXPECT_EQ(traderform->FMode, c.mode);
        EXPECT_EQ(traderform->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(traderform->rd_view->ItemIndex(), 1);
    }
}
