#pragma once
// The sample installation's palette: named entries 0..127 for the pictures
// (chosen so that a rendered map reads by eye, and so that the indices the
// auxiliary images use, 2..12, 22 and 63, show sensible colours), and 128
// code entries 128..255 that the tile signatures use (see SampleTiles.h).

#include <array>
#include <cstdint>

#include "U_maptypes.h"

// Palette entries of the pictures. Seasonal groups hold four seasons of
// equal-sized runs (spring, summer, autumn, winter).
enum SamplePal : std::uint8_t {
  PalBlack = 0,
  PalPaintedLand = 2,
  PalLand = 3,
  PalSea = 4,
  PalSeaDeep = 5,
  PalOutlineLand = 6,
  PalSeaLight = 7,
  PalSeaFoam = 8,
  PalUncovered = 9,
  PalEdgeNear = 10,
  PalInsideA = 11,
  PalInsideB = 12,
  PalGrass = 13,        // 3 shades per season: 13..21, winter 23..25
  PalOutlineSea = 22,
  PalWinterGrass = 23,
  PalSand = 26,         // 2 shades
  PalRoad = 28,         // road, road shade
  PalRoadEdge = 30,
  PalForest = 31,       // 2 shades per season: 31..38
  PalTrunk = 39,
  PalField = 40,        // 2 shades per season: 40..47
  PalRock = 48,         // mid, light, dark, darkest, snow: 48..52
  PalRoof = 53,         // roof, roof shade, wall, wall shade: 53..56
  PalStoneLight = 57,   // light, mid, dark: 57..59
  PalFlagBlue = 60,
  PalFlagRed = 61,
  PalDoor = 62,
  PalBoundary = 63,     // county boundary: minimap image and county-border tiles
  PalMagenta = 64,      // tiles a map never shows
  PalHutRoof = 65,
  PalHutWall = 66,
  PalQuarryStone = 67,
  PalQuarryDark = 68,
  PalLog = 69,
  PalLogEnd = 70,
  PalMineMouth = 71,
  PalMineRock = 72,
  PalAnvil = 73,
  PalFire = 74,
  PalSnowRoof = 75,
  PalSeaWave = 76,
};

// First entries of the two code ranges (64 entries each).
constexpr int PalCodeHigh = 128;
constexpr int PalCodeLow = 192;

// Grass, forest and field shades of a season 0..3 (a..d).
std::uint8_t GrassShade(int season, int shade);   // shade 0..2
std::uint8_t ForestShade(int season, int shade);  // shade 0..1
std::uint8_t FieldShade(int season, int shade);   // shade 0..1

// The palette file: 256 (R, G, B) triples of 6-bit values, as the game's files hold them.
TStream BuildSamplePalette();
