// "Check Pathfinding" and the town-to-town distances on maps painted for each way between
// neighbouring towns, read back from the report window after the menu item ran.
#include <QAction>
#include <QMenu>

#include <functional>

#include "CheckMaps.h"
#include "U_df.h"
#include "U_main.h"

namespace {
using namespace paint;
using CheckPathTest = ChecksTest;

// Counties 1 (x 0..9) and 2 (x 10..19) joined by a road of 11 cells between their towns' road
// cells (2,5) and (13,5); each castle has that road within reach. Gap: one road cell is grass.
void PaintJoinedTowns(bool Gap)
{
    Land(0, 0, 9, 9, 1);
    Land(10, 0, 19, 9, 2);
    Town(2, 2);
    Town(14, 2);
    RoadRow(2, 17, 5);
    if (Gap)
        Land(8, 5, 8, 5, 1);
    Castle(5, 7);
    Castle(15, 7);
}

// County 3 alone on an island, its castle far from its road; counties 4 and 5 side by side, only
// county 5's town with a road.
void PaintLoneCounties()
{
    Land(2, 2, 15, 9, 3);
    Town(3, 3);
    RoadRow(3, 6, 6);
    Castle(13, 2);
    Land(30, 2, 37, 9, 4);
    Land(38, 2, 45, 9, 5);
    Town(31, 3);
    Town(40, 3);
    Road(42, 3);
}

// Counties 6 and 7 touch only where a forest wall stands between their towns.
void PaintForestWall()
{
    Land(0, 20, 9, 29, 6);
    Land(10, 20, 19, 29, 7);
    for (int y = 20; y <= 29; ++y) {
        Forest(9, y);
        Forest(10, y);
    }
    Town(2, 22);
    RoadRow(2, 8, 25);
    Town(14, 22);
    RoadRow(11, 17, 25);
}

// Counties 8 (x 0..31) and 9 (x 32..63) whose towns' road cells (1,40) and (56,44) are joined only
// by a winding road of 179 steps inside forest; Gap: one of its cells is grass.
void PaintWindingRoad(bool Gap)
{
    Land(0, 36, 31, 50, 8);
    Land(32, 36, 63, 50, 9);
    for (int y = 39; y <= 45; ++y)
        for (int x = 0; x < MapSize; ++x)
            Forest(x, y);
    for (int y : {40, 42, 44})
        RoadRow(1, 61, y);
    Road(61, 41);
    Road(1, 43);
    if (Gap)
        Land(30, 42, 30, 42, 8);
    Town(1, 36);
    Town(58, 46);
}

struct PathCase {
    const char* what;
    std::function<void()> paint;
    ReportText pathfinding;
    ReportText townToTown;
};

std::vector<PathCase> PathCases()
{
    return {
        {"joined by road", [] { PaintJoinedTowns(false); }, {"Domain 1 C1", "Ok.", "Domain 2 C2", "Ok."},
         {"Domain 1 C1", "2: 11", "Domain 2 C2", "1: 11"}},
        {"a gap in the road",
         [] { PaintJoinedTowns(true); },
         {"Domain 1 C1", "No continuous road to domain 2 (Offroad: 1).", "Ok.", "Domain 2 C2",
          "No continuous road to domain 1 (Offroad: 1).", "Ok."},
         {"Domain 1 C1", "2: 11 (Offroad: 1).", "Domain 2 C2", "1: 11 (Offroad: 1)."}},
        {"no neighbour, no road cell, no castle road",
         PaintLoneCounties,
         {"Domain 3 C3", "No adjacent domains.", "Town has no access to road.", "Castle has no access to road.",
          "Domain 4 C4", "Town has no access to road.", "Domain 5 C5", "Ok."},
         {"Domain 3 C3", "No adjacent domains.", "Domain 4 C4", "Town has no access to road.", "Domain 5 C5"}},
        {"unreachable neighbour",
         PaintForestWall,
         {"Domain 6 C6", "No path to adjacent domain 7 C7", "Domain 7 C7", "No path to adjacent domain 6 C6"},
         {"Domain 6 C6", "No path to adjacent domain 7 C7", "Domain 7 C7", "No path to adjacent domain 6 C6"}},
        {"road over 150 steps",
         [] { PaintWindingRoad(false); },
         {"Domain 8 C8", "9:  Road distance>150 steps", "Domain 9 C9", "8:  Road distance>150 steps"},
         {"Domain 8 C8", "9: 179", "Domain 9 C9", "8: 179"}},
        {"road over 150 steps with a gap",
         [] { PaintWindingRoad(true); },
         {"Domain 8 C8", "9:  Road distance>150 steps (Offroad: 1).", "Domain 9 C9",
          "8:  Road distance>150 steps (Offroad: 1)."},
         {"Domain 8 C8", "9: 179 (Offroad: 1).", "Domain 9 C9", "8: 179 (Offroad: 1)."}},
    };
}
} // namespace

// Each kind of way between neighbouring towns must give its line and keep or withhold "Ok.":
// a gap in the road keeps it, a missing neighbour, road cell or castle road, a neighbour that
// cannot be reached at all and a road over 150 steps withhold it. An unreachable neighbour must
// never pass as "Ok." or as a way of length 0.
TEST_F(CheckPathTest, EachWayBetweenNeighboursHasItsLine)
{
    for (const PathCase& c : PathCases()) {
        SCOPED_TRACE(c.what);
        ClearToSea();
        c.paint();
        RecomputeMapStats();
        EXPECT_EQ(NonModalReport(mainform->M_CheckPathfinding), c.pathfinding);
    }
}

// The statistics must show each way's length with its cells off the road, never recompute a long
// road, and never show a neighbour that cannot be reached as a way of length 0.
TEST_F(CheckPathTest, TownToTownShowsTheLengthOfEachWay)
{
    mainform->M_Statistics->menuAction()->setVisible(true);
    mainform->M_StatTowntoTown->setVisible(true);
    for (const PathCase& c : PathCases()) {
        SCOPED_TRACE(c.what);
        ClearToSea();
        c.paint();
        RecomputeMapStats();
        EXPECT_EQ(NonModalReport(mainform->M_StatTowntoTown), c.townToTown);
    }
}

// Two towns served by one road cell are one cell apart on the road: a way of 0, neither a fault
// nor "cannot be reached".
TEST_F(CheckPathTest, TownsSharingARoadCellAreReachable)
{
    ClearToSea();
    Land(0, 0, 4, 9, 1);
    Land(5, 0, 9, 9, 2);
    Town(1, 1);
    Town(6, 1);
    Road(4, 1);
    RecomputeMapStats();
    ASSERT_EQ(Counties[1].TownRoadPos, Counties[2].TownRoadPos);
    EXPECT_EQ(NonModalReport(mainform->M_CheckPathfinding), (ReportText{"Domain 1 C1", "Ok.", "Domain 2 C2", "Ok."}));
    EXPECT_EQ(NonModalReport(mainform->M_StatTowntoTown), (ReportText{"Domain 1 C1", "2: 0", "Domain 2 C2", "1: 0"}));
}

// The path view lists the road cell of every town that has one within its three rings, and no
// line for a town without one or a county without a town.
TEST_F(CheckPathTest, TownRoadCellsListEveryTownWithARoad)
{
    ClearToSea();
    PaintLoneCounties();
    Land(50, 50, 52, 52, 6);
    RecomputeMapStats();
    EXPECT_EQ(NonModalReport(mainform->ownAdjroadpos1), (ReportText{"3 C3 - X: 3 Y: 6", "5 C5 - X: 42 Y: 3"}));
}
