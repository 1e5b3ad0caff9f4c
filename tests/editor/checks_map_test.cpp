// "Check Map for errors" and "Check Map for Clipping" on maps painted for each rule, read back from
// the report window after the menu item ran through the main window.
#include <QAction>

#include <algorithm>

#include "CheckMaps.h"
#include "U_df.h"
#include "U_main.h"

namespace {
using namespace paint;
using CheckMapTest = ChecksTest;

ReportText Join(std::initializer_list<ReportText> Parts)
{
    ReportText all;
    for (const ReportText& p : Parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// County 1 keeps every rule: one castle with start marker 1 and a road beside it, one town with a
// trader and a road, four villages, a mine and a woodcutter, three fields and grass; one of its
// grass cells is still black.
void PaintFineCounty()
{
    Land(2, 2, 13, 13, 1);
    Castle(4, 4, 1);
    Road(6, 4);
    Town(8, 8, {1});
    Road(10, 8);
    for (int x = 2; x <= 5; ++x)
        Village(x, 12);
    Site(12, 2, BuildingMine);
    Site(12, 4, BuildingLumberCamp);
    for (int y = 10; y <= 12; ++y)
        Field(12, y);
    Land(13, 13, 13, 13, 1, BaseBlackFirst);
}

// County 2 breaks every rule that a county with one castle and one town can break: the castle
// stands on sea tiles with a part in no man's land and no road, the town has neither road nor
// trader, two sites of each kind, 21 fields, no village and no grass.
void PaintFaultyCounty()
{
    Land(20, 2, 25, 9, 2);
    Land(20, 2, 21, 3, 2, BaseSeaFirst);
    Land(21, 3, 21, 3, DomainNoMansLand, BaseSeaFirst);
    Castle(20, 2);
    Town(24, 2);
    for (int y = 2; y <= 6; ++y)
        for (int x = 20; x <= 25; ++x)
            if (!(y <= 3 && (x <= 21 || x >= 24)) && !(y == 6 && x == 25))
                Field(x, y);
    Road(25, 6);
    RoadRow(20, 25, 7);
    RoadRow(20, 25, 8);
    const int sites[] = {BuildingQuarry, BuildingQuarry, BuildingMine, BuildingMine, BuildingLumberCamp,
                         BuildingLumberCamp};
    for (int i = 0; i < 6; ++i)
        Site(20 + i, 9, sites[i]);
}

// County 3 has two castles (start marker 2 on the first) and four villages, and nothing else.
void PaintTwoCastleCounty()
{
    Land(40, 2, 47, 9, 3);
    Castle(40, 2, 2);
    Castle(44, 2);
    for (int x = 40; x <= 43; ++x)
        Village(x, 9);
}
} // namespace

// A map without counties must still list the missing start positions, every land cell without a
// county (sea is never one) in row order and the black cells, under both headings.
TEST_F(CheckMapTest, MapWithoutCountiesListsMissingStartsAndCounties)
{
    ClearToSea();
    Land(0, 0, 0, 0, DomainNone);
    Land(5, 3, 5, 3, DomainNone, BaseBlackFirst + 2);
    Land(2, 1, 2, 1, DomainNone);
    Field(2, 1);
    Land(9, 9, 9, 9, DomainNoMansLand);
    EXPECT_EQ(NonModalReport(mainform->M_CheckMapforerrors),
              (ReportText{"No Starting Position for 1", "No Starting Position for 2", "No Starting Position for 3",
                          "No Starting Position for 4", "No Starting Position for 5", "Domains:", "General:",
                          "Missing Domain definition at (0,0)", "Missing Domain definition at (2,1)",
                          "Missing Domain definition at (5,3)", "Black tiles left: 1"}));
}

// Each rule must give its own line, with the game's wording, in the order the players know, and
// only a county without any of them may read "Ok."; a county with two castles gets the count
// alone, none of the rules of one castle. The statistics are recomputed first: the map is
// painted without a recompute.
TEST_F(CheckMapTest, EveryRuleHasItsLineAndOnlyAFaultlessCountyIsOk)
{
    ClearToSea();
    PaintFineCounty();
    PaintFaultyCounty();
    PaintTwoCastleCounty();
    const std::string fix = ". Please place castle again to fix this.";
    const ReportText expected = Join({
        {"No Starting Position for 3", "No Starting Position for 4", "No Starting Position for 5", "Domains:"},
        {"Domain 1 C1", "Ok."},
        {"Domain 2 C2", "Castle extends over multiple domains.", "Castle has no connecting road.",
         "Castle has invalid base tile at 20,2" + fix, "Castle has invalid base tile at 21,2" + fix,
         "Castle has invalid base tile at 20,3" + fix, "Castle has invalid base tile at 21,3" + fix,
         "Town has no connecting road.", "Domain has 0 village(s) (needs 4).",
         "Domain should only have either Mine or Quarry.", "Domain has more than 1 Mine.",
         "Domain has more than 1 Woodcutter.", "Domain has more than 1 Quarry.", "Domain has more than 20 fields.",
         "Domain needs at least one emtpy grassland (for blacksmith)", "No Trader set for Town"},
        {"Domain 3 C3", "Domain has 2 castles.", "Domain has 0 towns.", "Domain has only one resource.",
         "Domain has no fields.", "No Trader set for Town"},
        {"General:", "Black tiles left: 1"},
    });
    EXPECT_EQ(NonModalReport(mainform->M_CheckMapforerrors), expected);
}

// The gap line must come once whenever a used county follows an unused one (county 1 unused
// counts too), and never for numbering without gaps.
TEST_F(CheckMapTest, GapInTheNumberingIsReportedOnce)
{
    const std::string gap = "There are gaps in the Domain numbering. (Keep empty domains at the end of the list.)";
    struct Case {
        std::initializer_list<int> used;
        bool gapLine;
    };
    const Case cases[] = {{{1, 2, 4}, true}, {{1, 2, 3}, false}, {{5}, true}, {{1, 3, 5, 7}, true}};
    for (const Case& c : cases) {
        ClearToSea();
        int x = 0;
        for (int n : c.used) {
            Land(x, 0, x, 0, n);
            x += 2;
        }
        const ReportText lines = NonModalReport(mainform->M_CheckMapforerrors);
        ReportText general;
        for (auto it = std::find(lines.begin(), lines.end(), "General:"); it != lines.end(); ++it)
            general.push_back(*it);
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.used)));
        EXPECT_EQ(general, (c.gapLine ? ReportText{"General:", gap} : ReportText{"General:"}));
    }
}

// A castle or town anchored on the last column or row has parts off the map: the checks must read
// only the cells on the map (the town rules go on from its anchor).
TEST_F(CheckMapTest, AnchorsOnTheEdgeReadOnlyCellsOnTheMap)
{
    ClearToSea();
    Land(56, 56, 63, 63, 1);
    for (int x = 56; x <= 63; ++x)
        Land(x, 63, x, 63, 1, BaseSeaFirst);
    Castle(63, 63);
    Town(63, 58);
    Road(62, 58);
    const ReportText lines = NonModalReport(mainform->M_CheckMapforerrors);
    const std::string fix = ". Please place castle again to fix this.";
    const auto at = std::find(lines.begin(), lines.end(), "Domain 1 C1");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(ReportText(at, at + 4), (ReportText{"Domain 1 C1", "Castle has no connecting road.",
                                                  "Castle has invalid base tile at 63,63" + fix,
                                                  "Domain has 0 village(s) (needs 4)."}));
}

// Only villages and mines with a field to the west or north may be listed, row by row; a map
// without any must say "None.".
TEST_F(CheckMapTest, ClippingListsTheBuildingsBesideFields)
{
    ClearToSea();
    Land(0, 0, 20, 20, 1);
    Field(4, 5);
    Village(5, 5); // field west
    Field(10, 2);
    Site(10, 3, BuildingMine); // field north
    Site(12, 3, BuildingLumberCamp);
    Field(11, 3); // beside a woodcutter and west of nothing that clips
    Village(8, 1);
    RecomputeMapStats();
    EXPECT_EQ(NonModalReport(mainform->M_CheckMapforClipping),
              (ReportText{"Building positions that might clip with cows: ", "10,3", "5,5"}));

    ClearToSea();
    Land(0, 0, 20, 20, 1);
    Village(5, 5);
    Field(6, 5); // east of the village
    RecomputeMapStats();
    EXPECT_EQ(NonModalReport(mainform->M_CheckMapforClipping),
              (ReportText{"Building positions that might clip with cows: ", "None."}));
}
