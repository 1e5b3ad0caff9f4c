#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "MapModelFixture.h"
#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_stats.h"

namespace {

void PutCell(int x, int y, std::uint8_t Flags, std::uint8_t Domain, std::uint8_t TileSet = 0,
             std::uint8_t Tile = 0, std::uint8_t Part = 0, std::uint8_t Value = 0) {
  MapCells.Flags[x][y] = Flags;
  MapCells.TileSet[x][y] = TileSet;
  MapCells.Tile[x][y] = Tile;
  MapCells.Part[x][y] = Part;
  MapCells.Value[x][y] = Value;
  MapCells.Domain[x][y] = Domain;
}

void FillDomain(int x0, int y0, int x1, int y1, std::uint8_t Domain) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) PutCell(x, y, 0, Domain);
}

// A 2x2 castle on grass; Marker goes onto part 1 (the start position).
void PlaceCastle(int x, int y, std::uint8_t Domain, std::uint8_t Marker = 0) {
  for (int p = 0; p < 4; ++p)
    PutCell(x + p % 2, y + p / 2, FlagCastle, Domain, TileSetBase, 6, p, p == 1 ? Marker : 0);
}

// A 2x2 town; Traders[k] goes onto part k + 1.
void PlaceTown(int x, int y, std::uint8_t Domain, std::array<std::uint8_t, 3> Traders = {}) {
  for (int p = 0; p < 4; ++p)
    PutCell(x + p % 2, y + p / 2, FlagTown, Domain, TileSetBuildings, p, p, p == 0 ? 0 : Traders[p - 1]);
}

void PlaceSite(int x, int y, std::uint8_t Domain, std::uint8_t Tile) {
  PutCell(x, y, FlagCastle, Domain, TileSetBuildings, Tile);
}

std::vector<int> TownsOf(int Trader) {
  std::vector<int> Towns;
  for (int t : TraderTowns[Trader].Towns)
    if (t != 0) Towns.push_back(t);
  return Towns;
}

std::vector<std::pair<int, int>> StopsOf(int Trader) {
  std::vector<std::pair<int, int>> Stops;
  for (int i = 0; i < TraderStops[Trader].Count; ++i)
    Stops.push_back({TraderStops[Trader].Stops[i].Domain, TraderStops[Trader].Stops[i].Part});
  return Stops;
}

const TPoint None{-1, -1};

using StatsTest = MapModelTest;

// Guards against miscounted objects or positions of a county.
TEST_F(StatsTest, CountsAndPositionsOfACounty) {
  FillDomain(0, 0, 15, 15, 3);
  PlaceCastle(2, 2, 3);
  PlaceTown(8, 8, 3);
  PutCell(0, 10, FlagVillage, 3);
  PutCell(1, 10, FlagVillage | FlagBorder, 3);
  PutCell(0, 12, FlagField, 3);
  PutCell(1, 12, FlagField, 3);
  PutCell(2, 12, FlagField | FlagBorder, 3);
  PlaceSite(12, 0, 3, 0);
  PlaceSite(13, 0, 3, 30);
  PlaceSite(14, 0, 3, 30);
  PlaceSite(15, 0, 3, 20);
  PlaceSite(15, 1, 3, 7);  // no known site: counts nothing
  PutCell(5, 5, FlagBorder, 3);
  PutCell(6, 5, FlagRoad, 3);
  PutCell(14, 14, FlagTown | FlagBorder, 3, TileSetBuildings);  // a town is exactly 64 on set 12
  PutCell(14, 15, FlagTown, 3, TileSetBase);
  RecomputeMapStats();
  const Acounty& C = Counties[3];
  EXPECT_EQ(C.Used, 1);
  EXPECT_EQ(C.Castles, 1);
  EXPECT_EQ(C.Towns, 1);
  EXPECT_EQ(C.Quarries, 1);
  EXPECT_EQ(C.Mines, 2);
  EXPECT_EQ(C.Lumbers, 1);
  EXPECT_EQ(C.Villages, 2);
  EXPECT_EQ(C.Fields, 3);
  EXPECT_EQ(C.Greens, 256 - 4 - 4 - 2 - 3 - 5 - 1 - 2);
  EXPECT_EQ(C.CastlePos, (TPoint{2, 2}));
  EXPECT_EQ(C.TownPos, (TPoint{8, 8}));
  EXPECT_EQ(Counties[4].Used, 0);
  EXPECT_EQ(Counties[4].CastlePos, None);
}

// Guards against the first rather than the last castle or town in scan order (y outer).
TEST_F(StatsTest, SeveralCastlesAndTownsKeepTheLastInScanOrder) {
  FillDomain(0, 0, 63, 63, 4);
  PlaceCastle(30, 5, 4);
  PlaceCastle(5, 30, 4);
  PlaceTown(40, 40, 4);
  PlaceTown(50, 20, 4);
  RecomputeMapStats();
  EXPECT_EQ(Counties[4].Castles, 2);
  EXPECT_EQ(Counties[4].CastlePos, (TPoint{5, 30}));
  EXPECT_EQ(Counties[4].Towns, 2);
  EXPECT_EQ(Counties[4].TownPos, (TPoint{40, 40}));
}

// Guards against start positions from wrong cells, markers or counties.
TEST_F(StatsTest, StartPositionsComeFromCastlePartOneMarkers) {
  PlaceCastle(10, 10, 3, 1);
  PlaceCastle(20, 20, 3, 1);
  PlaceCastle(30, 10, 6, 5);
  PlaceCastle(40, 10, 7, 7);   // no such position
  PlaceCastle(50, 10, 32, 3);  // no man's land
  PlaceCastle(10, 40, 18, 4);  // counties 17..19 are counted
  PlaceCastle(20, 40, 8);
  MapCells.Value[20][40] = 2;  // a marker on part 0
  PlaceSite(30, 40, 9, 0);
  MapCells.Part[30][40] = 1;
  MapCells.Value[30][40] = 2;  // a resource site is no castle
  RecomputeMapStats();
  EXPECT_EQ(StartDomain[1], 3);
  EXPECT_EQ(StartDomain[2], -1);
  EXPECT_EQ(StartDomain[3], -1);
  EXPECT_EQ(StartDomain[4], 18);
  EXPECT_EQ(StartDomain[5], 6);
}

// Guards against lost, doubled or misplaced trader towns and stops.
TEST_F(StatsTest, TraderTownsAndStopsInScanOrder) {
  PlaceTown(10, 10, 4, {2, 0, 2});
  PlaceTown(20, 5, 6, {1, 2, 3});
  PlaceTown(40, 30, 7, {7, 200, 1});  // markers outside 1..6 are no traders
  MapCells.Value[40][30] = 5;         // a marker on part 0: a town, no stop
  RecomputeMapStats();
  EXPECT_EQ(TownsOf(2), (std::vector<int>{6, 4, 4}));
  EXPECT_EQ(StopsOf(2), (std::vector<std::pair<int, int>>{{6, 2}, {4, 1}, {4, 3}}));
  EXPECT_EQ(TraderTowns[2].Count, 3);
  EXPECT_EQ(TownsOf(1), (std::vector<int>{6, 7}));
  EXPECT_EQ(StopsOf(1), (std::vector<std::pair<int, int>>{{6, 1}, {7, 3}}));
  EXPECT_EQ(TownsOf(5), (std::vector<int>{7}));
  EXPECT_TRUE(StopsOf(5).empty());
  EXPECT_EQ(Counties[4].TownTrader, (std::array<std::int32_t, 4>{0, 2, 0, 2}));
  EXPECT_EQ(Counties[7].TownTrader, (std::array<std::int32_t, 4>{0, 0, 0, 1}));
}

// Guards against stops or towns written past their tables.
TEST_F(StatsTest, StopsAndTownsStopAtTheirLimits) {
  for (int i = 0; i < 25; ++i) PutCell(2 * i, 7, FlagTown, 2, TileSetBuildings, 1, 1, 1);
  RecomputeMapStats();
  EXPECT_EQ(TraderStops[1].Count, 21);
  EXPECT_EQ(TraderTowns[1].Count, 16);
  EXPECT_EQ(TownsOf(1), std::vector<int>(16, 2));
}

// Guards against the wrong home order: even entries, then odd from [3], the fifth try taken.
TEST_F(StatsTest, HomeChoiceTable) {
  struct TCase {
    const char* Name;
    std::array<std::vector<int>, 7> Towns;  // [1..6]
    std::array<std::pair<int, int>, 7> HomeAndIndex;
  };
  const std::pair<int, int> Empty{0, 3};  // no home: the odd tries end on entry 3
  const TCase Cases[] = {
      {"each its own first town",
       {{{}, {4}, {5}, {6}, {}, {}, {}}},
       {{{}, {4, 0}, {5, 0}, {6, 0}, Empty, Empty, Empty}}},
      {"second takes its [2]",
       {{{}, {4}, {4, 6, 7}, {}, {}, {}, {}}},
       {{{}, {4, 0}, {7, 2}, Empty, Empty, Empty, Empty}}},
      {"two towns only: [1] is never tried",
       {{{}, {4}, {4, 5}, {}, {}, {}, {}}},
       {{{}, {4, 0}, {0, 3}, Empty, Empty, Empty, Empty}}},
      {"odd entries after an empty one",
       {{{}, {4}, {4, 5, 4, 6, 4, 7}, {}, {}, {}, {}}},
       {{{}, {4, 0}, {6, 3}, Empty, Empty, Empty, Empty}}},
      {"fifth try stands though taken",
       {{{}, {4}, std::vector<int>(16, 4), {}, {}, {}, {}}},
       {{{}, {4, 0}, {4, 10}, Empty, Empty, Empty, Empty}}},
      {"any trader's home is taken",
       {{{}, {4}, {5}, {4, 8, 5, 9, 10}, {}, {}, {}}},
       {{{}, {4, 0}, {5, 0}, {10, 4}, Empty, Empty, Empty}}},
  };
  for (const TCase& c : Cases) {
    ResetTraderTowns();
    for (int t = 1; t <= 6; ++t)
      for (std::size_t i = 0; i < c.Towns[t].size(); ++i) AddTraderTown(t, c.Towns[t][i]);
    ChooseTraderHomes();
    for (int t = 1; t <= 6; ++t)
      EXPECT_EQ((std::pair<int, int>{TraderTowns[t].Home, TraderTowns[t].HomeIndex}), c.HomeAndIndex[t])
          << c.Name << ", trader " << t;
  }
}

// Guards against homes chosen before all towns are collected from the map.
TEST_F(StatsTest, TwoTradersStoppingFirstAtOneCounty) {
  PlaceTown(10, 2, 4, {1, 2, 0});
  PlaceTown(20, 10, 5, {2, 0, 0});
  PlaceTown(30, 20, 9, {2, 0, 0});
  RecomputeMapStats();
  EXPECT_EQ(TraderTowns[1].Home, 4);
  EXPECT_EQ(TownsOf(2), (std::vector<int>{4, 5, 9}));
  EXPECT_EQ(TraderTowns[2].Home, 9);
  EXPECT_EQ(TraderTowns[2].HomeIndex, 2);
  EXPECT_EQ(TraderTowns[2].Count, 3);
}

// Guards against diagonal contact, no man's land or counties 17..19 marking adjacency.
TEST_F(StatsTest, AdjacencyIsOrthogonalBetweenMapCountiesOnly) {
  PutCell(10, 10, 0, 1);
  PutCell(11, 10, 0, 2);
  PutCell(20, 20, 0, 3);
  PutCell(21, 21, 0, 4);
  PutCell(30, 30, 0, 5);
  PutCell(30, 31, 0, 32);
  PutCell(30, 32, 0, 6);
  PutCell(31, 30, 0, 17);
  PutCell(32, 30, 0, 7);
  PutCell(40, 40, 0, 16);
  PutCell(40, 39, 0, 8);
  PutCell(0, 63, 0, 9);  // map corner: neighbours off the map are skipped
  PutCell(1, 63, 0, 10);
  RecomputeMapStats();
  std::set<std::pair<int, int>> Expected{{1, 2}, {2, 1}, {16, 8}, {8, 16}, {9, 10}, {10, 9}};
  for (int c = 0; c <= 16; ++c)
    for (int n = 0; n <= 16; ++n)
      EXPECT_EQ(DomainAdjacency[c][n], Expected.count({c, n}) == 1) << c << " - " << n;
}

// Guards against wrong blacksmith candidates, distance target, tie order or cost.
TEST_F(StatsTest, BlacksmithIsTheCandidateNearestTheTown) {
  FillDomain(10, 10, 40, 40, 7);
  PlaceTown(20, 20, 7);           // distances are measured to (21, 21)
  PutCell(30, 21, FlagField, 7);  // nearest candidate (29, 21): 8
  PutCell(21, 11, FlagField, 7);  // nearest candidate (21, 12): 9
  // Nearer cells that are no candidates: grass with border beside a field,
  // grass beside a field with border, a field surrounded by roads.
  PutCell(25, 21, FlagField, 7);
  PutCell(24, 21, FlagBorder, 7);
  PutCell(25, 20, FlagRoad, 7);
  PutCell(26, 21, FlagRoad, 7);
  PutCell(25, 22, FlagRoad, 7);
  PutCell(26, 25, FlagField | FlagBorder, 7);
  RecomputeMapStats();
  EXPECT_EQ(Counties[7].BlacksmithPos, (TPoint{29, 21}));
  EXPECT_EQ(MoveMatrix[CellIndex(29, 21)], 100);
  // Two candidates at one distance: the first in scan order stays.
  PutCell(30, 21, 0, 7);
  PutCell(21, 31, FlagField, 7);  // (21, 30): 9 as well, later in scan order
  RecomputeMapStats();
  EXPECT_EQ(Counties[7].BlacksmithPos, (TPoint{21, 12}));
  EXPECT_EQ(PrevBlacksmithPos[7], (TPoint{29, 21}));
  EXPECT_EQ(MoveMatrix[CellIndex(21, 12)], 100);
  EXPECT_EQ(MoveMatrix[CellIndex(29, 21)], 3);
}

// Guards against fields of another county, or counties without a town or above 16.
TEST_F(StatsTest, BlacksmithNeedsAFieldOfItsOwnCounty) {
  FillDomain(0, 0, 9, 9, 2);
  PutCell(3, 0, FlagField, 3);  // grass of county 2 around it is no candidate
  PutCell(5, 6, FlagField, 2);  // no town: distances to (0, 0); (5, 5) is 5
  FillDomain(30, 30, 35, 35, 17);
  PutCell(32, 32, FlagField, 17);
  RecomputeMapStats();
  EXPECT_EQ(Counties[2].BlacksmithPos, (TPoint{5, 5}));
  EXPECT_EQ(Counties[3].Used, 1);
  EXPECT_EQ(Counties[3].BlacksmithPos, None);
  EXPECT_EQ(Counties[17].BlacksmithPos, None);
  EXPECT_EQ(Counties[17].Fields, 1);
}

// Guards against town road cells searched for counties without a town or above 16.
TEST_F(StatsTest, TownRoadsOfCountiesWithATown) {
  FillDomain(0, 0, 63, 63, 2);
  PlaceTown(10, 10, 2);
  PutCell(13, 13, FlagRoad, 2);
  PutCell(40, 40, FlagRoad, 2);
  FillDomain(30, 30, 35, 35, 18);
  PlaceTown(31, 31, 18);
  PutCell(33, 33, FlagRoad, 18);
  FillDomain(50, 0, 55, 5, 5);  // no town
  RecomputeMapStats();
  EXPECT_EQ(Counties[2].TownRoadPos, (TPoint{13, 13}));
  EXPECT_EQ(Counties[18].TownRoadPos, None);
  EXPECT_EQ(Counties[5].TownRoadPos, None);
}

// Guards against counters kept wider than the records' single bytes.
TEST_F(StatsTest, CountersWrapPastTwoHundredFiftyFive) {
  FillDomain(0, 0, 15, 15, 9);    // 256 grass cells
  FillDomain(0, 16, 63, 20, 10);  // 320 cells of county 10
  for (int x = 0; x < 64; ++x)
    for (int y = 16; y <= 20; ++y) PutCell(x, y, FlagField | FlagVillage, 10);
  RecomputeMapStats();
  EXPECT_EQ(Counties[9].Greens, 0);
  EXPECT_EQ(Counties[9].Used, 1);
  EXPECT_EQ(Counties[10].Fields, 320 - 256);
  EXPECT_EQ(Counties[10].Villages, 320 - 256);
}

// Guards against results of an earlier map surviving a recompute of an emptied one.
TEST_F(StatsTest, EmptiedMapResetsEverythingButNames) {
  FillDomain(0, 0, 20, 20, 3);
  FillDomain(21, 0, 40, 20, 4);
  PlaceCastle(2, 2, 3, 2);
  PlaceTown(8, 8, 3, {1, 2, 3});
  PutCell(12, 12, FlagField, 3);
  PutCell(9, 11, FlagRoad, 3);
  Counties[3].Name = "Avalon";
  RecomputeMapStats();
  ASSERT_EQ(StartDomain[2], 3);
  ASSERT_TRUE(DomainAdjacency[3][4]);
  const TPoint Smith = Counties[3].BlacksmithPos;
  ASSERT_NE(Smith, None);
  MapCells = TMapCells{};
  RecomputeMapStats();
  for (int d = 0; d < CountyRecords; ++d) {
    const Acounty& C = Counties[d];
    EXPECT_TRUE(C.Castles == 0 && C.Towns == 0 && C.Quarries == 0 && C.Mines == 0 && C.Lumbers == 0 &&
                C.Villages == 0 && C.Fields == 0 && C.Greens == 0 && C.Used == 0)
        << d;
    EXPECT_TRUE(C.TownPos == None && C.CastlePos == None && C.TownRoadPos == None &&
                C.BlacksmithPos == None && C.TownTrader == (std::array<std::int32_t, 4>{}))
        << d;
  }
  EXPECT_EQ(Counties[3].Name, "Avalon");
  EXPECT_EQ(PrevBlacksmithPos[3], Smith);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(StartDomain[k], -1);
  for (int t = 1; t <= 6; ++t) {
    EXPECT_EQ(TraderStops[t].Count, 0);
    EXPECT_TRUE(TownsOf(t).empty());
    EXPECT_EQ(TraderTowns[t].Home, 0);
    EXPECT_EQ(TraderTowns[t].Count, 0);
  }
  EXPECT_FALSE(DomainAdjacency[3][4]);
  for (std::uint8_t c : MoveMatrix) ASSERT_EQ(c, 3);
  for (std::uint8_t c : RoadMoveMatrix) ASSERT_EQ(c, 3);
}

// Guards against cell numbers outside their tables indexing records.
TEST_F(StatsTest, OutOfRangeCellNumbersAreTreatedAsNone) {
  for (int d : {20, 31, 33, 255}) PlaceCastle(d % 60, 2, static_cast<std::uint8_t>(d), 1);
  PlaceTown(2, 10, 250, {1, 2, 3});
  PlaceCastle(10, 10, 5, 255);
  PlaceTown(20, 10, 6, {7, 255, 0});
  PutCell(30, 10, FlagTown, 6, TileSetBuildings, 0, 4, 2);  // a part no town has
  PutCell(31, 10, FlagTown, 6, TileSetBuildings, 0, 255, 3);
  RecomputeMapStats();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(StartDomain[k], -1);
  EXPECT_EQ(Counties[6].TownTrader, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(TownsOf(2), (std::vector<int>{6}));
  EXPECT_EQ(TownsOf(3), (std::vector<int>{6}));
  EXPECT_TRUE(StopsOf(2).empty());
  EXPECT_TRUE(StopsOf(3).empty());
  EXPECT_TRUE(TownsOf(1).empty());
  for (int d : {0, 1, 2, 3, 4, 7, 19}) EXPECT_EQ(Counties[d].Used, 0) << d;
}

// Guards against cost matrices missing cells or the blacksmith cost.
TEST_F(StatsTest, RecomputeWritesBothCostMatricesForEveryCell) {
  FillDomain(0, 0, 63, 63, 2);
  FillDomain(0, 0, 10, 63, 32);
  FillDomain(50, 0, 63, 63, 0);
  PutCell(20, 20, FlagSea, 0);
  PutCell(21, 20, FlagRoad, 2);
  PutCell(22, 20, FlagField, 2);
  PlaceTown(30, 30, 2);
  RecomputeMapStats();
  const TMoveMatrix Stats = MoveMatrix, RoadStats = RoadMoveMatrix;
  BuildMoveMatrix();
  const TPoint Smith = Counties[2].BlacksmithPos;
  ASSERT_NE(Smith, None);
  for (int i = 0; i < MapCellCount; ++i) {
    const bool IsSmith = i == CellIndex(Smith.x, Smith.y);
    ASSERT_EQ(Stats[i], IsSmith ? 100 : MoveMatrix[i]) << i;
    SetRoadMoveCost(i % 64, i / 64);
    ASSERT_EQ(RoadStats[i], RoadMoveMatrix[i]) << i;
  }
  EXPECT_EQ(Stats[CellIndex(5, 5)], 0);
  EXPECT_EQ(Stats[CellIndex(55, 5)], 3);
}

}  // namespace
