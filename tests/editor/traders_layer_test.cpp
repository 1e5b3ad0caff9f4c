// The Traders view's layer on a black map bitmap: route steps and label offsets as tables, hand-made
// routes drawn as lines (straight runs, bends, leg offsets, pen lifts) and as numbers, and the
// town and stop labels of all traders and of one.
#include "EditorFixture.h"

#include <QPainter>

#include <cmath>
#include <vector>

#include "U_df.h"
#include "U_main.h"
#include "U_traders_layer.h"

namespace {
constexpr QRgb Black = 0xFF000000;

bool Same(QRgb a, QRgb b)
{
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// Pixels of one exact colour inside Area, as a bounding box (empty when none).
QRect InkBox(const QImage& Image, QRect Area, QRgb Colour)
{
    QRect box;
    Area = Area.intersected(Image.rect());
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Same(Image.pixel(x, y), Colour))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

bool AnyInk(const QImage& Image, QRect Area)
{
    Area = Area.intersected(Image.rect());
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (!Same(Image.pixel(x, y), Black))
                return true;
    return false;
}

QRgb RouteColour(int LineIndex)
{
    return DomainColor(LineIndex + 1, RouteColorScheme);
}

// Where a route line of leg LineIndex meets cell c: the cell centre moved sideways by the leg's
// offset, 5 pixels a step, right for odd legs and left for even ones (unscaled).
QPointF LineEnd(TPoint c, int LineIndex, int Scale)
{
    const int offset = 5 * ((LineIndex + 1) / 2) * (LineIndex % 2 != 0 ? 1 : -1);
    return QPointF(Scale * (29 * (c.x - c.y) + 1856) + offset, Scale * (15 * (c.x + c.y) + 15));
}

QPoint Along(QPointF a, QPointF b, double t)
{
    return QPoint(int(std::lround(a.x() + (b.x() - a.x()) * t)), int(std::lround(a.y() + (b.y() - a.y()) * t)));
}

// The line from a to b (ends excluded) is drawn without gaps in Colour where it should lie: on
// each sampled row the pen's pixels centre within 1.5 pixels of the ideal line, so a leg's
// 5-pixel sideways offset cannot be mistaken for another's.
::testing::AssertionResult LineDrawn(QPointF a, QPointF b, QRgb Colour)
{
    for (int step = 1; step < 40; ++step) {
        const double t = step / 40.0;
        const QPointF ideal = a + (b - a) * t;
        const int row = int(std::lround(ideal.y()));
        const double idealX = std::abs(b.y() - a.y()) < 0.5 ? ideal.x()
                                                             : a.x() + (b.x() - a.x()) * (row - a.y()) / (b.y() - a.y());
        int count = 0;
        double sum = 0;
        for (int x = int(std::floor(idealX)) - 3; x <= int(std::ceil(idealX)) + 3; ++x)
            if (Same(MapBitmap.pixel(x, row), Colour)) {
                ++count;
                sum += x + 0.5;
            }
        if (count == 0 || std::abs(sum / count - idealX) > 1.5)
            return ::testing::AssertionFailure() << "row " << row << " near x " << idealX << ": " << count
                                                 << " pixels of the colour";
    }
    return ::testing::AssertionSuccess();
}

// Nothing at all lies near the line from a to b between its ends (a margin of Margin steps of 40).
::testing::AssertionResult NothingAlong(QPointF a, QPointF b, int Margin = 4)
{
    for (int step = Margin; step <= 40 - Margin; ++step) {
        const QPoint p = Along(a, b, step / 40.0);
        if (AnyInk(MapBitmap, QRect(p - QPoint(2, 2), QSize(5, 5))))
            return ::testing::AssertionFailure() << "ink near (" << p.x() << "," << p.y() << ")";
    }
    return ::testing::AssertionSuccess();
}

TStringList Leg(const char* Name, std::vector<TPoint> Points)
{
    TStringList lines;
    for (TPoint p : Points)
        lines.push_back(std::string(Name) + "=" + FormatPoint(p));
    return lines;
}

TStringList operator+(TStringList a, const TStringList& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TradersLayerTest : public EditorTest {
protected:
    // A black map bitmap at Scale and trader 1's route as given (shown as lines or numbers).
    static void Draw(const TStringList& Route, int Scale, int AsNumbers, int Filter = 1)
    {
        MapScale = Scale;
        ResizeMapBitmap(Scale);
        MapBitmap.fill(Black);
        TraderRouteLists[1] = Route;
        TraderListDirty[1] = false;
        TradersAsNumbers = AsNumbers;
        mainform->DrawTraders(Filter, Scale);
    }
    // Where PaintCellText puts Text's ink when centred in the box at Box, in Points.
    static QRect ReferenceInk(QPoint Box, int Scale, const QString& Text, int Points)
    {
        const QPoint margin(100, 100);
        QImage image(QSize(58, 30) * Scale + QSize(200, 200), QImage::Format_RGB32);
        image.fill(Black);
        QPainter painter(&image);
        painter.setFont(LabelFont(Points));
        PaintCellText(painter, margin.x(), margin.y(), Scale, Text, qRgb(255, 255, 255));
        painter.end();
        return InkBox(image, image.rect(), qRgb(255, 255, 255)).translated(Box - margin);
    }
    // The middle of a cell's box, where only a label of that cell reaches.
    static QRect Middle(QPoint Box, int Scale)
    {
        return QRect(Box + QPoint(19, 10) * Scale, QSize(20, 10) * Scale);
    }
};
} // namespace

// A wrong entry turns a straight run into a bend (or the reverse), so runs split or merge wrongly.
TEST(TradersLayerTables, DirectionCodeNumbersTheEightStepsClockwiseFromNorth)
{
    struct Case {
        int dx, dy, code;
    };
    const Case cases[] = {{0, -1, 0}, {1, -1, 1}, {1, 0, 2},  {1, 1, 3},   {0, 1, 4},  {-1, 1, 5},
                          {-1, 0, 6}, {-1, -1, 7}, {0, 0, -1}, {2, 0, -1}, {0, -2, -1}, {-2, 1, -1},
                          {5, 5, -1}, {-64, -64, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(DirectionCode(c.dx, c.dy), c.code) << c.dx << "," << c.dy;
}

// Legs passing one cell must spread their numbers around it: one step for legs 1..8, two for
// 9..16, none for leg 0 and anything else.
TEST(TradersLayerTables, TraderLabelOffsetSpreadsLegsAroundTheCell)
{
    struct Case {
        int leg;
        QPoint offset;
    };
    const Case cases[] = {{0, {0, 0}},    {1, {0, -1}},  {2, {1, -1}},  {3, {1, 0}},   {4, {1, 1}},   {5, {0, 1}},
                          {6, {-1, 1}},   {7, {-1, 0}},  {8, {-1, -1}}, {9, {0, -2}},  {10, {2, -2}}, {11, {2, 0}},
                          {12, {2, 2}},   {13, {0, 2}},  {14, {-2, 2}}, {15, {-2, 0}}, {16, {-2, -2}}, {17, {0, 0}},
                          {-1, {0, 0}},   {100, {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(TraderLabelOffset(c.leg), c.offset) << "leg " << c.leg;
}

// The home's way ("S") must take the colour after the last leg's, not leg 0's.
TEST(TradersLayerTables, HomeLinesTakeTheIndexAfterTheLastLeg)
{
    const TStringList route{"S=1,1", "S=2,1", "0=3,3", "0=4,3", "1=5,3", "2=6,3"};
    const int expected[] = {3, 3, 0, 0, 1, 2};
    for (std::size_t i = 0; i < route.size(); ++i)
        EXPECT_EQ(RouteLineIndex(route, i), expected[i]) << route[i];
}

// A route drawn with gaps at its bends, in the wrong leg's colour or offset, or running past its
// last point misleads the map maker about where a trader travels.
TEST_F(TradersLayerTest, LinesFollowStraightRunsAndBendsWithEachLegsColourAndOffset)
{
    const std::vector<TPoint> east{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10},
                                   {16, 10}, {17, 10}, {18, 10}, {19, 10}, {20, 10}};
    const std::vector<TPoint> south{{20, 11}, {20, 12}, {20, 13}, {20, 14}, {20, 15}};
    const std::vector<TPoint> west{{19, 15}, {18, 15}, {17, 15}, {16, 15}, {15, 15}};
    const TStringList route = Leg("0", east) + Leg("1", south) + Leg("2", west);
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Draw(route, scale, 0);
        // Leg 0 from its first to its last cell, on the centres; leg 1 from the bend cell, 5
        // pixels right; leg 2 from its bend, 5 pixels left.
        EXPECT_TRUE(LineDrawn(LineEnd({10, 10}, 0, scale), LineEnd({20, 10}, 0, scale), RouteColour(0)));
        EXPECT_TRUE(LineDrawn(LineEnd({20, 10}, 1, scale), LineEnd({20, 15}, 1, scale), RouteColour(1)));
        EXPECT_TRUE(LineDrawn(LineEnd({20, 15}, 2, scale), LineEnd({15, 15}, 2, scale), RouteColour(2)));
        // No line runs on past either end.
        EXPECT_TRUE(NothingAlong(LineEnd({10, 10}, 0, scale), LineEnd({8, 10}, 0, scale), 20));
        EXPECT_TRUE(NothingAlong(LineEnd({15, 15}, 2, scale), LineEnd({13, 15}, 2, scale), 20));
    }
}

// The jump from the home's way to the first leg, and points off the map (a town without a road
// cell), must lift the pen: a line drawn to them crosses the map to nowhere.
TEST_F(TradersLayerTest, PenLiftsAtTheHomeAndAtPointsOffTheMap)
{
    struct Segment {
        TPoint a, b;
        int leg;
    };
    struct Case {
        const char* what;
        TStringList route;
        std::vector<Segment> drawn;
        std::vector<std::pair<TPoint, TPoint>> empty; // cells with no line between them
    };
    const Case cases[] = {
        {"home's way, then the home, then leg 0 elsewhere",
         Leg("S", {{30, 30}, {31, 30}, {32, 30}}) + Leg("0", {{40, 40}, {50, 20}, {51, 20}, {52, 20}}),
         {{{30, 30}, {32, 30}, 1}, {{50, 20}, {52, 20}, 0}},
         {{{32, 30}, {40, 40}}, {{40, 40}, {50, 20}}}},
        {"home without a road cell first",
         Leg("0", {{-1, -1}}) + Leg("1", {{5, 5}, {6, 5}, {7, 5}}),
         {{{5, 5}, {7, 5}, 1}},
         {{{-1, -1}, {5, 5}}}},
        {"a point off the map inside a leg",
         Leg("0", {{5, 5}, {6, 5}, {-1, -1}, {8, 5}, {9, 5}}),
         {{{5, 5}, {6, 5}, 0}, {{8, 5}, {9, 5}, 0}},
         {{{6, 5}, {8, 5}}, {{6, 5}, {-1, -1}}, {{-1, -1}, {8, 5}}}},
        {"home way from a home without a road cell",
         Leg("S", {{-1, -1}, {30, 30}, {31, 30}}) + Leg("0", {{-1, -1}, {40, 20}, {41, 20}}),
         {{{30, 30}, {31, 30}, 1}, {{40, 20}, {41, 20}, 0}},
         {{{-1, -1}, {30, 30}}, {{31, 30}, {40, 20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.route, 1, 0);
        for (const Segment& s : c.drawn)
            EXPECT_TRUE(LineDrawn(LineEnd(s.a, s.leg, 1), LineEnd(s.b, s.leg, 1), RouteColour(s.leg)));
        for (const auto& [a, b] : c.empty)
            EXPECT_TRUE(NothingAlong(LineEnd(a, 0, 1), LineEnd(b, 0, 1)));
    }
    // One line alone draws nothing.
    Draw(Leg("0", {{10, 10}}), 1, 0);
    EXPECT_FALSE(AnyInk(MapBitmap, MapBitmap.rect()));
}

// Numbers of legs crossing one cell would hide each other without their offsets; a point off
// the map must not get a number on the map's edge.
TEST_F(TradersLayerTest, NumbersSitInTheirCellsMovedByTheLegsOffset)
{
    struct Case {
        TPoint cell;
        int leg;
        QString text;
        QPoint shift; // pixels
    };
    const Case cases[] = {
        {{10, 40}, 0, "0", {0, 0}},     {{20, 40}, 1, "1", {0, 9}},      {{30, 40}, 3, "3", {-9, 0}},
        {{40, 40}, 12, "12", {-18, -18}}, {{50, 40}, 13, "S", {0, -18}},
    };
    const TStringList route{"S=50,40", "0=10,40", "0=-1,30", "1=20,40", "3=30,40", "12=40,40"};
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Draw(route, scale, 1);
        for (const Case& c : cases) {
            SCOPED_TRACE("leg " + std::to_string(c.leg));
            const QPoint box = CellBoxOrigin(c.cell.x, c.cell.y, scale);
            const QRect area(box - QPoint(60, 60), QSize(58 * scale + 120, 30 * scale + 120));
            EXPECT_EQ(InkBox(MapBitmap, area, RouteColour(c.leg)), ReferenceInk(box, scale, c.text, 8).translated(c.shift));
        }
        // "0=-1,30" lies off the map: leg 0's colour shows only at (10, 40).
        const QPoint leg0 = CellBoxOrigin(10, 40, scale);
        EXPECT_EQ(InkBox(MapBitmap, MapBitmap.rect(), RouteColour(0)),
                  InkBox(MapBitmap, QRect(leg0 - QPoint(60, 60), QSize(58 * scale + 120, 30 * scale + 120)),
                         RouteColour(0)));
    }
}

// Slot labels, stop numbers and the home mark in the wrong place, colour or size tell the map
// maker the wrong order of a trader's towns.
TEST_F(TradersLayerTest, TownLabelsForAllTradersAndStopLabelsForOne)
{
    const auto town = [](int d, TPoint at, int towns, std::array<int, 3> trader) {
        Acounty& c = Counties[std::size_t(d)];
        c.Used = 1;
        c.Towns = std::uint8_t(towns);
        c.TownPos = at;
        c.TownTrader = std::array<std::int32_t, 4>{0, trader[0], trader[1], trader[2]};
    };
    town(2, {10, 30}, 1, {2, 0, 5});
    town(3, {20, 20}, 1, {4, 0, 0});
    town(5, {40, 10}, 2, {1, 2, 3}); // two towns: no labels
    town(7, {30, 40}, 1, {1, 4, 0});
    town(9, {45, 45}, 1, {0, 0, 4});
    TraderTowns[4] = {};
    TraderTowns[4].Home = 7;
    TraderTowns[4].Towns[0] = 3;
    TraderTowns[4].Towns[1] = 7;
    TraderTowns[4].Towns[2] = 9;
    TraderTowns[4].HomeIndex = 1;
    TraderTowns[4].Count = 3;
    for (int s : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(s));
        const int points = 2 * s + 12;
        const auto area = [s](QPoint box) { return QRect(box - QPoint(40, 40), QSize(58 * s + 80, 60 * s + 80)); };
        const auto cellBox = [s](int x, int y) { return CellBoxOrigin(x, y, s); };
        const auto townBox = [s](TPoint t, int down) { return CellBoxOrigin(t.x, t.y, s) + QPoint(0, 15 * s + down); };

        Draw({}, s, 0, 0);
        EXPECT_EQ(InkBox(MapBitmap, area(cellBox(11, 30)), DomainColor(2, TraderColorScheme)),
                  ReferenceInk(cellBox(11, 30), s, "2", points));
        EXPECT_EQ(InkBox(MapBitmap, area(cellBox(11, 31)), DomainColor(5, TraderColorScheme)),
                  ReferenceInk(cellBox(11, 31), s, "5", points));
        EXPECT_FALSE(AnyInk(MapBitmap, Middle(cellBox(10, 31), s)));
        EXPECT_FALSE(AnyInk(MapBitmap, Middle(cellBox(41, 11), s)));

        Draw({}, s, 0, 4);
        const std::pair<TPoint, int> stops[] = {{{20, 20}, 0}, {{30, 40}, 1}, {{45, 45}, 2}};
        for (const auto& [at, k] : stops) {
            SCOPED_TRACE("stop " + std::to_string(k));
            EXPECT_EQ(InkBox(MapBitmap, area(townBox(at, 0)), DomainColor(k + 1, RouteColorScheme)),
                      ReferenceInk(townBox(at, 0), s, QString::number(k), points));
            // The trader's own number lies under the stop number, in its scheme colour.
            EXPECT_FALSE(InkBox(MapBitmap, area(townBox(at, 0)), DomainColor(4, TraderColorScheme)).isEmpty());
        }
        EXPECT_EQ(InkBox(MapBitmap, area(townBox({30, 40}, 30 * s)), DomainColor(4, RouteColorScheme)),
                  ReferenceInk(townBox({30, 40}, 30 * s), s, "S", points));
        EXPECT_FALSE(AnyInk(MapBitmap, Middle(townBox({10, 30}, 0), s)));
    }
}
