// Tile placement on hand-built maps: every item onto grass, the town and
// castle rules with their refusals and questions, mountains placed and
// cleared, items the tile sets do not hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "DialogsHook.h"
#include "MapModelFixture.h"
#include "TileSetFixture.h"
#include "U_df.h"

namespace {

constexpr int Slot = 5;  // ext file 2, block 1: neither image offset starts at 0
constexpr int Home = 1;  // county of the grass the fixture lays

// Byte of record plane p of cell (x, y) of Slot in the maps data file.
std::uint8_t RecordByte(int p, int x, int y) {
  return MapsStream[std::size_t(Slot) * 32961 + std::size_t(p) * 4096 + std::size_t(y) * 64 + std::size_t(x)];
}

// Byte of cell (x, y) of the ext block plane at PlaneOffset, in Slot's block of ext file 2.
constexpr std::size_t ExtDomainMapAt = 32768, ExtCellValuesAt = 36864;
std::uint8_t ExtByte(std::size_t PlaneOffset, int x, int y) {
  return ExtStreams[2][328 + 49345 + PlaneOffset + std::size_t(y) * 64 + std::size_t(x)];
}

// Palette index of each fixture tile: every tile of every set its own colour.
constexpr int BaseIndex = 0, RoadsIndex = 123, MountainsIndex = 207, CastleIndex = 241;
int BuildingIndex(int Tile) {
  static const int Tiles[] = {BuildingQuarry, BuildingLumberCamp, BuildingMine, 47, 48, 49, 50, BuildingVillage};
  for (int k = 0; k < 8; ++k)
    if (Tiles[k] == Tile) return 232 + k;
  return 240;
}

TStream FixtureSet(int Count, const std::function<int(int)>& IndexOf) {
  std::vector<FixtureTile> Tiles(static_cast<std::size_t>(Count));
  for (int t = 0; t < Count; ++t) Tiles[std::size_t(t)].Fill = std::uint8_t(IndexOf(t));
  return BuildTileSet(Tiles);
}

void InstallTileSets(int BaseCount = 123, int RoadsCount = 84, int MountainsCount = 25) {
  TileSets[TileSetIndexBase].Data = FixtureSet(BaseCount, [](int t) { return BaseIndex + t; });
  TileSets[TileSetIndexRoads].Data = FixtureSet(RoadsCount, [](int t) { return RoadsIndex + t; });
  TileSets[TileSetIndexMountains].Data = FixtureSet(MountainsCount, [](int t) { return MountainsIndex + t; });
  TileSets[TileSetIndexBuildings].Data = FixtureSet(60, BuildingIndex);
  TileSets[TileSetIndexCastle].Data = FixtureSet(12, [](int t) { return CastleIndex + t; });
  for (TTileSet& Set : TileSets) Set.Count = TileSetCount(Set.Data);
}

// Palette index shown at the centre of cell (x, y), -1 for a colour of no index.
int CentreIndex(int x, int y) {
  const QPoint c = CellCentre(x, y, MapScale);
  return PaletteIndexOf(MapBitmap.pixel(c));
}

// One cell as a test expects it in every copy; tiles TileLo..TileHi.
struct TCell {
  int Flags, TileSet, TileLo, TileHi, Part, Value, Domain, CellValue;
};

::testing::AssertionResult CellIs(int x, int y, const TCell& w) {
  const int Planes[6] = {MapCells.Flags[x][y], MapCells.TileSet[x][y], MapCells.Tile[x][y],
                         MapCells.Part[x][y],  MapCells.Value[x][y],   MapCells.Domain[x][y]};
  auto Fail = [&](const char* What) {
    return ::testing::AssertionFailure()
           << "cell " << x << "," << y << ": " << What << "; planes " << Planes[0] << " " << Planes[1] << " "
           << Planes[2] << " " << Planes[3] << " " << Planes[4] << " " << Planes[5] << ", cell value "
           << int(ExtCellValues[x][y]);
  };
  const int Want[6] = {w.Flags, w.TileSet, Planes[2], w.Part, w.Value, w.Domain};
  for (int p = 0; p < 6; ++p)
    if (Planes[p] != Want[p]) return Fail("plane differs");
  if (Planes[2] < w.TileLo || Planes[2] > w.TileHi) return Fail("tile outside the expected range");
  if (ExtCellValues[x][y] != w.CellValue) return Fail("cell value differs");
  for (int p = 0; p < 6; ++p)
    if (RecordByte(p, x, y) != Planes[p]) return Fail("maps data file record differs");
  if (ExtByte(ExtCellValuesAt, x, y) != w.CellValue) return Fail("ext file cell value differs");
  if (ExtByte(ExtDomainMapAt, x, y) != w.Domain || ExtDomainMap[x][y] != w.Domain)
    return Fail("ext county differs");
  return ::testing::AssertionSuccess();
}

// Every plane of every cell agrees with both file images.
::testing::AssertionResult ImagesMatchPlanes() {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) {
      for (int p = 0; p < 6; ++p)
        if (MapCells.Plane(p)[x][y] != RecordByte(p, x, y))
          return ::testing::AssertionFailure() << "record plane " << p << " differs at " << x << "," << y;
      if (ExtCellValues[x][y] != ExtByte(ExtCellValuesAt, x, y) ||
          ExtDomainMap[x][y] != ExtByte(ExtDomainMapAt, x, y) || ExtDomainMap[x][y] != MapCells.Domain[x][y])
        return ::testing::AssertionFailure() << "ext copy differs at " << x << "," << y;
    }
  return ::testing::AssertionSuccess();
}

// Everything a click may change.
using TState = TModelState;
TState Snapshot() { return ModelState(); }

::testing::AssertionResult Unchanged(const TState& s) {
  for (int p = 0; p < 6; ++p)
    if (MapCells.Plane(p) != s.Cells.Plane(p)) return ::testing::AssertionFailure() << "plane " << p << " changed";
  if (ExtCellValues != s.Values || ExtDomainMap != s.Domains) return ::testing::AssertionFailure() << "ext copy changed";
  if (MapsStream != s.Maps) return ::testing::AssertionFailure() << "maps data file changed";
  if (ExtStreams != s.Ext) return ::testing::AssertionFailure() << "an ext file changed";
  if (ExtDirty != s.Dirty) return ::testing::AssertionFailure() << "change marks changed";
  if (TraderListDirty != s.TraderDirty) return ::testing::AssertionFailure() << "route marks changed";
  if (MapBitmap != s.Bitmap) return ::testing::AssertionFailure() << "map bitmap changed";
  return ::testing::AssertionSuccess();
}

// Cells whose planes or cell value differ from the snapshot.
std::set<std::pair<int, int>> ChangedCells(const TState& s) {
  std::set<std::pair<int, int>> Cells;
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) {
      bool Changed = ExtCellValues[x][y] != s.Values[x][y];
      for (int p = 0; p < 6; ++p) Changed = Changed || MapCells.Plane(p)[x][y] != s.Cells.Plane(p)[x][y];
      if (Changed) Cells.insert({x, y});
    }
  return Cells;
}

// The undo snapshot holds Slot's record and ext block as they were in s.
bool UndoHolds(const TState& s) {
  const auto Record = s.Maps.begin() + std::ptrdiff_t(Slot) * MapRecordSize;
  const auto Block = s.Ext[2].begin() + ExtHeaderSize + ExtBlockSize;
  return UndoAvailable && UndoStream.size() == std::size_t(MapBlockSize) &&
         std::equal(Record, Record + MapRecordSize, UndoStream.begin()) &&
         std::equal(Block, Block + ExtBlockSize, UndoStream.begin() + MapRecordSize);
}

void Put(int x, int y, int Flags, int TileSet, int Tile, int Part, int Value, int Domain, int CellValue) {
  SetCell(Slot, x, y, Flags, TileSet, Tile, Part, Value, Domain, CellValue);
}

// A town with its part-0 cell at (x, y); Markers[p] on part p.
void PutTown(int x, int y, int Domain, std::array<int, 4> Markers = {}) {
  for (int p = 0; p < 4; ++p)
    Put(x + p % 2, y + p / 2, FlagTown, TileSetBuildings, ObjectPartTileOffset[std::size_t(p)], p,
        Markers[std::size_t(p)], Domain, Markers[std::size_t(p)] ? 25 + Markers[std::size_t(p)] : 5);
}

// A castle on ground (Flags, TileSet, Tile) with start position Start on part 1.
void PutCastle(int x, int y, int Domain, int Start = 0, int Flags = 0, int TileSet = 0, int Tile = 9) {
  for (int p = 0; p < 4; ++p) {
    const int Marker = p == 1 ? Start : 0;
    Put(x + p % 2, y + p / 2, Flags | FlagCastle, TileSet, Tile, p, Marker, Domain, Marker ? 25 + Marker : 15);
  }
}

// A mountain of placement item Item with its part-0 cell at (x, y).
void PutMountain(int x, int y, int Item) {
  const int Size = Item < 6 ? 2 : 3;
  for (int p = 0; p < Size * Size; ++p) {
    const int Tile = Size == 2 ? 4 * Item + ObjectPartTileOffset[std::size_t(p)] : Mountain3x3PartTile[std::size_t(p)];
    Put(x + p % Size, y + p / Size, FlagImpassable, TileSetMountains, Tile, p, 0, -1, Size == 2 ? 40 : 32);
  }
}

class PlaceTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(8);
    CurrentMap = Slot;
    MapScale = 1;
    SetDistinctPalette();
    InstallTileSets();
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y) Put(x, y, 0, TileSetBase, 9, 0, 0, Home, 2);
    Ready();
  }
  // A new map for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // After hand-built setup: statistics as a click finds them, no marks set.
  static void Ready() {
    RecomputeMapStats();
    ExtDirty.fill(false);
    TraderListDirty.fill(false);
  }
};

const std::string NotGreen = "Unable to place here (Base field needs to be green)";
const std::string NotOneCounty = "Unable to place here (Not on nomansland or multiple domains)";
const std::string ReplaceTown = "A town already exists for this domain. Replace it?";
const std::string ReplaceCastle = "A castle already exists for this domain. Replace it?";

const TCell TownPart[4] = {{64, 12, 0, 0, 0, 0, Home, 5}, {64, 12, 2, 2, 1, 0, Home, 5},
                           {64, 12, 1, 1, 2, 0, Home, 5}, {64, 12, 3, 3, 3, 0, Home, 5}};
const TCell GrassAfterRemoval{0, 0, 6, 20, 0, 0, Home, 2};

}  // namespace

// ---- One cell items ----

struct TItemCase {
  const char* Name;
  int Kind, Item;
  TCell Want;
  int Index;  // palette index drawn at the cell's centre
};

// Guards against an item writing a wrong plane, cell value, county or file byte, or no redraw.
TEST_F(PlaceTest, ItemsOntoGrass) {
  const TItemCase Cases[] = {
      {"black tile", 0, 3, {0, 0, 3, 3, 0, 0, Home, 2}, 3},
      {"grass", 0, 21, {0, 0, 21, 21, 0, 0, Home, 2}, 21},
      {"sea", 0, 22, {4, 0, 22, 22, 0, 0, 0, 4}, 22},
      {"last coast piece", 0, 122, {4, 0, 122, 122, 0, 0, 0, 4}, 122},
      {"road item 0", 1, 0, {1, 8, 0, 0, 0, 0, Home, 63}, RoadsIndex},
      {"crossing", 1, 29, {1, 8, 29, 29, 0, 0, Home, 63}, RoadsIndex + 29},
      {"forest", 1, 30, {8, 8, 30, 30, 0, 0, Home, 10}, RoadsIndex + 30},
      {"last forest", 1, 37, {8, 8, 37, 37, 0, 0, Home, 10}, RoadsIndex + 37},
      {"grass with border", 1, 38, {2, 8, 38, 38, 0, 0, Home, 2}, RoadsIndex + 38},
      {"grass with border, both sides", 1, 40, {2, 8, 40, 40, 0, 0, Home, 2}, RoadsIndex + 40},
      {"forest with border", 1, 41, {10, 8, 41, 41, 0, 0, Home, 10}, RoadsIndex + 41},
      {"forest with border, both sides", 1, 45, {10, 8, 45, 45, 0, 0, Home, 10}, RoadsIndex + 45},
      {"road with border", 1, 46, {3, 8, 46, 46, 0, 0, Home, 63}, RoadsIndex + 46},
      {"crossing with border", 1, 78, {3, 8, 78, 78, 0, 0, Home, 63}, RoadsIndex + 78},
      {"field", 1, 80, {32, 8, 80, 80, 0, 0, Home, 13}, RoadsIndex + 80},
      {"field with border", 1, 81, {34, 8, 81, 81, 0, 0, Home, 13}, RoadsIndex + 81},
      {"field with border, both sides", 1, 83, {34, 8, 83, 83, 0, 0, Home, 13}, RoadsIndex + 83},
      {"quarry", 3, 0, {128, 12, 0, 0, 0, 0, Home, 21}, BuildingIndex(BuildingQuarry)},
      {"lumber camp", 3, 1, {128, 12, 20, 20, 0, 0, Home, 8}, BuildingIndex(BuildingLumberCamp)},
      {"mine", 3, 2, {128, 12, 30, 30, 0, 0, Home, 14}, BuildingIndex(BuildingMine)},
      {"village", 3, 3, {16, 0, 9, 9, 0, 0, Home, 9}, BuildingIndex(BuildingVillage)},
  };
  for (const TItemCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const TState Before = Snapshot();
    PlaceMapTile(20, 30, c.Item, 1, c.Kind);
    EXPECT_TRUE(CellIs(20, 30, c.Want));
    EXPECT_EQ(ChangedCells(Before), (std::set<std::pair<int, int>>{{20, 30}}));
    EXPECT_TRUE(ImagesMatchPlanes());
    EXPECT_EQ(CentreIndex(20, 30), c.Index);
    for (int n = 1; n <= ExtFileCount; ++n) EXPECT_EQ(ExtDirty[n], n == 2) << "ext file " << n;
    EXPECT_TRUE(UndoHolds(Before));
  }
}

struct TNothingCase {
  const char* Name;
  int Kind, Item;
};

// Guards against an item without meaning, or one its tile set does not hold, writing anything.
TEST_F(PlaceTest, ItemsWithoutMeaningPlaceNothing) {
  const TNothingCase Cases[] = {
      {"unused road tile 79", 1, 79},   {"road tile 84, beyond the set", 1, 84},
      {"road tile 200", 1, 200},        {"negative road tile", 1, -1},
      {"base tile 123, beyond the set", 0, 123}, {"negative base tile", 0, -1},
      {"building 6", 3, 6},             {"negative building", 3, -1},
      {"negative mountain", 2, -1},     {"group 4", 4, 0},
      {"group -1", -1, 3},
  };
  for (const TNothingCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    const TState Before = Snapshot();
    PlaceMapTile(20, 30, c.Item, 1, c.Kind);
    EXPECT_TRUE(Unchanged(Before));
    EXPECT_TRUE(UndoHolds(Before));
  }
}

struct TBeyondCase {
  const char* Name;
  int Kind, Item;
  bool Placed;
};

// Guards against placing a tile number a short tile set does not hold (the game could not draw it).
TEST_F(PlaceTest, ItemsBeyondTheSetCountPlaceNothing) {
  const TBeyondCase Cases[] = {
      {"last base tile", 0, 29, true},   {"first base tile beyond", 0, 30, false},
      {"last road tile", 1, 39, true},   {"first road tile beyond", 1, 40, false},
      {"2x2 mountain of tiles 16..19", 2, 4, true}, {"2x2 mountain of tiles 20..23", 2, 5, false},
      {"3x3 mountain", 2, 6, false},
  };
  for (const TBeyondCase& c : Cases) {
    for (const bool OnMountain : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (OnMountain ? " on a mountain" : " on a town"));
      Fresh();
      InstallTileSets(30, 40, 20);
      if (OnMountain)
        PutMountain(20, 20, 0);
      else
        PutTown(19, 19, Home);
      Ready();
      const TState Before = Snapshot();
      PlaceMapTile(20, 20, c.Item, 1, c.Kind);
      if (c.Placed) {
        EXPECT_EQ(MapCells.Tile[20][20], c.Kind == 2 ? 16 : c.Item);
        EXPECT_EQ(MapCells.TileSet[20][20], c.Kind == 0 ? 0 : c.Kind == 1 ? 8 : 4);
      } else {
        EXPECT_TRUE(Unchanged(Before));
      }
      EXPECT_TRUE(UndoHolds(Before));
    }
  }
}

// ---- Villages ----

struct TVillageCase {
  const char* Name;
  TCell Ground;
  bool Placed;
  TCell Want;
};

// Guards against a village off grassland, or one that loses the cell's tile, county or border form.
TEST_F(PlaceTest, VillageOnlyOnGrassland) {
  const TVillageCase Cases[] = {
      {"black cell", {0, 0, 3, 3, 0, 0, Home, 2}, true, {16, 0, 3, 3, 0, 0, Home, 9}},
      {"grass with border", {2, 8, 39, 39, 0, 0, Home, 2}, true, {18, 8, 39, 39, 0, 0, Home, 9}},
      {"road", {1, 8, 4, 4, 0, 0, Home, 63}, false, {}},
      {"sea", {4, 0, 22, 22, 0, 0, 0, 4}, false, {}},
      {"forest", {8, 8, 30, 30, 0, 0, Home, 10}, false, {}},
      {"field", {32, 8, 80, 80, 0, 0, Home, 13}, false, {}},
      {"village", {16, 0, 9, 9, 0, 0, Home, 9}, false, {}},
      {"quarry", {128, 12, 0, 0, 0, 0, Home, 21}, false, {}},
      {"castle part", {128, 0, 9, 9, 0, 0, Home, 15}, false, {}},
      {"town part", {64, 12, 0, 0, 0, 0, Home, 5}, false, {}},
  };
  for (const TVillageCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const TCell& g = c.Ground;
    Put(20, 30, g.Flags, g.TileSet, g.TileLo, g.Part, g.Value, g.Domain, g.CellValue);
    Ready();
    const TState Before = Snapshot();
    {
      ScopedScriptedDialogs Dialogs;
      if (!c.Placed) Dialogs.ExpectMessage().Caption("Village").Text(NotGreen);
      PlaceMapTile(20, 30, 3, 1, 3);
    }
    if (c.Placed) {
      EXPECT_TRUE(CellIs(20, 30, c.Want));
      EXPECT_EQ(ChangedCells(Before), (std::set<std::pair<int, int>>{{20, 30}}));
      EXPECT_EQ(CentreIndex(20, 30), BuildingIndex(BuildingVillage));
      EXPECT_EQ(Counties[Home].Villages, 1);
    } else {
      EXPECT_TRUE(Unchanged(Before));
    }
    EXPECT_TRUE(UndoHolds(Before));
  }
}

// ---- Towns and castles ----

// Guards against a new town or castle with wrong parts, tiles, markers or cell values, or drawn late.
TEST_F(PlaceTest, NewTownAndCastleOnGrass) {
  {
    const TState Before = Snapshot();
    PlaceMapTile(30, 30, 4, 2, 3);
    for (int p = 0; p < 4; ++p) {
      EXPECT_TRUE(CellIs(30 + p % 2, 30 + p / 2, TownPart[p]));
      EXPECT_EQ(CentreIndex(30 + p % 2, 30 + p / 2), BuildingIndex(47 + ObjectPartTileOffset[std::size_t(p)]));
    }
    EXPECT_EQ(ChangedCells(Before).size(), 4u);
    EXPECT_EQ(Counties[Home].Towns, 1);
    EXPECT_EQ(Counties[Home].TownPos, (TPoint{30, 30}));
  }
  {
    const TState Before = Snapshot();
    PlaceMapTile(40, 40, 5, 2, 3);
    for (int p = 0; p < 4; ++p) {
      EXPECT_TRUE(CellIs(40 + p % 2, 40 + p / 2, {128, 0, 6, 20, p, 0, Home, 15}));
      // Drawn at once with the placement pictures 0..3 of the castle set.
      EXPECT_EQ(CentreIndex(40 + p % 2, 40 + p / 2), CastleIndex + ObjectPartTileOffset[std::size_t(p)]);
    }
    EXPECT_EQ(ChangedCells(Before).size(), 4u);
    EXPECT_EQ(Counties[Home].Castles, 1);
    EXPECT_EQ(Counties[Home].CastlePos, (TPoint{40, 40}));
  }
  EXPECT_TRUE(ImagesMatchPlanes());
}

struct TRefusalCase {
  const char* Name;
  int x, y;                      // the click
  std::vector<TPoint> Cells;     // cells given county Domain first
  int Domain;
  bool Message;                  // refused with the message; else silently
};

// Guards against a town or castle on no man's land, across counties or past the map edge.
TEST_F(PlaceTest, TownAndCastleRefusals) {
  const TRefusalCase Cases[] = {
      {"clicked cell in no man's land", 30, 30, {{30, 30}}, 32, true},
      {"east cell in another county", 30, 30, {{31, 30}}, 2, true},
      {"south cell in another county", 30, 30, {{30, 31}}, 2, true},
      {"far cell in no man's land", 30, 30, {{31, 31}}, 32, true},
      {"past the east edge", 63, 30, {}, 0, false},
      {"past the south edge", 30, 63, {}, 0, false},
  };
  for (const TRefusalCase& c : Cases) {
    for (const auto& [Item, Caption] : {std::pair{4, "Town"}, std::pair{5, "Castle"}}) {
      SCOPED_TRACE(std::string(c.Name) + " " + Caption);
      Fresh();
      for (const TPoint& Cell : c.Cells) Put(Cell.x, Cell.y, 0, 0, 9, 0, 0, c.Domain, 2);
      Ready();
      const TState Before = Snapshot();
      {
        ScopedScriptedDialogs Dialogs;
        if (c.Message) Dialogs.ExpectMessage().Caption(Caption).Text(NotOneCounty);
        PlaceMapTile(c.x, c.y, Item, 2, 3);
      }
      EXPECT_TRUE(Unchanged(Before));
      EXPECT_TRUE(UndoHolds(Before));
    }
  }
}

// Guards against county 0 (which keeps no statistics) being refused or asked about.
TEST_F(PlaceTest, TownsAndCastlesOnCountyZeroNeedNoQuestion) {
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y) Put(x, y, 0, 0, 9, 0, 0, 0, 2);
  PutTown(0, 0, 0);
  PutCastle(0, 2, 0);
  Ready();
  PlaceMapTile(4, 0, 4, 2, 3);
  PlaceMapTile(4, 2, 5, 2, 3);
  EXPECT_TRUE(IsTownCell(0, 0) && IsTownCell(4, 0));
  EXPECT_TRUE(IsCastleCell(0, 2) && IsCastleCell(4, 2));
}

// Guards against a county number beyond the records being used as an index or given the one-town rule.
TEST_F(PlaceTest, CountiesBeyondTheRecordsTakeNoPartInTheRules) {
  for (const int County : {20, 25, 200}) {
    SCOPED_TRACE(County);
    Fresh();
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 4; ++y) Put(x, y, 0, 0, 9, 0, 0, County, 2);
    PutTown(0, 0, County);
    PutCastle(0, 2, County);
    Ready();
    PlaceMapTile(4, 0, 4, 2, 3);
    PlaceMapTile(4, 2, 5, 2, 3);
    EXPECT_TRUE(IsTownCell(0, 0) && IsTownCell(4, 0));
    EXPECT_TRUE(IsCastleCell(0, 2) && IsCastleCell(4, 2));
    EXPECT_TRUE(CellIs(5, 0, {64, 12, 2, 2, 1, 0, County, 5}));
  }
}

// Guards against a replaced town losing its traders, or routes not marked when the town moves.
TEST_F(PlaceTest, ReplacedTownCarriesItsTraders) {
  {
    ScopedScriptedDialogs Dialogs;
    PutTown(10, 10, Home, {0, 2, 0, 5});
    Ready();
    Dialogs.ExpectQuestion(true).Caption("Town").Text(ReplaceTown);
    PlaceMapTile(30, 30, 4, 2, 3);
  }
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(CellIs(10 + p % 2, 10 + p / 2, GrassAfterRemoval));
  EXPECT_TRUE(CellIs(30, 30, TownPart[0]));
  EXPECT_TRUE(CellIs(31, 30, {64, 12, 2, 2, 1, 2, Home, 27}));
  EXPECT_TRUE(CellIs(30, 31, TownPart[2]));
  EXPECT_TRUE(CellIs(31, 31, {64, 12, 3, 3, 3, 5, Home, 30}));
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(TraderListDirty[t], t == 2 || t == 5) << "trader " << t;
  EXPECT_EQ(Counties[Home].Towns, 1);
  EXPECT_EQ(Counties[Home].TownPos, (TPoint{30, 30}));
  EXPECT_EQ(Counties[Home].TownTrader[1], 2);
  EXPECT_EQ(Counties[Home].TownTrader[3], 5);
  EXPECT_TRUE(ImagesMatchPlanes());

  // Placed on its own spot again: the traders stay and no route is marked.
  TraderListDirty.fill(false);
  {
    ScopedScriptedDialogs Dialogs;
    Dialogs.ExpectQuestion(true).Caption("Town").Text(ReplaceTown);
    PlaceMapTile(30, 30, 4, 2, 3);
  }
  EXPECT_TRUE(CellIs(31, 30, {64, 12, 2, 2, 1, 2, Home, 27}));
  EXPECT_TRUE(CellIs(31, 31, {64, 12, 3, 3, 3, 5, Home, 30}));
  for (int t = 1; t <= 6; ++t) EXPECT_FALSE(TraderListDirty[t]) << "trader " << t;
}

// Guards against a replaced castle losing its start position or the old castle's ground.
TEST_F(PlaceTest, ReplacedCastleCarriesItsStartPosition) {
  PutCastle(10, 10, Home, 3, FlagBorder, TileSetRoads, 38);
  Ready();
  ASSERT_EQ(StartDomain[3], Home);
  {
    ScopedScriptedDialogs Dialogs;
    Dialogs.ExpectQuestion(true).Caption("Castle").Text(ReplaceCastle);
    PlaceMapTile(30, 30, 5, 2, 3);
  }
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(CellIs(10 + p % 2, 10 + p / 2, {2, 8, 38, 38, 0, 0, Home, 2}));
  EXPECT_TRUE(CellIs(30, 30, {128, 0, 6, 20, 0, 0, Home, 15}));
  EXPECT_TRUE(CellIs(31, 30, {128, 0, 6, 20, 1, 3, Home, 28}));
  EXPECT_TRUE(CellIs(30, 31, {128, 0, 6, 20, 2, 0, Home, 15}));
  EXPECT_TRUE(CellIs(31, 31, {128, 0, 6, 20, 3, 0, Home, 15}));
  EXPECT_EQ(StartDomain[3], Home);
  EXPECT_EQ(Counties[Home].CastlePos, (TPoint{30, 30}));
  EXPECT_TRUE(ImagesMatchPlanes());
}

// Guards against a No to the replacement question changing any byte.
TEST_F(PlaceTest, NoToTheReplacementChangesNothing) {
  for (const auto& [Item, Caption, Text] :
       {std::tuple{4, "Town", ReplaceTown}, std::tuple{5, "Castle", ReplaceCastle}}) {
    SCOPED_TRACE(Caption);
    Fresh();
    PutTown(10, 10, Home, {0, 2, 0, 5});
    PutCastle(20, 10, Home, 4);
    Ready();
    const TState Before = Snapshot();
    {
      ScopedScriptedDialogs Dialogs;
      Dialogs.ExpectQuestion(false).Caption(Caption).Text(Text);
      PlaceMapTile(30, 30, Item, 2, 3);
    }
    EXPECT_TRUE(Unchanged(Before));
    EXPECT_TRUE(UndoHolds(Before));
  }
}

struct TOldObjectCase {
  const char* Name;
  bool Town;
  int x0, y0;  // the old object's part-0 cell
  std::array<int, 4> Markers;
  std::array<int, 4> Carried;  // markers of the new object's parts
};

// Guards against markers read off the map or beyond their tables being carried or used as an index.
TEST_F(PlaceTest, ReplacementReadsOnlyValidMarkersOnTheMap) {
  const TOldObjectCase Cases[] = {
      {"town past the east edge", true, 63, 20, {0, 0, 4, 0}, {0, 0, 4, 0}},
      {"trader 9 on a town", true, 10, 10, {0, 9, 7, 3}, {0, 0, 0, 3}},
      {"castle past the east edge", false, 63, 20, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"start position 6 on a castle", false, 10, 10, {0, 6, 0, 0}, {0, 0, 0, 0}},
      {"start position 5 on a castle", false, 10, 10, {0, 5, 0, 0}, {0, 5, 0, 0}},
  };
  for (const TOldObjectCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    if (c.Town)
      PutTown(c.x0, c.y0, Home, c.Markers);
    else
      PutCastle(c.x0, c.y0, Home, c.Markers[1]);
    Ready();
    {
      ScopedScriptedDialogs Dialogs;
      Dialogs.ExpectQuestion(true).Caption(c.Town ? "Town" : "Castle").Text(c.Town ? ReplaceTown : ReplaceCastle);
      PlaceMapTile(30, 30, c.Town ? 4 : 5, 2, 3);
    }
    for (int p = 0; p < 4; ++p) {
      const int m = c.Carried[std::size_t(p)];
      const int Plain = c.Town ? 5 : 15;
      EXPECT_EQ(MapCells.Value[30 + p % 2][30 + p / 2], m) << "part " << p;
      EXPECT_EQ(ExtCellValues[30 + p % 2][30 + p / 2], m ? 25 + m : Plain) << "part " << p;
    }
    for (int t = 1; t <= 6; ++t)
      EXPECT_EQ(TraderListDirty[t], c.Town && std::find(c.Carried.begin(), c.Carried.end(), t) != c.Carried.end())
          << "trader " << t;
    for (int p = 0; p < 4; ++p) {
      const int x = c.x0 + p % 2, y = c.y0 + p / 2;
      if (InMap(x, y)) {
        EXPECT_FALSE(IsTownCell(x, y) || IsCastleCell(x, y)) << "old part " << p;
      }
    }
    EXPECT_TRUE(ImagesMatchPlanes());
  }
}

// ---- Mountains ----

// Guards against wrong tiles, parts or cell values of a placed mountain, also at the map edge.
TEST_F(PlaceTest, MountainsPlaced) {
  struct TCase {
    int Item, x, y;
  };
  const TCase Cases[] = {{0, 10, 10}, {1, 10, 10}, {2, 10, 10}, {3, 10, 10}, {4, 10, 10},
                         {5, 10, 10}, {6, 10, 10}, {9, 10, 10}, {0, 62, 62}, {6, 61, 61}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.Item << " at " << c.x << "," << c.y);
    Fresh();
    const TState Before = Snapshot();
    PlaceMapTile(c.x, c.y, c.Item, c.Item < 6 ? 2 : 3, 2);
    const int Size = c.Item < 6 ? 2 : 3;
    for (int p = 0; p < Size * Size; ++p) {
      const int Tile = Size == 2 ? 4 * c.Item + ObjectPartTileOffset[std::size_t(p)] : Mountain3x3PartTile[std::size_t(p)];
      EXPECT_TRUE(CellIs(c.x + p % Size, c.y + p / Size, {8, 4, Tile, Tile, p, 0, Home, Size == 2 ? 40 : 32}));
      EXPECT_EQ(CentreIndex(c.x + p % Size, c.y + p / Size), MountainsIndex + Tile);
    }
    EXPECT_EQ(ChangedCells(Before).size(), std::size_t(Size * Size));
  }
  Fresh();
  // The corners of the 3x3 mountain, as the tile catalogue lays them out.
  PlaceMapTile(10, 10, 6, 3, 2);
  EXPECT_TRUE(CellIs(12, 10, {8, 4, 21, 21, 2, 0, Home, 32}));
  EXPECT_TRUE(CellIs(10, 12, {8, 4, 19, 19, 6, 0, Home, 32}));
  EXPECT_TRUE(CellIs(12, 12, {8, 4, 24, 24, 8, 0, Home, 32}));
}

// Guards against a mountain that does not fit being placed in part, or the town under it kept.
TEST_F(PlaceTest, MountainsPastTheEdgePlaceNothingButClearTheTown) {
  struct TCase {
    int Item, x, y;
  };
  for (const TCase& c : {TCase{0, 63, 10}, TCase{6, 62, 10}, TCase{6, 10, 62}}) {
    SCOPED_TRACE(::testing::Message() << "item " << c.Item << " at " << c.x << "," << c.y);
    Fresh();
    PutTown(c.x - 1, c.y - 1, Home);
    Ready();
    PlaceMapTile(c.x, c.y, c.Item, 2, 2);
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(CellIs(c.x - 1 + p % 2, c.y - 1 + p / 2, GrassAfterRemoval));
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y) ASSERT_FALSE(IsMountainCell(x, y)) << x << "," << y;
  }
}

struct TClearCase {
  const char* Name;
  int Item, x0, y0, ClickPart;
  std::vector<std::array<int, 3>> Neighbours;  // item, x0, y0 of mountains that must stay
};

// Guards against a mountain cleared with the wrong size (tiles 16..23 are shared) or a neighbour cleared with it.
TEST_F(PlaceTest, MountainsClearedWhole) {
  const TClearCase Cases[] = {
      {"3x3, middle", 6, 10, 10, 4, {{4, 13, 10}, {0, 10, 13}}},
      {"3x3, top (tile 16 part 0)", 6, 10, 10, 0, {{4, 13, 10}, {5, 10, 13}}},
      {"3x3, tile 18 part 1", 6, 10, 10, 1, {{4, 13, 10}}},
      {"3x3, tile 21 part 2", 6, 10, 10, 2, {{5, 13, 10}}},
      {"3x3 at the map corner", 6, 61, 61, 8, {{4, 59, 61}, {6, 61, 58}}},
      {"2x2 of tiles 16..19, top", 4, 20, 20, 0, {{6, 22, 20}, {4, 20, 22}}},
      {"2x2 of tiles 16..19, tile 18 part 1", 4, 20, 20, 1, {{6, 22, 20}, {6, 19, 22}}},
      {"2x2 of tiles 16..19, bottom", 4, 20, 20, 3, {{6, 22, 20}}},
      {"2x2 of tiles 20..23, tile 21 part 2", 5, 20, 20, 2, {{6, 22, 20}, {4, 18, 22}}},
      {"2x2 at the map corner", 0, 62, 62, 3, {{6, 59, 61}, {4, 62, 60}}},
  };
  for (const TClearCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    for (const auto& n : c.Neighbours) PutMountain(n[1], n[2], n[0]);
    PutMountain(c.x0, c.y0, c.Item);
    Ready();
    const TState Before = Snapshot();
    const int Size = c.Item < 6 ? 2 : 3;
    const int cx = c.x0 + c.ClickPart % Size, cy = c.y0 + c.ClickPart / Size;
    EXPECT_EQ(ObjectSizeAt(cx, cy), Size);
    PlaceMapTile(cx, cy, 8, 1, 0);
    std::set<std::pair<int, int>> Footprint;
    for (int p = 0; p < Size * Size; ++p) {
      const int x = c.x0 + p % Size, y = c.y0 + p / Size;
      Footprint.insert({x, y});
      if (x == cx && y == cy)
        EXPECT_TRUE(CellIs(x, y, {0, 0, 8, 8, 0, 0, Home, 2}));
      else
        EXPECT_TRUE(CellIs(x, y, {0, 0, 6, 6, 0, 0, Home, 2}));
    }
    EXPECT_EQ(ChangedCells(Before), Footprint);
    EXPECT_TRUE(ImagesMatchPlanes());
  }
}

// Guards against clearing the remnant of a partly overwritten mountain taking the newer one with it.
TEST_F(PlaceTest, MountainRemnantClearsOnlyItsOwnCells) {
  PlaceMapTile(10, 10, 6, 3, 2);
  PlaceMapTile(11, 11, 0, 2, 2);
  const TState Before = Snapshot();
  PlaceMapTile(10, 10, 8, 1, 0);
  const std::set<std::pair<int, int>> Remnant{{10, 10}, {11, 10}, {12, 10}, {10, 11}, {10, 12}};
  EXPECT_EQ(ChangedCells(Before), Remnant);
  for (const auto& [x, y] : {std::pair{11, 11}, {12, 11}, {11, 12}, {12, 12}}) EXPECT_TRUE(IsMountainCell(x, y));
}

// Guards against the mountain under a refused or declined click being kept, or the snapshot taken late.
TEST_F(PlaceTest, MountainUnderADeclinedTownIsCleared) {
  PutTown(40, 40, Home);
  PutMountain(10, 10, 6);
  Ready();
  const TState Before = Snapshot();
  {
    ScopedScriptedDialogs Dialogs;
    Dialogs.ExpectQuestion(false).Caption("Town").Text(ReplaceTown);
    PlaceMapTile(11, 11, 4, 2, 3);
  }
  for (int x = 10; x <= 12; ++x)
    for (int y = 10; y <= 12; ++y) EXPECT_TRUE(CellIs(x, y, {0, 0, 6, 6, 0, 0, Home, 2}));
  EXPECT_EQ(ChangedCells(Before).size(), 9u);
  EXPECT_TRUE(IsTownCell(40, 40));
  EXPECT_TRUE(UndoHolds(Before));
}

// Guards against a wrong footprint for the objects the placement clears.
TEST_F(PlaceTest, ObjectSizeAt) {
  PutTown(10, 10, Home);
  PutCastle(20, 10, Home);
  PutMountain(30, 10, 4);
  PutMountain(40, 10, 6);
  Put(50, 10, FlagImpassable, TileSetMountains, 5, 7, 0, -1, 40);  // fits no mountain
  const std::pair<TPoint, int> Cases[] = {{{11, 11}, 2}, {{21, 10}, 2}, {{30, 10}, 2}, {{31, 11}, 2},
                                          {{40, 10}, 3}, {{42, 12}, 3}, {{50, 10}, 1}, {{0, 0}, 1},
                                          {{64, 0}, 1}};
  for (const auto& [Cell, Size] : Cases) EXPECT_EQ(ObjectSizeAt(Cell.x, Cell.y), Size) << Cell.x << "," << Cell.y;
  // A lone mountain cell is cleared by itself.
  RemoveMountainAt(Slot, 50, 10, 1);
  EXPECT_TRUE(CellIs(50, 10, {0, 0, 6, 6, 0, 0, Home, 2}));
}

// ---- SetCellFlags ----

// Guards against SetCellFlags off the map touching anything.
TEST_F(PlaceTest, SetCellFlagsOffTheMapChangesNothing) {
  const TState Before = Snapshot();
  for (const auto& [x, y] : {std::pair{64, 0}, {0, -1}, {-1, 5}, {5, 64}}) SetCellFlags(Slot, x, y, 16, 0, 0, 0, 9);
  EXPECT_TRUE(Unchanged(Before));
}

// Guards against SetCellFlags replacing flags or tile instead of adding, or drawing what it should not.
TEST_F(PlaceTest, SetCellFlagsAddsBitsAndDrawsTheOverlay) {
  Put(5, 5, FlagBorder, TileSetRoads, 39, 0, 0, 3, 2);
  QImage Before = MapBitmap;
  SetCellFlags(Slot, 5, 5, 128, 8, 7, 2, 27);
  EXPECT_TRUE(CellIs(5, 5, {130, 8, 39, 39, 7, 2, 3, 27}));
  EXPECT_TRUE(MapBitmap == Before) << "a castle part outside 0..3 draws nothing";
  SetCellFlags(Slot, 5, 5, 16, 8, 0, 0, 9);
  EXPECT_TRUE(CellIs(5, 5, {146, 8, 39, 39, 0, 0, 3, 9}));
  EXPECT_EQ(CentreIndex(5, 5), BuildingIndex(BuildingVillage));

  // The Domain view also gets the county number over the overlay.
  Before = MapBitmap;
  SetCellFlags(Slot, 6, 6, 16, 0, 0, 0, 9);
  const QImage MapView = MapBitmap;
  MapBitmap = Before;
  ViewMode = 1;
  SetCellFlags(Slot, 6, 6, 16, 0, 0, 0, 9);
  EXPECT_GT(DifferentPixels(MapBitmap, MapView), 0);
}
