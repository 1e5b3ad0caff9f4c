// The Check menu's "Lists" and the trader statistics: their line formats on one small map with
// two joined towns and traders, modal where the players know them modal.
#include <QAction>
#include <QMenu>

#include "CheckMaps.h"
#include "U_df.h"
#include "U_main.h"

namespace {
using namespace paint;
class CheckListsTest : public ChecksTest {
public: // tables of cases drive the fixture
    // Counties 1 and 2 side by side with towns at (2,2) and (14,2) joined by a road of 11 cells,
    // trader 1 at both towns, trader 3 at the second; a field beside county 1's grass for its
    // blacksmith; county 3 without town on an island; a town of no man's land on the last column.
    void SetUp() override
    {
        ChecksTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ClearToSea();
        Land(0, 0, 9, 9, 1);
        Land(10, 0, 19, 9, 2);
        Town(2, 2, {1});
        Town(14, 2, {1, 3});
        RoadRow(2, 17, 5);
        Field(6, 2);
        Land(30, 30, 31, 31, 3);
        Land(62, 18, 63, 22, DomainNoMansLand);
        Town(63, 20, {4, 5});
        for (QAction* hidden : {mainform->Counties1, mainform->ownvals1, mainform->raders2, mainform->AdjDoms1,
                                mainform->Roadside1, mainform->Blacksmiths1, mainform->M_StatTraders})
            hidden->setVisible(true);
    }
};
} // namespace

// Each list must keep its exact format: separators, the counties it covers (used ones only), the
// distance to a county without a town from its (-1,-1), a road cell or its absence, the blacksmith
// cell.
TEST_F(CheckListsTest, ListsOfTheCountiesInUse)
{
    RecomputeMapStats();
    struct Case {
        const char* what;
        QAction* item;
        ReportText expected;
    };
    const Case cases[] = {
        {"Town distances", mainform->owndistances1,
         {"Domain 1-C1", "-- 2-C2: 12", "-- 3-C3: 3", "Domain 2-C2", "-- 1-C1: 12", "-- 3-C3: 15", "Domain 3-C3",
          "-- 1-C1: 3", "-- 2-C2: 15"}},
        {"Adj Doms", mainform->AdjDoms1, {"1 - C1", "2", "2 - C2", "1", "3 - C3"}},
        {"Roadside", mainform->Roadside1, {"1 - C1: 2,5", "2 - C2: 13,5", "3 - C3: -1,-1"}},
        {"Blacksmiths", mainform->Blacksmiths1, {"1 C1- X: 5 Y: 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NonModalReport(c.item), c.expected);
    }
}

// Town values must be read column by column from each town's part 0, its county named only when
// it is one of 1..16, and no cell off the map read for a town on the last column.
TEST_F(CheckListsTest, TownvalsListEveryTownsMarkers)
{
    RecomputeMapStats();
    EXPECT_EQ(ModalReport(mainform->ownvals1), (ReportText{"1:C1: 100", "2:C2: 130", "32:: 5"}));
}

// "Counties" must recompute first and list records 0..16, county 0 and unused ones included;
// "Traders" the stops of all six traders.
TEST_F(CheckListsTest, CountyAndTraderRecordsAfterARecompute)
{
    Counties[1] = Acounty{};
    Counties[1].Name = "C1";
    const ReportText counties = ModalReport(mainform->Counties1);
    ASSERT_EQ(counties.size(), 17u * 9u);
    EXPECT_EQ(ReportText(counties.begin(), counties.begin() + 18),
              (ReportText{"County: 0 C0", "Castle: 0", "Town: 0", "Quarry: 0", "Mine: 0", "Lumber: 0", "Village: 0",
                          "Field: 0", "Green: 0", "County: 1 C1", "Castle: 0", "Town: 1", "Quarry: 0", "Mine: 0",
                          "Lumber: 0", "Village: 0", "Field: 1", "Green: 87"}));
    EXPECT_EQ(counties.back(), "Green: 0");

    Counties[2].TownTrader = {};
    TraderStops = {};
    EXPECT_EQ(ModalReport(mainform->raders2),
              (ReportText{"Trader 1", "Stops: 2", "1(1)", "2(1)", "Trader 2", "Stops: 0", "Trader 3", "Stops: 1",
                          "2(2)", "Trader 4", "Stops: 0", "Trader 5", "Stops: 0", "Trader 6", "Stops: 0"}));
}

// "Traderoute" must recompute and give each trader's home and towns, modally also over an open
// report; a trader the language file has no name for is called "Trader " and its number, and its
// start line carries no county name.
TEST_F(CheckListsTest, TraderouteNamesEachTradersHomeAndTowns)
{
    NonModalReport(mainform->owndistances1); // still open when the modal report starts
    const ReportText named = ModalReport(mainform->raderoute1);
    const ReportText expectedNamed{
        "Hadran", "Start: 1-C1 (index: 0)", "Route", "[0]  1-C1", "[1]  2-C2",
        "Mirela", "Start: 0-C0 (index: 3)", "Route",
        "Osgar",  "Start: 2-C2 (index: 0)", "Route", "[0]  2-C2",
        "Telva",  "Start: 0-C0 (index: 3)", "Route",
        "Brun",   "Start: 0-C0 (index: 3)", "Route",
        "Ysolde", "Start: 0-C0 (index: 3)", "Route"};
    EXPECT_EQ(named, expectedNamed);

    TraderNames.resize(2);
    const ReportText unnamed = ModalReport(mainform->raderoute1);
    ASSERT_EQ(unnamed.size(), expectedNamed.size());
    EXPECT_EQ(ReportText(unnamed.begin() + 8, unnamed.begin() + 12),
              (ReportText{"Trader 3", "Start: 2 (index: 0)", "Route", "[0]  2-C2"}));
    EXPECT_EQ(unnamed.back(), "Route");
    EXPECT_EQ(unnamed[unnamed.size() - 3], "Trader 6");
}

// The statistics must rebuild the marked route lists first and count runs of one leg name: an
// empty route shows 0, 1000 and 0; a trader without a name, or with an empty one, is still named.
TEST_F(CheckListsTest, TraderStatisticsCountTheRouteLegs)
{
    RecomputeMapStats();
    TraderListDirty.fill(true);
    TraderNames.resize(5);
    TraderNames[1].clear();
    const ReportText lines = ModalReport(mainform->M_StatTraders);
    const ReportText expected{
        "Hadran",   "  Nr of stops: 2", "  Full Route: 23", "  Shortest Route: 11",   "  Longest Route: 12",
        "Trader 2", "  Nr of stops: 0", "  Full Route: 0",  "  Shortest Route: 1000", "  Longest Route: 0",
        "Osgar",    "  Nr of stops: 1", "  Full Route: 1",  "  Shortest Route: 1",    "  Longest Route: 1",
        "Telva",    "  Nr of stops: 0", "  Full Route: 0",  "  Shortest Route: 1000", "  Longest Route: 0",
        "Brun",     "  Nr of stops: 0", "  Full Route: 0",  "  Shortest Route: 1000", "  Longest Route: 0",
        "Trader 6", "  Nr of stops: 0", "  Full Route: 0",  "  Shortest Route: 1000", "  Longest Route: 0"};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(TraderListDirty[1]);
    EXPECT_TRUE(TraderListDirty[2]) << "a trader without stops keeps its mark";
}
