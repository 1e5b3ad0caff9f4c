#pragma once
// Tile-set file format, the tile catalogue and the tile blitter that writes
// tiles straight into the pixel rows of a 32-bit bitmap at an integer scale.
// Tile-set images are the whole files held in TileSets (U_df_files), read in
// place. Every drawer reaches a tile through LookupTile, so a tile number the
// set does not hold, or an image running past the end of the file, is
// skipped; pixels outside the bitmap are clipped.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <string>

#include "U_df_tilecatalog.h"
#include "U_maptypes.h"

// ---- File layout (little-endian) ----
constexpr int TileCountOffset = 2;   // byte: number of tiles
constexpr int TileDirectoryOffset = 8;
constexpr int TileEntrySize = 16;
constexpr int TileEntryOffsetField = 4;  // 32-bit file offset of the image
constexpr int TileEntryDirField = 12;    // where the extra rows lie
constexpr int TileEntryExField = 13;     // number of extra rows

constexpr int TileWidth = 58, TileHeight = 30;  // the tile box, pixels at scale 1
constexpr int TileDiamondRows = 30;
constexpr int TileDiamondSize = 900;

// Extra-row placement (TTileEntry.Dir); other values: no extra rows.
constexpr int TileDirNone = 0, TileDirBelow = 1, TileDirAbove = 2, TileDirAboveLeft = 3,
              TileDirAboveRight = 4;

// File stems in TileSets order; a file name is stem + season letter + ".pl8".
constexpr std::array<const char*, TileSetFileCount> TileSetStems{"base1", "roads1", "mtns1",
                                                                 "town1", "castle1"};
std::string TileSetFileName(int Index, char Season);  // e.g. "base1a.pl8"

// ---- Diamond geometry ----
// Pixels in diamond row r (0..29): 2, 6, ..., 58, 58, ..., 6, 2; 0 outside.
constexpr int TileRowWidth(int r) {
  if (r < 0 || r >= TileDiamondRows) return 0;
  return r <= 14 ? 4 * r + 2 : 58 - 4 * (r - 15);
}
// Offset of row r inside the 900 diamond bytes.
constexpr int TileRowStart(int r) {
  return r <= 15 ? 2 * r * r : TileDiamondSize - 2 * (30 - r) * (30 - r);
}
// Left-most box column of row r; rows are centred between columns 28 and 29.
constexpr int TileRowLeft(int r) { return 29 - TileRowWidth(r) / 2; }

// Bytes per extra row: 58 for Dir 1 and 2, 30 for Dir 3 and 4, else 0.
constexpr int ExtraRowLength(int Dir) {
  return (Dir == TileDirBelow || Dir == TileDirAbove) ? 58
         : (Dir == TileDirAboveLeft || Dir == TileDirAboveRight) ? 30
                                                                 : 0;
}
// Box position (scale 1) of pixel i of extra row k of a Dir 1..4 tile. Each
// row follows one or two diamond edges at distance k+1, moving one row after
// every second pixel.
constexpr QPoint ExtraPixelPos(int Dir, int k, int i) {
  switch (Dir) {
    case TileDirBelow:
      return {i, i <= 29 ? 16 + k + i / 2 : 30 + k - (i - 28) / 2};
    case TileDirAbove:
      return {i, i <= 29 ? 13 - k - i / 2 : -1 - k + (i - 28) / 2};
    case TileDirAboveLeft:
      return {i, 13 - k - i / 2};
    default:  // TileDirAboveRight
      return {28 + i, -1 - k + i / 2};
  }
}

// ---- Directory ----
struct TTileEntry {
  std::uint32_t Offset = 0;
  int Dir = 0;
  int Ex = 0;
};

// TileCount of a tile-set image (0 when the image is shorter than its header).
int TileSetCount(const TStream& TileData);
// Refuses an image shorter than its directory, with one sentence naming the
// file, its size and the size the directory needs. LoadTileSets calls it.
bool CheckTileSet(const TStream& TileData, const std::string& FileName, std::string& Error);
// Directory entry of Tile; false when Tile is not below TileCount or the
// entry lies beyond the image.
bool ReadTileEntry(const TStream& TileData, int Tile, TTileEntry& Entry);

// A tile's image, checked to lie wholly inside its file.
struct TTileImage {
  const std::uint8_t* Diamond = nullptr;  // TileDiamondSize bytes, row r at TileRowStart(r)
  const std::uint8_t* Extra = nullptr;    // Ex rows of ExtraRowLength(Dir) bytes
  int Dir = 0;
  int Ex = 0;
};
// The one bounds-checked tile lookup every drawer uses: false when the
// directory entry is missing or the diamond plus extra rows run past the end.
bool LookupTile(const TStream& TileData, int Tile, TTileImage& Image);

// Pixels a tile drawn at Pt covers on the map (box plus the extra rows the
// map draws); empty for a tile LookupTile refuses.
QRect TileDrawnRect(QPoint Pt, int Tile, int Scale, const TStream& TileData);

// ---- Drawing (Pt: top-left of the 58*Scale x 30*Scale box, pixels) ----
// Diamond pixels always drawn (index 0 too), extra-row index 0 transparent;
// extra rows of Dir 2, 3 and 4 only. Scale below 1 or a bitmap that is not
// 32 bits a pixel draws nothing.
void DrawTile(QPoint Pt, int Tile, int Scale, QImage& Bitmap, const TStream& TileData);
void DrawTile1(QPoint Pt, int Tile, QImage& Bitmap, const TStream& TileData);
void DrawTileScaled(QPoint Pt, int Tile, int Scale, QImage& Bitmap, const TStream& TileData);
// DrawTile with Palette in place of PalQuads (masks of where a tile draws).
void DrawTileWithPalette(QPoint Pt, int Tile, int Scale, QImage& Bitmap, const TStream& TileData,
                         const std::array<std::uint32_t, 256>& Palette);

// Extra-row painters for Dir 2 (Full), 3 (Left), 4 (Right); Ex is capped at
// the rows the tile's image holds.
void DrawExtraFull(QPoint Pt, int Tile, int Ex, QImage& Bitmap, const TStream& TileData);
void DrawExtraLeft(QPoint Pt, int Tile, int Ex, QImage& Bitmap, const TStream& TileData);
void DrawExtraRight(QPoint Pt, int Tile, int Ex, QImage& Bitmap, const TStream& TileData);
void DrawExtraFullScaled(QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                         const TStream& TileData);
void DrawExtraLeftScaled(QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                         const TStream& TileData);
void DrawExtraRightScaled(QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                          const TStream& TileData);

// Tiles FirstTile.. of an object in screen order; boxes 116 x 60 and 174 x 90 times Scale.
void Draw2x2Object(QPoint Pt, int FirstTile, int Scale, QImage& Bitmap, const TStream& TileData);
void Draw3x3Object(QPoint Pt, int FirstTile, int Scale, QImage& Bitmap, const TStream& TileData);
// A Size x Size object (1, 2 or 3) from FirstTile; any other Size draws nothing.
void DrawObject(QPoint Pt, int Size, int FirstTile, int Scale, QImage& Bitmap, const TStream& TileData);
