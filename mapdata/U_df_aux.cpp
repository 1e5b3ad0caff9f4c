/*
 * Derives the current map's auxiliary images from MapCells and moves them between images, palette
 * bitmaps and the in-memory game files. Pixels become palette indices by a linear search of
 * PalColors, and indices become pixels by direct lookup. The builders project each cell (x, y)
 * onto a diagonal layout: the outline and outside map use column (x - y) / 2 + 32, and the minimap
 * uses column x - y + 64, with rows taken from x + y. CreateAndStoreAllSubmaps has to build the
 * outside map before the outline and the mask before the edge map, because each later image is
 * derived from the earlier one.
 */
#include "U_df_aux.h"

#include "Colour.h"
#include "Random.h"
#include "U_df_batch.h"
#include "U_df_colors.h"
#include "U_df_files.h"
#include "U_df_model.h"
#include "U_df_stats.h"

namespace {

constexpr std::uint32_t RgbMask = 0xFFFFFF;

// Column of a cell in the half-scale projection: (x - y) truncated toward zero, plus 32.
int HalfColumn(int x, int y) { return (x - y) / 2 + 32; }

bool Inside(const QImage& Bitmap, int X, int Y) {
  return X >= 0 && Y >= 0 && X < Bitmap.width() && Y < Bitmap.height();
}

// The pixel as a window-system colour; -1 (no colour) outside the bitmap.
std::int64_t PixelColor(const QImage& Bitmap, int X, int Y) {
  if (!Inside(Bitmap, X, Y)) return -1;
  // The mask drops alpha so the value compares equal to masked PalColors entries. The -1 for an
  // off-bitmap pixel can never equal a real colour, not even black (0).
  return BgrFromColor(Bitmap.pixel(X, Y)) & RgbMask;
}

void SetPixelColor(QImage& Bitmap, int X, int Y, std::uint32_t Color) {
  if (Inside(Bitmap, X, Y)) Bitmap.setPixel(X, Y, ColorFromBgr(Color));
}

template <typename Image>
void ImportImage(const QImage& Bitmap, Image& Dst) {
  for (std::size_t X = 0; X < Dst.size(); ++X)
    for (std::size_t Y = 0; Y < Dst[X].size(); ++Y) {
      const std::int64_t Color = PixelColor(Bitmap, int(X), int(Y));
      // Both an off-bitmap pixel and a colour missing from the palette end up as index 0.
      Dst[X][Y] = std::uint8_t(Color < 0 ? 0 : PalIndexOfColor(std::uint32_t(Color)));
    }
}

template <typename Image>
void ExportImage(QImage& Bitmap, const Image& Src) {
  for (std::size_t X = 0; X < Src.size(); ++X)
    for (std::size_t Y = 0; Y < Src[X].size(); ++Y)
      SetPixelColor(Bitmap, int(X), int(Y), PalColors[Src[X][Y]]);
}

bool IsBoundary(const TMinimapImage& Mask, int X, int Y) {
  // The game's images stop comparing at 126: column 126 is never compared with 127.
  return (X < 126 && Mask[X][Y] != Mask[X + 1][Y]) || (Y < 126 && Mask[X][Y] != Mask[X][Y + 1]);
}

void MarkAroundBoundary(TMinimapImage& Edge, int X, int Y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = X + dx, ny = Y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < MinimapSide && ny < MinimapSide &&
          Edge[nx][ny] != 63)
        Edge[nx][ny] = 10;
    }
}

}  // namespace

int PalIndexOfColor(std::uint32_t Color) {
  Color &= RgbMask;
  // When the palette holds duplicate colours, the lowest index wins. A miss returns 0, which
  // cannot be told apart from a match at index 0.
  for (int i = 0; i < 256; ++i)
    if ((PalColors[i] & RgbMask) == Color) return i;
  return 0;
}

bool PixelInPalette(QRgb Pixel) {
  const std::uint32_t Color = BgrFromColor(Pixel) & RgbMask;
  for (std::uint32_t Entry : PalColors)
    if ((Entry & RgbMask) == Color) return true;
  return false;
}

int CountUnmatchedPixels(const QImage& Bitmap, int Width, int Height) {
  int Count = 0;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      if (Inside(Bitmap, X, Y) && !PixelInPalette(Bitmap.pixel(X, Y))) ++Count;
  return Count;
}

void ImportOutsideFromBitmap(const QImage& Bitmap, TOutlineImage& Image) { ImportImage(Bitmap, Image); }
void ImportMaskFromBitmap(const QImage& Bitmap, TMinimapImage& Image) { ImportImage(Bitmap, Image); }
void ExportOutsideToBitmap(QImage& Bitmap, const TOutlineImage& Image) { ExportImage(Bitmap, Image); }
void ExportMaskToBitmap(QImage& Bitmap, const TMinimapImage& Image) { ExportImage(Bitmap, Image); }

void CreateOutsideFromMap(TOutlineImage& Image) {
  for (auto& Column : Image) Column.fill(9);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      // Sea cells become 4 and every other cell becomes 3. The 9 written just above survives only
      // where no cell projects.
      const std::uint8_t v = MapCells.Flags[x][y] == FlagSea ? 4 : 3;
      const int X = HalfColumn(x, y), s = x + y;
      // x + y runs from 0 to 126. Sums below 64 use rows 0 to 63, the sum 64 uses rows 64 to 66,
      // and larger sums shift down by two. For example, s = 126 lands on row 128, the last of the
      // 129 rows.
      if (s < 64) {
        Image[X][s] = v;
      } else if (s == 64) {
        // The middle diagonal fills three rows.
        Image[X][64] = Image[X][65] = Image[X][66] = v;
      } else {
        Image[X][s + 2] = v;
      }
    }
  // Columns 0 and 64 get only the middle row, from the cells (1, 63) and (63, 1).
  Image[0][64] = Image[1][64];
  Image[64][64] = Image[63][64];
}

void CreateOutlineFromOutside(TOutlineImage& Outline, const TOutlineImage& Outside) {
  for (int X = 0; X < OutlineWidth; ++X)
    for (int Y = 0; Y < OutlineHeight; ++Y) Outline[X][Y] = Outside[X][Y] > 3 ? 22 : 6;
}

void CreateMinimapMask(TMinimapImage& Mask) {
  for (auto& Column : Mask) Column.fill(0);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const std::uint8_t County = MapCells.Domain[x][y];
      if (County == DomainNone || County == DomainNoMansLand) continue;
      // Each cell covers two rows so that the diamond has no gaps. For example, cell (63, 0)
      // writes column 127, rows 63 and 64.
      Mask[x - y + 64][x + y] = County;
      Mask[x - y + 64][x + y + 1] = County;
    }
}

void CreateEdgeMap(const TMinimapImage& Mask, TMinimapImage& Edge) {
  for (auto& Column : Edge) Column.fill(0);
  for (int Y = 0; Y < MinimapSide; ++Y)
    for (int X = 0; X < MinimapSide; ++X) {
      if (IsBoundary(Mask, X, Y)) {
        // Any boundary cell ends as 63. Neighbours marked 10 earlier in the scan are overwritten
        // here when they are boundaries themselves.
        Edge[X][Y] = 63;
        MarkAroundBoundary(Edge, X, Y);
      } else if (Edge[X][Y] != 10 && Mask[X][Y] != 0) {
        // A cell already marked 10 by an earlier boundary keeps it. Cells marked later by
        // MarkAroundBoundary overwrite their 11 or 12 with 10, so a cell next to a boundary always
        // ends as 10 or 63.
        Edge[X][Y] = std::uint8_t(11 + Random(2));
      }
    }
}

void StoreOutside(int MapSlot) {
  for (int Y = 0; Y < OutlineHeight; ++Y)
    for (int X = 0; X < OutlineWidth; ++X) PutOutsideByte(OutsideMap[X][Y], X, Y, MapSlot);
}

void StoreOutline(int MapSlot) {
  if (MapSlot < 0 || MapSlot >= MaxMapSlots) return;
  for (int Y = 0; Y < OutlineHeight; ++Y)
    for (int X = 0; X < OutlineWidth; ++X) PutOutlineByte(OutlineMap[X][Y], X, Y, MapSlot);
}

void StoreMaskPlane(int MapSlot, int Which) {
  if (MapSlot < 0 || MapSlot >= MaxMapSlots || (Which != 0 && Which != 1)) return;
  const TMinimapImage& Image = Which == 0 ? MinimapMask : EdgeMap;
  const int Plane = Which == 0 ? ExtPlaneMinimapMask : ExtPlaneEdgeMap;
  // PutExtByte marks the file; this store leaves the mark to its caller.
  const int File = ExtFileOfMap(MapSlot);
  // The flag is saved before the writes and restored after them, so the marks PutExtByte sets do
  // not persist.
  const bool WasDirty = ExtDirty[File];
  for (int Y = 0; Y < MinimapSide; ++Y)
    for (int X = 0; X < MinimapSide; ++X) PutExtByte(Image[X][Y], X, Y, MapSlot, Plane);
  ExtDirty[File] = WasDirty;
}

void CreateAndStoreAllSubmaps(int MapSlot) {
  // This call sets the mark up front, because StoreOutline and StoreMaskPlane leave it unchanged.
  MarkExtDirty(MapSlot);
  CreateOutsideFromMap(OutsideMap);
  StoreOutside(MapSlot);
  CreateOutlineFromOutside(OutlineMap, OutsideMap);
  StoreOutline(MapSlot);
  CreateMinimapMask(MinimapMask);
  StoreMaskPlane(MapSlot, 0);
  CreateEdgeMap(MinimapMask, EdgeMap);
  StoreMaskPlane(MapSlot, 1);
}

void DrawTestMap(QImage& Bitmap) {
  Bitmap.fill(ColorFromBgr(PalColors[4]));
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      if (MapCells.Domain[x][y] == DomainNone) continue;
      SetPixelColor(Bitmap, x - y + 32, x + y, PalColors[3]);
      SetPixelColor(Bitmap, x - y + 32, x + y + 1, PalColors[3]);
    }
}

void GenerateFromBitmap128(int MapSlot, const QImage& Bitmap) {
  // The test compares against PixelColor, so a position beyond the bitmap (-1) always fails it and
  // becomes sea.
  const std::int64_t Land = PalColors[3] & RgbMask;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      if (PixelColor(Bitmap, x - y + 32, x + y) == Land)
        SetGrass(x, y, MapSlot);
      else
        SetSea(x, y, MapSlot);
    }
  RecomputeMapStats();
}

void GenerateFromDomainBitmap(const QImage& Bitmap) {
  // SetCellDomain recomputes the statistics on every call; once at the end gives the same.
  TCellBatch Batch;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const std::int64_t Color = PixelColor(Bitmap, x, y);
      // Only black (0) means sea. A pixel beyond the bitmap reads -1 and falls through to grass
      // with DomainNone.
      if (Color == 0) {
        SetSea(x, y, CurrentMap);
        continue;
      }
      SetGrass(x, y, CurrentMap);
      int County = Color < 0 ? DomainNone : DomainFromColor(ColorFromBgr(std::uint32_t(Color)));
      // Colours 17..20 of the key name no county of the map model.
      if (County > 16) County = DomainNone;
      SetCellDomain(x, y, County, CurrentMap, false);
    }
}
