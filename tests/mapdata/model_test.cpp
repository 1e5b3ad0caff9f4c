#include <gtest/gtest.h>

#include <set>

#include "MapModelFixture.h"
#include "U_df.h"

namespace {

// File offset of cell (x, y) of record plane p of a slot.
std::size_t RecordAt(int Slot, int Plane, int x, int y) {
  return std::size_t(Slot) * MapRecordSize + Plane * PlaneBytes + y * 64 + x;
}

// File offset of cell (x, y) of ext plane 2 or 3 of a slot inside its ext file.
std::size_t ExtAt(int Slot, int Plane, int x, int y) {
  return ExtHeaderSize + (Slot % 4) * ExtBlockSize + ExtPlaneOffset[Plane] + y * 64 + x;
}

struct Images {
  TStream Maps;
  std::array<TStream, 16> Ext;
};

Images Snapshot() { return {MapsStream, ExtStreams}; }

bool NoExtDirty() {
  for (int N = 1; N <= ExtFileCount; ++N)
    if (ExtDirty[N]) return false;
  return true;
}

class CellWriterTest : public MapModelTest {
protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(8);
  }
};

}  // namespace

// Guards against a start value or a created object missing from InitMapData.
TEST_F(MapModelTest, InitMapDataSetsStartValues) {
  EXPECT_EQ(CurrentMap, 0);
  EXPECT_EQ(MapScale, 2);
  EXPECT_EQ(TileScale, 1);
  EXPECT_EQ(EditType, 0);
  EXPECT_EQ(SelectType, 0);
  EXPECT_EQ(ViewMode, 0);
  EXPECT_EQ(TraderFilter, 0);
  EXPECT_EQ(TradersAsNumbers, 0);
  EXPECT_EQ(SelectedTile, 1);
  EXPECT_FALSE(UndoAvailable);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(StartDomain[k], -1);
  for (int t = 1; t <= 6; ++t) EXPECT_TRUE(TraderListDirty[t]);
  EXPECT_EQ(DomainColorScheme, 3);
  EXPECT_EQ(TraderColorScheme, 1);
  EXPECT_EQ(RouteColorScheme, 3);
  EXPECT_FALSE(MapLoaded || TilesLoaded || PaletteLoaded || LangDirty);
  EXPECT_TRUE(NoExtDirty());
  EXPECT_TRUE(GameDir.empty() && LangFileName.empty() && Pl8Dir.empty());
  for (const QImage* b : {&MapBitmap, &TestBitmap}) {
    EXPECT_EQ(b->size(), QSize(3712, 1920));
    EXPECT_EQ(b->format(), QImage::Format_RGB32);
    EXPECT_EQ(b->pixel(1855, 960) & 0xFFFFFF, 0u);
  }
  EXPECT_EQ(BaseSheet.size(), QSize(406, 510));
  EXPECT_EQ(RoadSheet.size(), QSize(406, 330));
  EXPECT_EQ(MountainSheet.size(), QSize(348, 210));
  EXPECT_EQ(BuildingSheet.size(), QSize(232, 150));
}

// Guards against state of one test (or one mapset) surviving into the next start.
TEST_F(MapModelTest, InitMapDataClearsWhatWasThere) {
  MakeEmptyMapset(2);
  MapCells.Flags[1][2] = 9;
  ExtDirty[3] = true;
  MapNames = {"A"};
  UndoAvailable = true;
  ViewMode = 2;
  InitMapData();
  EXPECT_EQ(MapCells.Flags[1][2], 0);
  EXPECT_TRUE(MapsStream.empty());
  EXPECT_TRUE(ExtStreams[1].empty());
  EXPECT_TRUE(NoExtDirty());
  EXPECT_TRUE(MapNames.empty());
  EXPECT_FALSE(UndoAvailable);
  EXPECT_EQ(ViewMode, 0);
}

// Guards against a cell write landing transposed or in the wrong slot, block or file.
TEST_F(CellWriterTest, SetCellWritesAllThreeCopiesOfASlotInTheSecondExtFile) {
  CurrentMap = 5;  // ext file 2, block 1
  Images Want = Snapshot();
  SetCell(5, 3, 7, 130, 8, 44, 2, 3, 9, 28);
  const int Bytes[6] = {130, 8, 44, 2, 3, 9};
  for (int p = 0; p < 6; ++p) Want.Maps[RecordAt(5, p, 3, 7)] = std::uint8_t(Bytes[p]);
  Want.Ext[2][ExtAt(5, ExtPlaneCellValues, 3, 7)] = 28;
  Want.Ext[2][ExtAt(5, ExtPlaneDomainMap, 3, 7)] = 9;
  EXPECT_TRUE(MapsStream == Want.Maps);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_TRUE(ExtStreams[N] == Want.Ext[N]) << "file " << N;
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(MapCells.Plane(p)[3][7], Bytes[p]) << "plane " << p;
    EXPECT_EQ(MapCells.Plane(p)[7][3], 0) << "plane " << p;
  }
  EXPECT_EQ(ExtCellValues[3][7], 28);
  EXPECT_EQ(ExtDomainMap[3][7], 9);
  EXPECT_EQ(ExtCellValues[7][3], 0);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_EQ(ExtDirty[N], N == 2) << "file " << N;
}

// Guards against writes off the map touching an image, a plane or a change mark.
TEST_F(CellWriterTest, WritesOffTheMapChangeNothing) {
  const Images Before = Snapshot();
  const TMapCells Cells = MapCells;
  for (auto [x, y] : {std::pair{64, 0}, {0, -1}, {-1, 5}, {5, 64}}) {
    SetCell(1, x, y, 4, 0, 22, 0, 0, 3, 4);
    SetCellValue(1, 3, x, y);
    SetCellDomain(x, y, 3, 1, true);
    SetGrass(x, y, 1);
    SetSea(x, y, 1);
  }
  EXPECT_TRUE(MapsStream == Before.Maps);
  EXPECT_TRUE(ExtStreams == Before.Ext);
  EXPECT_TRUE(NoExtDirty());
  for (int p = 0; p < 6; ++p) EXPECT_TRUE(MapCells.Plane(p) == Cells.Plane(p));
}

// Guards against Domain -1 clearing the county, or Domain 0 keeping it.
TEST_F(CellWriterTest, NegativeDomainKeepsTheCountyAndZeroClearsIt) {
  SetCell(1, 10, 20, 0, 0, 6, 0, 0, 7, 2);
  SetCell(1, 10, 20, 1, 8, 0, 0, 0, -1, 63);
  EXPECT_EQ(MapCells.Domain[10][20], 7);
  EXPECT_EQ(ExtDomainMap[10][20], 7);
  EXPECT_EQ(MapsStream[RecordAt(1, PlaneDomain, 10, 20)], 7);
  EXPECT_EQ(ExtStreams[1][ExtAt(1, ExtPlaneDomainMap, 10, 20)], 7);
  SetCell(1, 10, 20, 4, 0, 22, 0, 0, 0, 4);
  EXPECT_EQ(MapCells.Domain[10][20], 0);
  EXPECT_EQ(ExtDomainMap[10][20], 0);
  EXPECT_EQ(MapsStream[RecordAt(1, PlaneDomain, 10, 20)], 0);
  EXPECT_EQ(ExtStreams[1][ExtAt(1, ExtPlaneDomainMap, 10, 20)], 0);
}

// Guards against a wrong cell value for a marker, or one copy of it left behind.
TEST_F(CellWriterTest, SetCellValueGivesTheMarkersCellValue) {
  struct Case {
    int Flags, TileSet, Value, CellValue;
  } Cases[] = {
      {FlagCastle, 0, 0, 15},  // castle without start position
      {FlagCastle, 0, 4, 29},
      {FlagCastle, 12, 0, 5},  // resource site is no castle
      {FlagTown, 12, 3, 28},
      {FlagTown, 12, 0, 5},
  };
  for (const Case& c : Cases) {
    SetCell(2, 4, 9, c.Flags, c.TileSet, 0, 1, 0, -1, 0);
    ExtDirty.fill(false);
    SetCellValue(2, c.Value, 4, 9);
    EXPECT_EQ(MapCells.Value[4][9], c.Value);
    EXPECT_EQ(MapsStream[RecordAt(2, PlaneValue, 4, 9)], c.Value);
    EXPECT_EQ(ExtCellValues[4][9], c.CellValue) << c.Flags << "/" << c.Value;
    EXPECT_EQ(ExtStreams[1][ExtAt(2, ExtPlaneCellValues, 4, 9)], c.CellValue);
    EXPECT_TRUE(ExtDirty[1]);
  }
}

// Guards against a sea cell taking a county without OverwriteSea, or the ext county plane staying stale.
TEST_F(CellWriterTest, SetCellDomainOnSeaAndEmptyCells) {
  SetCell(0, 5, 6, FlagSea, 0, 25, 0, 0, 0, 4);
  ExtDirty.fill(false);
  const Images Before = Snapshot();
  SetCellDomain(5, 6, 3, 0, false);
  EXPECT_TRUE(MapsStream == Before.Maps);
  EXPECT_TRUE(ExtStreams == Before.Ext);
  EXPECT_EQ(MapCells.Tile[5][6], 25);
  EXPECT_FALSE(ExtDirty[1]);

  SetCellDomain(5, 6, 3, 0, true);
  EXPECT_EQ(MapCells.Flags[5][6], 0);
  EXPECT_GE(MapCells.Tile[5][6], 6);
  EXPECT_LE(MapCells.Tile[5][6], 20);
  EXPECT_EQ(MapCells.Domain[5][6], 3);
  EXPECT_EQ(ExtDomainMap[5][6], 3);
  EXPECT_EQ(ExtCellValues[5][6], 2);
  EXPECT_EQ(MapsStream[RecordAt(0, PlaneDomain, 5, 6)], 3);
  EXPECT_EQ(ExtStreams[1][ExtAt(0, ExtPlaneDomainMap, 5, 6)], 3);
  EXPECT_TRUE(ExtDirty[1]);

  // An empty (black) cell becomes grass first; a road keeps its ground.
  SetCell(0, 8, 8, 0, 0, 3, 0, 0, 0, 0);
  SetCellDomain(8, 8, 4, 0, false);
  EXPECT_GE(MapCells.Tile[8][8], 6);
  EXPECT_LE(MapCells.Tile[8][8], 20);
  SetCell(0, 9, 8, FlagRoad, 8, 2, 0, 0, 0, 63);
  SetCellDomain(9, 8, 4, 0, false);
  EXPECT_EQ(MapCells.Tile[9][8], 2);
  EXPECT_EQ(MapCells.Domain[9][8], 4);
  EXPECT_EQ(ExtCellValues[9][8], 63);
}

// Guards against SetCellDomain writing the ext county plane without marking its file changed.
TEST_F(CellWriterTest, SetCellDomainMarksTheSlotsExtFile) {
  SetCell(9, 1, 1, 0, 0, 7, 0, 0, 0, 2);
  ExtDirty.fill(false);
  SetCellDomain(1, 1, 12, 9, false);
  EXPECT_EQ(ExtStreams[3][ExtAt(9, ExtPlaneDomainMap, 1, 1)], 12);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_EQ(ExtDirty[N], N == 3) << "file " << N;
}

// Guards against the random variants reaching a tile outside their group.
TEST_F(CellWriterTest, RandomVariantsStayInTheirGroup) {
  std::set<int> Grass, Sea, Forest;
  for (int i = 0; i < 3000; ++i) {
    SetGrass(1, 1, 0);
    Grass.insert(MapCells.Tile[1][1]);
    SetSea(2, 2, 0);
    Sea.insert(MapCells.Tile[2][2]);
    SetForest(3, 3, 30);
    Forest.insert(MapCells.Tile[3][3]);
  }
  EXPECT_EQ(Grass, (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(*Sea.begin(), 22);
  EXPECT_EQ(*Sea.rbegin(), 36);
  EXPECT_EQ(Sea.size(), 15u);
  EXPECT_EQ(Forest, (std::set<int>{30, 31, 32, 33, 34, 35, 36, 37}));
  EXPECT_EQ(MapCells.Flags[2][2], FlagSea);
  EXPECT_EQ(ExtCellValues[2][2], 4);
  EXPECT_EQ(MapCells.Flags[3][3], FlagImpassable);
  EXPECT_EQ(MapCells.TileSet[3][3], TileSetRoads);
  EXPECT_EQ(ExtCellValues[3][3], 10);
}

// Guards against a sea cell keeping its county.
TEST_F(CellWriterTest, SetSeaClearsTheCounty) {
  SetCell(0, 4, 4, 0, 0, 6, 0, 0, 5, 2);
  SetSea(4, 4, 0);
  EXPECT_EQ(MapCells.Domain[4][4], 0);
  EXPECT_EQ(ExtStreams[1][ExtAt(0, ExtPlaneDomainMap, 4, 4)], 0);
}

// Guards against RemoveObjectAt missing a part, changing the ground, or reading off the map.
TEST_F(CellWriterTest, RemoveObjectAtRemovesTheWholeCastleOrTown) {
  for (int Part = 0; Part < 4; ++Part)
    SetCell(0, 9 + Part % 2, 9 + Part / 2, FlagCastle | FlagBorder, 8, 40 + Part, Part,
            Part == 1 ? 2 : 0, -1, 15);
  RemoveObjectAt(10, 10);
  for (int Part = 0; Part < 4; ++Part) {
    const int x = 9 + Part % 2, y = 9 + Part / 2;
    EXPECT_EQ(MapCells.Flags[x][y], FlagBorder);
    EXPECT_EQ(MapCells.TileSet[x][y], 8);
    EXPECT_EQ(MapCells.Tile[x][y], 40 + Part);
    EXPECT_EQ(MapCells.Part[x][y], 0);
    EXPECT_EQ(MapCells.Value[x][y], 0);
    EXPECT_EQ(ExtCellValues[x][y], 2);
  }

  for (int Part = 0; Part < 4; ++Part)
    SetCell(0, 20 + Part % 2, 30 + Part / 2, FlagTown, 12, Part, Part, 0, -1, 5);
  RemoveObjectAt(20, 31);
  for (int Part = 0; Part < 4; ++Part) {
    const int x = 20 + Part % 2, y = 30 + Part / 2;
    EXPECT_EQ(MapCells.Flags[x][y], 0);
    EXPECT_EQ(MapCells.TileSet[x][y], 0);
    EXPECT_GE(MapCells.Tile[x][y], 6);
    EXPECT_EQ(ExtCellValues[x][y], 2);
  }

  // Part 3 in the corner: its other three cells would lie off the map.
  SetCell(0, 0, 0, FlagCastle, 0, 6, 3, 0, -1, 15);
  RemoveObjectAt(0, 0);
  EXPECT_EQ(MapCells.Flags[0][0], 0);
  // A part number outside the object counts as part 0.
  SetCell(0, 40, 40, FlagCastle, 0, 6, 200, 0, -1, 15);
  SetCell(0, 41, 40, FlagCastle, 0, 6, 1, 0, -1, 15);
  RemoveObjectAt(40, 40);
  EXPECT_EQ(MapCells.Flags[40][40], 0);
  EXPECT_EQ(MapCells.Flags[41][40], 0);

  const TStream Before = MapsStream;
  RemoveObjectAt(30, 30);  // plain cell: only the recompute
  RemoveObjectAt(-1, 70);
  EXPECT_TRUE(MapsStream == Before);
}

// Guards against the flag predicates testing the wrong bit or set.
TEST_F(MapModelTest, CellPredicates) {
  struct Case {
    int Flags, TileSet, Tile;
    bool Castle, Resource, Town, Village, Field, Forest, Mountain;
  } Cases[] = {
      {128, 0, 6, true, false, false, false, false, false, false},
      {130, 8, 40, true, false, false, false, false, false, false},
      {128, 12, 30, false, true, false, false, false, false, false},
      {64, 12, 0, false, false, true, false, false, false, false},
      {16, 0, 6, false, false, false, true, false, false, false},
      {34, 8, 60, false, false, false, false, true, false, false},
      {8, 8, 30, false, false, false, false, false, true, false},
      {8, 4, 3, false, false, false, false, false, false, true},
      {0, 4, 3, false, false, false, false, false, false, true},
      {8, 0, 6, false, false, false, false, false, false, false},
  };
  for (const Case& c : Cases) {
    MapCells.Flags[7][8] = std::uint8_t(c.Flags);
    MapCells.TileSet[7][8] = std::uint8_t(c.TileSet);
    MapCells.Tile[7][8] = std::uint8_t(c.Tile);
    SCOPED_TRACE(c.Flags);
    EXPECT_EQ(IsCastleCell(7, 8), c.Castle);
    EXPECT_EQ(IsResourceSiteCell(7, 8), c.Resource);
    EXPECT_EQ(IsTownCell(7, 8), c.Town);
    EXPECT_EQ(IsVillageCell(7, 8), c.Village);
    EXPECT_EQ(IsFieldCell(7, 8), c.Field);
    EXPECT_EQ(IsForestCell(7, 8), c.Forest);
    EXPECT_EQ(IsMountainCell(7, 8), c.Mountain);
  }
  for (auto [x, y] : {std::pair{-1, 0}, {64, 3}, {3, 64}}) {
    EXPECT_FALSE(IsCastleCell(x, y) || IsTownCell(x, y) || IsMountainCell(x, y) ||
                 HasObjectBelow(x, y) || HasClipping(x, y));
    EXPECT_FALSE(InMap(x, y));
  }
  EXPECT_TRUE(InMap(0, 0) && InMap(63, 63));
}

// Guards against neighbour reads beyond the map's edge and the clipping rule's column limit.
TEST_F(MapModelTest, NeighbourQueriesStayOnTheMap) {
  for (auto& column : MapCells.Flags) column.fill(FlagRoad);
  EXPECT_EQ(CountRoadsAroundBlock(62, 62), 4);
  EXPECT_EQ(CountRoadsAroundBlock(0, 0), 4);
  EXPECT_EQ(CountRoadsAroundBlock(30, 30), 8);
  EXPECT_EQ(CountRoadsAroundBlock(63, 63), 2);

  for (auto& column : MapCells.Flags) column.fill(0);
  MapCells.Flags[63][63] = 8;
  EXPECT_FALSE(HasObjectBelow(63, 63));
  EXPECT_TRUE(HasObjectBelow(62, 63));
  EXPECT_TRUE(HasObjectBelow(63, 62));

  // Village next to a field: clips from column 2 on only.
  MapCells.Flags[0][5] = FlagField;
  MapCells.Flags[1][5] = FlagVillage;
  EXPECT_FALSE(HasClipping(1, 5));
  MapCells.Flags[1][5] = FlagField;
  MapCells.Flags[2][5] = FlagVillage;
  EXPECT_TRUE(HasClipping(2, 5));
  MapCells.Flags[6][6] = FlagCastle;
  MapCells.TileSet[6][6] = 12;
  MapCells.Tile[6][6] = 30;
  MapCells.Flags[6][5] = FlagField;
  EXPECT_TRUE(HasClipping(6, 6));
  MapCells.Tile[6][6] = 31;
  EXPECT_FALSE(HasClipping(6, 6));
}

// Guards against CountBlockDomains counting repeats or reading cells off the map.
TEST_F(MapModelTest, CountBlockDomains) {
  struct Case {
    int x, y;
    std::array<int, 4> Domains;  // (x,y), (x+1,y), (x,y+1), (x+1,y+1)
    int Count;
  } Cases[] = {
      {10, 10, {5, 5, 5, 5}, 1}, {10, 10, {5, 5, 5, 6}, 2}, {10, 10, {1, 2, 3, 4}, 4},
      {10, 10, {5, 6, 5, 6}, 2}, {63, 63, {5, 9, 9, 9}, 1}, {63, 10, {5, 9, 6, 9}, 2},
  };
  for (const Case& c : Cases) {
    const int Cells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
      if (InMap(c.x + Cells[i][0], c.y + Cells[i][1]))
        MapCells.Domain[c.x + Cells[i][0]][c.y + Cells[i][1]] = std::uint8_t(c.Domains[i]);
    EXPECT_EQ(CountBlockDomains(c.x, c.y), c.Count) << c.x << "," << c.y;
  }
}

// Guards against a part number or size from cell data producing a far-away cell or a division by zero.
TEST(CellQueries, PartOffsetsAndRows) {
  struct Case {
    int Part, Size, dx, dy;
  } Cases[] = {{0, 2, 0, 0}, {1, 2, -1, 0}, {2, 2, 0, -1}, {3, 2, -1, -1}, {5, 3, -2, -1},
               {8, 3, -2, -2}, {4, 2, 0, 0},  {-1, 2, 0, 0}, {3, 0, 0, 0},   {255, 3, 0, 0}};
  for (const Case& c : Cases) {
    EXPECT_EQ(PartOffsetX(c.Part, c.Size), c.dx) << c.Part << "/" << c.Size;
    EXPECT_EQ(PartOffsetY(c.Part, c.Size), c.dy) << c.Part << "/" << c.Size;
  }
  EXPECT_EQ(DomainOfRow(0), 32);
  EXPECT_EQ(DomainOfRow(1), 1);
  EXPECT_EQ(DomainOfRow(16), 16);
}

// Guards against a cell drawing from the wrong tile set or tile.
TEST_F(MapModelTest, GetCellTileChoosesTheSet) {
  struct Case {
    int Flags, TileSet, Tile, Set, Want;
  } Cases[] = {{0, 0, 9, 0, 9},     {8, 4, 3, 2, 3},    {1, 8, 2, 1, 2},    {64, 12, 2, 3, 49},
               {128, 12, 30, 3, 30}, {65, 12, 2, 3, 2}, {0, 3, 7, 0, 7},    {0, 200, 7, 0, 7}};
  for (const Case& c : Cases) {
    MapCells.Flags[2][3] = std::uint8_t(c.Flags);
    MapCells.TileSet[2][3] = std::uint8_t(c.TileSet);
    MapCells.Tile[2][3] = std::uint8_t(c.Tile);
    int Tile = -1;
    const TStream* Data = nullptr;
    ASSERT_TRUE(GetCellTile(2, 3, Tile, Data));
    EXPECT_EQ(Tile, c.Want);
    EXPECT_EQ(Data, &TileSets[c.Set].Data) << c.TileSet;
  }
  int Tile = -7;
  const TStream* Data = nullptr;
  EXPECT_FALSE(GetCellTile(64, 0, Tile, Data));
  EXPECT_EQ(Tile, -7);
  EXPECT_EQ(Data, nullptr);
}

// Guards against a wrong variant count, which would pick tiles of the next group.
TEST(CellQueries, TileVariants) {
  struct Case {
    int Set, Tile, Variants;
  } Cases[] = {{0, 6, 16},  {0, 22, 16}, {0, 38, 4},  {0, 108, 4}, {0, 54, 2}, {0, 78, 2},
               {0, 74, 1},  {0, 95, 1},  {0, 122, 1}, {0, 7, 0},   {0, 79, 0}, {0, 123, 0},
               {1, 0, 4},   {1, 20, 4},  {1, 24, 1},  {1, 80, 1},  {1, 28, 2}, {1, 30, 8},
               {1, 29, 0},  {1, 2, 0},   {2, 6, 0},   {1, -4, 0}};
  for (const Case& c : Cases) EXPECT_EQ(TileVariants(c.Set, c.Tile), c.Variants) << c.Set << "/" << c.Tile;
}

// Guards against undo restoring a neighbour's block or missing part of the slot's own.
TEST_F(CellWriterTest, UndoRoundTripLeavesSiblingBlocksAlone) {
  CurrentMap = 5;
  for (std::size_t i = 0; i < MapsStream.size(); ++i) MapsStream[i] = std::uint8_t(i * 7 % 251);
  for (std::size_t i = ExtHeaderSize; i < ExtFileSize; ++i) ExtStreams[2][i] = std::uint8_t(i % 253);
  ASSERT_TRUE(UnpackMap(5));
  const Images Saved = Snapshot();
  const TMapCells Cells = MapCells;
  const TMinimapImage Mask = MinimapMask;
  const TOutlineImage Outside = OutsideMap;

  SaveUndo();
  EXPECT_TRUE(UndoAvailable);
  ASSERT_EQ(UndoStream.size(), std::size_t(MapBlockSize));
  SetCell(5, 3, 7, 4, 0, 22, 0, 0, 0, 4);
  SetOutsideValue(9, 64, 128, 5);
  PutExtByte(77, 127, 127, 5, ExtPlaneMinimapMask);
  // Siblings in the same ext file and records beside it change after the snapshot.
  SetCell(4, 1, 1, 4, 0, 23, 0, 0, 0, 4);
  SetCell(6, 1, 1, 4, 0, 24, 0, 0, 0, 4);
  const Images Changed = Snapshot();

  ExtDirty.fill(false);
  std::string Error;
  ASSERT_TRUE(LoadMapBlock(UndoStream, Error)) << Error;
  EXPECT_TRUE(ExtDirty[2]);
  Images Want = Changed;
  std::copy_n(Saved.Maps.begin() + 5 * MapRecordSize, MapRecordSize,
              Want.Maps.begin() + 5 * MapRecordSize);
  const std::size_t Block = ExtHeaderSize + ExtBlockSize;
  std::copy_n(Saved.Ext[2].begin() + Block, ExtBlockSize, Want.Ext[2].begin() + Block);
  EXPECT_TRUE(MapsStream == Want.Maps);
  EXPECT_TRUE(ExtStreams == Want.Ext);

  ASSERT_TRUE(UnpackMap(5));
  for (int p = 0; p < 6; ++p) EXPECT_TRUE(MapCells.Plane(p) == Cells.Plane(p)) << "plane " << p;
  EXPECT_TRUE(MinimapMask == Mask);
  EXPECT_TRUE(OutsideMap == Outside);
}

// Guards against a short map block half-replacing the slot.
TEST_F(CellWriterTest, LoadMapBlockRefusesAShortSource) {
  CurrentMap = 1;
  const Images Before = Snapshot();
  for (std::size_t Size : {std::size_t(0), std::size_t(MapRecordSize), std::size_t(MapBlockSize - 1)}) {
    std::string Error;
    EXPECT_FALSE(LoadMapBlock(Filled(Size, 0xAB), Error));
    EXPECT_NE(Error.find(std::to_string(Size)), std::string::npos) << Error;
    EXPECT_TRUE(MapsStream == Before.Maps);
    EXPECT_TRUE(ExtStreams == Before.Ext);
    EXPECT_TRUE(NoExtDirty());
  }
  std::string Error;
  ASSERT_TRUE(LoadMapBlock(Filled(MapBlockSize + 5, 0xAB), Error)) << Error;
  EXPECT_EQ(MapsStream[MapRecordSize], 0xAB);
  EXPECT_EQ(MapsStream[2 * MapRecordSize], 0);
  EXPECT_EQ(ExtStreams[1][ExtHeaderSize + ExtBlockSize], 0xAB);
  EXPECT_EQ(ExtStreams[1][ExtHeaderSize + 2 * ExtBlockSize], 0);
}

// Guards against undo reading or writing past images that do not hold the slot.
TEST_F(MapModelTest, UndoWithoutImagesIsSafe) {
  CurrentMap = 3;
  SaveUndo();
  EXPECT_EQ(UndoStream, Filled(MapBlockSize, 0));
  std::string Error;
  EXPECT_FALSE(LoadMapBlock(UndoStream, Error));
  EXPECT_FALSE(Error.empty());
  CurrentMap = 60;  // beyond the fifteen ext files
  MakeEmptyMapset(61);
  SaveUndo();
  EXPECT_FALSE(LoadMapBlock(UndoStream, Error));
  EXPECT_TRUE(NoExtDirty());
}
