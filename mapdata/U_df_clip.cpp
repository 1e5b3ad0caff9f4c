/*
 * Copies a rectangle of the current map into AreaClip, derives a rotated or mirrored AreaClipXform
 * from it, and writes either back into the map. CopyToClip stores the five planes at the cells'
 * own map coordinates, so TransformClip can map the whole frame with TransformPoint, and PasteClip
 * reads each plane from SourceRect offset by the target position. Objects cut by the copied
 * rectangle's edge become plain cells on copy, while whole ones get new part numbers and tiles on
 * transform. PasteClip removes the towns and castles it covers, then writes inside one TCellBatch,
 * so the statistics are recomputed once.
 */
#include "U_df_clip.h"

#include <algorithm>

#include "Random.h"
#include "U_df_batch.h"
#include "U_df_model.h"
#include "U_df_stats.h"

TAreaClip AreaClip;
TAreaClip AreaClipXform;

// Empties both clips; ClearAreaClip alone leaves AreaClipXform as it was.
void ResetClipState() {
  ClearClip(AreaClip);
  ClearClip(AreaClipXform);
}

// A value-initialised clip has every plane byte 0, Valid false, and Width and Height 0.
void ClearClip(TAreaClip& Clip) { Clip = TAreaClip{}; }

void ClearAreaClip() { ClearClip(AreaClip); }

// Corners (5, 9) and (2, 3) give Left 2, Top 3, Right 5, Bottom 9. Both ends are inclusive.
TRect NormalizeRect(TPoint Corner1, TPoint Corner2) {
  return TRect{std::min(Corner1.x, Corner2.x), std::min(Corner1.y, Corner2.y),
               std::max(Corner1.x, Corner2.x), std::max(Corner1.y, Corner2.y)};
}

// Parts of a 2x2 object are numbered x + 2*y, as TransformPart computes them: 0 top-left, 1
// top-right, 2 bottom-left, 3 bottom-right. A right-hand part (1 or 3) on the left edge has its
// partner outside. The same holds for a left-hand part on the right edge, a lower part on the top
// edge and an upper part on the bottom edge. A cell off the map is never cut.
bool IsPartCutByRect(int x, int y, const TRect& Rect) {
  if (!InMap(x, y)) return false;
  const int p = MapCells.Part[x][y];
  return (x == Rect.Left && (p == 1 || p == 3)) || (x == Rect.Right && (p == 0 || p == 2)) ||
         (y == Rect.Top && (p == 2 || p == 3)) || (y == Rect.Bottom && (p == 0 || p == 1));
}

namespace {

void PutClipCell(TAreaClip& Clip, int x, int y, int Flags, int TileSet, int Tile, int Part,
                 int CellValue) {
  Clip.Planes[ClipFlags][x][y] = std::uint8_t(Flags);
  Clip.Planes[ClipTileSet][x][y] = std::uint8_t(TileSet);
  Clip.Planes[ClipTile][x][y] = std::uint8_t(Tile);
  Clip.Planes[ClipPart][x][y] = std::uint8_t(Part);
  Clip.Planes[ClipCellValue][x][y] = std::uint8_t(CellValue);
}

// Where cell (x, y) of the 64 x 64 frame (Last = 63) or of an object's part
// grid (Last = Size - 1) goes under Transform.
TPoint TransformPoint(int x, int y, int Transform, int Last) {
  // With Last = 63, Rotate90 sends (0, 0) to (63, 0) and (63, 0) to (63, 63), which is a clockwise
  // quarter turn with y growing downward. MirrorX flips y and MirrorY flips x. Any other
  // Transform, 0 included, leaves the point as it is.
  switch (Transform) {
    case ClipRotate90: return TPoint{Last - y, x};
    case ClipRotate180: return TPoint{Last - x, Last - y};
    case ClipRotate270: return TPoint{y, Last - x};
    case ClipMirrorX: return TPoint{x, Last - y};
    case ClipMirrorY: return TPoint{Last - x, y};
    default: return TPoint{x, y};
  }
}

}  // namespace

void CopyToClip(const TRect& Rect) {
  // Clearing first keeps every cell outside the new rectangle at zero, so the transform and paste
  // never see an earlier copy.
  ClearAreaClip();
  // Only the part of the rectangle on the map can be copied.
  const TRect R{std::max(Rect.Left, 0), std::max(Rect.Top, 0), std::min(Rect.Right, MapSize - 1),
                std::min(Rect.Bottom, MapSize - 1)};
  // A rectangle wholly off the map leaves AreaClip cleared and not Valid.
  if (R.Left > R.Right || R.Top > R.Bottom) return;
  AreaClip.SourceRect = R;
  AreaClip.Valid = true;
  AreaClip.Width = R.Right - R.Left + 1;
  AreaClip.Height = R.Bottom - R.Top + 1;
  for (int y = R.Top; y <= R.Bottom; ++y)
    for (int x = R.Left; x <= R.Right; ++x) {
      const int Flags = MapCells.Flags[x][y], TileSet = MapCells.TileSet[x][y],
                Tile = MapCells.Tile[x][y];
      const bool Town = IsTownCell(x, y), Castle = IsCastleCell(x, y);
      // A town part whose rest lies outside becomes a base tile of random variant, with no flags
      // and part 0.
      if (Town && IsPartCutByRect(x, y, R)) {
        PutClipCell(AreaClip, x, y, 0, TileSetBase, 6 + Random(TileVariants(0, 6) - 1), 0, 2);
      } else if (Castle && IsPartCutByRect(x, y, R)) {
        // A cut castle part keeps its picture and loses only the castle flag.
        PutClipCell(AreaClip, x, y, Flags & ~FlagCastle, TileSet, Tile, 0, 2);
      } else {
        // Traders and start positions stay with the original object.
        const int Value = Castle ? 15 : Town ? 5 : ExtCellValues[x][y];
        PutClipCell(AreaClip, x, y, Flags, TileSet, Tile, MapCells.Part[x][y], Value);
      }
    }
}

// For Size 2, Rotate90 sends part 0 at (0, 0) to (1, 0), which is part 1, and part 3 at (1, 1) to
// (0, 1), which is part 2. A size other than 2 or 3, a part off the grid or a transform outside
// 1..5 gives 0.
int TransformPart(int Part, int Transform, int Size) {
  if ((Size != 2 && Size != 3) || Part < 0 || Part >= Size * Size || Transform < ClipRotate90 ||
      Transform > ClipMirrorY)
    return 0;
  const TPoint p = TransformPoint(Part % Size, Part / Size, Transform, Size - 1);
  return p.x + Size * p.y;
}

// Parts 0 and 3 keep their own number as tile, parts 1 and 2 exchange theirs, and any other part
// gives 0.
int TownTileOfPart(int Part) {
  switch (Part) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    default: return 0;
  }
}

int MountainTileOfPart(int Part, int Variant) {
  static constexpr int Small[4] = {0, 2, 1, 3};
  static constexpr int Large[9] = {16, 18, 21, 17, 20, 23, 19, 22, 24};
  // For variants 0..3, tiles come in groups of four: variant 2, part 1 gives 4*2 + Small[1] = 10.
  // Every variant above 3 shares the one 3x3 table. A negative variant or a part off the grid
  // gives 0.
  if (Variant >= 0 && Variant <= 3) return Part >= 0 && Part < 4 ? 4 * Variant + Small[Part] : 0;
  if (Variant > 3) return Part >= 0 && Part < 9 ? Large[Part] : 0;
  return 0;
}

void TransformClip(int Transform) {
  // Nothing copied gives nothing to paste, so no paste can take an empty snapshot.
  if (!AreaClip.Valid || Transform < ClipRotate90 || Transform > ClipMirrorY) return;
  const TRect& R = AreaClip.SourceRect;
  // The two corners are transformed apart and normalised again, because a rotation changes which
  // corner is top-left. For example, Rotate90 of (2, 3)-(5, 9) gives (60, 2) and (54, 5), so the
  // new rectangle is (54, 2)-(60, 5), 7 wide and 4 high.
  const TPoint a = TransformPoint(R.Left, R.Top, Transform, MapSize - 1);
  const TPoint b = TransformPoint(R.Right, R.Bottom, Transform, MapSize - 1);
  const bool Turned = Transform == ClipRotate90 || Transform == ClipRotate270;
  AreaClipXform.SourceRect = NormalizeRect(a, b);
  AreaClipXform.Valid = true;
  AreaClipXform.Width = Turned ? AreaClip.Height : AreaClip.Width;
  AreaClipXform.Height = Turned ? AreaClip.Width : AreaClip.Height;
  const auto& S = AreaClip.Planes;
  auto& T = AreaClipXform.Planes;
  // The whole frame is mapped one to one. The zero cells outside SourceRect therefore land outside
  // the new rectangle, and every target cell is written once.
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const TPoint t = TransformPoint(x, y, Transform, MapSize - 1);
      const int Flags = S[ClipFlags][x][y], TileSet = S[ClipTileSet][x][y], Tile = S[ClipTile][x][y],
                Part = S[ClipPart][x][y];
      T[ClipTileSet][t.x][t.y] = std::uint8_t(TileSet);
      T[ClipFlags][t.x][t.y] = std::uint8_t(Flags);
      // The castle flag counts only while TileSet does not have both bits of mask 12 set; other
      // cells keep their part and tile.
      const bool Castle = (Flags & FlagCastle) && (TileSet & 12) != 12;
      const bool Town = Flags & FlagTown;
      const bool Mountain = TileSet == TileSetMountains;
      int NewPart = Part, NewTile = Tile;
      if (Castle || Town || Mountain) {
        // Only a mountain tile of 16 or above is treated as 3x3, which matches where the Large
        // table starts. Towns, castles and lower mountain tiles are 2x2.
        const int Size = Mountain && Tile >= 16 ? 3 : 2;
        NewPart = TransformPart(Part, Transform, Size);
        // Tile / 4 recovers the mountain variant, and a 3x3 tile (16 or more) always gives 4 or
        // above.
        NewTile = Castle ? Tile : Town ? TownTileOfPart(NewPart) : MountainTileOfPart(NewPart, Tile / 4);
      }
      T[ClipPart][t.x][t.y] = std::uint8_t(NewPart);
      T[ClipTile][t.x][t.y] = std::uint8_t(NewTile);
      T[ClipCellValue][t.x][t.y] = S[ClipCellValue][x][y];
    }
}

// Clip is a by-value parameter, so the writes below read from their own copy of the planes.
void PasteClip(int x, int y, TAreaClip Clip) {
  if (!Clip.Valid) return;
  SaveUndo();
  // Inside this batch, the RecomputeMapStats requests from RemoveObjectAt and from the end of the
  // function are only noted, and they run once when Batch is destroyed on return.
  TCellBatch Batch;
  // Every town and castle that covers a target cell goes first; other cells
  // need no removal.
  for (int j = 0; j < Clip.Height; ++j)
    for (int i = 0; i < Clip.Width; ++i)
      if (IsTownCell(x + i, y + j) || IsCastleCell(x + i, y + j)) RemoveObjectAt(x + i, y + j);
  const auto& P = Clip.Planes;
  for (int j = 0; j < Clip.Height; ++j)
    for (int i = 0; i < Clip.Width; ++i) {
      const int sx = Clip.SourceRect.Left + i, sy = Clip.SourceRect.Top + j;
      // A target off the map is skipped, and the rest of the clip is still written.
      if (!InMap(x + i, y + j) || !InMap(sx, sy)) continue;
      // Example: a town cell with value 30 gets marker 5, one with 20 gets 0, and a cell without
      // the town flag always gets 0.
      const int Flags = P[ClipFlags][sx][sy], CellValue = P[ClipCellValue][sx][sy];
      // A town cell's marker is its trader number above 25; a copied town has none.
      const int Marker = (Flags & FlagTown) && CellValue > 25 ? CellValue - 25 : 0;
      SetCell(CurrentMap, x + i, y + j, Flags, P[ClipTileSet][sx][sy], P[ClipTile][sx][sy],
              P[ClipPart][sx][sy], Marker, -1, CellValue);
    }
  // This call only notes the request, since the batch is still open.
  RecomputeMapStats();
}
