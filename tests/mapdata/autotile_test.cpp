// Auto-tiling of roads, coasts and county borders on hand-built maps.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "MapModelFixture.h"
#include "U_df.h"

namespace {

// Byte of plane p of cell (x, y) in the current slot's record of the maps data file.
std::uint8_t RecordByte(int p, int x, int y) {
  return MapsStream[std::size_t(CurrentMap) * MapRecordSize + std::size_t(p) * PlaneBytes + y * MapSize + x];
}

// Byte of ext plane p of cell (x, y) in the current slot's block of its ext file.
std::uint8_t ExtByte(int p, int x, int y) {
  const TStream& ext = ExtStreams[ExtFileOfMap(CurrentMap)];
  return ext[ExtHeaderSize + (CurrentMap % 4) * ExtBlockSize + ExtPlaneOffset[p] + y * MapSize + x];
}

// Everything a write may change: the planes and both file images.
struct TMapState {
  TMapCells Cells;
  TCellPlane Values;
  TStream Maps;
  TStream Ext;
  bool operator==(const TMapState& o) const {
    for (int p = 0; p < 6; ++p)
      if (Cells.Plane(p) != o.Cells.Plane(p)) return false;
    return Values == o.Values && Maps == o.Maps && Ext == o.Ext;
  }
};

TMapState Snapshot() { return {MapCells, ExtCellValues, MapsStream, ExtStreams[ExtFileOfMap(CurrentMap)]}; }

// Every plane of every cell agrees with both file images.
::testing::AssertionResult ImagesMatchPlanes() {
  for (int x = 0; x < MapSize; ++x) {
    for (int y = 0; y < MapSize; ++y) {
      for (int p = 0; p < 6; ++p)
        if (MapCells.Plane(p)[x][y] != RecordByte(p, x, y))
          return ::testing::AssertionFailure() << "record plane " << p << " differs at " << x << "," << y;
      if (ExtCellValues[x][y] != ExtByte(ExtPlaneCellValues, x, y))
        return ::testing::AssertionFailure() << "ext cell value differs at " << x << "," << y;
      if (MapCells.Domain[x][y] != ExtByte(ExtPlaneDomainMap, x, y) || ExtDomainMap[x][y] != MapCells.Domain[x][y])
        return ::testing::AssertionFailure() << "ext county differs at " << x << "," << y;
    }
  }
  return ::testing::AssertionSuccess();
}

// One cell as the tests expect it; a tile range lo..hi.
struct TCellWant {
  int Flags, TileSet, TileLo, TileHi, Part, Value, CellValue;
};

::testing::AssertionResult CellIs(int x, int y, const TCellWant& w) {
  const int tile = MapCells.Tile[x][y];
  if (MapCells.Flags[x][y] != w.Flags || MapCells.TileSet[x][y] != w.TileSet || tile < w.TileLo ||
      tile > w.TileHi || MapCells.Part[x][y] != w.Part || MapCells.Value[x][y] != w.Value ||
      ExtCellValues[x][y] != w.CellValue)
    return ::testing::AssertionFailure()
           << "cell " << x << "," << y << " is flags " << int(MapCells.Flags[x][y]) << " set "
           << int(MapCells.TileSet[x][y]) << " tile " << tile << " part " << int(MapCells.Part[x][y]) << " value "
           << int(MapCells.Value[x][y]) << " cell value " << int(ExtCellValues[x][y]);
  return ::testing::AssertionSuccess();
}

class AutotileTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(1);
    FillGrass(1);
  }

  static void Put(int x, int y, int Flags, int TileSet, int Tile, int Domain, int CellValue, int Part = 0,
                  int Value = 0) {
    SetCell(CurrentMap, x, y, Flags, TileSet, Tile, Part, Value, Domain, CellValue);
  }
  static void FillGrass(int Domain) {
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y) Put(x, y, 0, TileSetBase, 9, Domain, 2);
  }
  static void FillSea() {
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y) Put(x, y, FlagSea, TileSetBase, 22, 0, 4);
  }
  // A road cell showing the crossing, a picture no test case expects from a re-tiling.
  static void PutRoad(int x, int y) { Put(x, y, FlagRoad, TileSetRoads, 29, -1, 63); }
};

// ---- Roads ----

constexpr int W = 1, N = 2, E = 4, S = 8;

struct TRoadCase {
  int x, y;
  int Roads;  // road neighbours, W | N | E | S
  int Lo, Hi;  // expected tile range; Lo -1: the cell keeps its picture
};

// Every neighbour set inside the map, then cells on the edges, where a missing neighbour meets any condition.
const TRoadCase RoadCases[] = {
    {20, 20, 0, -1, -1},          {20, 20, N, 0, 3},          {20, 20, S, 0, 3},
    {20, 20, N | S, 0, 3},        {20, 20, W, 4, 7},          {20, 20, E, 4, 7},
    {20, 20, W | E, 4, 7},        {20, 20, N | E, 8, 11},     {20, 20, E | S, 12, 15},
    {20, 20, W | S, 16, 19},      {20, 20, W | N, 20, 23},    {20, 20, N | E | S, 24, 24},
    {20, 20, W | E | S, 25, 25},  {20, 20, W | N | S, 26, 26}, {20, 20, W | N | E, 27, 27},
    {20, 20, W | N | E | S, 28, 29},
    {0, 30, E, 4, 7},             {0, 30, N | S, 0, 3},       {0, 30, N | E, 8, 11},
    {0, 30, N | E | S, 24, 24},   {0, 30, 0, 4, 7},           {30, 0, W | E, 4, 7},
    {30, 0, S, 0, 3},             {63, 30, W, 4, 7},          {63, 63, W | N, 20, 23},
    {0, 0, 0, 0, 3},
};

// A road gets the piece that joins its road neighbours, and the neighbours are re-tiled with it.
TEST_F(AutotileTest, RoadPieceForEveryNeighbourSet) {
  for (const TRoadCase& c : RoadCases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y << " roads " << c.Roads);
    FillGrass(1);
    struct TSide { int Bit, dx, dy, Lo; };
    const TSide sides[] = {{W, -1, 0, 4}, {N, 0, -1, 0}, {E, 1, 0, 4}, {S, 0, 1, 0}};
    PutRoad(c.x, c.y);
    for (const TSide& s : sides)
      if (c.Roads & s.Bit) PutRoad(c.x + s.dx, c.y + s.dy);
    const TMapState before = Snapshot();

    UpdateRoadAt(c.x, c.y);

    if (c.Lo < 0) {
      EXPECT_EQ(RoadTileFor(c.x, c.y), -1);
      EXPECT_TRUE(Snapshot() == before) << "a lone road changed the map";
      continue;
    }
    EXPECT_EQ(RoadTileFor(c.x, c.y), c.Lo);
    EXPECT_TRUE(CellIs(c.x, c.y, {FlagRoad, TileSetRoads, c.Lo, c.Hi, 0, 0, 63}));
    // Each neighbour has the centre as its only road: a straight road end.
    for (const TSide& s : sides) {
      if (!(c.Roads & s.Bit)) continue;
      EXPECT_TRUE(CellIs(c.x + s.dx, c.y + s.dy, {FlagRoad, TileSetRoads, s.Lo, s.Lo + 3, 0, 0, 63}));
    }
    EXPECT_TRUE(ImagesMatchPlanes());
  }
}

// RecalcAllRoads re-tiles a whole network, border variants included, without reading past the edges.
TEST_F(AutotileTest, RecalcAllRoadsRetilesTheNetwork) {
  for (int x = 0; x < MapSize; ++x) PutRoad(x, 0);   // along the north edge
  for (int y = 0; y < MapSize; ++y) PutRoad(63, y);  // down the east edge
  for (int y = 10; y < MapSize; ++y) Put(40, y, 0, TileSetBase, 9, 2, 2);  // county 2 west of x 41
  for (int y = 10; y < MapSize; ++y) PutRoad(41, y);
  for (int x = 0; x < MapSize; ++x) PutRoad(x, 20);

  RecalcAllRoads();

  EXPECT_TRUE(CellIs(0, 0, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  EXPECT_TRUE(CellIs(63, 0, {FlagRoad, TileSetRoads, 16, 19, 0, 0, 63}));
  EXPECT_TRUE(CellIs(63, 20, {FlagRoad, TileSetRoads, 26, 26, 0, 0, 63}));
  EXPECT_TRUE(CellIs(63, 63, {FlagRoad, TileSetRoads, 0, 3, 0, 0, 63}));
  EXPECT_TRUE(CellIs(30, 20, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  // Road 41 has county 2 to its west: border pieces, sides code 2.
  EXPECT_TRUE(CellIs(41, 30, {FlagRoad | FlagBorder, TileSetRoads, 47, 47, 0, 0, 63}));
  EXPECT_TRUE(CellIs(41, 20, {FlagRoad | FlagBorder, TileSetRoads, 77, 77, 0, 0, 63}));
  EXPECT_TRUE(CellIs(41, 10, {FlagRoad | FlagBorder, TileSetRoads, 47, 47, 0, 0, 63}));
  EXPECT_TRUE(CellIs(40, 20, {FlagRoad | FlagBorder, TileSetRoads, 50, 50, 0, 0, 63}));
  EXPECT_TRUE(CellIs(42, 20, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  EXPECT_TRUE(ImagesMatchPlanes());
}

// ---- Coasts ----

struct TCoastRow {
  int Tile;
  const char* Pattern;  // north row, the cell's row, south row, west to east
};

// The coast table as the game's documentation writes it, typed apart from the program's copy.
const TCoastRow CoastRows[CoastTileEntries] = {
    {22, "000 000 000"}, {112, "100 000 100"}, {113, "101 000 000"},
    {114, "001 000 001"}, {115, "000 000 101"}, {116, "001 000 100"},
    {117, "100 000 001"}, {118, "101 000 100"}, {119, "101 000 001"},
    {120, "001 000 101"}, {121, "100 000 101"}, {122, "101 000 101"},
    {38, "010 000 000"}, {38, "112 000 000"}, {38, "211 000 000"},
    {42, "000 001 000"}, {42, "001 001 002"}, {42, "002 001 001"},
    {46, "000 000 010"}, {46, "000 000 112"}, {46, "000 000 211"},
    {50, "000 100 000"}, {50, "100 100 200"}, {50, "200 100 100"},
    {54, "212 000 212"}, {56, "202 101 202"}, {58, "212 001 002"},
    {62, "002 001 212"}, {66, "200 100 212"}, {70, "212 100 200"},
    {74, "010 101 202"}, {74, "112 101 202"}, {74, "211 101 202"},
    {75, "210 001 210"}, {75, "211 001 212"}, {75, "212 001 211"},
    {76, "202 101 010"}, {76, "202 101 112"}, {76, "202 101 211"},
    {77, "012 100 012"}, {77, "112 100 212"}, {77, "212 100 112"},
    {78, "212 101 212"}, {80, "010 000 001"}, {80, "112 000 001"},
    {80, "211 000 001"}, {81, "010 000 100"}, {81, "211 000 100"},
    {81, "112 000 100"}, {82, "010 000 101"}, {82, "211 000 101"},
    {82, "112 000 101"}, {83, "000 001 100"}, {83, "001 001 102"},
    {83, "002 001 101"}, {84, "100 001 000"}, {84, "101 001 002"},
    {84, "102 001 001"}, {85, "100 001 100"}, {85, "101 001 102"},
    {85, "102 001 101"}, {86, "102 000 010"}, {86, "102 000 112"},
    {86, "102 000 211"}, {87, "201 000 010"}, {87, "201 000 211"},
    {87, "201 000 112"}, {88, "101 000 010"}, {88, "101 000 112"},
    {88, "101 000 211"}, {89, "001 100 002"}, {89, "201 100 102"},
    {89, "101 100 202"}, {90, "002 100 001"}, {90, "102 100 201"},
    {90, "202 100 101"}, {91, "001 100 001"}, {91, "101 100 201"},
    {91, "201 100 101"}, {92, "212 001 102"}, {93, "102 001 212"},
    {94, "201 100 212"}, {95, "212 100 201"}, {96, "002 000 100"},
    {100, "100 000 002"}, {104, "001 000 200"}, {108, "200 000 001"},
};

// Condition digit of the cell (x+dx, y+dy), dx and dy -1..1.
char PatternAt(const char* Pattern, int dx, int dy) { return Pattern[(dy + 1) * 4 + (dx + 1)]; }

// Land (true) or sea of the eight cells around (20, 20), by dx + 1 + 3 * (dy + 1); the centre is sea.
using TNeighbourhood = std::array<bool, 9>;

void PutNeighbourhood(const TNeighbourhood& Land) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      MapCells.Flags[20 + dx][20 + dy] = Land[(dy + 1) * 3 + dx + 1] ? 0 : FlagSea;
}

bool RowFits(const TCoastRow& Row, const TNeighbourhood& Land) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const char c = PatternAt(Row.Pattern, dx, dy);
      if (c != '2' && (c == '1') != Land[(dy + 1) * 3 + dx + 1]) return false;
    }
  return true;
}

// Each row of the program's coast table is the documented pattern: every neighbourhood the
// pattern allows fits it, and changing any cell the pattern fixes makes it fail.
TEST_F(AutotileTest, CoastEntriesMatchTheirOwnPatterns) {
  FillSea();
  for (int i = 0; i < CoastTileEntries; ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i << " pattern " << CoastRows[i].Pattern);
    std::vector<int> free, fixed;
    for (int k = 0; k < 9; ++k) {
      const char c = CoastRows[i].Pattern[k / 3 * 4 + k % 3];
      if (c == '2') free.push_back(k);
      else if (k != 4) fixed.push_back(k);
    }
    for (int combo = 0; combo < (1 << free.size()); ++combo) {
      TNeighbourhood land{};
      for (int k = 0; k < 9; ++k) land[k] = CoastRows[i].Pattern[k / 3 * 4 + k % 3] == '1';
      for (std::size_t f = 0; f < free.size(); ++f) land[free[f]] = (combo >> f) & 1;
      PutNeighbourhood(land);
      EXPECT_EQ(MatchCoastEntry(20, 20, CoastTileTable[i]), CoastRows[i].Tile);
      for (int k : fixed) {
        land[k] = !land[k];
        PutNeighbourhood(land);
        EXPECT_EQ(MatchCoastEntry(20, 20, CoastTileTable[i]), -1) << "cell " << k << " flipped";
        land[k] = !land[k];
      }
    }
  }
}

// The first fitting entry decides, for all 256 neighbourhoods of a sea cell.
TEST_F(AutotileTest, CoastTileIsTheFirstDocumentedFit) {
  FillSea();
  for (int m = 0; m < 256; ++m) {
    TNeighbourhood land{};
    for (int k = 0, bit = 0; k < 9; ++k)
      if (k != 4) land[k] = (m >> bit++) & 1;
    PutNeighbourhood(land);
    int want = -1;
    for (const TCoastRow& row : CoastRows)
      if (RowFits(row, land)) {
        want = row.Tile;
        break;
      }
    EXPECT_EQ(CoastTileFor(20, 20), want) << "neighbourhood " << m;
  }
}

struct TCoastCase {
  int x, y;
  std::vector<TPoint> Land;
  int Lo, Hi;
};

// Beyond the edge the centre's own row and column stand in; the piece is written with a fresh variant.
TEST_F(AutotileTest, UpdateCoastAtWritesThePiece) {
  const TCoastCase cases[] = {
      {20, 20, {{20, 19}}, 38, 41},
      {20, 20, {{20, 19}, {19, 19}}, 38, 41},
      {20, 20, {}, 22, 36},
      {0, 0, {}, 22, 36},
      {0, 0, {{1, 0}}, 42, 45},
      {0, 0, {{0, 1}}, 46, 49},
      {63, 30, {{63, 29}}, 38, 41},
  };
  for (const TCoastCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
    FillSea();
    for (const TPoint& p : c.Land) Put(p.x, p.y, 0, TileSetBase, 9, 1, 2);
    Put(c.x, c.y, FlagSea, TileSetBase, 37, 5, 4);  // a stray county on the sea cell goes
    UpdateCoastAt(c.x, c.y, CurrentMap);
    EXPECT_TRUE(CellIs(c.x, c.y, {FlagSea, TileSetBase, c.Lo, c.Hi, 0, 0, 4}));
    EXPECT_EQ(MapCells.Domain[c.x][c.y], 0);
    EXPECT_TRUE(ImagesMatchPlanes());
  }
}

// Land is never written as coast; CreateCliffs re-tiles every sea cell of the map.
TEST_F(AutotileTest, CreateCliffsRetilesAllSeaAndOnlySea) {
  FillSea();
  for (int x = 10; x < 20; ++x)
    for (int y = 30; y < 36; ++y) Put(x, y, 0, TileSetBase, 9, 3, 2);
  Put(5, 5, FlagSea, TileSetBase, 22, 7, 4);
  UpdateCoastAt(12, 32, CurrentMap);
  EXPECT_TRUE(CellIs(12, 32, {0, TileSetBase, 9, 9, 0, 0, 2}));

  CreateCliffs(CurrentMap);

  EXPECT_TRUE(CellIs(15, 29, {FlagSea, TileSetBase, 46, 49, 0, 0, 4}));  // land to the south
  EXPECT_TRUE(CellIs(20, 33, {FlagSea, TileSetBase, 50, 53, 0, 0, 4}));  // land to the west
  EXPECT_TRUE(CellIs(9, 29, {FlagSea, TileSetBase, 108, 111, 0, 0, 4}));  // land south-east only
  EXPECT_TRUE(CellIs(5, 5, {FlagSea, TileSetBase, 22, 36, 0, 0, 4}));
  EXPECT_EQ(MapCells.Domain[5][5], 0);
  EXPECT_TRUE(CellIs(12, 32, {0, TileSetBase, 9, 9, 0, 0, 2}));
  EXPECT_EQ(MapCells.Domain[12][32], 3);
  EXPECT_TRUE(ImagesMatchPlanes());
}

// ---- County borders ----

struct TBorderCase {
  const char* Name;
  TCellWant Plain, Bordered, Removed;
};

// Each ground kind with county 4 to its west (sides code 2), then with the west back in its own county.
const TBorderCase BorderCases[] = {
    {"grass", {0, 0, 9, 9, 0, 0, 2}, {2, 8, 39, 39, 0, 0, 2}, {0, 0, 6, 20, 0, 0, 2}},
    {"road", {1, 8, 5, 5, 0, 0, 63}, {3, 8, 50, 50, 0, 0, 63}, {1, 8, 4, 7, 0, 0, 63}},
    {"forest", {8, 8, 33, 33, 0, 0, 10}, {10, 8, 43, 44, 0, 0, 10}, {8, 8, 30, 37, 0, 0, 10}},
    {"village", {16, 0, 9, 9, 0, 0, 9}, {18, 8, 39, 39, 0, 0, 9}, {16, 0, 6, 20, 0, 0, 9}},
    {"field", {32, 8, 80, 80, 0, 0, 13}, {34, 8, 82, 82, 0, 0, 13}, {32, 8, 80, 80, 0, 0, 13}},
    {"castle", {128, 0, 12, 12, 3, 2, 27}, {130, 8, 39, 39, 3, 2, 27}, {128, 0, 6, 20, 3, 2, 27}},
    // Kinds without a border picture stay as they are.
    {"sea", {4, 0, 22, 22, 0, 0, 4}, {4, 0, 22, 22, 0, 0, 4}, {4, 0, 22, 22, 0, 0, 4}},
    {"mountain", {8, 4, 3, 3, 2, 0, 40}, {8, 4, 3, 3, 2, 0, 40}, {8, 4, 3, 3, 2, 0, 40}},
    {"town", {64, 12, 1, 1, 2, 1, 26}, {64, 12, 1, 1, 2, 1, 26}, {64, 12, 1, 1, 2, 1, 26}},
    {"mine", {128, 12, 30, 30, 0, 0, 14}, {128, 12, 30, 30, 0, 0, 14}, {128, 12, 30, 30, 0, 0, 14}},
    {"black", {0, 0, 3, 3, 0, 0, 2}, {0, 0, 3, 3, 0, 0, 2}, {0, 0, 3, 3, 0, 0, 2}},
    {"village on black", {16, 0, 2, 2, 0, 0, 9}, {16, 0, 2, 2, 0, 0, 9}, {16, 0, 2, 2, 0, 0, 9}},
    {"road flag on a forest tile", {1, 8, 30, 30, 0, 0, 63}, {1, 8, 30, 30, 0, 0, 63}, {1, 8, 30, 30, 0, 0, 63}},
    {"field flag on a grass tile", {32, 0, 9, 9, 0, 0, 13}, {32, 0, 9, 9, 0, 0, 13}, {32, 0, 9, 9, 0, 0, 13}},
};

// A land cell at a county edge shows the border variant of its own ground and loses it again;
// ground without a border picture is never given a tile of another kind.
TEST_F(AutotileTest, BorderVariantForEachGroundKindAndItsRemoval) {
  for (const TBorderCase& c : BorderCases) {
    SCOPED_TRACE(c.Name);
    FillGrass(3);
    const TCellWant& p = c.Plain;
    Put(20, 20, p.Flags, p.TileSet, p.TileLo, 3, p.CellValue, p.Part, p.Value);
    Put(19, 20, 0, TileSetBase, 9, 4, 2);

    UpdateBorderAt(20, 20);
    EXPECT_TRUE(CellIs(20, 20, c.Bordered));
    EXPECT_EQ(MapCells.Domain[20][20], 3);

    Put(19, 20, 0, TileSetBase, 9, 3, 2);
    UpdateBorderAt(20, 20);
    EXPECT_TRUE(CellIs(20, 20, c.Removed));
    EXPECT_EQ(MapCells.Domain[20][20], 3);
    EXPECT_TRUE(ImagesMatchPlanes());
  }
}

struct TSidesCase {
  const char* Name;
  int x, y;
  int CellFlags, CellTileSet, CellTile;
  int WestFlags, WestTileSet, WestDomain;
  int NorthDomain;
  int Sides;
};

// Which neighbours need a border: another county of any number, never sea, never a mountain next to forest.
TEST_F(AutotileTest, BorderSidesFromNeighbours) {
  const TSidesCase cases[] = {
      {"west foreign", 20, 20, 0, 0, 9, 0, 0, 4, 3, 2},
      {"north foreign", 20, 20, 0, 0, 9, 0, 0, 3, 4, 1},
      {"both foreign", 20, 20, 0, 0, 9, 0, 0, 4, 5, 3},
      {"west county 0", 20, 20, 0, 0, 9, 0, 0, 0, 3, 2},
      {"west no man's land", 20, 20, 0, 0, 9, 0, 0, 32, 3, 2},
      {"west sea", 20, 20, 0, 0, 9, 4, 0, 0, 3, 0},
      {"forest, west mountain", 20, 20, 8, 8, 30, 8, 4, 4, 3, 0},
      {"forest, west grass", 20, 20, 8, 8, 30, 0, 0, 4, 3, 2},
      {"grass, west mountain", 20, 20, 0, 0, 9, 8, 4, 4, 3, 2},
      {"west edge", 0, 20, 0, 0, 9, 0, 0, 4, 4, 1},
      {"north edge", 20, 0, 0, 0, 9, 0, 0, 4, 4, 2},
  };
  for (const TSidesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FillGrass(3);
    Put(c.x, c.y, c.CellFlags, c.CellTileSet, c.CellTile, 3, 2);
    if (c.x > 0) Put(c.x - 1, c.y, c.WestFlags, c.WestTileSet, 9, c.WestDomain, 2);
    if (c.y > 0) Put(c.x, c.y - 1, 0, TileSetBase, 9, c.NorthDomain, 2);
    Put(19, 63, 0, TileSetBase, 9, 5, 2);  // lies just before (20, 0) in memory
    EXPECT_EQ(BorderSidesNeeded(c.x, c.y), c.Sides);
  }
}

// A road showing one sides code whose north neighbour changes county is re-drawn with the new code.
TEST_F(AutotileTest, BorderOfARoadFollowsANewNeighbour) {
  FillGrass(3);
  Put(20, 20, FlagRoad | FlagBorder, TileSetRoads, 50, 3, 63);
  Put(19, 20, 0, TileSetBase, 9, 4, 2);
  Put(20, 19, 0, TileSetBase, 9, 5, 2);
  UpdateBorderAt(20, 20);
  EXPECT_TRUE(CellIs(20, 20, {FlagRoad | FlagBorder, TileSetRoads, 51, 51, 0, 0, 63}));
  EXPECT_TRUE(ImagesMatchPlanes());
}

// The three border tables agree: a plain piece's border tiles lead back to it and show their own code.
TEST_F(AutotileTest, BorderTilesLeadBackToTheirPlainPiece) {
  struct TGroup { int First, Last, Plain; };
  const TGroup groups[] = {{0, 3, 0}, {4, 7, 4}, {8, 11, 8}, {12, 15, 12}, {16, 19, 16}, {20, 23, 20},
                           {24, 24, 24}, {25, 25, 25}, {26, 26, 26}, {27, 27, 27}, {28, 29, 28}, {80, 80, 80}};
  std::array<bool, 256> hasBorder{};
  for (const TGroup& g : groups) {
    for (int t = g.First; t <= g.Last; ++t) {
      hasBorder[t] = true;
      const int base = BorderTileBase(1, t);
      for (int sides = 1; sides <= 3; ++sides) {
        SCOPED_TRACE(testing::Message() << "tile " << t << " sides " << sides);
        EXPECT_EQ(UnborderedRoadTile(base + sides - 1), g.Plain);
        EXPECT_EQ(BorderSidesOfTile(base + sides - 1), sides);
      }
    }
  }
  for (int t = 30; t <= 37; ++t) hasBorder[t] = true;  // forest: drawn from 41..45 its own way
  for (int t = 0; t < 256; ++t) {
    EXPECT_EQ(BorderTileBase(0, t), t >= 6 && t <= 21 ? 38 : -1) << "base tile " << t;
    if (hasBorder[t]) continue;
    EXPECT_EQ(BorderTileBase(1, t), -1) << "roads tile " << t;
  }
}

// Re-tiling the whole map's borders a second time finds nothing left to change.
TEST_F(AutotileTest, UpdateAllBordersTwiceWritesNothingTheSecondTime) {
  FillGrass(1);
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) {
      const int county = x < 32 ? (y < 32 ? 1 : 2) : (y < 32 ? 3 : (x < 48 ? 0 : 32));
      Put(x, y, 0, TileSetBase, 6 + (x + y) % 16, county, 2);
    }
  for (int i = 0; i < MapSize; ++i) {
    Put(i, 0, FlagSea, TileSetBase, 22, 0, 4);
    PutRoad(i, 31);
    PutRoad(30, i);
  }
  for (int y = 40; y < 50; ++y) Put(31, y, 8, 8, 30 + y % 8, -1, 10);         // forest against county 1/3 edge
  for (int y = 40; y < 50; ++y) Put(32, y, 8, 4, y % 4, -1, 40, y % 4);       // mountain east of it
  for (int x = 20; x < 40; ++x) Put(x, 33, FlagField, TileSetRoads, 80, -1, 13);
  Put(31, 20, FlagVillage, TileSetBase, 9, -1, 9);
  Put(32, 20, FlagCastle, TileSetBase, 9, -1, 15, 0);
  Put(32, 21, FlagCastle, TileSetBase, 9, -1, 27, 2, 2);
  Put(33, 10, FlagTown, TileSetBuildings, 0, -1, 5);
  Put(32, 10, FlagCastle, TileSetBuildings, 30, -1, 14);  // mine
  Put(40, 11, FlagBorder, TileSetRoads, 40, -1, 2);         // a stale border in the middle of county 3
  RecalcAllRoads();

  UpdateAllBorders();
  int bordered = 0;
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y)
      if (HasBorderFlag(x, y)) {
        ++bordered;
        EXPECT_EQ(BorderSidesOfTile(MapCells.Tile[x][y]), BorderSidesNeeded(x, y)) << x << "," << y;
      }
  EXPECT_GT(bordered, 100);
  EXPECT_FALSE(HasBorderFlag(40, 11));
  EXPECT_TRUE(ImagesMatchPlanes());
  const TMapState first = Snapshot();

  UpdateAllBorders();
  EXPECT_TRUE(Snapshot() == first);
}

// ---- The road tool's commit ----

TPathPoints Trace(std::initializer_list<TPoint> Cells) {
  TPathPoints points{};
  std::copy(Cells.begin(), Cells.end(), points.begin());
  return points;
}

// The road is laid from the trace it is given, through the cell writers, with border pieces
// where a county edge runs; the shared last path result is not read.
TEST_F(AutotileTest, ApplyRoadPathOverBorderGrass) {
  FillGrass(3);
  Put(20, 19, 0, TileSetBase, 9, 4, 2);
  UpdateBorderAt(20, 20);
  ASSERT_TRUE(CellIs(20, 20, {FlagBorder, TileSetRoads, 38, 38, 0, 0, 2}));
  PathPoints[0] = {5, 5};
  PathLen = 1;
  const TMapState before = Snapshot();

  ApplyRoadPath(Trace({{19, 20}, {20, 20}, {21, 20}}), 3);

  EXPECT_TRUE(CellIs(20, 20, {FlagRoad | FlagBorder, TileSetRoads, 49, 49, 0, 0, 63}));
  EXPECT_TRUE(CellIs(19, 20, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  EXPECT_TRUE(CellIs(21, 20, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  EXPECT_TRUE(CellIs(5, 5, {0, TileSetBase, 9, 9, 0, 0, 2}));
  EXPECT_TRUE(ImagesMatchPlanes());
  EXPECT_TRUE(UndoAvailable);
  TStream block(before.Maps.begin(), before.Maps.begin() + MapRecordSize);
  block.insert(block.end(), before.Ext.begin() + ExtHeaderSize, before.Ext.begin() + ExtHeaderSize + ExtBlockSize);
  EXPECT_TRUE(UndoStream == block) << "the snapshot is not the map before the road";
}

// A trace over a town leaves the town's cells as they were; the road on each side ends at it.
TEST_F(AutotileTest, ApplyRoadPathLeavesATownAlone) {
  const int parts[4][3] = {{20, 20, 0}, {21, 20, 2}, {20, 21, 1}, {21, 21, 3}};
  for (int p = 0; p < 4; ++p) Put(parts[p][0], parts[p][1], FlagTown, TileSetBuildings, parts[p][2], -1, 5, p);
  const TMapState before = Snapshot();

  ApplyRoadPath(Trace({{18, 20}, {19, 20}, {20, 20}, {21, 20}, {22, 20}, {23, 20}}), 6);

  for (int p = 0; p < 4; ++p)
    EXPECT_TRUE(CellIs(parts[p][0], parts[p][1], {FlagTown, TileSetBuildings, parts[p][2], parts[p][2], p, 0, 5}));
  for (int plane = 0; plane < 6; ++plane)
    EXPECT_EQ(RecordByte(plane, 20, 20), before.Maps[plane * PlaneBytes + 20 * MapSize + 20]);
  for (int x : {18, 19, 22, 23}) EXPECT_TRUE(CellIs(x, 20, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63})) << x;
  EXPECT_TRUE(ImagesMatchPlanes());
}

// A trace with nothing to lay changes nothing and keeps the undo snapshot of the edit before.
TEST_F(AutotileTest, ApplyRoadPathWithNothingToLayTakesNoSnapshot) {
  Put(10, 10, FlagTown, TileSetBuildings, 0, -1, 5);
  struct TEmpty { const char* Name; TPathPoints Points; int Len; };
  const TEmpty cases[] = {
      {"empty", Trace({{3, 3}}), 0},
      {"dead end", Trace({{3, 3}}), -1},
      {"town only", Trace({{10, 10}}), 1},
      {"off the map", Trace({{-1, 3}, {64, 0}}), 2},
  };
  for (const TEmpty& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMapState before = Snapshot();
    ApplyRoadPath(c.Points, c.Len);
    EXPECT_FALSE(UndoAvailable);
    EXPECT_TRUE(Snapshot() == before);
  }
}

// A one-cell road with no road next to it is a road end in the planes and both file images,
// with the border of its county edge.
TEST_F(AutotileTest, ApplyRoadPathLaysALoneRoadEnd) {
  FillGrass(3);
  Put(29, 30, 0, TileSetBase, 9, 4, 2);
  ApplyRoadPath(Trace({{30, 30}}), 1);
  EXPECT_TRUE(CellIs(30, 30, {FlagRoad | FlagBorder, TileSetRoads, 47, 47, 0, 0, 63}));
  EXPECT_EQ(RecordByte(PlaneFlags, 30, 30), FlagRoad | FlagBorder);
  EXPECT_TRUE(ImagesMatchPlanes());
}

// Points off the map and a length beyond the points given are passed over.
TEST_F(AutotileTest, ApplyRoadPathSkipsPointsOffTheMap) {
  const std::array<TPoint, 4> points{{{-1, 0}, {0, 0}, {1, 0}, {64, 0}}};
  ApplyRoadPath(points, 99);
  EXPECT_TRUE(CellIs(0, 0, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  EXPECT_TRUE(CellIs(1, 0, {FlagRoad, TileSetRoads, 4, 7, 0, 0, 63}));
  EXPECT_TRUE(ImagesMatchPlanes());
}

// Routines given a cell off the map read and write nothing.
TEST_F(AutotileTest, CellsOffTheMapAreLeftAlone) {
  const TMapState before = Snapshot();
  for (const TPoint& p : {TPoint{-1, 0}, TPoint{0, -1}, TPoint{64, 0}, TPoint{0, 64}}) {
    EXPECT_EQ(RoadTileFor(p.x, p.y), -1);
    EXPECT_EQ(CoastTileFor(p.x, p.y), -1);
    EXPECT_EQ(BorderSidesNeeded(p.x, p.y), 0);
    EXPECT_FALSE(CanHaveBorder(p.x, p.y));
    EXPECT_FALSE(HasBorderFlag(p.x, p.y));
    UpdateRoadAt(p.x, p.y);
    UpdateCoastAt(p.x, p.y, CurrentMap);
    UpdateBorderAt(p.x, p.y);
    ApplyBorderTile(p.x, p.y, 1);
    RemoveBorderTile(p.x, p.y);
  }
  EXPECT_TRUE(Snapshot() == before);
}

}  // namespace
