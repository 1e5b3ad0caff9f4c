/*
 * Reads tile-set files in place and paints their tiles into 32-bit bitmaps. ReadTileEntry and
 * LookupTile turn a tile number into bounds-checked pointers into the file. Every drawer then
 * opens the bitmap's rows as a TTarget and passes both to the blitters. A tile is a 900-byte
 * diamond, always painted opaque, followed by Ex extra rows whose index 0 is skipped. Scale 1 uses
 * per-pixel loops; larger scales expand one bitmap row per tile row and copy it down to the rest.
 */
#include "U_df_tiles.h"

#include <algorithm>
#include <cstring>

#include "U_df_files.h"

std::string TileSetFileName(int Index, char Season) {
  if (Index < 0 || Index >= TileSetFileCount) return {};
  // Season is appended as one char, so the name is stem, season letter and extension with no
  // separator.
  return std::string(TileSetStems[std::size_t(Index)]) + Season + ".pl8";
}

// ---- Directory ----

int TileSetCount(const TStream& TileData) {
  // The count is a single byte, so a set holds at most 255 tiles. A file too short to reach offset
  // 2 counts as empty.
  return TileData.size() > std::size_t(TileCountOffset) ? TileData[TileCountOffset] : 0;
}

bool CheckTileSet(const TStream& TileData, const std::string& FileName, std::string& Error) {
  if (TileData.size() <= std::size_t(TileCountOffset)) {
    Error = "Tile set \"" + FileName + "\" holds " + std::to_string(TileData.size()) +
            " bytes, too few for its TileCount at offset 2.";
    return false;
  }
  const int Count = TileSetCount(TileData);
  // For Count 3 the directory ends at 8 + 16*3 = 56 bytes. The images the entries point to are
  // checked later by LookupTile, not here.
  const std::size_t Needed = std::size_t(TileDirectoryOffset) + std::size_t(TileEntrySize) * Count;
  if (TileData.size() < Needed) {
    Error = "Tile set \"" + FileName + "\": TileCount " + std::to_string(Count) +
            " at offset 2 needs a directory of " + std::to_string(Needed) +
            " bytes, but the file holds only " + std::to_string(TileData.size()) + ".";
    return false;
  }
  return true;
}

bool ReadTileEntry(const TStream& TileData, int Tile, TTileEntry& Entry) {
  if (Tile < 0 || Tile >= TileSetCount(TileData)) return false;
  const std::size_t At = std::size_t(TileDirectoryOffset) + std::size_t(TileEntrySize) * Tile;
  // Entry Tile starts at 8 + 16*Tile. Checking its end again keeps callers that never ran
  // CheckTileSet in bounds.
  if (At + TileEntrySize > TileData.size()) return false;
  const std::uint8_t* e = TileData.data() + At;
  const std::uint8_t* o = e + TileEntryOffsetField;
  // The offset is assembled byte by byte as little-endian, so it does not depend on host byte
  // order or alignment.
  Entry.Offset = std::uint32_t(o[0]) | std::uint32_t(o[1]) << 8 | std::uint32_t(o[2]) << 16 |
                 std::uint32_t(o[3]) << 24;
  Entry.Dir = e[TileEntryDirField];
  Entry.Ex = e[TileEntryExField];
  return true;
}

bool LookupTile(const TStream& TileData, int Tile, TTileImage& Image) {
  TTileEntry Entry;
  if (!ReadTileEntry(TileData, Tile, Entry)) return false;
  // Ex counts only when Dir is one of the four placements. For any other Dir the image takes no
  // extra bytes and Image.Ex becomes 0.
  const std::size_t Rows = ExtraRowLength(Entry.Dir) > 0 ? std::size_t(Entry.Ex) : 0;
  // Example: Offset 100, Dir 3, Ex 4 needs 100 + 900 + 4*30 = 1120 bytes in the file.
  const std::size_t End = std::size_t(Entry.Offset) + TileDiamondSize +
                          Rows * std::size_t(ExtraRowLength(Entry.Dir));
  if (End > TileData.size()) return false;
  Image.Diamond = TileData.data() + Entry.Offset;
  Image.Extra = Image.Diamond + TileDiamondSize;
  Image.Dir = Entry.Dir;
  Image.Ex = int(Rows);
  return true;
}

// The map draws extra rows above the diamond only (Dir 2, 3, 4).
static bool DrawsExtraRows(int Dir) {
  return Dir == TileDirAbove || Dir == TileDirAboveLeft || Dir == TileDirAboveRight;
}

QRect TileDrawnRect(QPoint Pt, int Tile, int Scale, const TStream& TileData) {
  TTileImage Image;
  if (Scale < 1 || !LookupTile(TileData, Tile, Image)) return {};
  // Only rows above the diamond raise the top; Dir 1 rows add nothing. Ex 5 at Scale 2 moves the
  // top up by 10 and makes the rect 60 + 10 = 70 pixels high.
  const int Rise = DrawsExtraRows(Image.Dir) ? Image.Ex * Scale : 0;
  return QRect(Pt.x(), Pt.y() - Rise, TileWidth * Scale, TileHeight * Scale + Rise);
}

// ---- Blitter ----

namespace {

using TPalette = std::array<std::uint32_t, 256>;

// The pixel rows of a 32-bit bitmap, taken once per tile.
struct TTarget {
  std::uint8_t* Bits = nullptr;
  // bytesPerLine, which can exceed Width*4 through padding, so rows are found by byte offset
  // rather than by pixel count.
  qsizetype Stride = 0;
  int Width = 0, Height = 0;

  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(Bits + y * Stride); }
  // One pixel block of Scale x Scale at (x, y), clipped.
  void Block(int x, int y, int Scale, std::uint32_t v) const {
    const int x0 = std::max(x, 0), x1 = std::min(x + Scale, Width);
    const int y0 = std::max(y, 0), y1 = std::min(y + Scale, Height);
    // A block wholly left or right of the bitmap stops here. One wholly above or below gets y0 >=
    // y1, so the loop never runs.
    if (x0 >= x1) return;
    for (int yy = y0; yy < y1; ++yy) std::fill(Row(yy) + x0, Row(yy) + x1, v);
  }
};

bool OpenTarget(QImage& Bitmap, TTarget& Target) {
  // Every pixel is written as one uint32_t palette value with no format conversion, so only 32-bit
  // images pass.
  if (Bitmap.isNull() || Bitmap.depth() != 32) return false;
  Target.Bits = Bitmap.bits();
  Target.Stride = Bitmap.bytesPerLine();
  Target.Width = Bitmap.width();
  Target.Height = Bitmap.height();
  return true;
}

void BlitDiamond1(const TTarget& T, QPoint Pt, const std::uint8_t* Src, const TPalette& Pal) {
  for (int r = 0; r < TileDiamondRows; ++r) {
    const int y = Pt.y() + r;
    if (y < 0 || y >= T.Height) continue;
    const int w = TileRowWidth(r);
    // Row 0 is 2 pixels wide starting at column 28; rows 14 and 15 are 58 wide starting at column
    // 0.
    const int x0 = Pt.x() + TileRowLeft(r);
    // a..b are the source bytes of this row that land inside the bitmap. For example, x0 = -3 and
    // w = 10 draw bytes 3..9. When x0 is past the right edge, b <= a and nothing is drawn.
    const int a = std::max(0, -x0), b = std::min(w, T.Width - x0);
    const std::uint8_t* s = Src + TileRowStart(r);
    std::uint32_t* d = T.Row(y);
    for (int i = a; i < b; ++i) d[x0 + i] = Pal[s[i]];
  }
}

// One diamond row of w source bytes as Scale-wide blocks from column x0,
// columns a..b-1 only. The common whole row at scale 2 has its own loop.
void BlitRowScaled(std::uint32_t* d, int x0, int a, int b, int w, int Scale,
                   const std::uint8_t* s, const TPalette& Pal) {
  // This path is taken only when the row is wholly visible at scale 2; each byte then fills two
  // adjacent pixels.
  if (Scale == 2 && a == x0 && b == x0 + 2 * w) {
    for (int i = 0; i < w; ++i) d[x0 + 2 * i] = d[x0 + 2 * i + 1] = Pal[s[i]];
    return;
  }
  // For a clipped start, i is the source byte under column a and sub is how many of its copies lie
  // off the left edge. With Scale 3 and a - x0 = 7, drawing starts at byte 2 with one copy already
  // skipped.
  int i = (a - x0) / Scale, sub = (a - x0) % Scale;
  // sub is reset after the first byte, so only that byte is shortened; c < b cuts the last one.
  for (int c = a; c < b; ++i, sub = 0) {
    const std::uint32_t v = Pal[s[i]];
    for (; sub < Scale && c < b; ++sub) d[c++] = v;
  }
}

void BlitDiamondScaled(const TTarget& T, QPoint Pt, int Scale, const std::uint8_t* Src,
                       const TPalette& Pal) {
  for (int r = 0; r < TileDiamondRows; ++r) {
    const int w = TileRowWidth(r);
    const int x0 = Pt.x() + Scale * TileRowLeft(r);
    // Unlike in BlitDiamond1, a and b here are bitmap columns, not source indexes.
    const int a = std::max(x0, 0), b = std::min(x0 + Scale * w, T.Width);
    if (a >= b) continue;
    const std::uint32_t* First = nullptr;  // the first bitmap row of this tile row drawn
    for (int sy = 0; sy < Scale; ++sy) {
      const int y = Pt.y() + Scale * r + sy;
      if (y < 0 || y >= T.Height) continue;
      std::uint32_t* d = T.Row(y);
      // All Scale bitmap rows of one tile row hold the same pixels, so only the first visible one
      // is expanded and the rest are memcpy'd from it.
      if (First)
        std::memcpy(d + a, First + a, std::size_t(b - a) * sizeof(std::uint32_t));
      else
        BlitRowScaled(d, x0, a, b, w, Scale, Src + TileRowStart(r), Pal);
      First = d;
    }
  }
}

// Extra rows of Dir: every stored byte advances the source, index 0 is transparent.
template <bool Unit>
void BlitExtra(const TTarget& T, QPoint Pt, int Scale, const TTileImage& Image, int Dir, int Ex,
               const TPalette& Pal) {
  const int Len = ExtraRowLength(Dir);
  const std::uint8_t* s = Image.Extra;
  for (int k = 0; k < Ex; ++k) {
    for (int i = 0; i < Len; ++i, ++s) {
      if (*s == 0) continue;
      // Positions are scale-1 box coordinates. For example, Dir 2, row 0, pixel 0 gives (0, 13),
      // just above the diamond's left end in row 14.
      const QPoint p = ExtraPixelPos(Dir, k, i);
      if constexpr (Unit) {
        const int x = Pt.x() + p.x(), y = Pt.y() + p.y();
        if (x >= 0 && x < T.Width && y >= 0 && y < T.Height) T.Row(y)[x] = Pal[*s];
      } else {
        // Each scaled pixel becomes a Scale x Scale block, and Block clips it on its own.
        T.Block(Pt.x() + Scale * p.x(), Pt.y() + Scale * p.y(), Scale, Pal[*s]);
      }
    }
  }
}

// Unit: the unscaled loops (Scale is 1 then).
void BlitTile(const TTarget& T, QPoint Pt, bool Unit, int Scale, const TTileImage& Image,
              const TPalette& Pal) {
  if (Unit)
    BlitDiamond1(T, Pt, Image.Diamond, Pal);
  else
    BlitDiamondScaled(T, Pt, Scale, Image.Diamond, Pal);
  // Dir 1 rows and unknown Dir values are never painted, although LookupTile counts Dir 1 rows in
  // its bounds check.
  if (Image.Ex == 0 || !DrawsExtraRows(Image.Dir)) return;
  if (Unit)
    BlitExtra<true>(T, Pt, 1, Image, Image.Dir, Image.Ex, Pal);
  else
    BlitExtra<false>(T, Pt, Scale, Image, Image.Dir, Image.Ex, Pal);
}

void DrawTileWith(QPoint Pt, int Tile, bool Unit, int Scale, QImage& Bitmap,
                  const TStream& TileData, const TPalette& Pal) {
  TTileImage Image;
  TTarget Target;
  // A refused tile or scale returns before OpenTarget takes the bitmap's bits.
  if (Scale < 1 || !LookupTile(TileData, Tile, Image) || !OpenTarget(Bitmap, Target)) return;
  BlitTile(Target, Pt, Unit, Scale, Image, Pal);
}

// One of the six extra-row painters: the tile must carry rows of this Dir.
void DrawExtraOf(int Dir, bool Unit, QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                 const TStream& TileData) {
  TTileImage Image;
  TTarget Target;
  if (Scale < 1 || !LookupTile(TileData, Tile, Image) || Image.Dir != Dir ||
      !OpenTarget(Bitmap, Target))
    return;
  // A negative Ex becomes 0 and draws nothing. An Ex above the stored rows is cut so reading stays
  // inside the checked image.
  Ex = std::clamp(Ex, 0, Image.Ex);
  if (Unit)
    BlitExtra<true>(Target, Pt, 1, Image, Dir, Ex, PalQuads);
  else
    BlitExtra<false>(Target, Pt, Scale, Image, Dir, Ex, PalQuads);
}

}  // namespace

void DrawTile(QPoint Pt, int Tile, int Scale, QImage& Bitmap, const TStream& TileData) {
  // A Scale below 1 goes to DrawTileScaled, where DrawTileWith refuses it.
  if (Scale == 1)
    DrawTile1(Pt, Tile, Bitmap, TileData);
  else
    DrawTileScaled(Pt, Tile, Scale, Bitmap, TileData);
}

void DrawTile1(QPoint Pt, int Tile, QImage& Bitmap, const TStream& TileData) {
  DrawTileWith(Pt, Tile, true, 1, Bitmap, TileData, PalQuads);
}

void DrawTileScaled(QPoint Pt, int Tile, int Scale, QImage& Bitmap, const TStream& TileData) {
  DrawTileWith(Pt, Tile, false, Scale, Bitmap, TileData, PalQuads);
}

void DrawTileWithPalette(QPoint Pt, int Tile, int Scale, QImage& Bitmap, const TStream& TileData,
                         const std::array<std::uint32_t, 256>& Palette) {
  // Here the unscaled loops are chosen from Scale itself rather than by the caller.
  DrawTileWith(Pt, Tile, Scale == 1, Scale, Bitmap, TileData, Palette);
}

void DrawExtraFull(QPoint Pt, int Tile, int Ex, QImage& Bitmap, const TStream& TileData) {
  // The unscaled painters always pass Unit true with a fixed scale of 1.
  DrawExtraOf(TileDirAbove, true, Pt, Tile, Ex, 1, Bitmap, TileData);
}
void DrawExtraLeft(QPoint Pt, int Tile, int Ex, QImage& Bitmap, const TStream& TileData) {
  DrawExtraOf(TileDirAboveLeft, true, Pt, Tile, Ex, 1, Bitmap, TileData);
}
void DrawExtraRight(QPoint Pt, int Tile, int Ex, QImage& Bitmap, const TStream& TileData) {
  DrawExtraOf(TileDirAboveRight, true, Pt, Tile, Ex, 1, Bitmap, TileData);
}
void DrawExtraFullScaled(QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                         const TStream& TileData) {
  DrawExtraOf(TileDirAbove, false, Pt, Tile, Ex, Scale, Bitmap, TileData);
}
void DrawExtraLeftScaled(QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                         const TStream& TileData) {
  DrawExtraOf(TileDirAboveLeft, false, Pt, Tile, Ex, Scale, Bitmap, TileData);
}
void DrawExtraRightScaled(QPoint Pt, int Tile, int Ex, int Scale, QImage& Bitmap,
                          const TStream& TileData) {
  DrawExtraOf(TileDirAboveRight, false, Pt, Tile, Ex, Scale, Bitmap, TileData);
}

// ---- Objects ----

void Draw2x2Object(QPoint Pt, int FirstTile, int Scale, QImage& Bitmap, const TStream& TileData) {
  // Scale-1 offsets: each step of half a tile, 29 across and 15 down, reaches the next diamond.
  // They are multiplied by Scale before being added to Pt.
  static constexpr std::array<QPoint, 4> At{QPoint(29, 0), QPoint(0, 15), QPoint(58, 15),
                                            QPoint(29, 30)};
  // Tiles are drawn top, left, right, bottom, so later tiles paint over earlier ones wherever
  // their boxes or extra rows overlap.
  for (int n = 0; n < 4; ++n)
    DrawTile(Pt + At[std::size_t(n)] * Scale, FirstTile + n, Scale, Bitmap, TileData);
}

void Draw3x3Object(QPoint Pt, int FirstTile, int Scale, QImage& Bitmap, const TStream& TileData) {
  // Rows of 1, 2, 3, 2, 1 tiles; FirstTile + 4 at (58, 30) is the centre.
  static constexpr std::array<QPoint, 9> At{QPoint(58, 0),  QPoint(29, 15), QPoint(87, 15),
                                            QPoint(0, 30),  QPoint(58, 30), QPoint(116, 30),
                                            QPoint(29, 45), QPoint(87, 45), QPoint(58, 60)};
  for (int n = 0; n < 9; ++n)
    DrawTile(Pt + At[std::size_t(n)] * Scale, FirstTile + n, Scale, Bitmap, TileData);
}

void DrawObject(QPoint Pt, int Size, int FirstTile, int Scale, QImage& Bitmap, const TStream& TileData) {
  switch (Size) {
    case 1: DrawTile(Pt, FirstTile, Scale, Bitmap, TileData); break;
    case 2: Draw2x2Object(Pt, FirstTile, Scale, Bitmap, TileData); break;
    case 3: Draw3x3Object(Pt, FirstTile, Scale, Bitmap, TileData); break;
    default: break;
  }
}
