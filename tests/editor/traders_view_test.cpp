// The Traders view on the sample installation: the View menu's trader items and "Refresh", and the
// map switch, rebuild the shown trader's route only when it is marked, and every full render
// draws it; the building-number layer labels the town parts.
#include "EditorFixture.h"

#include <QAction>
#include <QMenu>


#include "U_df.h"
#include "U_main.h"
#include "U_traders_layer.h"

namespace {
bool Same(QRgb a, QRgb b)
{
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

bool Shows(QRect Area, QRgb Colour)
{
    Area = Area.intersected(MapBitmap.rect());
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Same(MapBitmap.pixel(x, y), Colour))
                return true;
    return false;
}

struct TRoutePoint {
    std::string Name;
    TPoint Pt;
};

std::vector<TRoutePoint> Points(const TStringList& Route)
{
    std::vector<TRoutePoint> points;
    for (const std::string& line : Route) {
        const std::size_t eq = line.find('=');
        points.push_back({line.substr(0, eq), ParsePoint(line.substr(eq + 1))});
    }
    return points;
}

bool NearATown(TPoint p)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (IsTownCell(p.x + dx, p.y + dy))
                return true;
    return false;
}

// A route point in the middle of a straight stretch of one leg, away from the town labels; false
// when the route has none. Other legs may pass it: each has a colour and an offset of its own.
bool StraightMidPoint(const TStringList& Route, std::size_t& Index)
{
    const std::vector<TRoutePoint> p = Points(Route);
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        if (p[i].Name == "S" || p[i - 1].Name != p[i].Name || p[i + 1].Name != p[i].Name)
            continue;
        const int dx = p[i].Pt.x - p[i - 1].Pt.x, dy = p[i].Pt.y - p[i - 1].Pt.y;
        if (p[i + 1].Pt.x - p[i].Pt.x == dx && p[i + 1].Pt.y - p[i].Pt.y == dy && !NearATown(p[i].Pt)) {
            Index = i;
            return true;
        }
    }
    return false;
}

class TradersViewTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
    }
    static QAction* TraderItem(int t)
    {
        Tmainform& m = *mainform;
        return std::array{m.M_Tradersall, m.M_T1, m.M_T2, m.M_T3, m.M_T4, m.M_T5, m.M_T6}[std::size_t(t)];
    }
    // A trader of the current map with at least two towns.
    static int TravellingTrader()
    {
        for (int t = 1; t <= TraderCount; ++t)
            if (TraderTowns[std::size_t(t)].Count >= 2)
                return t;
        return 0;
    }
};
} // namespace

// A route that is not rebuilt after its marks, or rebuilt although nothing marked it, or not drawn
// by the render, shows the map maker a trader's way that is not the map's.
TEST_F(TradersViewTest, TraderItemsRebuildMarkedRoutesAndTheRenderDrawsThem)
{
    const int t = TravellingTrader();
    ASSERT_NE(t, 0);
    TraderItem(t)->trigger();
    ASSERT_EQ(ViewMode, 2);
    const TStringList built = TraderRouteLists[std::size_t(t)];
    ASSERT_FALSE(built.empty());
    EXPECT_FALSE(TraderListDirty[std::size_t(t)]);

    std::size_t i = 0;
    ASSERT_TRUE(StraightMidPoint(built, i));
    const int leg = RouteLineIndex(built, i);
    const TPoint mid = Points(built)[i].Pt;
    const int offset = 5 * ((leg + 1) / 2) * (leg % 2 != 0 ? 1 : -1);
    const QPoint end(MapScale * (29 * (mid.x - mid.y) + 1856) + offset, MapScale * (15 * (mid.x + mid.y) + 15));
    const QRect near(end - QPoint(2, 2), QSize(5, 5));
    const QRgb colour = DomainColor(leg + 1, RouteColorScheme);
    EXPECT_TRUE(Shows(near, colour));
    mainform->M_Map->trigger();
    EXPECT_FALSE(Shows(near, colour));

    // A route nobody marked stays as it is; "Refresh" marks and rebuilds it.
    const TStringList handMade{"0=5,5", "0=6,5"};
    TraderRouteLists[std::size_t(t)] = handMade;
    TraderItem(t)->trigger();
    EXPECT_EQ(TraderRouteLists[std::size_t(t)], handMade);
    EXPECT_FALSE(Shows(near, colour));
    mainform->M_Refresh->trigger();
    EXPECT_EQ(TraderRouteLists[std::size_t(t)], built);
    EXPECT_TRUE(Shows(near, colour));
}

// After a map switch in the Traders view the shown route must be the new map's.
TEST_F(TradersViewTest, AMapSwitchRebuildsTheShownRoute)
{
    const int t = TravellingTrader();
    ASSERT_NE(t, 0);
    TraderItem(t)->trigger();
    const TStringList first = TraderRouteLists[std::size_t(t)];
    ASSERT_TRUE(mainform->ActivateMap(1));
    EXPECT_FALSE(TraderListDirty[std::size_t(t)]);
    EXPECT_NE(TraderRouteLists[std::size_t(t)], first);
    for (int other = 1; other <= TraderCount; ++other) {
        if (other != t) {
            EXPECT_TRUE(TraderListDirty[std::size_t(other)]) << other;
        }
    }
}

// "Shift Map" relabels the towns with this layer: a part's number missing, or in the Traders
// view's scheme entry instead of the cell writers', disagrees with the next one-cell redraw.
TEST_F(TradersViewTest, BuildingTradersLabelEveryMarkedTownPart)
{
    for (int filter : {0, 3}) {
        SCOPED_TRACE("filter " + std::to_string(filter));
        mainform->RenderMap(MapScale);
        mainform->DrawBuildingTraders(filter, MapScale);
        int labelled = 0;
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
                const int v = MapCells.Value[x][y];
                if (!IsTownCell(x, y) || v == 0)
                    continue;
                const QPoint centre = CellCentre(x, y, MapScale);
                const QRect middle(centre - QPoint(8, 8) * MapScale, QSize(16, 16) * MapScale);
                const bool wanted = filter == 0 || v == filter;
                EXPECT_EQ(Shows(middle, DomainColor(v + 8, TraderColorScheme)), wanted) << x << "," << y;
                labelled += wanted ? 1 : 0;
            }
        EXPECT_GT(labelled, 0);
    }
}
