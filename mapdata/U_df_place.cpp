#include "U_df_place.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "U_df_batch.h"
#include "U_df_files.h"
#include "U_df_model.h"
#include "U_df_render.h"
#include "U_df_stats.h"
#include "U_df_tilecatalog.h"
#include "U_df_tiles.h"

namespace {

const char* const NotGreenText = "Unable to place here (Base field needs to be green)";
const char* const NotOneCountyText = "Unable to place here (Not on nomansland or multiple domains)";
const char* const ReplaceTownText = "A town already exists for this domain. Replace it?";
const char* const ReplaceCastleText = "A castle already exists for this domain. Replace it?";

// Cell values the game reads for each kind of cell.
constexpr int GrassValue = 2, SeaValue = 4, ForestValue = 10, RoadValue = 63, FieldValue = 13;
constexpr int QuarryValue = 21, LumberCampValue = 8, MineValue = 14, VillageValue = 9;
constexpr int TownValue = 5, CastleValue = 15, MarkerValueBase = 25;
constexpr int Mountain2x2Value = 40, Mountain3x3Value = 32;
constexpr int KeepCounty = -1;

// Grass left behind by a removed mountain: always the first grass tile.
constexpr int MountainGrassTile = BaseGrassFirst;

std::uint8_t Byte(int Value) { return static_cast<std::uint8_t>(Value); }

int MarkerCellValue(int Marker, int Plain) { return Marker != 0 ? MarkerValueBase + Marker : Plain; }

// ---- Mountains ----

// One mountain object: its part-0 cell, its size and (2x2) its first tile.
// Size 1 stands for a lone mountain cell that fits no mountain.
struct TMountain {
  int x0 = 0, y0 = 0;
  int Size = 1;
  int FirstTile = 0;
};

int MountainPartTile(const TMountain& m, int Part) {
  return m.Size == 3 ? Mountain3x3PartTile[std::size_t(Part)]
                     : m.FirstTile + ObjectPartTileOffset[std::size_t(Part)];
}

// The cell (x0 + dx, y0 + dy) shows part dx + Size*dy of the mountain.
bool IsCellOfMountain(const TMountain& m, int Part) {
  const int cx = m.x0 + Part % m.Size, cy = m.y0 + Part / m.Size;
  return IsMountainCell(cx, cy) && MapCells.Part[cx][cy] == Part &&
         MapCells.Tile[cx][cy] == MountainPartTile(m, Part);
}

int CellsOfMountain(const TMountain& m) {
  int Count = 0;
  for (int p = 0; p < m.Size * m.Size; ++p)
    if (IsCellOfMountain(m, p)) ++Count;
  return Count;
}

std::optional<TMountain> As3x3(int x, int y) {
  const int Part = MapCells.Part[x][y];
  if (Part > 8 || MapCells.Tile[x][y] != Mountain3x3PartTile[std::size_t(Part)]) return std::nullopt;
  return TMountain{x - Part % 3, y - Part / 3, 3, Mountain3x3First};
}

std::optional<TMountain> As2x2(int x, int y) {
  const int Part = MapCells.Part[x][y];
  if (Part > 3) return std::nullopt;
  const int First = MapCells.Tile[x][y] - ObjectPartTileOffset[std::size_t(Part)];
  if (First < 0 || First % 4 != 0 || First / 4 >= PlaceMountain2x2Items) return std::nullopt;
  return TMountain{x - Part % 2, y - Part / 2, 2, First};
}

// The mountain a mountain cell belongs to. The 3x3 mountain shares tiles 16
// and 18 (parts 0 and 1) with the 2x2 mountain of item 4 and tile 21 (part 2)
// with that of item 5, so there the cells around decide; a tie goes to the
// 3x3 mountain.
TMountain MountainAt(int x, int y) {
  const std::optional<TMountain> Big = As3x3(x, y), Small = As2x2(x, y);
  if (Big && Small) return CellsOfMountain(*Small) > CellsOfMountain(*Big) ? *Small : *Big;
  if (Big) return *Big;
  if (Small) return *Small;
  return TMountain{x, y, 1, 0};
}

// ---- Tile sets ----

bool TileInSet(int Set, int Tile) { return Tile >= 0 && Tile < TileSets[std::size_t(Set)].Count; }

// The item names tiles its tile set holds. Buildings (and groups without a
// set) name fixed catalogue tiles and pass.
bool ItemInTileSet(int Item, int Kind) {
  switch (Kind) {
    case PlaceKindBase: return TileInSet(TileSetIndexBase, Item);
    case PlaceKindRoads: return TileInSet(TileSetIndexRoads, Item);
    case PlaceKindMountains:
      if (Item < 0) return false;
      return Item < PlaceMountain2x2Items ? TileInSet(TileSetIndexMountains, 4 * Item + 3)
                                          : TileInSet(TileSetIndexMountains, Mountain3x3Last);
    default: return true;
  }
}

// ---- Items of one cell ----

void PlaceBaseTile(int x, int y, int Item) {
  RemoveObjectAt(x, y);
  if (Item <= BaseGrassLast)
    SetCell(CurrentMap, x, y, 0, TileSetBase, Item, 0, 0, KeepCounty, GrassValue);
  else
    SetCell(CurrentMap, x, y, FlagSea, TileSetBase, Item, 0, 0, DomainNone, SeaValue);
}

void PlaceRoadsTile(int x, int y, int Item) {
  RemoveObjectAt(x, y);
  int Flags = 0, CellValue = 0;
  if (Item < RoadForest) {
    Flags = FlagRoad, CellValue = RoadValue;
  } else if (Item <= RoadForestLast) {
    Flags = FlagImpassable, CellValue = ForestValue;
  } else if (Item < RoadForestBorderFirst) {
    Flags = FlagBorder, CellValue = GrassValue;
  } else if (Item <= RoadForestBorderLast) {
    Flags = FlagImpassable | FlagBorder, CellValue = ForestValue;
  } else if (Item <= RoadBorderLast) {
    Flags = FlagRoad | FlagBorder, CellValue = RoadValue;
  } else if (Item == RoadField) {
    Flags = FlagField, CellValue = FieldValue;
  } else if (Item >= RoadFieldBorder && Item < RoadFieldBorder + 3) {
    Flags = FlagField | FlagBorder, CellValue = FieldValue;
  } else {
    return;  // 79 and 84 on have no meaning
  }
  SetCell(CurrentMap, x, y, Flags, TileSetRoads, Item, 0, 0, KeepCounty, CellValue);
}

void PlaceResourceSite(int x, int y, int Tile, int CellValue) {
  RemoveObjectAt(x, y);
  SetCell(CurrentMap, x, y, FlagCastle, TileSetBuildings, Tile, 0, 0, KeepCounty, CellValue);
}

void PlaceVillageAt(int x, int y) {
  const int Flags = MapCells.Flags[x][y];
  if (Flags == 0) {
    SetCellFlags(CurrentMap, x, y, FlagVillage, TileSetBase, 0, 0, VillageValue);
  } else if (Flags == FlagBorder) {
    // Grassland showing a county border keeps it: the border routines read a
    // bordered village as Flags 18 on the roads set's border tile.
    SetCellFlags(CurrentMap, x, y, FlagVillage, MapCells.TileSet[x][y], 0, 0, VillageValue);
  } else {
    Dialogs().Message("Village", NotGreenText);
  }
}

// ---- Objects ----

// A Size x Size object with its part-0 cell at (x, y) lies wholly on the map.
bool Fits(int x, int y, int Size) {
  return x >= 0 && x <= MapSize - Size && y >= 0 && y <= MapSize - Size;
}

// Every cell of a Size x Size footprint but its part-0 cell, in the order the
// placement clears them.
std::vector<TPoint> OtherFootprintCells(int x, int y, int Size) {
  if (Size == 2) return {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  return {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}, {x + 2, y},
          {x, y + 2}, {x + 2, y + 2}, {x + 1, y + 2}, {x + 2, y + 1}};
}

void RemoveObjectsOnFootprint(int x, int y, int Size) {
  RemoveObjectAt(x, y);
  for (const TPoint& c : OtherFootprintCells(x, y, Size)) RemoveObjectAt(c.x, c.y);
}

void PlaceMountain(int x, int y, int Item) {
  RemoveObjectAt(x, y);
  const TMountain m = Item < PlaceMountain2x2Items ? TMountain{x, y, 2, 4 * Item}
                                                   : TMountain{x, y, 3, Mountain3x3First};
  if (!Fits(x, y, m.Size)) return;
  for (const TPoint& c : OtherFootprintCells(x, y, m.Size)) RemoveObjectAt(c.x, c.y);
  const int CellValue = m.Size == 2 ? Mountain2x2Value : Mountain3x3Value;
  for (int p = 0; p < m.Size * m.Size; ++p)
    SetCell(CurrentMap, x + p % m.Size, y + p / m.Size, FlagImpassable, TileSetMountains,
            MountainPartTile(m, p), p, 0, KeepCounty, CellValue);
}

// Record of the clicked cell's county, or none: a county number outside the
// records takes no part in the one-town and one-castle rules. The rules read
// the statistics as the removals before them left them.
const Acounty* CountyRecordAt(int x, int y) {
  FlushMapStats();
  const int d = MapCells.Domain[x][y];
  return d < CountyRecords ? &Counties[std::size_t(d)] : nullptr;
}

// The placement's refusal of a town or castle; true when refused.
bool RefusedForCounties(int x, int y, const char* Caption) {
  if (MapCells.Domain[x][y] != DomainNoMansLand && CountBlockDomains(x, y) == 1) return false;
  Dialogs().Message(Caption, NotOneCountyText);
  return true;
}

// Marker of part Part of an old object whose part-0 cell is (x0, y0): read
// only from a cell of that object on the map, and only when it is in 1..Max.
int OldMarker(int x0, int y0, int Part, bool Town, int Max) {
  const int x = x0 + Part % 2, y = y0 + Part / 2;
  const bool OfObject = Town ? IsTownCell(x, y) : IsCastleCell(x, y);
  if (!OfObject || MapCells.Part[x][y] != Part) return 0;
  const int Marker = MapCells.Value[x][y];
  return Marker >= 1 && Marker <= Max ? Marker : 0;
}

void PlaceTownAt(int x, int y) {
  if (!Fits(x, y, 2) || RefusedForCounties(x, y, "Town")) return;
  std::array<int, 4> Traders{};  // [1..3]: markers of the new parts
  const Acounty* County = CountyRecordAt(x, y);
  if (County && County->Towns == 1 && InMap(County->TownPos.x, County->TownPos.y)) {
    if (!Dialogs().Question("Town", ReplaceTownText)) return;
    const TPoint Old = County->TownPos;
    for (int p = 1; p <= 3; ++p) Traders[std::size_t(p)] = OldMarker(Old.x, Old.y, p, true, TraderCount);
    if (Old != TPoint{x, y})
      for (const int t : Traders)
        if (t > 0) TraderListDirty[std::size_t(t)] = true;
    RemoveObjectAt(Old.x, Old.y);
  }
  RemoveObjectsOnFootprint(x, y, 2);
  for (int p = 0; p < 4; ++p)
    SetCell(CurrentMap, x + p % 2, y + p / 2, FlagTown, TileSetBuildings,
            ObjectPartTileOffset[std::size_t(p)], p, Traders[std::size_t(p)], KeepCounty,
            MarkerCellValue(Traders[std::size_t(p)], TownValue));
}

void PlaceCastleAt(int x, int y) {
  if (!Fits(x, y, 2) || RefusedForCounties(x, y, "Castle")) return;
  int Start = 0;  // start position carried to the new part 1
  const Acounty* County = CountyRecordAt(x, y);
  if (County && County->Castles == 1 && InMap(County->CastlePos.x, County->CastlePos.y)) {
    if (!Dialogs().Question("Castle", ReplaceCastleText)) return;
    const TPoint Old = County->CastlePos;
    Start = OldMarker(Old.x, Old.y, 1, false, StartPositionCount);
    RemoveObjectAt(Old.x, Old.y);
  }
  RemoveObjectsOnFootprint(x, y, 2);
  for (int p = 0; p < 4; ++p) SetGrass(x + p % 2, y + p / 2, CurrentMap);
  for (int p = 0; p < 4; ++p) {
    const int Marker = p == 1 ? Start : 0;
    SetCellFlags(CurrentMap, x + p % 2, y + p / 2, FlagCastle, TileSetBase, p, Marker,
                 MarkerCellValue(Marker, CastleValue));
  }
}

void PlaceBuilding(int x, int y, int Item) {
  switch (Item) {
    case PlaceQuarry: PlaceResourceSite(x, y, BuildingQuarry, QuarryValue); break;
    case PlaceLumberCamp: PlaceResourceSite(x, y, BuildingLumberCamp, LumberCampValue); break;
    case PlaceMine: PlaceResourceSite(x, y, BuildingMine, MineValue); break;
    case PlaceVillage: PlaceVillageAt(x, y); break;
    case PlaceTown: PlaceTownAt(x, y); break;
    case PlaceCastle: PlaceCastleAt(x, y); break;
    default: break;
  }
}

}  // namespace

void PlaceMapTile(int x, int y, int Item, int /*Size*/, int Kind) {
  SaveUndo();
  TCellBatch Batch;
  if (InMap(x, y) && ItemInTileSet(Item, Kind)) {
    // A mountain under the click goes first, even when the item is then refused.
    if (IsMountainCell(x, y) && Kind != PlaceKindMountains)
      RemoveMountainAt(CurrentMap, x, y, ObjectSizeAt(x, y));
    switch (Kind) {
      case PlaceKindBase: PlaceBaseTile(x, y, Item); break;
      case PlaceKindRoads: PlaceRoadsTile(x, y, Item); break;
      case PlaceKindMountains: PlaceMountain(x, y, Item); break;
      case PlaceKindBuildings: PlaceBuilding(x, y, Item); break;
      default: break;
    }
  }
  RecomputeMapStats();
}

int ObjectSizeAt(int x, int y) {
  if (IsCastleCell(x, y) || IsTownCell(x, y)) return 2;
  if (IsMountainCell(x, y)) return MountainAt(x, y).Size;
  return 1;
}

void RemoveMountainAt(int Map, int x, int y, int /*Size*/) {
  if (IsMountainCell(x, y)) {
    const TMountain m = MountainAt(x, y);
    // Collected first: clearing one cell must not change what the next test reads.
    std::vector<TPoint> Cells;
    if (m.Size == 1) Cells.push_back({x, y});
    for (int p = 0; m.Size > 1 && p < m.Size * m.Size; ++p)
      if (IsCellOfMountain(m, p)) Cells.push_back({m.x0 + p % m.Size, m.y0 + p / m.Size});
    for (const TPoint& c : Cells)
      SetCell(Map, c.x, c.y, 0, TileSetBase, MountainGrassTile, 0, 0, KeepCounty, GrassValue);
  }
  RecomputeMapStats();
}

void SetCellFlags(int Map, int x, int y, int OrFlags, int TileSet, int Part, int Value,
                  int CellValue) {
  if (!InMap(x, y)) return;
  NoteCellWrite(x, y);
  MarkExtDirty(Map);
  const int Flags = MapCells.Flags[x][y] | Byte(OrFlags);
  const int Planes[3][2] = {{PlaneTileSet, TileSet}, {PlanePart, Part}, {PlaneValue, Value}};
  PutRecordByte(Flags, x, y, Map, PlaneFlags);
  MapCells.Flags[x][y] = Byte(Flags);
  for (const auto& [Plane, v] : Planes) {
    PutRecordByte(v, x, y, Map, Plane);
    MapCells.Plane(Plane)[x][y] = Byte(v);
  }
  PutExtByte(CellValue, x, y, Map, ExtPlaneCellValues);
  ExtCellValues[x][y] = Byte(CellValue);

  const QPoint Box = CellBoxOrigin(x, y, MapScale);
  if (OrFlags == FlagVillage)
    DrawTile(Box, BuildingVillage, MapScale, MapBitmap, TileSets[TileSetIndexBuildings].Data);
  else if (OrFlags == FlagCastle && Part >= 0 && Part <= 3)
    DrawTile(Box, CastlePlacedFirst + ObjectPartTileOffset[std::size_t(Part)], MapScale, MapBitmap,
             TileSets[TileSetIndexCastle].Data);
  if (ViewMode == 1)
    DrawDomainNumber(Box.x(), Box.y(), MapCells.Domain[x][y], MapScale, false, MapBitmap);
}
