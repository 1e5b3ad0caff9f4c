#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Colour.h"
#include "MapModelFixture.h"
#include "U_df_files.h"
#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_stats.h"
#include "U_df_traders.h"

namespace {

constexpr int Slot = 5;     // the current map: ext file 2, block 1
constexpr int SlotExt = 2;

// Byte of the Value plane of (x, y) in the maps data file.
std::size_t ValueByte(int x, int y) {
  return std::size_t(Slot) * MapRecordSize + PlaneValue * PlaneBytes + y * MapSize + x;
}
// Byte of the cell-value plane of (x, y) in the slot's ext file.
std::size_t CellValueByte(int x, int y) {
  return ExtHeaderSize + (Slot % 4) * ExtBlockSize + ExtPlaneOffset[ExtPlaneCellValues] + y * MapSize + x;
}

struct TImages {
  TStream Maps;
  std::array<TStream, ExtFileCount + 1> Ext;
};
TImages Images() { return {MapsStream, ExtStreams}; }

// Want gets the marker Value with its cell value at (x, y).
void Mark(TImages& Want, int x, int y, int Value, int CellValue) {
  Want.Maps[ValueByte(x, y)] = std::uint8_t(Value);
  Want.Ext[SlotExt][CellValueByte(x, y)] = std::uint8_t(CellValue);
}

void ExpectImages(const TImages& Want) {
  EXPECT_TRUE(MapsStream == Want.Maps);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_TRUE(ExtStreams[N] == Want.Ext[N]) << "ext file " << N;
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) {
      ASSERT_EQ(MapCells.Value[x][y], MapsStream[ValueByte(x, y)]) << x << "," << y;
      ASSERT_EQ(ExtCellValues[x][y], ExtStreams[SlotExt][CellValueByte(x, y)]) << x << "," << y;
    }
}

bool AnyExtDirty() {
  return std::find(ExtDirty.begin(), ExtDirty.end(), true) != ExtDirty.end();
}

// Cells written through the model's writer, so planes and images agree from the start.
void PutTown(int x, int y, int Domain, std::array<int, 3> Markers = {}) {
  for (int p = 0; p < 4; ++p) {
    const int v = p == 0 ? 0 : Markers[p - 1];
    SetCell(Slot, x + p % 2, y + p / 2, FlagTown, TileSetBuildings, p, p, v, Domain, v ? 25 + v : 5);
  }
}
void PutCastle(int x, int y, int Domain, int Start = 0) {
  for (int p = 0; p < 4; ++p) {
    const int v = p == 1 ? Start : 0;
    SetCell(Slot, x + p % 2, y + p / 2, FlagCastle, TileSetBase, 6, p, v, Domain, v ? 25 + v : 15);
  }
}
void PutRoad(int x, int y) { SetCell(Slot, x, y, FlagRoad, TileSetRoads, 29, 0, 0, 0, 63); }
void PutGrass(int x, int y) { SetCell(Slot, x, y, 0, TileSetBase, 6, 0, 0, 0, 2); }

class TradersTest : public MapModelTest {
protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(8);
    CurrentMap = Slot;
  }
};

// Route lines "Name=x,y" for the cells from From to To inclusive along a row or a column.
TStringList RouteRun(const std::string& Name, TPoint From, TPoint To) {
  TStringList Lines;
  const int dx = (To.x > From.x) - (To.x < From.x), dy = (To.y > From.y) - (To.y < From.y);
  for (TPoint p = From;; p = {p.x + dx, p.y + dy}) {
    Lines.push_back(Name + "=" + std::to_string(p.x) + "," + std::to_string(p.y));
    if (p == To) break;
  }
  return Lines;
}

TStringList Join(std::initializer_list<TStringList> Parts) {
  TStringList All;
  for (const TStringList& p : Parts) All.insert(All.end(), p.begin(), p.end());
  return All;
}

void ExpectLines(const TStringList& Got, const TStringList& Want) {
  ASSERT_EQ(Got.size(), Want.size());
  for (std::size_t i = 0; i < Want.size(); ++i) EXPECT_EQ(Got[i], Want[i]) << "line " << i;
}

}  // namespace

// ---- Trader slots ----

// Guards against a wrong free slot or count, or a free slot taken for trader 0.
TEST_F(TradersTest, SlotQueries) {
  struct TCase {
    std::array<int, 3> Slots;
    int FirstFree, Count;
    std::vector<int> Held;
  } Cases[] = {
      {{3, 0, 6}, 2, 2, {3, 6}},
      {{0, 0, 0}, 1, 0, {}},
      {{1, 2, 5}, -1, 3, {1, 2, 5}},
      {{0, 4, 0}, 1, 1, {4}},
      {{2, 2, 0}, 3, 2, {2}},
  };
  for (const TCase& c : Cases) {
    Counties[7].TownTrader = {0, c.Slots[0], c.Slots[1], c.Slots[2]};
    EXPECT_EQ(FirstFreeTownTrader(7), c.FirstFree) << c.Slots[0] << c.Slots[1] << c.Slots[2];
    EXPECT_EQ(CountTownTraders(7), c.Count) << c.Slots[0] << c.Slots[1] << c.Slots[2];
    for (int t = -1; t <= 7; ++t)
      EXPECT_EQ(TownHasTrader(7, t), std::count(c.Held.begin(), c.Held.end(), t) > 0)
          << "trader " << t << " in " << c.Slots[0] << c.Slots[1] << c.Slots[2];
  }
}

// Guards against the slots landing on the wrong town parts or in one image only.
TEST_F(TradersTest, WriteTownTradersWritesTheSlotsOntoPartsOneToThree) {
  PutTown(20, 30, 4, {2, 0, 5});
  RecomputeMapStats();
  TImages Want = Images();
  Counties[4].TownTrader = {0, 1, 6, 0};
  WriteTownTraders(4);
  Mark(Want, 21, 30, 1, 26);
  Mark(Want, 20, 31, 6, 31);
  Mark(Want, 21, 31, 0, 5);
  ExpectImages(Want);
  EXPECT_EQ(Counties[4].TownTrader, (std::array<std::int32_t, 4>{0, 1, 6, 0}));
  EXPECT_EQ(TraderTowns[6].Towns[0], 4);
  EXPECT_EQ(TraderTowns[2].Count, 0);

  // A slot that holds no trader number is written as a free part.
  Counties[4].TownTrader = {0, 7, 6, 300};
  WriteTownTraders(4);
  Mark(Want, 21, 30, 0, 5);
  ExpectImages(Want);
  EXPECT_EQ(Counties[4].TownTrader, (std::array<std::int32_t, 4>{0, 0, 6, 0}));
}

// Guards against town parts east or south of the map's edge being written into the next row.
TEST_F(TradersTest, WriteTownTradersSkipsPartsOffTheMap) {
  PutTown(63, 10, 4);  // parts 1 and 3 fall off the map
  RecomputeMapStats();
  ASSERT_EQ(Counties[4].TownPos, (TPoint{63, 10}));
  TImages Want = Images();
  Counties[4].TownTrader = {0, 1, 2, 3};
  WriteTownTraders(4);
  Mark(Want, 63, 11, 2, 27);
  ExpectImages(Want);
}

// Guards against a county without a town writing at (-1, -1) or recomputing.
TEST_F(TradersTest, WriteTownTradersWithoutATownDoesNothing) {
  PutCastle(5, 5, 4);
  RecomputeMapStats();
  const TImages Want = Images();
  ExtDirty.fill(false);
  Counties[4].TownTrader = {0, 1, 2, 3};
  WriteTownTraders(4);
  ExpectImages(Want);
  EXPECT_FALSE(AnyExtDirty());
  EXPECT_EQ(Counties[4].TownTrader, (std::array<std::int32_t, 4>{0, 1, 2, 3}));
}

// Guards against removing every copy of a trader, or writing when there is nothing to remove.
TEST_F(TradersTest, RemoveTownTraderFreesTheFirstSlotHoldingIt) {
  PutTown(20, 30, 4, {2, 5, 2});
  RecomputeMapStats();
  TImages Want = Images();
  RemoveTownTrader(4, 2);
  Mark(Want, 21, 30, 0, 5);
  ExpectImages(Want);
  EXPECT_EQ(Counties[4].TownTrader, (std::array<std::int32_t, 4>{0, 0, 5, 2}));

  ExtDirty.fill(false);
  for (int Trader : {3, 0, -1, 7}) RemoveTownTrader(4, Trader);
  ExpectImages(Want);
  EXPECT_FALSE(AnyExtDirty());
}

// ---- Town values ----

// Guards against town values read or written for a county that has no single standing town.
TEST_F(TradersTest, TownValuesOnlyForACountyWithOneTown) {
  struct TCase {
    const char* What;
    int Domain;
    std::function<void()> BeforeRecompute, AfterRecompute;
    bool Qualifies;
  } Cases[] = {
      {"one town", 6, [] {}, [] {}, true},
      {"two towns", 6, [] { PutTown(50, 50, 6); }, [] {}, false},
      {"county not in use", 9, [] {}, [] {}, false},
      {"anchor now grass", 6, [] {}, [] { PutGrass(40, 12); }, false},
      {"anchor in another county", 6, [] {},
       [] { SetCell(Slot, 40, 12, FlagTown, TileSetBuildings, 0, 0, 0, 7, 5); }, false},
      {"anchor now part 1", 6, [] {},
       [] { SetCell(Slot, 40, 12, FlagTown, TileSetBuildings, 0, 1, 0, -1, 5); }, false},
  };
  for (const TCase& c : Cases) {
    InitMapData();
    MakeEmptyMapset(8);
    CurrentMap = Slot;
    PutTown(40, 12, 6, {3, 1, 0});
    c.BeforeRecompute();
    RecomputeMapStats();
    c.AfterRecompute();
    int V1 = -1, V2 = -1, V3 = -1;
    GetTownValues(V1, V2, V3, c.Domain);
    EXPECT_EQ((std::array<int, 3>{V1, V2, V3}), (c.Qualifies ? std::array<int, 3>{3, 1, 0} : std::array<int, 3>{}))
        << c.What;
    TImages Want = Images();
    ExtDirty.fill(false);
    SetTownValues(4, 5, 6, c.Domain);
    if (c.Qualifies) {
      Mark(Want, 41, 12, 4, 29);
      Mark(Want, 40, 13, 5, 30);
      Mark(Want, 41, 13, 6, 31);
      EXPECT_EQ(Counties[6].TownTrader, (std::array<std::int32_t, 4>{0, 4, 5, 6}));
    } else {
      EXPECT_FALSE(AnyExtDirty()) << c.What;
    }
    ExpectImages(Want);
  }
}

// Guards against a town value that is no trader number being stored as a marker.
TEST_F(TradersTest, SetTownValuesWritesNoTraderAsZero) {
  PutTown(40, 12, 6, {3, 1, 4});
  RecomputeMapStats();
  TImages Want = Images();
  SetTownValues(7, 0, 2, 6);
  Mark(Want, 41, 12, 0, 5);
  Mark(Want, 40, 13, 0, 5);
  Mark(Want, 41, 13, 2, 27);
  ExpectImages(Want);
}

// ---- Start positions ----

// Guards against clearing in the wrong scan order or clearing a marker that is no start position.
TEST_F(TradersTest, ClearStartPositionClearsTheFirstCastleInColumnOrder) {
  PutCastle(10, 20, 2, 3);  // part 1 at (11, 20)
  PutCastle(20, 5, 3, 3);   // part 1 at (21, 5): first in row order, second in column order
  SetCell(Slot, 5, 5, FlagCastle, TileSetBuildings, 0, 1, 3, 2, 28);  // a quarry is no castle
  PutTown(2, 40, 2, {3, 0, 0});                                       // trader 3 on part 1
  RecomputeMapStats();
  TImages Want = Images();
  ClearStartPosition(3);
  Mark(Want, 11, 20, 0, 15);
  ExpectImages(Want);
  ClearStartPosition(3);
  Mark(Want, 21, 5, 0, 15);
  ExpectImages(Want);
  EXPECT_EQ(StartDomain[3], -1);
  EXPECT_EQ(TraderTowns[3].Towns[0], 2);

  ExtDirty.fill(false);
  for (int Position : {3, 0, 6, -1, 255}) ClearStartPosition(Position);
  ExpectImages(Want);
  EXPECT_FALSE(AnyExtDirty());
}

// Guards against marking another castle than the county's first in column order.
TEST_F(TradersTest, SetStartPositionMarksTheCountysFirstCastle) {
  struct TCase {
    std::vector<TPoint> Castles;  // of county 3
    TPoint Marked;                // part-1 cell
  } Cases[] = {
      {{{30, 2}, {12, 40}}, {13, 40}},
      {{{12, 40}, {12, 10}}, {13, 10}},
      {{{12, 40}}, {13, 40}},
  };
  for (const TCase& c : Cases) {
    InitMapData();
    MakeEmptyMapset(8);
    CurrentMap = Slot;
    for (TPoint p : c.Castles) PutCastle(p.x, p.y, 3);
    PutCastle(1, 1, 4);                                                  // another county's
    SetCell(Slot, 2, 30, FlagCastle, TileSetBuildings, 20, 1, 0, 3, 8);  // a lumber camp of county 3
    RecomputeMapStats();
    TImages Want = Images();
    EXPECT_EQ(SetStartPosition(2, 3), 1);
    Mark(Want, c.Marked.x, c.Marked.y, 2, 27);
    ExpectImages(Want);
    EXPECT_EQ(StartDomain[2], 3);
  }
}

// Guards against a start position set without a castle, or for a position or county outside the tables.
TEST_F(TradersTest, SetStartPositionRefusalsChangeNothing) {
  PutCastle(10, 10, 3);
  PutCastle(20, 10, 32);  // no man's land
  PutTown(30, 10, 5);
  RecomputeMapStats();
  const TImages Want = Images();
  ExtDirty.fill(false);
  struct TCase {
    int Position, Domain;
  } Cases[] = {{1, 5}, {1, 6}, {0, 3}, {6, 3}, {-1, 3}, {1, 32}, {1, -1}, {1, 20}};
  for (const TCase& c : Cases) {
    EXPECT_EQ(SetStartPosition(c.Position, c.Domain), -1) << c.Position << "/" << c.Domain;
    ExpectImages(Want);
  }
  EXPECT_FALSE(AnyExtDirty());
  for (int p = 1; p <= StartPositionCount; ++p) EXPECT_EQ(StartDomain[p], -1);
}

// ---- Counties outside the records ----

// Guards against a county number outside the records being used as an index or matching "no start".
TEST_F(TradersTest, CountiesOutsideTheRecordsCountAsNone) {
  PutTown(20, 20, 4, {1, 2, 3});
  RecomputeMapStats();
  for (int i = 1; i <= CountyCount; ++i) DomainAdjacency[4][i] = DomainAdjacency[i][4] = true;
  const TImages Want = Images();
  ExtDirty.fill(false);
  for (int d : {-1, 20, 32, 255, INT_MIN}) {
    EXPECT_EQ(FirstFreeTownTrader(d), -1) << d;
    EXPECT_FALSE(TownHasTrader(d, 1)) << d;
    EXPECT_EQ(CountTownTraders(d), 0) << d;
    WriteTownTraders(d);
    RemoveTownTrader(d, 1);
    SetTownValues(1, 2, 3, d);
    int V1 = -1, V2 = -1, V3 = -1;
    GetTownValues(V1, V2, V3, d);
    EXPECT_TRUE(V1 == 0 && V2 == 0 && V3 == 0) << d;
    EXPECT_FALSE(IsStartDomain(d)) << d;  // StartDomain holds -1 for "none"
    EXPECT_EQ(AIPreferredDomain(d, CountySet({4})), 0) << d;
  }
  for (int d : {-1, 0, 17, 19, 20, 32})
    EXPECT_FALSE(AdjacentToSet(d, ~TCountySet(0))) << d;
  ExpectImages(Want);
  EXPECT_FALSE(AnyExtDirty());
}

// ---- Computer player ----

// Guards against sets that take in numbers outside 0..31 or counties outside 1..16 counting as neighbours.
TEST_F(TradersTest, CountySetsAndAdjacency) {
  EXPECT_EQ(CountySet({-1, 32, 40}), TCountySet(0));
  EXPECT_TRUE(InCountySet(CountySet({0, 31}), 31));
  EXPECT_TRUE(InCountySet(CountySet({0, 31}), 0));
  EXPECT_FALSE(InCountySet(CountySet({0, 31}), 1));
  EXPECT_FALSE(InCountySet(~TCountySet(0), 32));
  EXPECT_FALSE(InCountySet(~TCountySet(0), -1));
  DomainAdjacency[2][16] = DomainAdjacency[16][2] = true;
  EXPECT_TRUE(AdjacentToSet(2, CountySet({5, 16})));
  EXPECT_TRUE(AdjacentToSet(16, CountySet({2})));
  EXPECT_FALSE(AdjacentToSet(2, CountySet({15})));
  EXPECT_FALSE(AdjacentToSet(2, CountySet({0, 2, 17, 31})));
}

// Guards against a wrong score, tie rule or score limit in the expected expansion.
TEST_F(TradersTest, AIPreferredDomainScores) {
  struct TCandidate {
    int County, Distance;  // Distance -1: no town, anchor (-1, -1)
    bool Start;
  };
  struct TCase {
    std::vector<TCandidate> Candidates;
    int Expected;
  } Cases[] = {
      {{{4, 10, false}, {5, 11, false}}, 5},  // 10 against 1
      {{{6, 5, true}, {8, 44, false}}, 8},    // 45 against 44
      {{{6, 5, true}, {8, 46, false}}, 6},
      {{{3, 20, false}, {5, 20, false}}, 3},  // equal scores keep the earlier county
      {{{2, 20, false}, {4, 10, false}}, 4},
      {{{7, 137, false}}, 7},                 // 127
      {{{7, 138, false}}, 0},                 // 128 does not count
      {{{2, 128, false}}, 0},
      {{{2, 12, false}, {4, -1, false}}, 4},  // (10, 0) to (-1, -1) is 11
  };
  for (const TCase& c : Cases) {
    InitMapData();
    Counties[1].Used = 1;
    Counties[1].TownPos = {10, 0};
    int p = 0;
    for (const TCandidate& k : c.Candidates) {
      Counties[k.County].Used = 1;
      Counties[k.County].TownPos = k.Distance < 0 ? TPoint{} : TPoint{10 + k.Distance, 0};
      DomainAdjacency[1][k.County] = DomainAdjacency[k.County][1] = true;
      if (k.Start) StartDomain[++p] = k.County;
    }
    EXPECT_EQ(AIPreferredDomain(1, CountySet({1})), c.Expected) << "case " << &c - Cases;
  }
}

// Guards against taken, unused or unconnected counties being picked, or a missing start county picking one.
TEST_F(TradersTest, AIPreferredDomainCandidates) {
  const auto County = [](int d, int Distance) {
    Counties[d].Used = 1;
    Counties[d].TownPos = {Distance, 0};
  };
  const auto Touch = [](int a, int b) { DomainAdjacency[a][b] = DomainAdjacency[b][a] = true; };
  County(1, 0);
  County(2, 5);  // next to 1
  County(3, 1);  // next to 1
  County(4, 1);  // next to nobody
  County(5, 2);  // next to 3 only
  Counties[6].TownPos = {0, 0};  // next to 1, but no cell carries it
  Touch(1, 2);
  Touch(1, 3);
  Touch(3, 5);
  Touch(1, 6);
  EXPECT_EQ(AIPreferredDomain(1, CountySet({1})), 3);
  EXPECT_EQ(AIPreferredDomain(1, CountySet({1, 3})), 5);     // next to a taken county other than the start
  EXPECT_EQ(AIPreferredDomain(1, CountySet({1, 3, 5})), 2);
  EXPECT_EQ(AIPreferredDomain(1, CountySet({1, 2, 3, 5})), 0);
  EXPECT_EQ(AIPreferredDomain(6, CountySet({6})), 0);        // not in use
  EXPECT_EQ(AIPreferredDomain(-1, CountySet({})), 0);        // a start without a county
}

// ---- Route lists ----

namespace {

// A road along row 5 from x 0 to 20 with the towns of counties 1, 2, 3 above
// it (road cells (1,5), (9,5), (17,5)) and county 4's town far from any road.
// Traders: 1 at towns 1, 2, 3 (home 1); 2 at 1, 2, 3 (home 3, the first is
// trader 1's); 3 at 2 only; 4 at 1, 3, 4 (home 4); 5 nowhere; 6 at 4 only,
// which is trader 4's home, so it gets none.
void BuildRouteMap() {
  for (int x = 0; x <= 20; ++x) PutRoad(x, 5);
  PutTown(2, 2, 1, {1, 2, 4});
  PutTown(10, 2, 2, {1, 2, 3});
  PutTown(18, 2, 3, {1, 2, 4});
  PutTown(40, 40, 4, {4, 6, 0});
  RecomputeMapStats();
}

}  // namespace

// Guards against route lines in the wrong order, direction, name or start, or a wrong dirty flag.
TEST_F(TradersTest, RouteListsLineByLine) {
  BuildRouteMap();
  ASSERT_EQ(Counties[1].TownRoadPos, (TPoint{1, 5}));
  ASSERT_EQ(Counties[2].TownRoadPos, (TPoint{9, 5}));
  ASSERT_EQ(Counties[3].TownRoadPos, (TPoint{17, 5}));
  ASSERT_EQ(Counties[4].TownRoadPos, (TPoint{-1, -1}));
  const TStringList Legs = Join({RouteRun("0", {2, 5}, {9, 5}), RouteRun("1", {10, 5}, {17, 5}), RouteRun("2", {16, 5}, {1, 5})});
  struct TCase {
    int Trader;
    TStringList Lines;
    bool DirtyAfter;
  } Cases[] = {
      {1, Join({{"0=1,5"}, Legs}), false},
      {2, Join({{"S=17,5"}, RouteRun("S", {16, 5}, {9, 5}), {"0=17,5"}, Legs}), false},
      {3, {"0=9,5"}, false},  // one town: its one leg has no points
      {4, Join({{"S=-1,-1", "0=-1,-1"}, RouteRun("0", {2, 5}, {17, 5})}), false},
      {5, {}, true},
      {6, {}, true},
  };
  for (const TCase& c : Cases) {
    TraderRouteLists[c.Trader] = {"old line"};
    TraderListDirty[c.Trader] = true;
    BuildTraderRouteList(c.Trader);
    SCOPED_TRACE("trader " + std::to_string(c.Trader));
    ExpectLines(TraderRouteLists[c.Trader], c.Lines);
    EXPECT_EQ(TraderListDirty[c.Trader], c.DirtyAfter);
  }
}

// Guards against a trader number outside 1..6 reaching the route tables.
TEST_F(TradersTest, RouteListOfNoTraderChangesNothing) {
  BuildRouteMap();
  TraderRouteLists[0] = {"kept"};
  for (int Trader : {0, 7, -1, 1000}) BuildTraderRouteList(Trader);
  EXPECT_EQ(TraderRouteLists[0], TStringList{"kept"});
  for (int t = 1; t <= TraderCount; ++t) EXPECT_TRUE(TraderRouteLists[t].empty() && TraderListDirty[t]);
}

namespace {

// Forest everywhere but a loop of road from (20,5) down to row 60, across to
// column 42 and up and back along row 5 to (Qx,5), whose far end lies Qx - 21
// grass cells from (20,5). Along the loop the way has 174 - Qx points; over
// the grass it is shorter but costs 100 a grass cell on roads only.
// Trader 1 stops at the towns whose road cells are (20,5) and (Qx,5).
void BuildLoopMap(int Qx) {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) SetCell(Slot, x, y, FlagImpassable, TileSetRoads, 30, 0, 0, 0, 10);
  for (int y = 5; y <= 60; ++y) {
    PutRoad(20, y);
    PutRoad(42, y);
  }
  for (int x = 21; x <= 41; ++x) PutRoad(x, 60);
  for (int x = Qx; x <= 41; ++x) PutRoad(x, 5);
  for (int x = 21; x < Qx; ++x) PutGrass(x, 5);
  PutTown(17, 6, 1, {1, 0, 0});
  PutTown(Qx, 6, 2, {1, 0, 0});
  RecomputeMapStats();
}

}  // namespace

// Guards against a roads-only way of 150 points being dropped, or one of 151 being kept.
TEST_F(TradersTest, RoadsOnlyWaysOfMoreThan150PointsGiveWayToAnyLand) {
  struct TCase {
    int Qx;
    TStringList Lines;
  } Cases[] = {
      {24, Join({{"0=20,5"},
                 RouteRun("0", {20, 6}, {20, 60}), RouteRun("0", {21, 60}, {42, 60}), RouteRun("0", {42, 59}, {42, 5}),
                 RouteRun("0", {41, 5}, {24, 5}),
                 RouteRun("1", {25, 5}, {42, 5}), RouteRun("1", {42, 6}, {42, 60}), RouteRun("1", {41, 60}, {20, 60}),
                 RouteRun("1", {20, 59}, {20, 5})})},
      {23, {"0=20,5", "0=21,5", "0=22,5", "0=23,5", "1=22,5", "1=21,5", "1=20,5"}},
  };
  for (const TCase& c : Cases) {
    InitMapData();
    MakeEmptyMapset(8);
    CurrentMap = Slot;
    BuildLoopMap(c.Qx);
    SCOPED_TRACE("road cell of the second town at x " + std::to_string(c.Qx));
    ASSERT_EQ(Counties[1].TownRoadPos, (TPoint{20, 5}));
    ASSERT_EQ(Counties[2].TownRoadPos, (TPoint{c.Qx, 5}));
    int OffRoad = 0;
    ASSERT_EQ(PathBetween({20, 5}, {c.Qx, 5}, OffRoad, true), 174 - c.Qx);
    BuildTraderRouteList(1);
    ExpectLines(TraderRouteLists[1], c.Lines);
  }
}

// ---- Climate ----

// Guards against a county number in the wrong climate row, or a row showing the wrong value.
TEST(TraderClimate, ClassesAndValues) {
  struct TCase {
    int Domain, Season, Row, Value;
  } Cases[] = {
      {0, 2, 0, 4},   {3, 2, 0, 4},   {4, 2, 1, 2},   {5, 2, 1, 2},    {6, 2, 6, -8},
      {9, 2, 6, -8},  {10, 2, 2, 0},  {11, 2, 2, 0},  {12, 2, 8, -12}, {32, 2, 8, -12},
      {0, 4, 2, 0},   {3, 4, 2, 0},   {4, 4, 3, -2},  {5, 4, 3, -2},   {6, 4, 4, -4},
      {9, 4, 4, -4},  {10, 4, 5, -6}, {11, 4, 5, -6}, {12, 4, 7, -10}, {32, 4, 7, -10},
      {5, 3, 2, 0},   {12, 0, 2, 0},
  };
  for (const TCase& c : Cases) {
    EXPECT_EQ(ClimateClass(c.Domain, c.Season), c.Row) << c.Domain << " in season " << c.Season;
    EXPECT_EQ(ClimateValue(c.Row), c.Value) << "row " << c.Row;
  }
  for (int Row : {-1, 9, 100}) EXPECT_EQ(ClimateValue(Row), -12) << Row;
}

// Guards against a legend row naming the wrong county numbers, or a row of the other season showing some.
TEST(TraderClimate, RangeTexts) {
  const std::array<std::string, 9> Summer{"0..3", "4,5", "10,11", "", "", "", "6..9", "", "12+"};
  const std::array<std::string, 9> Winter{"", "", "0..3", "4,5", "6..9", "10,11", "", "12+", ""};
  for (int Row = 0; Row < 9; ++Row) {
    EXPECT_EQ(ClimateRangeText(Row, 2), Summer[Row]) << Row;
    EXPECT_EQ(ClimateRangeText(Row, 4), Winter[Row]) << Row;
    EXPECT_EQ(ClimateRangeText(Row, 3), "") << Row;
  }
  for (int Row : {-1, 9}) EXPECT_EQ(ClimateRangeText(Row, 2), "") << Row;
}

// Guards against the legend colours kept in red-green-blue order.
TEST(TraderClimate, ColoursAreBlueGreenRed) {
  EXPECT_EQ(ColorFromBgr(ClimateColors[0]), qRgb(255, 215, 0));  // warmest: gold
  EXPECT_EQ(ColorFromBgr(ClimateColors[5]), qRgb(30, 144, 255));
  EXPECT_EQ(ColorFromBgr(ClimateColors[8]), qRgb(0, 0, 139));    // coldest: dark blue
}
