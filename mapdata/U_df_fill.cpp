#include "U_df_fill.h"

#include <algorithm>
#include <vector>

#include "U_df_autotile.h"
#include "U_df_batch.h"
#include "U_df_clip.h"
#include "U_df_model.h"
#include "U_df_place.h"
#include "U_df_render.h"
#include "U_df_stats.h"
#include "U_df_tilecatalog.h"

namespace {

// Visits the cells of Rect (normalised, on the map), y outer and x inner.
template <typename Visit>
void ForEachCell(const TRect& Rect, Visit visit) {
  for (int y = Rect.Top; y <= Rect.Bottom; ++y)
    for (int x = Rect.Left; x <= Rect.Right; ++x) visit(x, y);
}

constexpr TRect WholeMap{0, 0, MapSize - 1, MapSize - 1};

TRect CellsOf(TPoint Corner1, TPoint Corner2) { return ClipRectToMap(NormalizeRect(Corner1, Corner2)); }

bool IsEmptyCell(int x, int y) { return MapCells.Flags[x][y] == 0 && MapCells.Tile[x][y] == BaseBlackFirst; }

void RemoveObjectsIn(const TRect& Rect) {
  // Other cells hold no object to remove.
  ForEachCell(Rect, [](int x, int y) {
    if (IsTownCell(x, y) || IsCastleCell(x, y)) RemoveObjectAt(x, y);
  });
}

// A road cell takes the piece its road neighbours ask for; other cells, and
// a road no piece fits, stay as they are.
void RetilePlainRoad(int x, int y) {
  const int t = RoadTileFor(x, y);
  if (t >= 0) SetRoadTile(x, y, t);
}

// ---- Shift ----

// Cell (x, y) receives the cell (x + dx * Distance, y + dy * Distance); the
// map moves towards (-dx, -dy).
struct TShiftStep {
  int dx, dy;
};
constexpr TShiftStep ShiftSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The town, castle or mountain covering (x, y) reaches past the edge the map
// moved towards. A 3x3 mountain is measured as one, every other object as 2x2.
bool IsCutTowards(int x, int y, const TShiftStep& Step) {
  if (!IsCastleCell(x, y) && !IsTownCell(x, y) && !IsMountainCell(x, y)) return false;
  const int Size = ObjectSizeAt(x, y) == 3 ? 3 : 2;
  const int Part = MapCells.Part[x][y];
  if (Part >= Size * Size) return false;
  const int x0 = x + PartOffsetX(Part, Size), y0 = y + PartOffsetY(Part, Size);
  const int Last = MapSize - 1;
  return (Step.dx < 0 && x0 + Size - 1 > Last) || (Step.dx > 0 && x0 < 0) ||
         (Step.dy < 0 && y0 + Size - 1 > Last) || (Step.dy > 0 && y0 < 0);
}

void MoveCells(int Distance, const TShiftStep& Step) {
  // Read from a copy, so no source is overwritten before it is moved.
  const TMapCells Old = MapCells;
  const TCellPlane OldValues = ExtCellValues;
  ForEachCell(WholeMap, [&](int x, int y) {
    const int sx = x + Step.dx * Distance, sy = y + Step.dy * Distance;
    if (!InMap(sx, sy)) {
      SetCell(CurrentMap, x, y, 0, 0, 0, 0, 0, DomainNone, 0);
      return;
    }
    SetCell(CurrentMap, x, y, Old.Flags[sx][sy], Old.TileSet[sx][sy], Old.Tile[sx][sy],
            Old.Part[sx][sy], Old.Value[sx][sy], Old.Domain[sx][sy], OldValues[sx][sy]);
  });
}

void ClearCutObjects(const TShiftStep& Step) {
  // The two lines along the edge: a 3x3 mountain can reach past it from the second.
  const int Last = MapSize - 1;
  TRect Band = WholeMap;
  if (Step.dx < 0) Band.Left = Last - 1;
  if (Step.dx > 0) Band.Right = 1;
  if (Step.dy < 0) Band.Top = Last - 1;
  if (Step.dy > 0) Band.Bottom = 1;
  // Collected first: clearing one cell must not change how the next is measured.
  std::vector<TPoint> Cut;
  ForEachCell(Band, [&](int x, int y) {
    if (IsCutTowards(x, y, Step)) Cut.push_back({x, y});
  });
  for (const TPoint& c : Cut) SetGrass(c.x, c.y, CurrentMap);
}

}  // namespace

TRect ClipRectToMap(const TRect& Rect) {
  return TRect{std::max(Rect.Left, 0), std::max(Rect.Top, 0), std::min(Rect.Right, MapSize - 1),
               std::min(Rect.Bottom, MapSize - 1)};
}

void FillAllSea(int Map) {
  SaveUndo();
  TCellBatch Batch;
  ForEachCell(WholeMap, [Map](int x, int y) { SetSea(x, y, Map); });
  RecomputeMapStats();
}

void FillAllGrass(int Map) {
  SaveUndo();
  TCellBatch Batch;
  ForEachCell(WholeMap, [Map](int x, int y) { SetGrass(x, y, Map); });
  RecomputeMapStats();
}

void FillEmptyGrass() {
  SaveUndo();
  TCellBatch Batch;
  ForEachCell(WholeMap, [](int x, int y) {
    if (IsEmptyCell(x, y)) SetGrass(x, y, CurrentMap);
  });
  RecomputeMapStats();
}

void FillEmptySea() {
  SaveUndo();
  TCellBatch Batch;
  ForEachCell(WholeMap, [](int x, int y) {
    if (IsEmptyCell(x, y)) SetSea(x, y, CurrentMap);
  });
  RecomputeMapStats();
}

void ShiftMap(int Distance, int Direction) {
  SaveUndo();
  TCellBatch Batch;
  if (Distance > 0 && Direction >= ShiftXPlus && Direction <= ShiftYMinus) {
    const TShiftStep& Step = ShiftSteps[Direction];
    // Beyond a whole map every cell is without a source anyway.
    MoveCells(std::min(Distance, MapSize), Step);
    ClearCutObjects(Step);
  }
  RecomputeMapStats();
}

void SetDomainRect(int Domain, TPoint Corner1, TPoint Corner2, bool Overwrite) {
  SaveUndo();
  TCellBatch Batch;
  ForEachCell(CellsOf(Corner1, Corner2), [=](int x, int y) {
    if (Overwrite || MapCells.Domain[x][y] == DomainNone) SetCellDomain(x, y, Domain, CurrentMap, false);
  });
  RecomputeMapStats();
  Batch.Close();
  DrawOverlays(MapScale);
}

void FillArea(int Kind, TPoint Corner1, TPoint Corner2) {
  SaveUndo();
  TCellBatch Batch;
  const TRect R = CellsOf(Corner1, Corner2);
  RemoveObjectsIn(R);
  ForEachCell(R, [Kind](int x, int y) {
    switch (Kind) {
      case FillSea: SetSea(x, y, CurrentMap); break;
      case FillGrass: SetGrass(x, y, CurrentMap); break;
      case FillForest: SetForest(x, y, RoadForest); break;
      default: break;
    }
  });
  DrawOverlays(MapScale);
  RecomputeMapStats();
}

void RemoveRoadsRect(TPoint Corner1, TPoint Corner2) {
  SaveUndo();
  TCellBatch Batch;
  ForEachCell(CellsOf(Corner1, Corner2), [](int x, int y) {
    if (MapCells.Flags[x][y] & FlagRoad) SetGrass(x, y, CurrentMap);
  });
  RecomputeMapStats();
}

void SetRoadLine(TPoint Corner1, TPoint Corner2) {
  SaveUndo();
  TCellBatch Batch;
  const TRect R = CellsOf(Corner1, Corner2);
  const int W = R.Right - R.Left, H = R.Bottom - R.Top;
  const bool AlongX = W > H;
  RemoveObjectsIn(R);
  // Every cell is written whole as a road first, so that one no piece fits
  // is a road in the file images too, not in the flags alone.
  ForEachCell(R, [](int x, int y) { SetRoadTile(x, y, RoadNorthSouth); });
  ForEachCell(R, [&](int x, int y) {
    const int t = RoadTileFor(x, y);
    if (t < 0) return;
    SetRoadTile(x, y, t);
    const int i = x - R.Left, j = y - R.Top;
    if (AlongX) {
      RetilePlainRoad(x, y - 1);
      RetilePlainRoad(x, y + 1);
      if (i == 0) RetilePlainRoad(x - 1, y);
      if (i == W) RetilePlainRoad(x + 1, y);
    } else {
      RetilePlainRoad(x - 1, y);
      RetilePlainRoad(x + 1, y);
      if (j == 0) RetilePlainRoad(x, y - 1);
      if (j == H) RetilePlainRoad(x, y + 1);
    }
  });
  RecomputeMapStats();
}
