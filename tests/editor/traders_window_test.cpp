// The trade-route window on the sample installation, driven through its own widgets: its three
// modes, both overviews, clicks on towns that add and remove a trader's stop, the cell under the
// pointer in each view, the AI preference of a start and the climate legend.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "CaptionsFit.h"
#include "Colour.h"
#include "Controls.h"
#include "MapEditDriver.h"
#include "Text.h"
#include "U_df.h"
#include "U_main.h"
#include "U_paintbox.h"
#include "U_statusbar.h"
#include "U_trade.h"

namespace {
constexpr int Px = 6;              // screen pixels a grid cell
constexpr int DiamondPx = Px / 2;  // screen pixels a diamond bitmap pixel

// Paint-box points inside cell (x, y): the grid view's, and the diamond view's on the cell's upper
// or lower bitmap row.
QPoint GridPoint(int x, int y)
{
    return {x * Px + Px / 2, y * Px + Px / 2};
}
QPoint DiamondPoint(int x, int y, bool LowerRow)
{
    return {(x - y + 64) * DiamondPx + 1, (x + y + (LowerRow ? 1 : 0)) * DiamondPx + 1};
}

bool Same(QRgb a, QRgb b)
{
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

class TradersWindowTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        ASSERT_FALSE(HasFatalFailure());
        w = traderform;
    }
    void ClickRow(int Row) const
    {
        QListWidget* list = w->selbox;
        ASSERT_LT(Row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(Row)).center());
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < w->selbox->count(); ++i)
            rows << w->selbox->item(i)->text();
        return rows;
    }
    void Click(QPoint At, Qt::MouseButton Button = Qt::LeftButton) const
    {
        QTest::mouseClick(w->PaintBox1, Button, {}, At);
    }
    QString Status() const
    {
        return w->StatusBar1->PanelText(0) + " " + w->StatusBar1->PanelText(1);
    }
    // A county with one town on the map and a free slot, and a trader its town does not hold.
    static bool FindTown(int& County, int& Trader)
    {
        for (int d = 1; d <= CountyCount; ++d) {
            const Acounty& c = Counties[std::size_t(d)];
            if (!c.Used || c.Towns != 1 || !InMap(c.TownPos.x, c.TownPos.y) || CountTownTraders(d) == 3)
                continue;
            for (int t = 1; t <= TraderCount; ++t)
                if (!TownHasTrader(d, t)) {
                    County = d;
                    Trader = t;
                    return true;
                }
        }
        return false;
    }
    // The overview pixel of cell (x, y) in the view shown.
    QRgb ViewPixel(int x, int y) const
    {
        return w->FViewBmp.width() == 64 ? w->FViewBmp.pixel(x, y) : w->FViewBmp.pixel(x - y + 64, x + y);
    }

    Ttraderform* w = nullptr;
};
} // namespace

// A click mapped to the wrong cell adds or removes a stop at the wrong town: both bitmap rows of
// every cell must map back to it, and the corner pixels of no cell to no cell of the map.
TEST(TradersWindowGeometry, EveryScreenPixelOfTheDiamondMapsToTheCellDrawnThere)
{
    QPoint owner[128][128];
    for (auto& column : owner)
        for (QPoint& p : column)
            p = {-1, -1};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int row : {0, 1})
                owner[x - y + 64][x + y + row] = {x, y};
    int uncovered = 0;
    for (int X = 0; X < 128 * DiamondPx; ++X)
        for (int Y = 0; Y < 128 * DiamondPx; ++Y) {
            const QPoint drawn = owner[X / DiamondPx][Y / DiamondPx];
            const QPoint cell = DiamondViewCell({X, Y}, Px);
            if (drawn.x() >= 0) {
                ASSERT_EQ(cell, drawn) << "screen " << X << "," << Y;
            } else {
                ++uncovered;
                ASSERT_FALSE(InMap(cell.x(), cell.y())) << "screen " << X << "," << Y;
            }
        }
    EXPECT_GT(uncovered, 0);
    // The grid view: six screen pixels a cell.
    EXPECT_EQ(GridViewCell({0, 0}, Px), QPoint(0, 0));
    EXPECT_EQ(GridViewCell({5, 11}, Px), QPoint(0, 1));
    EXPECT_EQ(GridViewCell({383, 378}, Px), QPoint(63, 63));
}

// Mode 1 must let the map maker pick a trader and put it on or off a town with the two buttons,
// in both views, and must refuse a click without a trader.
TEST_F(TradersWindowTest, TradeRoutesModeAddsWithLeftAndRemovesWithRightClick)
{
    int d = 0, t = 0;
    ASSERT_TRUE(FindTown(d, t));
    const TPoint town = Counties[std::size_t(d)].TownPos;

    mainform->M_Traderoutes->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Traderoutes");
    // Each line feed and carriage return is one line break.
    EXPECT_EQ(w->lb_desc->text(), "A Town can be connected to three traderoutes.\nLeftclick: Add \nRightclick: Remove ");
    EXPECT_EQ(Rows(), (QStringList{"Hadran", "Mirela", "Osgar", "Telva", "Brun", "Ysolde"}));
    EXPECT_EQ(w->selbox->selectedItems().size(), 0);
    EXPECT_TRUE(w->rd_view->isVisible());
    EXPECT_EQ(w->rd_view->ItemIndex(), 1);
    EXPECT_FALSE(w->lb_climate->isVisible());
    EXPECT_FALSE(w->cb_exall->isVisible());
    EXPECT_FALSE(w->Memo1->isVisible());
    EXPECT_EQ(w->FViewBmp.size(), QSize(128, 128));

    Script.ExpectMessage().Caption("Traderoute").Text("No trader selected!");
    Click(DiamondPoint(town.x, town.y, false));
    Script.CheckQueueEmpty();
    EXPECT_FALSE(TownHasTrader(d, t));

    ClickRow(t - 1);
    EXPECT_FALSE(Same(ViewPixel(town.x, town.y), ColorFromBgr(0x00FFFF)));
    struct Step {
        const char* what;
        std::function<void()> view;
        QPoint at;
    };
    const Step steps[] = {
        {"diamond view, lower row of the cell", [] {}, DiamondPoint(town.x + 1, town.y, true)},
        {"grid view", [this] { QTest::mouseClick(w->rd_view->Button(0), Qt::LeftButton); }, GridPoint(town.x, town.y + 1)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.view();
        Click(s.at);
        EXPECT_TRUE(TownHasTrader(d, t));
        EXPECT_EQ(w->SelectedRow(), t - 1);
        const QRgb marked = w->FViewBmp.width() == 64 ? DomainPaletteColor(t + 8) : ColorFromBgr(0x00FFFF);
        EXPECT_TRUE(Same(ViewPixel(town.x, town.y), marked));
        Click(s.at, Qt::RightButton);
        EXPECT_FALSE(TownHasTrader(d, t));
        EXPECT_FALSE(Same(ViewPixel(town.x, town.y), marked));
    }
    EXPECT_EQ(Status(), QStringLiteral("X: %1 Y: %2").arg(town.x).arg(town.y + 1));
    QTest::mouseMove(w->PaintBox1, GridPoint(7, 9));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status() == "X: 7 Y: 9"; }));
}

// A click on a corner of the diamond (no cell) or beside a town must change nothing and ask
// nothing; after a map switch no trader is chosen any more.
TEST_F(TradersWindowTest, ClicksOffTownsChangeNothingAndAMapSwitchDropsTheTrader)
{
    mainform->M_Traderoutes->trigger();
    ClickRow(0);
    const TStream before = CurrentMapBlock();
    Click({1, 1});
    EXPECT_FALSE(InMap(w->StatusBar1->PanelText(0).mid(3).toInt(), w->StatusBar1->PanelText(1).mid(3).toInt()));
    Click({383, 383}, Qt::RightButton);
    int sea = -1;
    for (int x = 0; x < 64 && sea < 0; ++x)
        if (!IsTownCell(x, 0))
            sea = x;
    Click(DiamondPoint(sea, 0, false));
    EXPECT_TRUE(CurrentMapBlock() == before);

    ASSERT_TRUE(mainform->ActivateMap(1));
    EXPECT_EQ(w->SelectedRow(), -1);
    int d = 0, t = 0;
    ASSERT_TRUE(FindTown(d, t));
    Script.ExpectMessage().Caption("Traderoute").Text("No trader selected!");
    Click(DiamondPoint(Counties[std::size_t(d)].TownPos.x, Counties[std::size_t(d)].TownPos.y, false));
}

// A trader the language file does not name must still be offered, by its number.
TEST_F(TradersWindowTest, TradersWithoutANameAreCalledByNumber)
{
    TraderNames = {"Hadran", "", "Osgar"};
    mainform->M_Traderoutes->trigger();
    EXPECT_EQ(Rows(), (QStringList{"Hadran", "Trader 2", "Osgar", "Trader 4", "Trader 5", "Trader 6"}));
}

// Mode 2 must list only the starts that are set and predict from the chosen one's county.
TEST_F(TradersWindowTest, AIModeListsTheStartsAndPredictsFromTheChosenOne)
{
    std::vector<int> withCastle;
    for (int d = 1; d <= CountyCount; ++d)
        if (Counties[std::size_t(d)].Used && Counties[std::size_t(d)].Castles > 0 && Counties[std::size_t(d)].Towns == 1)
            withCastle.push_back(d);
    ASSERT_GE(withCastle.size(), 3u);
    for (int p = 1; p <= StartPositionCount; ++p)
        ClearStartPosition(p);
    const std::pair<int, int> starts[] = {{1, withCastle[0]}, {3, withCastle[1]}, {5, withCastle[2]}};
    for (const auto& [p, d] : starts)
        ASSERT_EQ(SetStartPosition(p, d), 1);

    mainform->M_AI->trigger();
    EXPECT_EQ(w->windowTitle(), "Possible AI preferences (experimental!)");
    QStringList expected;
    for (const auto& [p, d] : starts)
        expected << QStringLiteral("Start %1: %2(%3)").arg(p).arg(BytesToQString(Counties[std::size_t(d)].Name)).arg(d);
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(w->rd_view->isVisible());
    EXPECT_FALSE(w->cb_exall->isVisible());

    ClickRow(1);
    const int s = withCastle[1];
    const int pick1 = AIPreferredDomain(s, CountySet({s}));
    ASSERT_NE(pick1, 0);
    EXPECT_EQ(w->FAIPick1, pick1);
    EXPECT_EQ(w->FAIPick2, AIPreferredDomain(pick1, CountySet({s, pick1})));
    // The start's county and the first pick are shown in the start's colour; another not.
    const auto firstPlainCell = [](int County, QPoint& Cell) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (MapCells.Domain[x][y] == County && MapCells.Flags[x][y] == 0) {
                    Cell = {x, y};
                    return true;
                }
        return false;
    };
    QPoint cell;
    ASSERT_TRUE(firstPlainCell(pick1, cell));
    EXPECT_TRUE(Same(ViewPixel(cell.x(), cell.y()), DomainColor(s, DomainColorScheme)));
    int other = 0;
    for (int d = 1; d <= CountyCount && other == 0; ++d)
        if (Counties[std::size_t(d)].Used && d != s && d != pick1 && d != w->FAIPick2
            && !Same(DomainColor(d, DomainColorScheme), DomainColor(s, DomainColorScheme)))
            other = d;
    ASSERT_TRUE(firstPlainCell(other, cell));
    EXPECT_FALSE(Same(ViewPixel(cell.x(), cell.y()), DomainColor(s, DomainColorScheme)));
    // The start's label "S" on white at its town anchor.
    const TPoint town = Counties[std::size_t(s)].TownPos;
    const QImage painted = w->PaintBox1->grab().toImage();
    const QPoint label((town.x - town.y + 64) * DiamondPx - 4, (town.x + town.y) * DiamondPx);
    EXPECT_TRUE(Same(painted.pixel(label + QPoint(1, 1)), qRgb(255, 255, 255)));
}

// Mode 3 must colour each county by its season's climate row, leave sea and no man's land black
// and show the legend in the table's colours, its values and ranges whole in the text colour.
TEST_F(TradersWindowTest, ClimateModeColoursCountiesBySeason)
{
    mainform->M_climate->trigger();
    EXPECT_EQ(w->windowTitle(), "Climate Zones");
    EXPECT_EQ(w->lb_desc->text(), "Climate depends on Domain numbers and is only different in summer and winter.");
    EXPECT_EQ(Rows(), (QStringList{"Summer", "Winter"}));
    EXPECT_EQ(w->SelectedRow(), 0);
    EXPECT_FALSE(w->rd_view->isVisible());
    EXPECT_TRUE(w->lb_climate->isVisible());
    EXPECT_EQ(w->FViewBmp.size(), QSize(128, 128));

    for (int season : {ClimateSummer, ClimateWinter}) {
        SCOPED_TRACE("season " + std::to_string(season));
        if (season == ClimateWinter)
            ClickRow(1);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int d = MapCells.Domain[x][y];
                const QRgb expected = d == 0 || d == 32 ? qRgb(0, 0, 0)
                                                        : ColorFromBgr(ClimateColors[std::size_t(ClimateClass(d, season))]);
                ASSERT_TRUE(Same(ViewPixel(x, y), expected)) << x << "," << y << " county " << d;
            }
        std::vector<std::string> faults;
        CheckCaptions(w, "climate zones", faults);
        EXPECT_TRUE(faults.empty()) << FaultLines(faults);
    }
    EXPECT_TRUE(Same(ColorFromBgr(ClimateColors[std::size_t(ClimateClass(2, ClimateWinter))]), ColorFromBgr(0x00FF00)));
    EXPECT_TRUE(Same(ColorFromBgr(ClimateColors[std::size_t(ClimateClass(14, ClimateWinter))]), ColorFromBgr(0xCD0000)));

    const QImage legend = w->lb_climate->viewport()->grab().toImage();
    for (int r = 0; r < ClimateRows; ++r) {
        const QRect row = w->lb_climate->visualItemRect(w->lb_climate->item(r));
        if (row.bottom() >= legend.height())
            break;
        EXPECT_TRUE(Same(legend.pixel(row.left() + 30, row.center().y()), ColorFromBgr(ClimateColors[std::size_t(r)])))
            << "row " << r;
    }

    // Redraw keeps the mode and goes back to summer.
    w->Redraw();
    EXPECT_EQ(w->FMode, 3);
    EXPECT_EQ(w->SelectedRow(), 0);
}

// The grid view's border rule: a wrong neighbour test draws borders inside a county, or along the
// map's last column and row where the view never compares.
TEST_F(TradersWindowTest, GridViewDrawsBordersTownsAndRoads)
{
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            MapCells.Domain[x][y] = 3;
            MapCells.Flags[x][y] = 0;
        }
    struct Cell {
        int x, y, county, flags;
    };
    const Cell changes[] = {{11, 10, 4, 0}, {21, 20, 4, 0}, {31, 30, 4, 0}, {63, 5, 4, 0}, {5, 63, 4, 0}, {40, 40, 0, 0},
                           {50, 50, 0, 0}, {51, 50, 0, 0}, {50, 51, 0, 0}};
    for (const Cell& c : changes)
        MapCells.Domain[c.x][c.y] = std::uint8_t(c.county);
    MapCells.Flags[20][20] = FlagTown;
    MapCells.Flags[30][30] = FlagRoad;
    mainform->M_Traderoutes->trigger();
    QTest::mouseClick(w->rd_view->Button(0), Qt::LeftButton);
    ASSERT_EQ(w->FViewBmp.size(), QSize(64, 64));
    struct Case {
        const char* what;
        int x, y;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"right neighbour of another county", 10, 10, 0xF0FBFF},
        {"lower neighbour of another county", 11, 9, 0xF0FBFF},
        {"inside the county", 12, 12, 0x008000},
        {"a town at a border", 20, 20, 0xC0C0C0},
        {"a road at a border", 30, 30, 0x808080},
        {"column 62 beside another county in 63", 62, 5, 0x008000},
        {"row 62 above another county in 63", 5, 62, 0x008000},
        {"above the sea", 40, 39, 0xF0FBFF},
        {"sea beside a county", 40, 40, 0xF0FBFF},
        {"sea beside sea", 50, 50, 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(w->FViewBmp.pixel(c.x, c.y), ColorFromBgr(c.colour))) << c.what << ": " << std::hex
                                                                              << (w->FViewBmp.pixel(c.x, c.y) & 0xFFFFFF);
}

// A stop clicked in while the Traders view shows that trader must redraw the map with the route
// rebuilt through the new town, not the route from before.
TEST_F(TradersWindowTest, AStopAddedInTheTradersViewRebuildsTheShownRoute)
{
    QAction* items[] = {mainform->M_T1, mainform->M_T2, mainform->M_T3, mainform->M_T4, mainform->M_T5, mainform->M_T6};
    const auto passes = [](int Trader, TPoint Road) {
        for (const std::string& line : TraderRouteLists[std::size_t(Trader)])
            if (line.substr(line.find('=') + 1) == FormatPoint(Road))
                return true;
        return false;
    };
    // A trader shown in the Traders view, and a town with a free slot its route does not pass.
    int d = 0, t = 0;
    for (int trader = 1; trader <= TraderCount && d == 0; ++trader) {
        items[trader - 1]->trigger();
        for (int county = 1; county <= CountyCount && d == 0; ++county) {
            const Acounty& c = Counties[std::size_t(county)];
            if (c.Used && c.Towns == 1 && InMap(c.TownPos.x, c.TownPos.y) && InMap(c.TownRoadPos.x, c.TownRoadPos.y)
                && CountTownTraders(county) < 3 && !TownHasTrader(county, trader) && !passes(trader, c.TownRoadPos)) {
                d = county;
                t = trader;
            }
        }
    }
    ASSERT_NE(d, 0);
    const TPoint town = Counties[std::size_t(d)].TownPos, road = Counties[std::size_t(d)].TownRoadPos;
    const TStringList before = TraderRouteLists[std::size_t(t)];

    mainform->M_Traderoutes->trigger();
    ClickRow(t - 1);
    const int renders = mainform->RenderCount;
    Click(DiamondPoint(town.x + 1, town.y + 1, true));
    ASSERT_TRUE(TownHasTrader(d, t));
    EXPECT_EQ(TraderFilter, t);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    EXPECT_FALSE(TraderListDirty[std::size_t(t)]);
    EXPECT_NE(TraderRouteLists[std::size_t(t)], before);
    EXPECT_TRUE(passes(t, road));
}
