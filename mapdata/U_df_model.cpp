/*
 * Holds the current map's cell planes and the editor-wide settings in plain globals, and resets or
 * releases them together with the file, stats, path, render and clip state. The cell queries read
 * only MapCells flags, tile sets, tiles and parts, and give false off the map. Each cell writer
 * hands its values to PutRecordByte and PutExtByte for slot Map, copies them into MapCells,
 * ExtDomainMap and ExtCellValues, and then redraws the cell unless CellDrawingSkipped says not to.
 * The undo functions copy the current slot's record and ext block into UndoStream, and copy a
 * block back through PutMapBlock.
 */
#include "U_df_model.h"

#include <algorithm>
#include <cstring>

#include "Colour.h"
#include "Random.h"
#include "U_df_batch.h"
#include "U_df_clip.h"
#include "U_df_files.h"
#include "U_df_path.h"
#include "U_df_render.h"
#include "U_df_stats.h"
#include "U_df_tiles.h"

// ExtDomainMap is written together with MapCells.Domain by SetCell when its Domain is 0 or more,
// and by SetCellDomain.
TMapCells MapCells;
TCellPlane ExtDomainMap;
TCellPlane ExtCellValues;

int CurrentMap = 0;
int MapScale = 2;
std::uint8_t TileScale = 1;
int EditType = 0;
int SelectType = 0;
int ViewMode = 0;
int TraderFilter = 0;
int TradersAsNumbers = 0;
int SelectedTile = 1;
bool UndoAvailable = false;
// -1 in every slot at start, and again after ResetModelState.
std::array<int, 6> StartDomain{-1, -1, -1, -1, -1, -1};
std::array<bool, 7> TraderListDirty{true, true, true, true, true, true, true};
int DomainColorScheme = 3, TraderColorScheme = 1, RouteColorScheme = 3;
std::string GameDir, LangFileName, Pl8Dir;

TStream UndoStream;
std::array<TStringList, 7> TraderRouteLists;

QImage BaseSheet, RoadSheet, MountainSheet, BuildingSheet;

namespace {

// Size of MapBitmap and TestBitmap, which are created black in InitMapData.
constexpr int MapBitmapWidth = 3712, MapBitmapHeight = 1920;

// Puts back every value given in the definitions above, so a second InitMapData starts from the
// same state as the first; a change to an initializer must be copied here.
void ResetModelState() {
  MapCells = TMapCells{};
  ExtDomainMap = TCellPlane{};
  ExtCellValues = TCellPlane{};
  CurrentMap = 0;
  MapScale = 2;
  TileScale = 1;
  EditType = 0;
  SelectType = 0;
  ViewMode = 0;
  TraderFilter = 0;
  TradersAsNumbers = 0;
  SelectedTile = 1;
  UndoAvailable = false;
  StartDomain.fill(-1);
  TraderListDirty.fill(true);
  DomainColorScheme = 3;
  TraderColorScheme = 1;
  RouteColorScheme = 3;
  GameDir.clear();
  LangFileName.clear();
  Pl8Dir.clear();
  UndoStream.clear();
  for (TStringList& l : TraderRouteLists) l.clear();
}

// Empties all file images, tile sets, palettes, masks and name lists, and clears the dirty and
// loaded flags, so nothing counts as loaded afterwards.
void ResetFileState() {
  PaletteStream.clear();
  MapsStream.clear();
  LangStream.clear();
  for (TStream& s : ExtStreams) s.clear();
  for (TTileSet& t : TileSets) t = TTileSet{};
  PalColors.fill(0);
  PalQuads.fill(ColorFromBgr(0));
  OutlineMap = TOutlineImage{};
  OutsideMap = TOutlineImage{};
  MinimapMask = TMinimapImage{};
  EdgeMap = TMinimapImage{};
  AllCountyNames.clear();
  MapNames.clear();
  CountyNames.clear();
  TraderNames.clear();
  ExtDirty.fill(false);
  LangDirty = false;
  MapLoaded = false;
  TilesLoaded = false;
  PaletteLoaded = false;
}

// A freshly constructed QImage holds uninitialised pixels; the fill makes every new sheet and
// bitmap start black.
void CreateBlackBitmap(QImage& Bitmap, int Width, int Height) {
  CreateBitmap32(Bitmap, Width, Height);
  Bitmap.fill(Qt::black);
}

// Swapping with a fresh empty object leaves the target empty and hands the old contents to the
// temporary, which goes away at the end of the statement.
void FreeStream(TStream& s) { TStream().swap(s); }
void FreeList(TStringList& l) { TStringList().swap(l); }

// The cell's ground tile again at its box in MapBitmap.
void DrawGroundTile(int x, int y) { DrawCellGround(x, y, MapScale, MapBitmap, QPoint()); }

void DrawDomainLabel(int x, int y) {
  const QPoint Box = CellBoxOrigin(x, y, MapScale);
  DrawDomainNumber(Box.x(), Box.y(), MapCells.Domain[x][y], MapScale, false, MapBitmap);
}

// Counts only cells on the map; a cell off the map is no road.
bool IsRoadAt(int x, int y) { return InMap(x, y) && (MapCells.Flags[x][y] & FlagRoad) != 0; }

// Keeps the low 8 bits; for example 300 is stored as 44.
std::uint8_t Byte(int Value) { return static_cast<std::uint8_t>(Value); }

}  // namespace

// ---- Lifecycle ----

void InitMapData() {
  // The static flag makes Randomize run on the first call only; a later InitMapData keeps the
  // running random sequence.
  static bool Seeded = false;
  if (!Seeded) {
    Randomize();
    Seeded = true;
  }
  ResetModelState();
  ResetFileState();
  ResetStatsState();
  ResetPathState();
  ResetRenderState();
  ResetClipState();
  // All resets run first, because the sheet sizes below read TileScale, which ResetModelState has
  // just set to 1.
  CreateBlackBitmap(MapBitmap, MapBitmapWidth, MapBitmapHeight);
  CreateBlackBitmap(TestBitmap, MapBitmapWidth, MapBitmapHeight);
  // With TileScale 1 the sheets come out 406x510, 406x330, 348x210 and 232x150.
  CreateBlackBitmap(BaseSheet, 406 * TileScale, 510);
  CreateBlackBitmap(RoadSheet, 406 * TileScale, 330);
  CreateBlackBitmap(MountainSheet, 348 * TileScale, 210 * TileScale);
  CreateBlackBitmap(BuildingSheet, 232 * TileScale, 150 * TileScale);
}

// The loaded flags drop before the images are freed, so anything checking them stops treating the
// images as present.
void DoneMapData() {
  MapLoaded = false;
  TilesLoaded = false;
  PaletteLoaded = false;
  FreeStream(PaletteStream);
  FreeStream(MapsStream);
  FreeStream(LangStream);
  FreeStream(UndoStream);
  for (TStream& s : ExtStreams) FreeStream(s);
  for (TTileSet& t : TileSets) t = TTileSet{};
  FreeList(AllCountyNames);
  FreeList(MapNames);
  FreeList(CountyNames);
  FreeList(TraderNames);
  for (TStringList& l : TraderRouteLists) FreeList(l);
  // Each bitmap is replaced by a null QImage, which drops its pixel data.
  for (QImage* b : {&MapBitmap, &TestBitmap, &BaseSheet, &RoadSheet, &MountainSheet, &BuildingSheet})
    *b = QImage();
}

void CreateBitmap32(QImage& Bitmap, int Width, int Height) {
  // A negative size is clamped to 0, which gives a null image.
  Bitmap = QImage(std::max(Width, 0), std::max(Height, 0), QImage::Format_RGB32);
}

// ---- Cell queries ----

bool InMap(int x, int y) { return x >= 0 && x < MapSize && y >= 0 && y < MapSize; }

// Castle-flagged cells split on bits 4 and 8 of the tile set: a tile set of 13 gives 13 & 12 = 12,
// so the cell is a resource site; a tile set of 4 gives 4, so it is a castle.
bool IsCastleCell(int x, int y) {
  return InMap(x, y) && (MapCells.Flags[x][y] & FlagCastle) && (MapCells.TileSet[x][y] & 12) != 12;
}

bool IsResourceSiteCell(int x, int y) {
  return InMap(x, y) && (MapCells.Flags[x][y] & FlagCastle) && (MapCells.TileSet[x][y] & 12) == 12;
}

bool IsTownCell(int x, int y) { return InMap(x, y) && (MapCells.Flags[x][y] & FlagTown); }
bool IsVillageCell(int x, int y) { return InMap(x, y) && (MapCells.Flags[x][y] & FlagVillage); }
bool IsFieldCell(int x, int y) { return InMap(x, y) && (MapCells.Flags[x][y] & FlagField); }

// A forest is an impassable cell drawn from the roads tile set.
bool IsForestCell(int x, int y) {
  return InMap(x, y) && (MapCells.Flags[x][y] & FlagImpassable) &&
         MapCells.TileSet[x][y] == TileSetRoads;
}

bool IsMountainCell(int x, int y) {
  return InMap(x, y) && MapCells.TileSet[x][y] == TileSetMountains;
}

// The x <= 62 and y <= 62 tests keep x + 1 and y + 1 at 63 at most; a flag value of 8 or more on
// either of those cells counts as an object.
bool HasObjectBelow(int x, int y) {
  if (!InMap(x, y)) return false;
  return (x <= 62 && MapCells.Flags[x + 1][y] >= 8) || (y <= 62 && MapCells.Flags[x][y + 1] >= 8);
}

bool HasClipping(int x, int y) {
  if (!InMap(x, y)) return false;
  const bool Clips = IsVillageCell(x, y) || (IsResourceSiteCell(x, y) && MapCells.Tile[x][y] == 30);
  // The game clips only from the third column and row on.
  return Clips && ((x >= 2 && IsFieldCell(x - 1, y)) || (y >= 2 && IsFieldCell(x, y - 1)));
}

// The eight cells touching the 2x2 block from (x, y) to (x+1, y+1) along its sides: two on the
// left, two above, two on the right and two below. Corners are left out, and cells off the map
// count as no road.
int CountRoadsAroundBlock(int x, int y) {
  static constexpr int Around[8][2] = {{-1, 0}, {-1, 1}, {0, -1}, {1, -1},
                                       {2, 0},  {2, 1},  {0, 2},  {1, 2}};
  int Count = 0;
  for (const auto& d : Around)
    if (IsRoadAt(x + d[0], y + d[1])) ++Count;
  return Count;
}

// Counts the distinct domains among the block's cells that lie on the map, using a linear search
// over the first Count entries of Seen; for example, domains 3, 3, 5, 3 give 2.
int CountBlockDomains(int x, int y) {
  static constexpr int Block[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  std::array<int, 4> Seen{};
  int Count = 0;
  for (const auto& d : Block) {
    const int cx = x + d[0], cy = y + d[1];
    if (!InMap(cx, cy)) continue;
    const int Domain = MapCells.Domain[cx][cy];
    if (std::find(Seen.begin(), Seen.begin() + Count, Domain) == Seen.begin() + Count)
      Seen[Count++] = Domain;
  }
  return Count;
}

// Parts run row by row. With Size 2, Part 3 gives an x offset of -1 and a y offset of -1, and Part
// 2 gives an x offset of 0 and a y offset of -1.
int PartOffsetX(int Part, int Size) {
  if (Size < 1 || Part < 0 || Part >= Size * Size) return 0;
  return -(Part % Size);
}

int PartOffsetY(int Part, int Size) {
  if (Size < 1 || Part < 0 || Part >= Size * Size) return 0;
  return -(Part / Size);
}

int DomainOfRow(int Row) { return Row == 0 ? DomainNoMansLand : Row; }

// Mountains draw from TileSets[2], roads from [1], buildings from [3] and every other tile set
// from [0]. The +47 applies only when Flags equals FlagTown exactly.
bool GetCellTile(int x, int y, int& Tile, const TStream*& TileData) {
  if (!InMap(x, y)) return false;
  Tile = MapCells.Tile[x][y];
  switch (MapCells.TileSet[x][y]) {
    case TileSetMountains:
      TileData = &TileSets[2].Data;
      break;
    case TileSetRoads:
      TileData = &TileSets[1].Data;
      break;
    case TileSetBuildings:
      TileData = &TileSets[3].Data;
      if (MapCells.Flags[x][y] == FlagTown) Tile += 47;
      break;
    default:
      TileData = &TileSets[0].Data;
  }
  return true;
}

// Returns how many variants follow a base tile in a set, and 0 for an unlisted tile. Grass tile 6
// and sea tile 22 of set 0 have 16 each; tiles 0, 4, ... 20 of set 1 have 4.
int TileVariants(int Set, int Tile) {
  if (Set == 0) {
    if (Tile == 6 || Tile == 22) return 16;
    switch (Tile) {
      case 38: case 42: case 46: case 50: case 58: case 62: case 66: case 70:
      case 96: case 100: case 104: case 108:
        return 4;
      case 54: case 56: case 78:
        return 2;
    }
    if ((Tile >= 74 && Tile <= 77) || (Tile >= 80 && Tile <= 95) || (Tile >= 112 && Tile <= 122))
      return 1;
    return 0;
  }
  if (Set == 1) {
    if (Tile >= 0 && Tile <= 20 && Tile % 4 == 0) return 4;
    if ((Tile >= 24 && Tile <= 27) || Tile == 80) return 1;
    if (Tile == 28) return 2;
    if (Tile == 30) return 8;
  }
  return 0;
}

// ---- Cell writers ----

void SetCell(int Map, int x, int y, int Flags, int TileSet, int Tile, int Part, int Value,
             int Domain, int CellValue) {
  // Planes is listed in plane order, flags to value, so each loop step writes one plane to the
  // record and to MapCells.
  if (!InMap(x, y)) return;
  NoteCellWrite(x, y);
  MarkExtDirty(Map);
  const int Planes[5] = {Flags, TileSet, Tile, Part, Value};
  for (int p = PlaneFlags; p <= PlaneValue; ++p) {
    PutRecordByte(Planes[p], x, y, Map, p);
    MapCells.Plane(p)[x][y] = Byte(Planes[p]);
  }
  PutExtByte(CellValue, x, y, Map, ExtPlaneCellValues);
  ExtCellValues[x][y] = Byte(CellValue);
  // A Domain of -1 leaves the domain planes as they are; SetGrass and SetForest pass -1, while
  // SetSea passes DomainNone.
  if (Domain >= 0) {
    PutRecordByte(Domain, x, y, Map, PlaneDomain);
    PutExtByte(Domain, x, y, Map, ExtPlaneDomainMap);
    MapCells.Domain[x][y] = Byte(Domain);
    ExtDomainMap[x][y] = Byte(Domain);
  }
  // With ViewMode 1 the domain number is drawn over the ground tile, and with ViewMode 2 the
  // trader number for TraderFilter.
  if (CellDrawingSkipped()) return;
  DrawGroundTile(x, y);
  if (ViewMode == 1)
    DrawDomainLabel(x, y);
  else if (ViewMode == 2)
    DrawTraderNumber(x, y, TraderFilter, MapBitmap, MapScale);
}

void SetCellValue(int Map, int Value, int x, int y) {
  if (!InMap(x, y)) return;
  NoteCellWrite(x, y);
  MarkExtDirty(Map);
  PutRecordByte(Value, x, y, Map, PlaneValue);
  MapCells.Value[x][y] = Byte(Value);
  // A value of 4 is stored as 29; a value of 0 gives 15 on a castle cell and 5 elsewhere.
  const int CellValue = Value != 0 ? Value + 25 : (IsCastleCell(x, y) ? 15 : 5);
  PutExtByte(CellValue, x, y, Map, ExtPlaneCellValues);
  ExtCellValues[x][y] = Byte(CellValue);
}

void SetCellDomain(int x, int y, int Domain, int Map, bool OverwriteSea) {
  if (!InMap(x, y)) return;
  // A sea cell keeps its domain unless OverwriteSea is set. A cell with flags 0, tile set 0 and a
  // tile of 5 or less, or a sea cell, first becomes grass. RecomputeMapStats runs even when
  // nothing was written.
  const bool Sea = MapCells.Flags[x][y] == FlagSea;
  if (!Sea || OverwriteSea) {
    const bool Empty = MapCells.Flags[x][y] == 0 && MapCells.TileSet[x][y] == 0 &&
                       MapCells.Tile[x][y] <= 5;
    if (Empty || Sea) SetGrass(x, y, Map);
    NoteCellWrite(x, y);
    MapCells.Domain[x][y] = Byte(Domain);
    PutRecordByte(Domain, x, y, Map, PlaneDomain);
    PutExtByte(Domain, x, y, Map, ExtPlaneDomainMap);
    ExtDomainMap[x][y] = Byte(Domain);
    if (!CellDrawingSkipped()) {
      DrawGroundTile(x, y);
      if (ViewMode == 1) DrawDomainLabel(x, y);
    }
  }
  RecomputeMapStats();
}

void SetGrass(int x, int y, int Map) {
  // TileVariants(0, 6) is 16, so the tile is 6 plus Random(15). The grass cell gets flags 0, cell
  // value 2 and an unchanged domain.
  const int Tile = 6 + Random(TileVariants(0, 6) - 1);
  SetCell(Map, x, y, 0, TileSetBase, Tile, 0, 0, -1, 2);
}

void SetSea(int x, int y, int Map) {
  // TileVariants(0, 22) is 16, so the tile is 22 plus Random(15), with cell value 4.
  const int Tile = 22 + Random(TileVariants(0, 22) - 1);
  SetCell(Map, x, y, FlagSea, TileSetBase, Tile, 0, 0, DomainNone, 4);
}

void SetForest(int x, int y, int BaseTile) {
  // Halving r maps each two consecutive draws to one tile offset from BaseTile. The write always
  // goes to CurrentMap with cell value 10.
  const int r = Random(2 * TileVariants(1, BaseTile) - 1);
  SetCell(CurrentMap, x, y, FlagImpassable, TileSetRoads, BaseTile + r / 2, 0, 0, -1, 10);
}

namespace {
// The cells of the 2x2 object covering (x, y) that lie on the map.
template <typename Visit>
void ForEachObjectCell(int x, int y, Visit visit) {
  // The cell's part number leads to part 0 of the object; for example, Part 3 at (10, 7) gives the
  // block from (9, 6) to (10, 7).
  const int Part = MapCells.Part[x][y];
  const int x0 = x + PartOffsetX(Part, 2), y0 = y + PartOffsetY(Part, 2);
  for (int cy = y0; cy <= y0 + 1; ++cy)
    for (int cx = x0; cx <= x0 + 1; ++cx)
      if (InMap(cx, cy)) visit(cx, cy);
}
}  // namespace

void RemoveObjectAt(int x, int y) {
  // Castle cells lose only the castle flag and keep their tile set and tile, with part and value
  // set to 0 and cell value 2. The town test then reads the flags as just rewritten, and town
  // cells become grass. Domains are kept in both cases.
  if (IsCastleCell(x, y))
    ForEachObjectCell(x, y, [](int cx, int cy) {
      SetCell(CurrentMap, cx, cy, MapCells.Flags[cx][cy] & ~FlagCastle, MapCells.TileSet[cx][cy],
              MapCells.Tile[cx][cy], 0, 0, -1, 2);
    });
  if (IsTownCell(x, y))
    ForEachObjectCell(x, y, [](int cx, int cy) { SetGrass(cx, cy, CurrentMap); });
  RecomputeMapStats();
}

// ---- Undo ----

void SaveUndo() {
  // A part the images do not hold is snapshotted as zeros.
  UndoStream.assign(MapBlockSize, 0);
  const std::size_t Record = MapRecordOffset(CurrentMap);
  if (CurrentMap >= 0 && MapsStream.size() >= Record + MapRecordSize)
    std::memcpy(UndoStream.data(), MapsStream.data() + Record, MapRecordSize);
  const int File = ExtFileOfMap(CurrentMap);
  if (CurrentMap >= 0 && File <= ExtFileCount) {
    const TStream& Ext = ExtStreams[File];
    const std::size_t Block = ExtBlockOffset(CurrentMap);
    if (Ext.size() >= Block + ExtBlockSize)
      std::memcpy(UndoStream.data() + MapRecordSize, Ext.data() + Block, ExtBlockSize);
  }
  // Set even when neither copy happened, in which case the snapshot is all zeros.
  UndoAvailable = true;
}

bool LoadMapBlock(const TStream& Source, std::string& Error) {
  // Fails with a message for a negative slot or one whose ext file number is above ExtFileCount;
  // on success the ext file is marked in ExtDirty.
  const int File = ExtFileOfMap(CurrentMap);
  if (CurrentMap < 0 || File > ExtFileCount) {
    Error = "Map slot " + std::to_string(CurrentMap) + " has no ext file.";
    return false;
  }
  if (!PutMapBlock(Source, CurrentMap, MapsStream, ExtStreams[File], Error)) return false;
  ExtDirty[File] = true;
  return true;
}
