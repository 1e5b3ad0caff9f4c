// Fills, the map shift and the rectangle tools on hand-built maps of slot 5
// (ext file 2, block 1: neither image offset starts at 0).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MapModelFixture.h"
#include "SlotImages.h"
#include "U_df.h"

namespace {

constexpr int Slot = 5;
constexpr int Home = 1;  // county of the grass the fixture lays

// One cell as a test expects it; tiles TileLo..TileHi.
struct TCellWant {
  int Flags, TileSet, TileLo, TileHi, Part, Value, Domain, CellValue;
};

constexpr TCellWant GrassOf(int Domain) { return {0, TileSetBase, 6, 20, 0, 0, Domain, 2}; }
constexpr TCellWant LaidGrassOf(int Domain) { return {0, TileSetBase, 9, 9, 0, 0, Domain, 2}; }
constexpr TCellWant Sea{FlagSea, TileSetBase, 22, 36, 0, 0, 0, 4};
constexpr TCellWant ForestOf(int Domain) { return {FlagImpassable, TileSetRoads, 30, 37, 0, 0, Domain, 10}; }
constexpr TCellWant RoadOf(int Lo, int Hi, int Domain) { return {FlagRoad, TileSetRoads, Lo, Hi, 0, 0, Domain, 63}; }

::testing::AssertionResult CellIs(int x, int y, const TCellWant& w) {
  const int Tile = MapCells.Tile[x][y];
  if (MapCells.Flags[x][y] != w.Flags || MapCells.TileSet[x][y] != w.TileSet || Tile < w.TileLo ||
      Tile > w.TileHi || MapCells.Part[x][y] != w.Part || MapCells.Value[x][y] != w.Value ||
      MapCells.Domain[x][y] != w.Domain || ExtCellValues[x][y] != w.CellValue)
    return ::testing::AssertionFailure()
           << "cell " << x << "," << y << " is flags " << int(MapCells.Flags[x][y]) << " set "
           << int(MapCells.TileSet[x][y]) << " tile " << Tile << " part " << int(MapCells.Part[x][y]) << " value "
           << int(MapCells.Value[x][y]) << " county " << int(MapCells.Domain[x][y]) << " cell value "
           << int(ExtCellValues[x][y]);
  return ::testing::AssertionSuccess();
}

void Put(int x, int y, int Flags, int TileSet, int Tile, int Part, int Value, int Domain, int CellValue) {
  SetCell(CurrentMap, x, y, Flags, TileSet, Tile, Part, Value, Domain, CellValue);
}

void LayGrass(int Domain) {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) Put(x, y, 0, TileSetBase, 9, 0, 0, Domain, 2);
}

// Road showing the crossing, a picture no re-tiling in these tests asks for.
void PutRoad(int x, int y) { Put(x, y, FlagRoad, TileSetRoads, 29, 0, 0, -1, 63); }

enum class TObject { Town, Castle, Mountain2x2, Mountain3x3 };

struct TObjectShape {
  int Flags, TileSet, Size, CellValue;
};

TObjectShape ShapeOf(TObject Kind) {
  switch (Kind) {
    case TObject::Town: return {FlagTown, TileSetBuildings, 2, 5};
    case TObject::Castle: return {FlagCastle, TileSetBase, 2, 15};
    case TObject::Mountain2x2: return {FlagImpassable, TileSetMountains, 2, 40};
    default: return {FlagImpassable, TileSetMountains, 3, 32};
  }
}

int TileOfPart(TObject Kind, int Part) {
  switch (Kind) {
    case TObject::Town: return ObjectPartTileOffset[std::size_t(Part)];
    case TObject::Castle: return 9;
    case TObject::Mountain2x2: return Mountain2x2First[1] + ObjectPartTileOffset[std::size_t(Part)];
    default: return Mountain3x3PartTile[std::size_t(Part)];
  }
}

// The object with its part 0 at (x0, y0); parts off the map are not written.
void PutObject(TObject Kind, int x0, int y0, int Domain) {
  const TObjectShape s = ShapeOf(Kind);
  for (int p = 0; p < s.Size * s.Size; ++p)
    Put(x0 + p % s.Size, y0 + p / s.Size, s.Flags, s.TileSet, TileOfPart(Kind, p), p, 0, Domain, s.CellValue);
}

// The statistics a recompute sets, for telling whether they are current.
std::vector<int> StatsDigest() {
  std::vector<int> d;
  for (const Acounty& c : Counties)
    for (int v : {int(c.Used), int(c.Castles), int(c.Towns), int(c.Villages), int(c.Fields), int(c.Greens),
                  c.TownPos.x, c.TownPos.y, c.CastlePos.x, c.CastlePos.y})
      d.push_back(v);
  for (int k = 1; k <= StartPositionCount; ++k) d.push_back(StartDomain[std::size_t(k)]);
  return d;
}

::testing::AssertionResult StatsCurrent() {
  const std::vector<int> After = StatsDigest();
  RecomputeMapStats();
  if (After != StatsDigest()) return ::testing::AssertionFailure() << "statistics not recomputed at the end";
  return ::testing::AssertionSuccess();
}

class FillTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(Slot + 1);
    CurrentMap = Slot;
    LayGrass(Home);
  }
};

// ---- Whole-map fills ----

struct TFillAllCase {
  const char* Name;
  std::function<void()> Run;
  TCellWant OnGrass, OnSea, OnTown;
};

// Guards against a fill keeping objects, keeping the county of sea, or dropping that of grass.
TEST_F(FillTest, FillAllReplacesEveryCell) {
  const TFillAllCase Cases[] = {
      {"grass", [] { FillAllGrass(CurrentMap); }, GrassOf(Home), GrassOf(0), GrassOf(3)},
      {"sea", [] { FillAllSea(CurrentMap); }, Sea, Sea, Sea},
  };
  for (const TFillAllCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    LayGrass(Home);
    Put(40, 40, FlagSea, TileSetBase, 22, 0, 0, 0, 4);
    PutObject(TObject::Town, 10, 10, 3);
    PutObject(TObject::Castle, 20, 10, 3);
    SetCellValue(CurrentMap, 2, 11, 10);  // a trader on the town

    c.Run();

    EXPECT_TRUE(CellIs(5, 5, c.OnGrass));
    EXPECT_TRUE(CellIs(40, 40, c.OnSea));
    for (const TPoint p : {TPoint{10, 10}, TPoint{11, 10}, TPoint{20, 11}, TPoint{21, 11}})
      EXPECT_TRUE(CellIs(p.x, p.y, c.OnTown));
    int Others = 0;
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        if (MapCells.Flags[x][y] != c.OnGrass.Flags || MapCells.Part[x][y] != 0) ++Others;
    EXPECT_EQ(Others, 0);
    EXPECT_EQ(Counties[3].Towns, 0);
    EXPECT_EQ(Counties[3].Castles, 0);
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

struct TFillEmptyCase {
  const char* Name;
  void (*Run)();
  TCellWant Filled;
};

// Guards against the empty-cell fills taking the other black tiles or non-empty cells.
TEST_F(FillTest, FillEmptyTakesOnlyBlackTileZero) {
  const TFillEmptyCase Cases[] = {
      {"grass", FillEmptyGrass, GrassOf(2)},
      {"sea", FillEmptySea, Sea},
  };
  for (const TFillEmptyCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    LayGrass(Home);
    Put(1, 1, 0, TileSetBase, 0, 0, 0, 2, 0);
    Put(2, 1, 0, TileSetBase, 3, 0, 0, 2, 0);
    Put(3, 1, FlagSea, TileSetBase, 22, 0, 0, 0, 4);
    Put(4, 1, FlagRoad, TileSetRoads, 0, 0, 0, 2, 63);
    Put(63, 63, 0, TileSetBase, 0, 0, 0, 0, 0);
    const TMapCells Before = MapCells;

    c.Run();

    EXPECT_TRUE(CellIs(1, 1, c.Filled));
    EXPECT_TRUE(CellIs(63, 63, {c.Filled.Flags, c.Filled.TileSet, c.Filled.TileLo, c.Filled.TileHi, 0, 0, 0,
                                c.Filled.CellValue}));
    EXPECT_TRUE(CellIs(2, 1, {0, TileSetBase, 3, 3, 0, 0, 2, 0}));
    int Changed = 0;
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        if (MapCells.Tile[x][y] != Before.Tile[x][y] || MapCells.Flags[x][y] != Before.Flags[x][y]) ++Changed;
    EXPECT_EQ(Changed, 2);
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

// ---- Shift ----

// A distinct cell of no object at every position, every value non-zero somewhere.
struct TPatternCell {
  int Flags, TileSet, Tile, Part, Value, Domain, CellValue;
};

TPatternCell PatternAt(int x, int y) {
  static constexpr int Flags[7] = {1, 2, 3, 4, 16, 32, 34};
  return {Flags[(x + 2 * y) % 7],    (x * y) % 2 ? TileSetRoads : TileSetBase, (x * 5 + y * 11) % 250 + 1,
          (x + y) % 4,               (x * 3 + y) % 7,                           (x + 5 * y) % 17 + 1,
          (x * 7 + y * 3) % 250 + 1};
}

struct TShiftCase {
  int Distance, Direction;
  int SourceDx, SourceDy;  // cell (x, y) holds the former (x + SourceDx, y + SourceDy), if on the map
};

const TShiftCase ShiftCases[] = {
    {5, ShiftXPlus, -5, 0},       {1, ShiftXPlus, -1, 0},      {63, ShiftXPlus, -63, 0},
    {5, ShiftXMinus, 5, 0},       {63, ShiftXMinus, 63, 0},    {5, ShiftYPlus, 0, -5},
    {1, ShiftYPlus, 0, -1},       {3, ShiftYMinus, 0, 3},      {63, ShiftYMinus, 0, 63},
    // Farther than the map: every cell is without a source.
    {64, ShiftXPlus, -64, 0},     {1000, ShiftXMinus, 1000, 0}, {100000, ShiftYMinus, 0, 100000},
    // Nothing moves.
    {0, ShiftXPlus, 0, 0},        {-3, ShiftXMinus, 0, 0},     {5, 4, 0, 0},
    {5, -1, 0, 0},
};

// Guards against a shift losing, doubling or mis-placing cells, leaving stale
// cells where there is no source, or moving the slot's other images.
TEST_F(FillTest, ShiftMovesEveryPlaneAndLeavesBlackCells) {
  for (const TShiftCase& c : ShiftCases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.Distance << " direction " << c.Direction);
    // Every byte of the images distinct enough, then the pattern over the planes.
    for (std::size_t i = 0; i < MapsStream.size(); ++i) MapsStream[i] = std::uint8_t(i * 7 % 251);
    TStream& Ext = ExtStreams[std::size_t(ExtFileOfMap(Slot))];
    for (std::size_t i = ExtHeaderSize; i < Ext.size(); ++i) Ext[i] = std::uint8_t(i % 253);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const TPatternCell p = PatternAt(x, y);
        Put(x, y, p.Flags, p.TileSet, p.Tile, p.Part, p.Value, p.Domain, p.CellValue);
      }
    const TStream MapsBefore = MapsStream;
    const auto ExtBefore = ExtStreams;
    const std::size_t Record = MapRecordOffset(Slot), Block = ExtBlockOffset(Slot);

    ShiftMap(c.Distance, c.Direction);

    int Wrong = 0;
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const int sx = x + c.SourceDx, sy = y + c.SourceDy;
        const bool Source = sx >= 0 && sx < MapSize && sy >= 0 && sy < MapSize;
        const TPatternCell w = Source ? PatternAt(sx, sy) : TPatternCell{0, 0, 0, 0, 0, 0, 0};
        const auto Got = CellIs(x, y, {w.Flags, w.TileSet, w.Tile, w.Tile, w.Part, w.Value, w.Domain, w.CellValue});
        if (!Got && ++Wrong <= 3) ADD_FAILURE() << Got.message() << ", want the former " << sx << "," << sy;
      }
    EXPECT_EQ(Wrong, 0);
    EXPECT_TRUE(SlotImagesMatchPlanes());
    // Outside the slot's six planes and its two ext planes nothing changes.
    for (std::size_t i = 0; i < MapsStream.size(); ++i)
      if (i < Record || i >= Record + 6 * PlaneBytes) {
        ASSERT_EQ(MapsStream[i], MapsBefore[i]) << "maps byte " << i;
      }
    for (std::size_t f = 1; f <= ExtFileCount; ++f)
      for (std::size_t i = 0; i < ExtStreams[f].size(); ++i) {
        const bool Moved = f == std::size_t(ExtFileOfMap(Slot)) && i >= Block + ExtPlaneOffset[ExtPlaneDomainMap] &&
                           i < Block + ExtPlaneOffset[ExtPlaneDomainMap] + 2 * PlaneBytes;
        if (!Moved) {
          ASSERT_EQ(ExtStreams[f][i], ExtBefore[f][i]) << "ext file " << f << " byte " << i;
        }
      }
    // The snapshot is the map before the shift, also when nothing moved.
    EXPECT_TRUE(UndoAvailable);
    ASSERT_EQ(UndoStream.size(), std::size_t(MapBlockSize));
    EXPECT_TRUE(std::equal(UndoStream.begin(), UndoStream.begin() + MapRecordSize, MapsBefore.begin() + Record));
    EXPECT_TRUE(StatsCurrent());
  }
}

struct TKeptPart {
  int x, y, Part;
};

struct TCutCase {
  const char* What;
  int Direction, Distance;
  TObject Kind;
  int x0, y0;                   // part 0 before the shift
  std::vector<TPoint> Grass;    // cells after the shift that must have become grass
  std::vector<TKeptPart> Kept;  // object cells after the shift that must stay
};

// Guards against objects cut at the edge the map moves towards staying as
// fragments, and against whole objects there being cut.
TEST_F(FillTest, ShiftTurnsCutObjectsAtTheEdgeToGrass) {
  constexpr int County = 7;
  const TCutCase Cases[] = {
      {"town cut at x = 63", ShiftXPlus, 5, TObject::Town, 58, 10, {{63, 10}, {63, 11}}, {}},
      {"whole town at x = 62..63", ShiftXPlus, 5, TObject::Town, 57, 20, {},
       {{62, 20, 0}, {63, 20, 1}, {62, 21, 2}, {63, 21, 3}}},
      {"castle cut at x = 0", ShiftXMinus, 5, TObject::Castle, 4, 30, {{0, 30}, {0, 31}}, {}},
      {"town cut at y = 63", ShiftYPlus, 5, TObject::Town, 30, 58, {{30, 63}, {31, 63}}, {}},
      {"mountain cut at y = 0", ShiftYMinus, 3, TObject::Mountain2x2, 40, 2, {{40, 0}, {41, 0}}, {}},
      {"whole castle at y = 0..1", ShiftYMinus, 3, TObject::Castle, 40, 3, {},
       {{40, 0, 0}, {41, 0, 1}, {40, 1, 2}, {41, 1, 3}}},
      {"whole 3x3 mountain at x = 61..63", ShiftXPlus, 5, TObject::Mountain3x3, 56, 30, {},
       {{61, 30, 0}, {62, 30, 1}, {63, 30, 2}, {61, 31, 3}, {62, 31, 4}, {63, 31, 5}, {61, 32, 6}, {62, 32, 7},
        {63, 32, 8}}},
      {"3x3 mountain cut at x = 62..63", ShiftXPlus, 5, TObject::Mountain3x3, 57, 40,
       {{62, 40}, {63, 40}, {62, 41}, {63, 41}, {62, 42}, {63, 42}}, {}},
      {"3x3 mountain cut at x = 0..1", ShiftXMinus, 5, TObject::Mountain3x3, 4, 50,
       {{0, 50}, {1, 50}, {0, 51}, {1, 51}, {0, 52}, {1, 52}}, {}},
  };
  for (const TCutCase& c : Cases) {
    SCOPED_TRACE(c.What);
    LayGrass(Home);
    PutObject(c.Kind, c.x0, c.y0, County);

    ShiftMap(c.Distance, c.Direction);

    for (const TPoint& p : c.Grass) EXPECT_TRUE(CellIs(p.x, p.y, GrassOf(County)));
    const TObjectShape s = ShapeOf(c.Kind);
    for (const TKeptPart& k : c.Kept)
      EXPECT_TRUE(CellIs(k.x, k.y, {s.Flags, s.TileSet, TileOfPart(c.Kind, k.Part), TileOfPart(c.Kind, k.Part),
                                    k.Part, 0, County, s.CellValue}));
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

// ---- Rectangle tools ----

struct TDomainRectCase {
  int Domain;
  bool Overwrite;
  TCellWant Unowned, Owned, Black;
};

// Guards against the no-overwrite mode taking owned cells, and against sea taking a county.
TEST_F(FillTest, SetDomainRectOverwriteModes) {
  const TDomainRectCase Cases[] = {
      {DomainNoMansLand, false, LaidGrassOf(32), LaidGrassOf(4), GrassOf(32)},
      {7, true, LaidGrassOf(7), LaidGrassOf(7), GrassOf(7)},
      {0, true, LaidGrassOf(0), LaidGrassOf(0), GrassOf(0)},
  };
  for (const TDomainRectCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << "county " << c.Domain << " overwrite " << c.Overwrite);
    LayGrass(0);
    Put(6, 3, 0, TileSetBase, 9, 0, 0, 4, 2);
    Put(7, 3, FlagSea, TileSetBase, 22, 0, 0, 0, 4);
    Put(8, 3, 0, TileSetBase, 3, 0, 0, 0, 0);

    SetDomainRect(c.Domain, {12, 8}, {5, 3}, c.Overwrite);

    EXPECT_TRUE(CellIs(5, 3, c.Unowned));
    EXPECT_TRUE(CellIs(12, 8, c.Unowned));
    EXPECT_TRUE(CellIs(6, 3, c.Owned));
    EXPECT_TRUE(CellIs(7, 3, {FlagSea, TileSetBase, 22, 22, 0, 0, 0, 4}));
    EXPECT_TRUE(CellIs(8, 3, c.Black));
    for (const TPoint p : {TPoint{4, 3}, TPoint{13, 8}, TPoint{5, 2}, TPoint{12, 9}})
      EXPECT_TRUE(CellIs(p.x, p.y, LaidGrassOf(0)));
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

struct TEdgeRectCase {
  const char* Name;
  std::function<void(TPoint, TPoint)> Run;
  TPoint Corner1, Corner2;  // reaching past the map
  int Left, Right;          // the columns that lie on the map, all rows
  TCellWant Inside;
};

// Guards against a rectangle reaching past the map edge writing or reading cells off the map.
TEST_F(FillTest, RectangleToolsClipToTheMap) {
  const TEdgeRectCase Cases[] = {
      {"set domain", [](TPoint a, TPoint b) { SetDomainRect(9, a, b, true); }, {70, -5}, {62, 100}, 62, 63,
       LaidGrassOf(9)},
      {"fill sea", [](TPoint a, TPoint b) { FillArea(FillSea, a, b); }, {-10, 70}, {1, -1}, 0, 1, Sea},
      {"fill forest", [](TPoint a, TPoint b) { FillArea(FillForest, a, b); }, {70, -5}, {62, 100}, 62, 63,
       ForestOf(Home)},
      {"remove roads", [](TPoint a, TPoint b) { RemoveRoadsRect(a, b); }, {-1, -1}, {0, 64}, 0, 0, GrassOf(Home)},
      {"road", [](TPoint a, TPoint b) { SetRoadLine(a, b); }, {63, 100}, {70, -5}, 63, 63, RoadOf(0, 3, Home)},
  };
  for (const TEdgeRectCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    LayGrass(Home);
    for (int y = 0; y < MapSize; ++y) PutRoad(0, y);
    const int Outside = c.Left > 0 ? c.Left - 1 : c.Right + 1;

    c.Run(c.Corner1, c.Corner2);

    for (int x = c.Left; x <= c.Right; ++x)
      for (const int y : {0, 30, 63}) EXPECT_TRUE(CellIs(x, y, c.Inside));
    for (const int y : {0, 63}) EXPECT_TRUE(CellIs(Outside, y, LaidGrassOf(Home)));
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

struct TFillAreaCase {
  int Kind;
  TCellWant Inside;  // a grass cell of the rectangle
};

// Guards against a fill leaving half a town or half a castle behind, or writing for an unknown kind.
TEST_F(FillTest, FillAreaRemovesObjectsReachingIn) {
  const TFillAreaCase Cases[] = {
      {FillSea, Sea},
      {FillGrass, GrassOf(Home)},
      {FillForest, ForestOf(Home)},
      {5, LaidGrassOf(Home)},
  };
  for (const TFillAreaCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
    LayGrass(Home);
    PutObject(TObject::Town, 17, 10, Home);    // its x = 18 column lies in the rectangle
    PutObject(TObject::Castle, 21, 8, Home);   // its part 2 at (21, 9) lies in it
    SetCellValue(CurrentMap, 1, 22, 8);        // a start position on the castle

    FillArea(c.Kind, {21, 11}, {18, 9});

    EXPECT_TRUE(CellIs(19, 9, c.Inside));
    EXPECT_TRUE(CellIs(21, 11, c.Inside));
    const TCellWant TownInside = c.Kind <= FillForest ? c.Inside : GrassOf(Home);
    EXPECT_TRUE(CellIs(18, 10, TownInside));
    EXPECT_TRUE(CellIs(18, 11, TownInside));
    const TCellWant CastleInside = c.Kind <= FillForest ? c.Inside : LaidGrassOf(Home);
    EXPECT_TRUE(CellIs(21, 9, CastleInside));
    // Outside the rectangle the town is grass, the castle its own ground.
    EXPECT_TRUE(CellIs(17, 10, GrassOf(Home)));
    EXPECT_TRUE(CellIs(17, 11, GrassOf(Home)));
    for (const TPoint p : {TPoint{21, 8}, TPoint{22, 8}, TPoint{22, 9}}) EXPECT_TRUE(CellIs(p.x, p.y, LaidGrassOf(Home)));
    EXPECT_EQ(Counties[Home].Towns, 0);
    EXPECT_EQ(Counties[Home].Castles, 0);
    EXPECT_EQ(StartDomain[1], -1);
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

// Guards against road removal missing border roads, taking other cells or reaching past the rectangle.
TEST_F(FillTest, RemoveRoadsRectTakesOnlyItsRoads) {
  PutRoad(30, 30);
  Put(31, 30, FlagRoad | FlagBorder, TileSetRoads, RoadBorderWestEast, 0, 0, -1, 63);
  Put(30, 31, FlagImpassable, TileSetRoads, RoadForest, 0, 0, -1, 10);
  PutRoad(32, 30);
  PutRoad(29, 31);

  RemoveRoadsRect({31, 31}, {30, 30});

  EXPECT_TRUE(CellIs(30, 30, GrassOf(Home)));
  EXPECT_TRUE(CellIs(31, 30, GrassOf(Home)));
  EXPECT_TRUE(CellIs(30, 31, {FlagImpassable, TileSetRoads, RoadForest, RoadForest, 0, 0, Home, 10}));
  EXPECT_TRUE(CellIs(31, 31, LaidGrassOf(Home)));
  EXPECT_TRUE(CellIs(32, 30, RoadOf(29, 29, Home)));
  EXPECT_TRUE(CellIs(29, 31, RoadOf(29, 29, Home)));
  EXPECT_TRUE(SlotImagesMatchPlanes());
}

struct TRoadPiece {
  int x, y, Lo, Hi;
};

struct TRoadLineCase {
  const char* What;
  std::vector<TPoint> Roads;  // laid before, showing the crossing
  TPoint Corner1, Corner2;
  std::vector<TRoadPiece> Want;  // plain road pieces afterwards
};

// Guards against a road line not joining its neighbours, re-tiling too few of
// them, or showing county-border variants.
TEST_F(FillTest, SetRoadLineJoinsItsNeighbours) {
  const TRoadLineCase Cases[] = {
      {"along x",
       {{10, 6}, {9, 5}},
       {14, 5},
       {10, 5},
       {{9, 5, 4, 7}, {10, 5, 25, 25}, {11, 5, 4, 7}, {12, 5, 4, 7}, {13, 5, 4, 7}, {14, 5, 4, 7}, {10, 6, 0, 3}}},
      {"along y",
       {{20, 9}, {21, 12}},
       {20, 14},
       {20, 10},
       {{20, 9, 0, 3}, {20, 10, 0, 3}, {20, 11, 0, 3}, {20, 12, 24, 24}, {20, 13, 0, 3}, {20, 14, 0, 3},
        {21, 12, 4, 7}}},
      {"on the map edge", {{62, 62}}, {63, 63}, {60, 63},
       {{60, 63, 4, 7}, {61, 63, 4, 7}, {62, 63, 27, 27}, {63, 63, 4, 7}, {62, 62, 0, 3}}},
      {"lone cell", {}, {40, 40}, {40, 40}, {{40, 40, 0, 3}}},
  };
  for (const TRoadLineCase& c : Cases) {
    SCOPED_TRACE(c.What);
    LayGrass(Home);
    // Another county north and west of everything: border variants would show everywhere.
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        if ((x + y) % 2) Put(x, y, 0, TileSetBase, 9, 0, 0, 2, 2);
    for (const TPoint& p : c.Roads) Put(p.x, p.y, FlagRoad | FlagBorder, TileSetRoads, RoadBorderCrossing, 0, 0, -1, 63);

    SetRoadLine(c.Corner1, c.Corner2);

    for (const TRoadPiece& w : c.Want)
      EXPECT_TRUE(CellIs(w.x, w.y, RoadOf(w.Lo, w.Hi, (w.x + w.y) % 2 ? 2 : Home)));
    EXPECT_TRUE(SlotImagesMatchPlanes());
  }
}

// Guards against a road line leaving half a town, or a sea cell under it unwritten.
TEST_F(FillTest, SetRoadLineRemovesTownsAndCoversSea) {
  PutObject(TObject::Town, 59, 49, Home);
  Put(62, 50, FlagSea, TileSetBase, 22, 0, 0, 0, 4);

  SetRoadLine({60, 50}, {63, 50});

  for (const TPoint p : {TPoint{59, 49}, TPoint{60, 49}, TPoint{59, 50}}) EXPECT_TRUE(CellIs(p.x, p.y, GrassOf(Home)));
  EXPECT_TRUE(CellIs(60, 50, RoadOf(4, 7, Home)));
  EXPECT_TRUE(CellIs(62, 50, RoadOf(4, 7, 0)));
  EXPECT_TRUE(CellIs(63, 50, RoadOf(4, 7, Home)));
  EXPECT_EQ(Counties[Home].Towns, 0);
  EXPECT_TRUE(SlotImagesMatchPlanes());
}

// ---- Every tool ----

struct TToolCase {
  const char* Name;
  std::function<void()> Run;
};

// Guards against a tool missing its undo snapshot, leaving the file images
// behind the planes or the statistics stale.
TEST_F(FillTest, EveryToolCanBeUndoneWhole) {
  const TToolCase Tools[] = {
      {"fill all sea", [] { FillAllSea(CurrentMap); }},
      {"fill all grass", [] { FillAllGrass(CurrentMap); }},
      {"fill empty grass", [] { FillEmptyGrass(); }},
      {"fill empty sea", [] { FillEmptySea(); }},
      {"shift x+", [] { ShiftMap(5, ShiftXPlus); }},
      {"shift x-", [] { ShiftMap(7, ShiftXMinus); }},
      {"shift y+", [] { ShiftMap(63, ShiftYPlus); }},
      {"shift y-", [] { ShiftMap(3, ShiftYMinus); }},
      {"set domain", [] { SetDomainRect(6, {25, 25}, {15, 15}, true); }},
      {"set domain, no overwrite", [] { SetDomainRect(6, {0, 45}, {12, 63}, false); }},
      {"fill sea", [] { FillArea(FillSea, {21, 21}, {18, 18}); }},
      {"fill grass", [] { FillArea(FillGrass, {44, 5}, {40, 1}); }},
      {"fill forest", [] { FillArea(FillForest, {0, 0}, {63, 63}); }},
      {"remove roads", [] { RemoveRoadsRect({15, 35}, {5, 25}); }},
      {"road line", [] { SetRoadLine({10, 40}, {30, 40}); }},
  };
  for (const TToolCase& t : Tools) {
    SCOPED_TRACE(t.Name);
    LayGrass(Home);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 32; x < MapSize; ++x) Put(x, y, 0, TileSetBase, 9, 0, 0, 4, 2);
    for (int x = 0; x < 20; ++x) Put(x, 60, FlagSea, TileSetBase, 22, 0, 0, 0, 4);
    for (int x = 0; x < 10; ++x) Put(x, 50, 0, TileSetBase, x % 2 ? 0 : 3, 0, 0, 0, 0);
    for (int x = 10; x <= 20; ++x) PutRoad(x, 30);
    PutObject(TObject::Town, 20, 20, Home);
    PutObject(TObject::Castle, 24, 20, Home);
    PutObject(TObject::Town, 60, 10, 4);
    PutObject(TObject::Mountain3x3, 58, 40, 4);
    PutObject(TObject::Castle, 40, 0, 4);
    SetCellValue(CurrentMap, 2, 21, 20);
    SetCellValue(CurrentMap, 1, 25, 20);
    UndoAvailable = false;
    const TStream MapsBefore = MapsStream;
    const auto ExtBefore = ExtStreams;
    const TMapCells CellsBefore = MapCells;

    t.Run();

    EXPECT_TRUE(UndoAvailable);
    EXPECT_FALSE(MapsStream == MapsBefore) << "the case changes nothing";
    EXPECT_TRUE(SlotImagesMatchPlanes());
    EXPECT_TRUE(StatsCurrent());

    std::string Error;
    ASSERT_TRUE(LoadMapBlock(UndoStream, Error)) << Error;
    ASSERT_TRUE(UnpackMap(Slot));
    EXPECT_TRUE(MapsStream == MapsBefore);
    EXPECT_TRUE(ExtStreams == ExtBefore);
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(MapCells.Plane(p) == CellsBefore.Plane(p)) << "plane " << p;
  }
}

}  // namespace
