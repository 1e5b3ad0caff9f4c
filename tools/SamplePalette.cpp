#include "SamplePalette.h"

#include <cstddef>

namespace {

struct NamedColour {
  int Index;
  std::uint8_t R, G, B;
};

// 6-bit components; the editor multiplies them by 3 when it loads the file.
constexpr NamedColour NamedColours[] = {
    {PalBlack, 0, 0, 0},           {1, 3, 3, 4},
    {PalPaintedLand, 34, 52, 22},  {PalLand, 18, 42, 12},
    {PalSea, 8, 18, 46},           {PalSeaDeep, 5, 12, 38},
    {PalOutlineLand, 19, 43, 13},  {PalSeaLight, 14, 28, 52},
    {PalSeaFoam, 42, 50, 58},      {PalUncovered, 10, 10, 12},
    {PalEdgeNear, 36, 36, 30},     {PalInsideA, 22, 38, 16},
    {PalInsideB, 25, 41, 19},
    {13, 16, 40, 10}, {14, 20, 46, 12}, {15, 12, 34, 8},   // spring grass
    {16, 26, 42, 10}, {17, 32, 48, 14}, {18, 22, 36, 8},   // summer grass
    {19, 34, 36, 10}, {20, 40, 40, 14}, {21, 28, 30, 8},   // autumn grass
    {PalOutlineSea, 8, 19, 47},
    {23, 52, 54, 56}, {24, 58, 60, 62}, {25, 46, 48, 52},  // winter grass
    {26, 50, 44, 26}, {27, 44, 38, 20},                    // sand
    {28, 34, 22, 10}, {29, 26, 16, 6}, {PalRoadEdge, 42, 30, 16},
    {31, 6, 24, 6},   {32, 10, 30, 8},                     // spring forest
    {33, 4, 20, 4},   {34, 8, 26, 6},                      // summer forest
    {35, 36, 20, 4},  {36, 44, 28, 6},                     // autumn forest
    {37, 12, 22, 14}, {38, 40, 44, 44},                    // winter forest
    {PalTrunk, 20, 12, 6},
    {40, 40, 46, 14}, {41, 34, 40, 10},                    // spring field
    {42, 56, 48, 12}, {43, 50, 42, 8},                     // summer field
    {44, 42, 28, 12}, {45, 36, 22, 8},                     // autumn field
    {46, 50, 50, 53}, {47, 44, 44, 48},                    // winter field
    {48, 30, 30, 32}, {49, 40, 40, 42}, {50, 20, 20, 22}, {51, 12, 12, 14}, {52, 60, 60, 62},
    {53, 46, 12, 8},  {54, 34, 8, 6},   {55, 52, 46, 36}, {56, 40, 34, 26},
    {57, 44, 44, 46}, {58, 34, 34, 38}, {59, 22, 22, 26},
    {PalFlagBlue, 10, 16, 54},     {PalFlagRed, 56, 10, 10},
    {PalDoor, 8, 6, 4},            {PalBoundary, 6, 5, 10},
    {PalMagenta, 63, 0, 63},       {PalHutRoof, 48, 26, 10},
    {PalHutWall, 50, 44, 32},      {PalQuarryStone, 46, 44, 40},
    {PalQuarryDark, 30, 28, 26},   {PalLog, 36, 22, 10},
    {PalLogEnd, 50, 40, 24},       {PalMineMouth, 4, 4, 4},
    {PalMineRock, 28, 24, 20},     {PalAnvil, 14, 14, 16},
    {PalFire, 62, 34, 4},          {PalSnowRoof, 60, 60, 63},
    {PalSeaWave, 20, 34, 56},
};

}  // namespace

std::uint8_t GrassShade(int season, int shade)
{
  return std::uint8_t((season == 3 ? PalWinterGrass : PalGrass + 3 * season) + shade);
}

std::uint8_t ForestShade(int season, int shade)
{
  return std::uint8_t(PalForest + 2 * season + shade);
}

std::uint8_t FieldShade(int season, int shade)
{
  return std::uint8_t(PalField + 2 * season + shade);
}

TStream BuildSamplePalette()
{
  TStream pal(PaletteFileSize, 0);
  auto put = [&](int i, int r, int g, int b) {
    pal[std::size_t(3 * i)] = std::uint8_t(r);
    pal[std::size_t(3 * i + 1)] = std::uint8_t(g);
    pal[std::size_t(3 * i + 2)] = std::uint8_t(b);
  };
  // Unnamed picture entries (77..127): a grey ramp 8..58, distinct from every named colour.
  for (int i = 0; i < PalCodeHigh; ++i)
    put(i, i > 69 ? i - 69 : 0, i > 69 ? i - 69 : 0, i > 69 ? i - 69 : 0);
  for (const NamedColour& c : NamedColours)
    put(c.Index, c.R, c.G, c.B);
  // Code entries: the green channel carries the six bits, red and blue tell the two ranges apart.
  for (int c = 0; c < 64; ++c) {
    put(PalCodeHigh + c, 63, c, 40);
    put(PalCodeLow + c, 40, c, 63);
  }
  return pal;
}
