#pragma once
// The sample installation's tile sets and how a test reads back which tile a
// rendered pixel shows.
//
// Every tile is drawn to be read by eye (grass green, sea blue, coasts with
// sand, roads brown, forests dark green, mountains grey, towns red-roofed,
// castles grey stone, unused tiles magenta) and carries a signature: the two
// middle pixels of its diamond, box columns 28 (high) and 29 (low) of rows 14
// and 15, hold the code
//     Season * 1024 + Set * 128 + Tile
// (Season 0..3 for a..d, Set the TileSets index 0..4), split into two six-bit
// halves that index the palette's code entries: the high half at
// PalCodeHigh + (code >> 6), the low half at PalCodeLow + (code & 63).
// Loaded with the usual brightness (factor 3.0), a code entry shows as red
// 189, blue 120 (high) or red 120, blue 189 (low), with green = 3 * half.
// At map scale s the two pixels are the s x s blocks at box (28s, 14s) and (29s, 14s).

#include <QImage>
#include <QPoint>

#include "U_maptypes.h"

constexpr QPoint SampleCodePixelHigh{28, 14};
constexpr QPoint SampleCodePixelLow{29, 14};

// Tiles per set, in TileSets order: base 123, roads 84, mountains 25, buildings 60, castle 12.
int SampleTileCount(int Set);
int SampleTileCode(int Season, int Set, int Tile);

// A tile-set file: Set 0..4, Season 0..3.
TStream BuildSampleTileSet(int Set, int Season);
// "base01.pl8": a set of one black tile. The editor only asks whether it exists
// (its presence says the graphics lie in the game directory).
TStream BuildSampleMarkerTileSet();

// The two signature pixels of a drawn tile (as PalQuads or QImage::pixel give
// them; alpha is ignored) back to season, set and tile. False when they are
// no signature (another colour, a brightness other than 3.0, or a tile the
// sets do not hold); the outputs are then untouched.
bool DecodeSampleTilePixels(QRgb High, QRgb Low, int& Season, int& Set, int& Tile);
// The same, reading the pixels of the tile whose box has its top-left at Box
// in Image drawn at Scale (for a map cell: CellBoxOrigin).
bool ReadSampleTileAt(const QImage& Image, QPoint Box, int Scale, int& Season, int& Set, int& Tile);
