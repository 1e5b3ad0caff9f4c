/*
 * Paints each plan into the map model's global planes and file images through the model's own cell
 * writers. BorrowedModel first swaps those globals for blank ones and swaps them back on return.
 * Each slot is cleared, laid out as sea or grass with counties, then given its objects and ground
 * cells, and finally has its roads, borders and cliffs derived. After all slots are painted, each
 * non-empty slot's cells are restored and its submaps are built from a per-slot seed. The finished
 * file images are swapped out before the loan ends.
 */
#include "SampleMapPaint.h"

#include <QImage>

#include <cstdio>
#include <utility>

#include "Random.h"
#include "U_df_aux.h"
#include "U_df_autotile.h"
#include "U_df_files.h"
#include "U_df_model.h"
#include "U_df_render.h"
#include "U_df_tilecatalog.h"

namespace {

constexpr std::uint32_t SampleSeed = 20240601u;

// The model state the cell writers touch, swapped out for a blank workspace
// and back again.
class BorrowedModel {
 public:
  // Construction and destruction run the same swap, so the second swap puts the caller's state
  // back, including during stack unwinding.
  BorrowedModel() { SwapAll(); }
  ~BorrowedModel() { SwapAll(); }
  // A copy would swap the globals a second time in its destructor, so copying is forbidden.
  BorrowedModel(const BorrowedModel&) = delete;
  BorrowedModel& operator=(const BorrowedModel&) = delete;

 private:
  TMapCells Cells{};
  TCellPlane Domains{}, Values{};
  TStream Maps;
  std::array<TStream, 16> Ext;
  std::array<bool, 16> Dirty{};
  TOutlineImage Outline{}, Outside{};
  TMinimapImage Mask{}, Edge{};
  int Map = 0, View = 0;
  QImage Bitmap;  // null: the writers' redraws draw nothing

  void SwapAll() {
    std::swap(MapCells, Cells);
    std::swap(ExtDomainMap, Domains);
    std::swap(ExtCellValues, Values);
    MapsStream.swap(Maps);
    ExtStreams.swap(Ext);
    std::swap(ExtDirty, Dirty);
    std::swap(OutlineMap, Outline);
    std::swap(OutsideMap, Outside);
    std::swap(MinimapMask, Mask);
    std::swap(EdgeMap, Edge);
    std::swap(CurrentMap, Map);
    std::swap(ViewMode, View);
    MapBitmap.swap(Bitmap);
  }
};

// The cell as it is, with county County.
void GiveCounty(int Slot, int x, int y, int County) {
  SetCell(Slot, x, y, MapCells.Flags[x][y], MapCells.TileSet[x][y], MapCells.Tile[x][y],
          MapCells.Part[x][y], MapCells.Value[x][y], County, ExtCellValues[x][y]);
}

// A part carrying a marker gets 25 plus the marker, so marker 3 gives 28; an unmarked part gets
// the object's plain value.
int MarkedValue(int Marker, int Plain) { return Marker != 0 ? 25 + Marker : Plain; }

void PaintObjects(int Slot, const SamplePlan& P) {
  // Part p lies at (x+p%2, y+p/2): 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  for (const SampleObject& t : P.Towns)
    for (int p = 0; p < 4; ++p)
      SetCell(Slot, t.x + p % 2, t.y + p / 2, FlagTown, TileSetBuildings, ObjectPartTileOffset[p], p,
              t.Marker[p], -1, MarkedValue(t.Marker[p], 5));
  // A castle stands on the grass of its cells.
  for (const SampleObject& c : P.Castles)
    for (int p = 0; p < 4; ++p) {
      const int x = c.x + p % 2, y = c.y + p / 2;
      SetCell(Slot, x, y, FlagCastle, TileSetBase, MapCells.Tile[x][y], p, c.Marker[p], -1,
              MarkedValue(c.Marker[p], 15));
    }
  for (const SampleMountain& m : P.Mountains)
    for (int p = 0; p < m.Size * m.Size; ++p) {
      // A 2x2 mountain adds the part offset to its variant's first tile; a 3x3 one looks its tile
      // up per part.
      const int Tile = m.Size == 2 ? Mountain2x2First[m.Variant] + ObjectPartTileOffset[p]
                                   : Mountain3x3PartTile[p];
      SetCell(Slot, m.x + p % m.Size, m.y + p / m.Size, FlagImpassable, TileSetMountains, Tile, p, 0,
              -1, m.Size == 2 ? 40 : 32);
    }
}

void PaintGround(int Slot, const SamplePlan& P) {
  // Every road cell starts as a north-south piece; RecalcAllRoads later picks the actual piece
  // from its neighbours.
  for (const TPoint& r : P.Roads) SetCell(Slot, r.x, r.y, FlagRoad, TileSetRoads, RoadNorthSouth, 0, 0, -1, 63);
  for (const TPoint& f : P.Forests) SetForest(f.x, f.y, RoadForest);
  for (const TPoint& f : P.Fields) SetCell(Slot, f.x, f.y, FlagField, TileSetRoads, RoadField, 0, 0, -1, 13);
  for (const TPoint& v : P.Villages)
    SetCell(Slot, v.x, v.y, FlagVillage, TileSetBase, MapCells.Tile[v.x][v.y], 0, 0, -1, 9);
  for (const SampleSite& s : P.Sites) {
    const int Value = s.Tile == BuildingQuarry ? 21 : s.Tile == BuildingLumberCamp ? 8 : 14;
    SetCell(Slot, s.x, s.y, FlagCastle, TileSetBuildings, s.Tile, 0, 0, -1, Value);
  }
}

void PaintSlot(int Slot, const SamplePlan& P) {
  // The writers act on CurrentMap, so it must be set before any cell is written; the planes are
  // reset so nothing from the previous slot remains.
  CurrentMap = Slot;
  MapCells = TMapCells{};
  ExtDomainMap = TCellPlane{};
  ExtCellValues = TCellPlane{};
  // An empty slot keeps the blank planes just set.
  if (P.Kind == SampleSlotKind::Empty) return;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      if (P.County[x][y] == SampleSea) {
        SetSea(x, y, Slot);
      } else {
        SetGrass(x, y, Slot);
        // GiveCounty copies the cell as it stands, so it has to follow SetGrass.
        GiveCounty(Slot, x, y, P.County[x][y]);
      }
    }
  PaintObjects(Slot, P);
  PaintGround(Slot, P);
  // Pieces from the neighbours, as the editor's map helpers derive them.
  RecalcAllRoads();
  UpdateAllBorders();
  CreateCliffs(Slot);
}

}  // namespace

// With N=3 the text "Zemmar sample ext 03" fills bytes 0..19, and byte 20 is (20*7+3)&0xFF = 143.
TStream SampleExtHeader(int N) {
  TStream Header(ExtHeaderSize, 0);
  char Text[32];
  const int Length = std::snprintf(Text, sizeof Text, "Zemmar sample ext %02d", N);
  for (int i = 0; i < ExtHeaderSize; ++i)
    Header[i] = i < Length ? std::uint8_t(Text[i]) : std::uint8_t((i * 7 + N) & 0xFF);
  return Header;
}

SampleMapImages PaintSampleMaps(const std::vector<SamplePlan>& Plans) {
  BorrowedModel Loan;
  RandSeed(SampleSeed);
  // One zeroed record per plan; slots beyond MaxMapSlots keep their zero bytes.
  MapsStream.assign(std::size_t(MapRecordSize) * Plans.size(), 0);
  // Ext files are indexed 1..ExtFileCount; element 0 stays empty.
  for (int N = 1; N <= ExtFileCount; ++N) {
    ExtStreams[N] = SampleExtHeader(N);
    ExtStreams[N].resize(ExtFileSize, 0);
  }
  std::vector<TMapCells> Painted;
  for (int Slot = 0; Slot < int(Plans.size()) && Slot < MaxMapSlots; ++Slot) {
    PaintSlot(Slot, Plans[Slot]);
    // A copy is kept because the next PaintSlot resets MapCells.
    Painted.push_back(MapCells);
  }
  // The auxiliary images as "Create and Set all Submaps" makes them; built after
  // all painting, from a seed of their own for each slot, so that a slot's
  // bytes depend neither on these draws nor on how many slots there are.
  for (int Slot = 0; Slot < int(Painted.size()); ++Slot) {
    if (Plans[Slot].Kind == SampleSlotKind::Empty) continue;
    // Submap creation reads MapCells, so the slot's saved cells are brought back first.
    MapCells = Painted[Slot];
    RandSeed(SampleSeed + std::uint32_t(Slot));
    CreateAndStoreAllSubmaps(Slot);
  }
  SampleMapImages Out;
  // The images are swapped out while still borrowed; the destructor then returns the caller's own
  // streams.
  Out.Maps.swap(MapsStream);
  Out.Ext.swap(ExtStreams);
  return Out;
}
