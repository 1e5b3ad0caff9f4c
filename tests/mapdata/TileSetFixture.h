#pragma once
// Hand-built tile-set images and a palette whose entries are all distinct,
// so that a pixel tells which palette index (and so which tile) drew it.

#include <QImage>

#include <cstdint>
#include <vector>

#include "U_maptypes.h"

// One tile of a hand-built set. Diamond byte i is Diamond[i] when Diamond is
// given, else Fill; extra byte j is Extra[j] when given, else ExtraFill.
struct FixtureTile {
  std::uint8_t Fill = 0;
  std::vector<std::uint8_t> Diamond{};
  int Dir = 0;
  int Ex = 0;
  std::uint8_t ExtraFill = 0;
  std::vector<std::uint8_t> Extra{};
};

// Header (TileCount at byte 2), directory from byte 8, images back to back.
TStream BuildTileSet(const std::vector<FixtureTile>& Tiles);
// Offset and Dir/Ex fields of tile i's directory entry, for damaging a set.
void SetTileOffset(TStream& Set, int Tile, std::uint32_t Offset);
void SetTileDirEx(TStream& Set, int Tile, int Dir, int Ex);

// PalQuads[i] := red 0x80, green i, blue 255 - i: distinct and never black.
void SetDistinctPalette();
// Palette index of a pixel written from that palette, -1 for any other colour.
int PaletteIndexOf(QRgb Pixel);

// Pixels as RGB without the unused alpha byte.
inline std::uint32_t Rgb(QRgb Pixel) { return Pixel & 0xFFFFFFu; }
// A black Format_RGB32 bitmap.
QImage BlackBitmap(int Width, int Height);
// Number of pixels in which a and b differ (alpha ignored); -1 for different sizes.
long DifferentPixels(const QImage& a, const QImage& b);
