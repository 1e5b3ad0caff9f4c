#include "U_df_autotile.h"

#include <algorithm>

#include "Random.h"
#include "U_df_model.h"
#include "U_df_tilecatalog.h"

// Searched in order, first fit wins; a lone road fits none and keeps its picture.
const std::array<TRoadTileEntry, RoadTileEntries> RoadTileTable{{
    // Tile                       W  N  E  S
    {RoadNorthSouth,              0, 1, 0, 1},
    {RoadNorthSouth,              0, 1, 0, 0},
    {RoadNorthSouth,              0, 0, 0, 1},
    {RoadWestEast,                1, 0, 1, 0},
    {RoadWestEast,                0, 0, 1, 0},
    {RoadWestEast,                1, 0, 0, 0},
    {RoadBendNorthEast,           0, 1, 1, 0},
    {RoadBendEastSouth,           0, 0, 1, 1},
    {RoadBendWestSouth,           1, 0, 0, 1},
    {RoadBendWestNorth,           1, 1, 0, 0},
    {RoadJunctionNorthEastSouth,  0, 1, 1, 1},
    {RoadJunctionWestEastSouth,   1, 0, 1, 1},
    {RoadJunctionWestNorthSouth,  1, 1, 0, 1},
    {RoadJunctionWestNorthEast,   1, 1, 1, 0},
    {RoadCrossing,                1, 1, 1, 1},
}};

// Searched in order, first fit wins; entry 0 is open sea. Each pattern runs
// north row, the cell's row, south row, each from west to east.
const std::array<TCoastTileEntry, CoastTileEntries> CoastTileTable{{
    {22, {0, 0, 0,  0, 0, 0,  0, 0, 0}, {}},
    {112, {1, 0, 0,  0, 0, 0,  1, 0, 0}, {}},
    {113, {1, 0, 1,  0, 0, 0,  0, 0, 0}, {}},
    {114, {0, 0, 1,  0, 0, 0,  0, 0, 1}, {}},
    {115, {0, 0, 0,  0, 0, 0,  1, 0, 1}, {}},
    {116, {0, 0, 1,  0, 0, 0,  1, 0, 0}, {}},
    {117, {1, 0, 0,  0, 0, 0,  0, 0, 1}, {}},
    {118, {1, 0, 1,  0, 0, 0,  1, 0, 0}, {}},
    {119, {1, 0, 1,  0, 0, 0,  0, 0, 1}, {}},
    {120, {0, 0, 1,  0, 0, 0,  1, 0, 1}, {}},
    {121, {1, 0, 0,  0, 0, 0,  1, 0, 1}, {}},
    {122, {1, 0, 1,  0, 0, 0,  1, 0, 1}, {}},
    {38, {0, 1, 0,  0, 0, 0,  0, 0, 0}, {}},
    {38, {1, 1, 2,  0, 0, 0,  0, 0, 0}, {}},
    {38, {2, 1, 1,  0, 0, 0,  0, 0, 0}, {}},
    {42, {0, 0, 0,  0, 0, 1,  0, 0, 0}, {}},
    {42, {0, 0, 1,  0, 0, 1,  0, 0, 2}, {}},
    {42, {0, 0, 2,  0, 0, 1,  0, 0, 1}, {}},
    {46, {0, 0, 0,  0, 0, 0,  0, 1, 0}, {}},
    {46, {0, 0, 0,  0, 0, 0,  1, 1, 2}, {}},
    {46, {0, 0, 0,  0, 0, 0,  2, 1, 1}, {}},
    {50, {0, 0, 0,  1, 0, 0,  0, 0, 0}, {}},
    {50, {1, 0, 0,  1, 0, 0,  2, 0, 0}, {}},
    {50, {2, 0, 0,  1, 0, 0,  1, 0, 0}, {}},
    {54, {2, 1, 2,  0, 0, 0,  2, 1, 2}, {}},
    {56, {2, 0, 2,  1, 0, 1,  2, 0, 2}, {}},
    {58, {2, 1, 2,  0, 0, 1,  0, 0, 2}, {}},
    {62, {0, 0, 2,  0, 0, 1,  2, 1, 2}, {}},
    {66, {2, 0, 0,  1, 0, 0,  2, 1, 2}, {}},
    {70, {2, 1, 2,  1, 0, 0,  2, 0, 0}, {}},
    {74, {0, 1, 0,  1, 0, 1,  2, 0, 2}, {}},
    {74, {1, 1, 2,  1, 0, 1,  2, 0, 2}, {}},
    {74, {2, 1, 1,  1, 0, 1,  2, 0, 2}, {}},
    {75, {2, 1, 0,  0, 0, 1,  2, 1, 0}, {}},
    {75, {2, 1, 1,  0, 0, 1,  2, 1, 2}, {}},
    {75, {2, 1, 2,  0, 0, 1,  2, 1, 1}, {}},
    {76, {2, 0, 2,  1, 0, 1,  0, 1, 0}, {}},
    {76, {2, 0, 2,  1, 0, 1,  1, 1, 2}, {}},
    {76, {2, 0, 2,  1, 0, 1,  2, 1, 1}, {}},
    {77, {0, 1, 2,  1, 0, 0,  0, 1, 2}, {}},
    {77, {1, 1, 2,  1, 0, 0,  2, 1, 2}, {}},
    {77, {2, 1, 2,  1, 0, 0,  1, 1, 2}, {}},
    {78, {2, 1, 2,  1, 0, 1,  2, 1, 2}, {}},
    {80, {0, 1, 0,  0, 0, 0,  0, 0, 1}, {}},
    {80, {1, 1, 2,  0, 0, 0,  0, 0, 1}, {}},
    {80, {2, 1, 1,  0, 0, 0,  0, 0, 1}, {}},
    {81, {0, 1, 0,  0, 0, 0,  1, 0, 0}, {}},
    {81, {2, 1, 1,  0, 0, 0,  1, 0, 0}, {}},
    {81, {1, 1, 2,  0, 0, 0,  1, 0, 0}, {}},
    {82, {0, 1, 0,  0, 0, 0,  1, 0, 1}, {}},
    {82, {2, 1, 1,  0, 0, 0,  1, 0, 1}, {}},
    {82, {1, 1, 2,  0, 0, 0,  1, 0, 1}, {}},
    {83, {0, 0, 0,  0, 0, 1,  1, 0, 0}, {}},
    {83, {0, 0, 1,  0, 0, 1,  1, 0, 2}, {}},
    {83, {0, 0, 2,  0, 0, 1,  1, 0, 1}, {}},
    {84, {1, 0, 0,  0, 0, 1,  0, 0, 0}, {}},
    {84, {1, 0, 1,  0, 0, 1,  0, 0, 2}, {}},
    {84, {1, 0, 2,  0, 0, 1,  0, 0, 1}, {}},
    {85, {1, 0, 0,  0, 0, 1,  1, 0, 0}, {}},
    {85, {1, 0, 1,  0, 0, 1,  1, 0, 2}, {}},
    {85, {1, 0, 2,  0, 0, 1,  1, 0, 1}, {}},
    {86, {1, 0, 2,  0, 0, 0,  0, 1, 0}, {}},
    {86, {1, 0, 2,  0, 0, 0,  1, 1, 2}, {}},
    {86, {1, 0, 2,  0, 0, 0,  2, 1, 1}, {}},
    {87, {2, 0, 1,  0, 0, 0,  0, 1, 0}, {}},
    {87, {2, 0, 1,  0, 0, 0,  2, 1, 1}, {}},
    {87, {2, 0, 1,  0, 0, 0,  1, 1, 2}, {}},
    {88, {1, 0, 1,  0, 0, 0,  0, 1, 0}, {}},
    {88, {1, 0, 1,  0, 0, 0,  1, 1, 2}, {}},
    {88, {1, 0, 1,  0, 0, 0,  2, 1, 1}, {}},
    {89, {0, 0, 1,  1, 0, 0,  0, 0, 2}, {}},
    {89, {2, 0, 1,  1, 0, 0,  1, 0, 2}, {}},
    {89, {1, 0, 1,  1, 0, 0,  2, 0, 2}, {}},
    {90, {0, 0, 2,  1, 0, 0,  0, 0, 1}, {}},
    {90, {1, 0, 2,  1, 0, 0,  2, 0, 1}, {}},
    {90, {2, 0, 2,  1, 0, 0,  1, 0, 1}, {}},
    {91, {0, 0, 1,  1, 0, 0,  0, 0, 1}, {}},
    {91, {1, 0, 1,  1, 0, 0,  2, 0, 1}, {}},
    {91, {2, 0, 1,  1, 0, 0,  1, 0, 1}, {}},
    {92, {2, 1, 2,  0, 0, 1,  1, 0, 2}, {}},
    {93, {1, 0, 2,  0, 0, 1,  2, 1, 2}, {}},
    {94, {2, 0, 1,  1, 0, 0,  2, 1, 2}, {}},
    {95, {2, 1, 2,  1, 0, 0,  2, 0, 1}, {}},
    {96, {0, 0, 2,  0, 0, 0,  1, 0, 0}, {}},
    {100, {1, 0, 0,  0, 0, 0,  0, 0, 2}, {}},
    {104, {0, 0, 1,  0, 0, 0,  2, 0, 0}, {}},
    {108, {2, 0, 0,  0, 0, 0,  0, 0, 1}, {}},
}};


namespace {

// Cell values the game expects under each kind of ground.
constexpr int GrassCellValue = 2, SeaCellValue = 4, ForestCellValue = 10, RoadCellValue = 63,
              FieldCellValue = 13;

bool IsRoadAt(int x, int y) { return (MapCells.Flags[x][y] & FlagRoad) != 0; }
bool IsSeaAt(int x, int y) { return MapCells.Flags[x][y] == FlagSea; }
bool IsRoadPiece(int Tile) { return Tile >= RoadNorthSouth && Tile <= RoadCrossing + 1; }

// The writers' variant draw: each variant but the last has twice the chance of the last.
int RandomVariant(int Set, int BaseTile) {
  const int v = TileVariants(Set, BaseTile);
  return BaseTile + Random(2 * v - 1) / 2;
}

// Plain grass under a village or castle that loses its border; the last variant is never drawn.
int RandomGrassTile() { return BaseGrassFirst + Random(BaseGrassVariants - 1); }

// One neighbour condition of a road entry; cells off the map meet any.
bool RoadNeighbourFits(int x, int y, std::uint8_t Condition) {
  if (!InMap(x, y)) return true;
  if (Condition == 0) return !IsRoadAt(x, y);
  if (Condition == 1) return IsRoadAt(x, y);
  return true;
}

// First border tile of the cell's own ground, -1 when that ground has none (a
// village on black ground, a road flag over a forest tile): such a cell keeps
// its picture rather than take a tile of another kind.
int GroundBorderBase(int x, int y) {
  const int tileSet = MapCells.TileSet[x][y];
  const int tile = MapCells.Tile[x][y];
  switch (MapCells.Flags[x][y]) {
    case 0:
    case FlagVillage:
    case FlagCastle: return tileSet == TileSetBase ? BorderTileBase(0, tile) : -1;
    case FlagRoad: return tileSet == TileSetRoads && IsRoadPiece(tile) ? BorderTileBase(1, tile) : -1;
    case FlagField: return tileSet == TileSetRoads && tile == RoadField ? RoadFieldBorder : -1;
    default: return -1;
  }
}

// One side of BorderSidesNeeded; the neighbour (nx, ny) lies on the map.
bool NeedsBorderTowards(int x, int y, int nx, int ny) {
  if (IsSeaAt(nx, ny) || MapCells.Domain[nx][ny] == MapCells.Domain[x][y]) return false;
  return !(IsForestCell(x, y) && IsMountainCell(nx, ny));
}

// Where the road tool may lay a road: plain land or road, with or without border.
bool TakesRoad(const TPoint& P) {
  return InMap(P.x, P.y) && MapCells.Flags[P.x][P.y] <= (FlagRoad | FlagBorder);
}

// Re-tiles one road cell as a plain piece and derives its border again; false
// when the cell is no road (or off the map) or no piece fits.
bool RetileRoad(int x, int y) {
  const int t = RoadTileFor(x, y);
  if (t < 0) return false;
  SetRoadTile(x, y, t);
  UpdateBorderSidesAt(x, y);
  return true;
}

}  // namespace

void SetCoast(int x, int y, int BaseTile, int Map) {
  if (BaseTile < BaseSeaFirst || BaseTile > BaseCoastLast) return;
  SetCell(Map, x, y, FlagSea, TileSetBase, RandomVariant(0, BaseTile), 0, 0, DomainNone, SeaCellValue);
}

void SetRoadTile(int x, int y, int BaseTile) {
  if (!IsRoadPiece(BaseTile)) return;
  SetCell(CurrentMap, x, y, FlagRoad, TileSetRoads, RandomVariant(1, BaseTile), 0, 0, -1, RoadCellValue);
}

int MatchRoadEntry(int x, int y, const TRoadTileEntry& Entry) {
  if (!InMap(x, y)) return -1;
  const bool fits = RoadNeighbourFits(x - 1, y, Entry.West) && RoadNeighbourFits(x, y - 1, Entry.North) &&
                    RoadNeighbourFits(x + 1, y, Entry.East) && RoadNeighbourFits(x, y + 1, Entry.South);
  return fits ? Entry.Tile : -1;
}

int RoadTileFor(int x, int y) {
  if (!InMap(x, y) || !IsRoadAt(x, y)) return -1;
  for (const TRoadTileEntry& entry : RoadTileTable) {
    const int t = MatchRoadEntry(x, y, entry);
    if (t >= 0) return t;
  }
  return -1;
}

int MatchCoastEntry(int x, int y, const TCoastTileEntry& Entry) {
  if (!InMap(x, y)) return -1;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // Beyond the edge the centre's own column or row stands in.
      const int cx = InMap(x + dx, y) ? x + dx : x;
      const int cy = InMap(x, y + dy) ? y + dy : y;
      const std::uint8_t condition = Entry.Pattern[(dy + 1) * 3 + (dx + 1)];
      if (condition == 0 && !IsSeaAt(cx, cy)) return -1;
      if (condition == 1 && IsSeaAt(cx, cy)) return -1;
    }
  }
  return Entry.Tile;
}

int CoastTileFor(int x, int y) {
  if (!InMap(x, y) || !IsSeaAt(x, y)) return -1;
  for (const TCoastTileEntry& entry : CoastTileTable) {
    const int t = MatchCoastEntry(x, y, entry);
    if (t >= 0) return t;
  }
  return -1;
}

bool HasBorderFlag(int x, int y) { return InMap(x, y) && (MapCells.Flags[x][y] & FlagBorder) != 0; }

bool CanHaveBorder(int x, int y) {
  if (!InMap(x, y)) return false;
  const int flags = MapCells.Flags[x][y];
  if (flags == 0) return MapCells.Tile[x][y] > BaseBlackLast;
  if (flags == FlagBorder) return true;
  return (flags & (FlagRoad | FlagField | FlagVillage)) != 0 || IsForestCell(x, y) || IsCastleCell(x, y);
}

int BorderSidesNeeded(int x, int y) {
  if (!InMap(x, y)) return 0;
  int sides = 0;
  if (x > 0 && NeedsBorderTowards(x, y, x - 1, y)) sides = 2;
  if (y > 0 && NeedsBorderTowards(x, y, x, y - 1)) sides += 1;
  return sides;
}

int BorderTileBase(int Set, int Tile) {
  if (Set == 0) return Tile >= BaseGrassFirst && Tile <= BaseGrassLast ? RoadGrassBorder : -1;
  if (Set != 1) return -1;
  // The six two-way pieces of four variants each, in the order of their border tiles.
  if (Tile >= RoadNorthSouth && Tile < RoadJunctionNorthEastSouth)
    return RoadBorderNorthSouth + (Tile / RoadPieceVariants) * RoadBorderSides;
  if (Tile >= RoadJunctionNorthEastSouth && Tile <= RoadJunctionWestNorthEast)
    return RoadBorderJunctionNorthEastSouth + (Tile - RoadJunctionNorthEastSouth) * RoadBorderSides;
  if (Tile == RoadCrossing || Tile == RoadCrossing + 1) return RoadBorderCrossing;
  if (Tile >= RoadForest && Tile <= RoadForestLast) return RoadForestBorderFirst;
  if (Tile == RoadField) return RoadFieldBorder;
  return -1;
}

int UnborderedRoadTile(int Tile) {
  if (Tile >= RoadForestBorderFirst && Tile <= RoadForestBorderLast) return RoadForest;
  if (Tile >= RoadBorderNorthSouth && Tile < RoadBorderJunctionNorthEastSouth)
    return (Tile - RoadBorderNorthSouth) / RoadBorderSides * RoadPieceVariants;
  if (Tile >= RoadBorderJunctionNorthEastSouth && Tile < RoadBorderCrossing)
    return RoadJunctionNorthEastSouth + (Tile - RoadBorderJunctionNorthEastSouth) / RoadBorderSides;
  if (Tile >= RoadBorderCrossing && Tile <= RoadBorderLast) return RoadCrossing;
  if (Tile >= RoadFieldBorder && Tile < RoadFieldBorder + 3) return RoadField;
  return -1;
}

int BorderSidesOfTile(int Tile) {
  if (Tile >= RoadGrassBorder && Tile < RoadGrassBorder + 3) return Tile - RoadGrassBorder + 1;
  if (Tile >= RoadForestBorderNorth && Tile < RoadForestBorderWest) return 1;
  if (Tile >= RoadForestBorderWest && Tile < RoadForestBorderBoth) return 2;
  if (Tile == RoadForestBorderBoth) return 3;
  if (Tile >= RoadBorderFirst && Tile <= RoadBorderLast) return (Tile - RoadBorderFirst) % RoadBorderSides + 1;
  if (Tile >= RoadFieldBorder && Tile < RoadFieldBorder + 3) return Tile - RoadFieldBorder + 1;
  return 0;
}

void UpdateCoastAt(int x, int y, int Map) {
  const int t = CoastTileFor(x, y);
  if (t > 0) SetCoast(x, y, t, Map);
}

void CreateCliffs(int Map) {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) UpdateCoastAt(x, y, Map);
}

void ApplyBorderTile(int x, int y, int Sides) {
  if (Sides < 1 || Sides > 3 || !InMap(x, y)) return;
  const int flags = MapCells.Flags[x][y];
  const int part = MapCells.Part[x][y];
  const int value = MapCells.Value[x][y];
  if (flags == FlagImpassable) {
    if (MapCells.TileSet[x][y] != TileSetRoads) return;  // a mountain takes no border
    const int r = Random(3) / 2;  // the first of two variants twice as often
    const int tile = Sides == 1 ? RoadForestBorderNorth + r
                     : Sides == 2 ? RoadForestBorderWest + r
                                  : RoadForestBorderBoth;
    SetCell(CurrentMap, x, y, FlagImpassable | FlagBorder, TileSetRoads, tile, 0, 0, -1, ForestCellValue);
    return;
  }
  const int base = GroundBorderBase(x, y);
  if (base < 0) return;
  const int tile = base + Sides - 1;
  switch (flags) {
    case 0: SetCell(CurrentMap, x, y, FlagBorder, TileSetRoads, tile, part, value, -1, GrassCellValue); break;
    case FlagRoad:
      SetCell(CurrentMap, x, y, FlagRoad | FlagBorder, TileSetRoads, tile, 0, 0, -1, RoadCellValue);
      break;
    case FlagField:
      SetCell(CurrentMap, x, y, FlagField | FlagBorder, TileSetRoads, tile, 0, 0, -1, FieldCellValue);
      break;
    default:  // village or castle: the object stays, its ground shows the border
      SetCell(CurrentMap, x, y, flags | FlagBorder, TileSetRoads, tile, part, value, -1, ExtCellValues[x][y]);
      break;
  }
}

void RemoveBorderTile(int x, int y) {
  if (!InMap(x, y)) return;
  const int part = MapCells.Part[x][y];
  const int value = MapCells.Value[x][y];
  switch (MapCells.Flags[x][y]) {
    case FlagBorder: SetGrass(x, y, CurrentMap); break;
    case FlagRoad | FlagBorder: SetRoadTile(x, y, UnborderedRoadTile(MapCells.Tile[x][y])); break;
    case FlagImpassable | FlagBorder:
      if (MapCells.TileSet[x][y] == TileSetRoads) SetForest(x, y, RoadForest);
      break;
    case FlagVillage | FlagBorder:
      SetCell(CurrentMap, x, y, FlagVillage, TileSetBase, RandomGrassTile(), part, value, -1, ExtCellValues[x][y]);
      break;
    case FlagField | FlagBorder:
      SetCell(CurrentMap, x, y, FlagField, TileSetRoads, RoadField, 0, 0, -1, FieldCellValue);
      break;
    case FlagCastle | FlagBorder:
      SetCell(CurrentMap, x, y, FlagCastle, TileSetBase, RandomGrassTile(), part, value, -1, ExtCellValues[x][y]);
      break;
    default: break;
  }
}

void UpdateBorderAt(int x, int y) {
  if (!InMap(x, y)) return;
  const int sides = BorderSidesNeeded(x, y);
  if (sides == 0) {
    if (HasBorderFlag(x, y)) RemoveBorderTile(x, y);
    return;
  }
  if (!CanHaveBorder(x, y)) return;
  if (HasBorderFlag(x, y) && BorderSidesOfTile(MapCells.Tile[x][y]) != sides) RemoveBorderTile(x, y);
  if (!HasBorderFlag(x, y)) ApplyBorderTile(x, y, sides);
}

void UpdateBorderSidesAt(int x, int y) {
  const int sides = BorderSidesNeeded(x, y);
  if (sides > 0) ApplyBorderTile(x, y, sides);
}

void UpdateAllBorders() {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) UpdateBorderAt(x, y);
}

void UpdateRoadAt(int x, int y) {
  if (!RetileRoad(x, y)) return;
  // Neighbours off the map are no roads, so RetileRoad passes them by.
  RetileRoad(x, y + 1);
  RetileRoad(x, y - 1);
  RetileRoad(x + 1, y);
  RetileRoad(x - 1, y);
}

void RecalcAllRoads() {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x)
      if (IsRoadAt(x, y)) UpdateRoadAt(x, y);
}

void ApplyRoadPath(std::span<const TPoint> Points, int Len) {
  const auto path = Points.first(Len > 0 ? std::min<std::size_t>(Len, Points.size()) : 0);
  if (std::none_of(path.begin(), path.end(), TakesRoad)) return;
  SaveUndo();
  // Every new road cell is written whole first, so that one no piece fits (no
  // road next to it) is a road end in the file images too, not in the planes alone.
  for (const TPoint& p : path)
    if (TakesRoad(p) && !IsRoadAt(p.x, p.y)) SetRoadTile(p.x, p.y, RoadNorthSouth);
  for (const TPoint& p : path) {
    if (!TakesRoad(p)) continue;
    if (RoadTileFor(p.x, p.y) >= 0)
      UpdateRoadAt(p.x, p.y);
    else if (MapCells.Flags[p.x][p.y] == FlagRoad)
      UpdateBorderSidesAt(p.x, p.y);  // a lone new road end still shows its county edge
  }
}
