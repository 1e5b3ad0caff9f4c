/*
 * Builds tile-set images by hand. The header holds 'Z', 'T' and a one-byte tile count, followed by
 * a directory of fixed-size entries and then each tile's diamond and extra bytes back to back.
 * Each entry's offset points at where its tile's bytes were appended. A palette with distinct
 * entries, lookup of a pixel's index, and pixel comparisons that ignore alpha support the drawing
 * tests.
 */
#include "TileSetFixture.h"

#include "U_df_files.h"
#include "U_df_tiles.h"

namespace {

void PutLe32(TStream& s, std::size_t At, std::uint32_t v) {
  // Little-endian: the low byte goes to At.
  for (int b = 0; b < 4; ++b) s[At + std::size_t(b)] = std::uint8_t(v >> (8 * b));
}

std::size_t EntryAt(int Tile) { return std::size_t(TileDirectoryOffset + TileEntrySize * Tile); }

}  // namespace

TStream BuildTileSet(const std::vector<FixtureTile>& Tiles) {
  // Sized to the end of the directory for all tiles, so the first image starts right after it. The
  // count is cut to a byte, so 256 tiles would be stored as 0.
  TStream Set(EntryAt(int(Tiles.size())), 0);
  Set[0] = 'Z';
  Set[1] = 'T';
  Set[TileCountOffset] = std::uint8_t(Tiles.size());
  for (std::size_t n = 0; n < Tiles.size(); ++n) {
    const FixtureTile& t = Tiles[n];
    const std::size_t At = EntryAt(int(n));
    // Written before the tile's bytes are pushed, so it equals their start.
    PutLe32(Set, At + TileEntryOffsetField, std::uint32_t(Set.size()));
    Set[At + TileEntryDirField] = std::uint8_t(t.Dir);
    Set[At + TileEntryExField] = std::uint8_t(t.Ex);
    for (int i = 0; i < TileDiamondSize; ++i)
      Set.push_back(t.Diamond.empty() ? t.Fill : t.Diamond[std::size_t(i)]);
    // Ex rows of ExtraRowLength(Dir) bytes each; Ex 0 adds none.
    const int ExtraBytes = t.Ex * ExtraRowLength(t.Dir);
    for (int j = 0; j < ExtraBytes; ++j)
      Set.push_back(t.Extra.empty() ? t.ExtraFill : t.Extra[std::size_t(j)]);
  }
  return Set;
}

void SetTileOffset(TStream& Set, int Tile, std::uint32_t Offset) {
  PutLe32(Set, EntryAt(Tile) + TileEntryOffsetField, Offset);
}

void SetTileDirEx(TStream& Set, int Tile, int Dir, int Ex) {
  Set[EntryAt(Tile) + TileEntryDirField] = std::uint8_t(Dir);
  Set[EntryAt(Tile) + TileEntryExField] = std::uint8_t(Ex);
}

void SetDistinctPalette() {
  for (int i = 0; i < 256; ++i)
    PalQuads[std::size_t(i)] = qRgb(0x80, i, 255 - i);
}

int PaletteIndexOf(QRgb Pixel) {
  const int i = qGreen(Pixel);
  // The full RGB must match the entry, so another colour with the same green gives -1.
  return Rgb(Pixel) == Rgb(PalQuads[std::size_t(i)]) ? i : -1;
}

QImage BlackBitmap(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(0u);
  return Image;
}

long DifferentPixels(const QImage& a, const QImage& b) {
  // Different sizes give -1 without comparing pixels; otherwise each pixel whose RGB differs
  // counts one.
  if (a.size() != b.size()) return -1;
  long n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) n += Rgb(p[x]) != Rgb(q[x]);
  }
  return n;
}
