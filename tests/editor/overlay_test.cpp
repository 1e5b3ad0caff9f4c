// The map window's overlay: what it draws over the map for a selection, a road or path trace, the
// paste outline and the closest towns, compared pixel by pixel with the same figures drawn here
// from the cells they belong to.
#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QTest>

#include <optional>
#include <sstream>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_selectctl.h"

namespace {
const QColor OverlayPen = QColor(0xFF, 0xFB, 0xF0); // F0FBFF in blue, green, red order

// What the overlay shows: its own drawing over black; nothing while it is hidden.
QImage OverlayPicture()
{
    Tselectcontrol* overlay = mapform->FSelectCtl;
    QImage image(overlay->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    if (overlay->isVisible())
        overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Screen points of a cell in the map window's current view.
QPoint TopOf(int x, int y)
{
    return mapform->CellTopToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
}
QPoint RightOf(int x, int y)
{
    return mapform->CellRightToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
}
QPoint BottomOf(int x, int y)
{
    return mapform->CellBottomToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
}
QPoint LeftOf(int x, int y)
{
    return mapform->CellLeftToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
}
QPoint CentreOf(TPoint c)
{
    return mapform->CellCenterToScreen(c.x, c.y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
}

// From + half of (To - From), each half truncated toward zero.
QPoint HalfwayTruncated(QPoint From, QPoint To)
{
    return From + QPoint((To.x() - From.x()) / 2, (To.y() - From.y()) / 2);
}

// The expected picture: black, drawn on with the overlay's pen, its fill and its font.
class Sketch {
public:
    Sketch() : Image(mapform->FSelectCtl->size(), QImage::Format_RGB32)
    {
        Image.fill(Qt::black);
        Canvas.begin(&Image);
        Canvas.setPen(OverlayPen);
        Canvas.setBrush(OverlayPen);
        Canvas.setFont(mapform->FSelectCtl->font());
    }
    void Polyline(const std::vector<QPoint>& Points) { Canvas.drawPolyline(Points.data(), int(Points.size())); }
    void Line(QPoint From, QPoint To) { Canvas.drawLine(From, To); }
    void Text(QPoint TopLeft, const QString& Words)
    {
        Canvas.drawText(QRect(TopLeft, QSize(4000, 4000)), Qt::AlignLeft | Qt::AlignTop, Words);
    }
    void CentredText(QPoint Centre, const QString& Words)
    {
        const QFontMetrics metrics(Canvas.font());
        Text(Centre - QPoint(metrics.horizontalAdvance(Words) / 2, metrics.height() / 2), Words);
    }
    // The ellipse filling the pixels from Centre - Radius to Centre + Radius - 1 in each direction.
    void Ellipse(QPoint Centre, int Radius)
    {
        Canvas.drawEllipse(QRect(Centre - QPoint(Radius, Radius), QSize(2 * Radius - 1, 2 * Radius - 1)));
    }
    QImage Done()
    {
        Canvas.end();
        return Image;
    }

private:
    QImage Image;
    QPainter Canvas;
};

QImage Nothing()
{
    return Sketch().Done();
}

void ExpectSamePicture(const QImage& Actual, const QImage& Expected, const std::string& What)
{
    ASSERT_EQ(Actual.size(), Expected.size()) << What;
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < Actual.height(); ++y)
        for (int x = 0; x < Actual.width(); ++x)
            if (Actual.pixel(x, y) != Expected.pixel(x, y)) {
                if (differing < 5)
                    first << " (" << x << "," << y << ") shows " << std::hex << (Actual.pixel(x, y) & 0xFFFFFF)
                          << " for " << (Expected.pixel(x, y) & 0xFFFFFF) << std::dec;
                ++differing;
            }
    EXPECT_EQ(differing, 0) << What << ":" << first.str();
}

void ClickCheckBox(QCheckBox* Box)
{
    ASSERT_TRUE(Box->isVisible()) << Box->text().toStdString();
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
}

void SetShowDistance(bool Checked)
{
    if (mainform->cb_seldist->isChecked() != Checked)
        ClickCheckBox(mainform->cb_seldist);
    ASSERT_EQ(mainform->cb_seldist->isChecked(), Checked);
}

// The editor on the sample installation; traces use its block of plain grassland.
class OverlayTest : public GrassBlockTest {
protected:
    // The empty map slot of the sample installation, where a test decides every cell it needs.
    static void UseEmptyMap()
    {
        ASSERT_TRUE(mainform->ActivateMap(3));
        ASSERT_FALSE(Counties[1].Used);
    }
};
} // namespace

// The overlay must lie over the whole paint box, above it, with the pen F0FBFF (blue, green, red).
TEST_F(OverlayTest, CoversThePaintBoxWithTheOutlinePen)
{
    Tselectcontrol* overlay = mapform->FSelectCtl;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), mapform->mapbox->geometry());
    const QObjectList& children = mapform->children();
    EXPECT_GT(children.indexOf(overlay), children.indexOf(static_cast<QObject*>(mapform->mapbox)));
    EXPECT_EQ(overlay->PenColor, OverlayPen);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The outline must frame the selected cells and the side lengths must count cells along x and y
// from the rectangle as stored (not normalised), placed at the edge middles with halves truncated
// toward zero, and vanish when "Show Distance" is off.
TEST_F(OverlayTest, RectangleSelectionShowsItsOutlineAndSideLengths)
{
    struct Case {
        const char* what;
        int scale;
        QPoint start;
        std::optional<QPoint> fixedAt;
        bool showDistance;
        const char *a, *b;
    };
    const Case cases[] = {
        {"1 x 1, end following the pointer", 2, {10, 10}, std::nullopt, true, "1", "1"},
        {"1 x 1 at 100%", 1, {10, 10}, std::nullopt, true, "1", "1"},
        {"started at (10, 10), fixed at (5, 20)", 2, {10, 10}, QPoint(5, 20), true, "6", "11"},
        {"started at (10, 10), fixed at (5, 20), at 100%", 1, {10, 10}, QPoint(5, 20), true, "6", "11"},
        {"started at (5, 20), fixed at (10, 10)", 2, {5, 20}, QPoint(10, 10), true, "6", "11"},
        {"without Show Distance", 2, {10, 10}, QPoint(5, 20), false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (c.scale == 1 ? mainform->x11 : mainform->x21)->trigger();
        ASSERT_EQ(MapScale, c.scale);
        ChooseEditType(2);
        SetShowDistance(c.showDistance);
        mapform->ScrollToCell(4, 11); // (5..10, 10..20) lies inside the window
        PressCell(c.start.x(), c.start.y());
        const QPoint end = c.fixedAt.value_or(c.start);
        if (c.fixedAt) {
            MoveToCell(end.x(), end.y());
            PressCell(end.x(), end.y());
        }
        ASSERT_EQ(mapform->FSelState, c.fixedAt ? 2 : 1);

        const int L = std::min(c.start.x(), end.x()), R = std::max(c.start.x(), end.x());
        const int T = std::min(c.start.y(), end.y()), B = std::max(c.start.y(), end.y());
        const std::vector<QPoint> outline{TopOf(L, T), RightOf(R, T), BottomOf(R, B), LeftOf(L, B), TopOf(L, T)};
        Sketch expected;
        expected.Polyline(outline);
        if (c.showDistance) {
            expected.Text(HalfwayTruncated(outline[0], outline[1]), c.a);
            expected.Text(HalfwayTruncated(outline[1], outline[2]), c.b);
            expected.Text(HalfwayTruncated(outline[2], outline[3]), c.a);
            expected.Text(HalfwayTruncated(outline[3], outline[4]), c.b);
        }
        ExpectSamePicture(OverlayPicture(), expected.Done(), c.what);
        mapform->ClearSelection();
    }
}

// A line selection must show the band around its cells: along their top corners out to the last
// cell's right corner and along their bottom corners back, while open and once fixed.
TEST_F(OverlayTest, LineSelectionShowsTheBandAroundItsCells)
{
    ChooseEditType(2);
    mainform->rd_selsub->show();
    ChooseRadioItem(mainform->rd_selsub, 1);
    ShowCell(21, 21);
    auto band = [](const std::vector<TPoint>& cells) {
        std::vector<QPoint> points{LeftOf(cells.front().x, cells.front().y)};
        for (const TPoint& p : cells)
            points.push_back(TopOf(p.x, p.y));
        points.push_back(RightOf(cells.back().x, cells.back().y));
        for (auto p = cells.rbegin(); p != cells.rend(); ++p)
            points.push_back(BottomOf(p->x, p->y));
        points.push_back(points.front());
        Sketch expected;
        expected.Polyline(points);
        return expected.Done();
    };
    auto lineCells = [] {
        return std::vector<TPoint>(mapform->FLinePts.begin(), mapform->FLinePts.begin() + mapform->FLineCount);
    };

    PressCell(20, 20);
    ExpectSamePicture(OverlayPicture(), band({{20, 20}}), "one cell");
    MoveToCell(22, 21);
    const std::vector<TPoint> open{{20, 20}, {21, 20}, {21, 21}, {22, 21}};
    ASSERT_EQ(lineCells(), open);
    SetShowDistance(true); // side lengths belong to rectangles only
    ExpectSamePicture(OverlayPicture(), band(open), "following the pointer");
    PressCell(21, 23);
    const std::vector<TPoint> fixed{{20, 20}, {20, 21}, {20, 21}, {21, 22}, {21, 23}};
    ASSERT_EQ(lineCells(), fixed);
    ExpectSamePicture(OverlayPicture(), band(fixed), "fixed, with a repeated cell");
    PressCell(21, 23);
    ExpectSamePicture(OverlayPicture(), Nothing(), "released");
}

// A road or path trace must show a circle at its start and, from the window's own trace (not
// whatever another fill left in the shared path), its length at the traced cell and a dot on every
// other point; the length reads "n" for a road and "n/m" for a path.
TEST_F(OverlayTest, TraceShowsStartLengthAndDots)
{
    // Two road cells on the way make a path whose off-road count differs from its length.
    for (QPoint r : {QPoint(BlockX + 1, BlockY + 1), QPoint(BlockX + 2, BlockY + 2)})
        SetCell(CurrentMap, r.x(), r.y(), FlagRoad, TileSetRoads, RoadNorthSouth, 0, 0, County, 0);
    RecomputeMapStats();
    struct Case {
        const char* what;
        int editType;
        std::function<QString()> label;
    };
    const Case cases[] = {
        {"Roadtool", 5, [] { return QString::number(mapform->FPathLen); }},
        {"Pathfinding", 6, [] { return QString("%1/%2").arg(mapform->FPathLen).arg(mapform->FPathLen2); }},
    };
    const TPoint start{BlockX, BlockY}, end{BlockX + 3, BlockY + 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseEditType(c.editType);
        ShowCell(BlockX + 1, BlockY + 1);
        PressCell(start.x, start.y);
        Sketch circleOnly;
        circleOnly.Ellipse(CentreOf(start), 3);
        ExpectSamePicture(OverlayPicture(), circleOnly.Done(), "nothing traced yet");

        MoveToCell(end.x, end.y);
        const int length = mapform->FPathLen;
        ASSERT_GE(length, 3);
        ASSERT_EQ(mapform->FTracePts[0], end);
        if (c.editType == 6) {
            ASSERT_GT(mapform->FPathLen2, 0);
            ASSERT_LT(mapform->FPathLen2, length);
        }
        int offRoad = 0;
        PathBetween({1, 1}, {40, 40}, offRoad, false); // someone else's trace
        Sketch expected;
        expected.Ellipse(CentreOf(start), 3);
        expected.CentredText(CentreOf(end), c.label());
        for (int i = 1; i < length; ++i)
            expected.Ellipse(CentreOf(mapform->FTracePts[std::size_t(i)]), 2);
        const QImage traced = expected.Done();
        ExpectSamePicture(OverlayPicture(), traced, "following the pointer");
        PressCell(end.x, end.y);
        ExpectSamePicture(OverlayPicture(), traced, "fixed");
        PressCell(end.x, end.y);
        ExpectSamePicture(OverlayPicture(), Nothing(), "released");
    }
}

// A trace of 149 points must still be drawn in full, one of 150 show only the start circle.
TEST_F(OverlayTest, LongTraceShowsOnlyItsStart)
{
    UseEmptyMap();
    ASSERT_FALSE(HasFatalFailure());
    // A corridor one cell wide winding east, west, east and west through walls of sea: rows 10, 12,
    // 14 and 16 from x 10 to 48, joined at (48, 11), (10, 13) and (48, 15).
    auto open = [](int x, int y) {
        if (y % 2 == 0 && x >= 10 && x <= 48)
            return true;
        return (x == 48 && (y == 11 || y == 15)) || (x == 10 && y == 13);
    };
    for (int y = 9; y <= 17; ++y)
        for (int x = 9; x <= 49; ++x)
            if (!open(x, y))
                SetSea(x, y, CurrentMap);
    RecomputeMapStats();
    ChooseEditType(6);
    ShowCell(12, 14);
    const TPoint start{10, 10};
    PressCell(start.x, start.y);

    std::optional<TPoint> at149, at150;
    for (int x = 20; x >= 10; --x) {
        MoveToCell(x, 16);
        if (mapform->FPathLen == 149) at149 = TPoint{x, 16};
        if (mapform->FPathLen == 150) at150 = TPoint{x, 16};
    }
    ASSERT_TRUE(at149 && at150) << "the corridor gives no trace of 149 and 150 points";

    MoveToCell(at149->x, at149->y);
    ASSERT_EQ(mapform->FPathLen, 149);
    Sketch full;
    full.Ellipse(CentreOf(start), 3);
    full.CentredText(CentreOf(*at149), QString("149/%1").arg(mapform->FPathLen2));
    for (int i = 1; i < 149; ++i)
        full.Ellipse(CentreOf(mapform->FTracePts[std::size_t(i)]), 2);
    ExpectSamePicture(OverlayPicture(), full.Done(), "149 points");

    MoveToCell(at150->x, at150->y);
    ASSERT_EQ(mapform->FPathLen, 150);
    Sketch circleOnly;
    circleOnly.Ellipse(CentreOf(start), 3);
    ExpectSamePicture(OverlayPicture(), circleOnly.Done(), "150 points");
}

// Placing a town must show lines from the pointer's cell to the towns of the three nearest
// counties with their distances: ties to the later county, no line for a missing place, a county
// without a town measured to (-1, -1), and nothing from a cell off the map.
TEST_F(OverlayTest, TownPlacementShowsTheClosestTowns)
{
    UseEmptyMap();
    ASSERT_FALSE(HasFatalFailure());
    struct Placed {
        int county;
        QPoint cell;
        bool town;
    };
    struct Line {
        int county, distance;
    };
    struct Case {
        const char* what;
        std::vector<Placed> cells;
        QPoint pointer;
        QPoint view; // anchor that keeps the pointer's cell inside the window
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {"three nearest of four",
         {{1, {24, 20}, true}, {2, {22, 21}, true}, {3, {20, 27}, true}, {4, {17, 17}, true}},
         {20, 20}, {16, 16}, {{2, 2}, {4, 3}, {1, 4}}},
        {"ties go to the later county",
         {{1, {22, 21}, true}, {2, {25, 20}, true}, {3, {20, 25}, true}, {4, {15, 17}, true}},
         {20, 20}, {16, 16}, {{1, 2}, {4, 5}, {3, 5}}},
        {"two counties only", {{5, {24, 22}, true}, {9, {18, 14}, true}}, {20, 20}, {16, 16}, {{5, 4}, {9, 6}}},
        {"county without a town", {{2, {22, 23}, true}, {6, {30, 30}, false}}, {20, 20}, {16, 16},
         {{2, 3}, {6, 21}}},
        {"pointer off the map", {{1, {3, 3}, true}}, {-1, 3}, {0, 0}, {}},
    };
    ChooseEditType(0);
    PickPaletteItem(3, 4);
    ClickCheckBox(mainform->cb_dist);
    ASSERT_TRUE(mapform->FShowClosest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Placed& p : c.cells)
            SetCell(CurrentMap, p.cell.x(), p.cell.y(), p.town ? FlagTown : 0, p.town ? TileSetBuildings : 0, 0, 0, 0,
                    p.county, 0);
        RecomputeMapStats();
        mapform->ScrollToCell(c.view.x(), c.view.y());
        MoveToCell(c.pointer.x(), c.pointer.y());
        ASSERT_EQ(QPoint(mapform->FSelRect.Left, mapform->FSelRect.Top), c.pointer);

        Sketch expected;
        const QPoint s = TopOf(c.pointer.x(), c.pointer.y());
        for (const Line& l : c.expected) {
            QPoint town(-1, -1);
            for (const Placed& p : c.cells)
                if (p.county == l.county && p.town)
                    town = p.cell;
            const QPoint e = TopOf(town.x(), town.y());
            expected.Line(s, e);
            expected.Text(HalfwayTruncated(s, e), QString::number(l.distance));
        }
        ExpectSamePicture(OverlayPicture(), expected.Done(), c.what);
        for (const Placed& p : c.cells)
            SetCell(CurrentMap, p.cell.x(), p.cell.y(), 0, 0, 0, 0, 0, 0, 0);
    }
}

// The paste outline must appear only once a press inside the map has given the paste a target,
// and then follow the pointer.
TEST_F(OverlayTest, PasteOutlineAfterAPressInsideTheMap)
{
    CopyToClip(TRect{10, 10, 12, 12});
    ASSERT_TRUE(AreaClip.Valid);
    ChooseEditType(4);
    ASSERT_TRUE(mapform->FSelectCtl->isVisible());
    ShowCell(3, 10);
    auto outline = [](int x, int y) {
        Sketch expected;
        expected.Polyline({TopOf(x, y), RightOf(x + 2, y), BottomOf(x + 2, y + 2), LeftOf(x, y + 2), TopOf(x, y)});
        return expected.Done();
    };

    PressCell(-2, 10);
    MoveToCell(5, 12);
    ExpectSamePicture(OverlayPicture(), Nothing(), "after a press outside the map");
    PressCell(5, 12);
    ExpectSamePicture(OverlayPicture(), outline(5, 12), "after a press inside");
    MoveToCell(8, 12);
    ExpectSamePicture(OverlayPicture(), outline(8, 12), "following the pointer");
    PressCell(-2, 10);
    ExpectSamePicture(OverlayPicture(), Nothing(), "after another press outside");
}

// The side length of a selection must be the rounded straight distance, halves to even.
TEST(OverlayHelpers, CellDistance)
{
    struct Case {
        QPoint a, b;
        int distance;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},   {{10, 10}, {5, 10}, 5},   {{10, 10}, {10, 20}, 10}, {{0, 0}, {3, 4}, 5},
        {{0, 0}, {1, 1}, 1},   {{5, 5}, {4, 3}, 2},      {{0, 0}, {2, 3}, 4},      {{0, 0}, {63, 63}, 89},
        {{63, 0}, {0, 63}, 89}, {{2, 7}, {7, 2}, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellDistance(c.a, c.b), c.distance) << c.a.x() << "," << c.a.y() << " - " << c.b.x() << "," << c.b.y();
}

// The ranking must take counties 1..19 in use by Chebyshev distance to their town, give ties to
// the later county, leave missing places 0, and measure a county without a town to (-1, -1).
TEST(OverlayHelpers, FindClosestTowns)
{
    struct County {
        int number;
        bool used;
        TPoint town;
    };
    struct Case {
        const char* what;
        QPoint p;
        std::vector<County> counties;
        std::array<int, 3> towns, distances;
    };
    const Case cases[] = {
        {"none in use", {5, 5}, {}, {0, 0, 0}, {0, 0, 0}},
        {"one", {0, 0}, {{3, true, {5, 2}}}, {3, 0, 0}, {5, 0, 0}},
        {"nearest three of four", {10, 10}, {{1, true, {14, 10}}, {2, true, {8, 12}}, {3, true, {3, 3}}, {4, true, {13, 7}}},
         {2, 4, 1}, {2, 3, 4}},
        {"three at one distance", {10, 10}, {{1, true, {15, 10}}, {2, true, {5, 10}}, {3, true, {10, 15}}},
         {3, 2, 1}, {5, 5, 5}},
        {"tie for the last two places", {10, 10},
         {{1, true, {12, 10}}, {2, true, {16, 10}}, {3, true, {4, 10}}, {4, true, {10, 16}}}, {1, 4, 3}, {2, 6, 6}},
        {"county not in use", {10, 10}, {{5, false, {10, 11}}, {6, true, {13, 10}}}, {6, 0, 0}, {3, 0, 0}},
        {"in use without a town", {10, 4}, {{7, true, {-1, -1}}}, {7, 0, 0}, {11, 0, 0}},
        {"counties 17..19 count, 0 does not", {10, 10}, {{0, true, {10, 10}}, {19, true, {12, 12}}, {17, true, {9, 9}}},
         {17, 19, 0}, {1, 2, 0}},
        {"town on the cell itself", {8, 8}, {{2, true, {8, 8}}, {9, true, {0, 0}}}, {2, 9, 0}, {0, 8, 0}},
    };
    for (const Case& c : cases) {
        ResetCounties();
        for (const County& county : c.counties) {
            Counties[std::size_t(county.number)].Used = county.used ? 1 : 0;
            Counties[std::size_t(county.number)].TownPos = county.town;
        }
        const TClosestTowns closest = FindClosestTowns(c.p);
        EXPECT_EQ(closest.Town, c.towns) << c.what;
        EXPECT_EQ(closest.Dist, c.distances) << c.what;
    }
    ResetCounties();
}
