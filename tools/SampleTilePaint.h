#pragma once
// Drawing the sample tiles: a canvas of palette indices in tile-box
// coordinates with room above and below the diamond (where extra rows lie),
// the painters of grounds and objects on it, and the cutting of a tile's
// diamond and extra rows out of it. A multi-cell object is painted once on a
// canvas of its whole box and each of its tiles is cut at its own offset, so
// the pieces join whatever order the map draws them in.

#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

#include "SampleHash.h"
#include "U_df_tiles.h"

// Palette indices; 0 means "nothing painted" (transparent in extra rows).
class TileCanvas {
 public:
  // Box coordinates x 0..Width-1, y -Margin..Height+Margin-1.
  TileCanvas(int Width, int Height);
  int Width() const { return W; }
  int Height() const { return H; }
  std::uint8_t Get(int x, int y) const;
  void Set(int x, int y, std::uint8_t Index);  // outside the canvas: ignored
  static constexpr int Margin = 16;

 private:
  int W, H;
  std::vector<std::uint8_t> Px;
};

// One tile as the file stores it: the 900 diamond bytes, then Ex extra rows.
struct SampleTileImage {
  std::vector<std::uint8_t> Bytes;
  int Dir = 0;
  int Ex = 0;
};

// Cuts the tile whose box lies at At of the canvas. Extra rows of Dir (2, 3
// or 4; 0 for none) are kept up to the last one holding a painted pixel, at
// most MaxExtraRows, so that a tall tile never covers a neighbour's middle.
constexpr int MaxExtraRows = 14;
SampleTileImage CutTile(const TileCanvas& Canvas, QPoint At, int Dir);

// Cell coordinates of a canvas pixel relative to the middle of the cell whose
// box lies at Box: u grows toward the east (down-right), v toward the south
// (down-left); the diamond spans -0.5..0.5 on both.
struct CellUV {
  double u, v;
};
CellUV PixelToCell(QPoint Box, int x, int y);
// Canvas pixel of cell coordinates (u, v) of the cell whose box lies at Box.
QPoint CellToPixel(QPoint Box, double u, double v);

// Calls f(x, y) for every diamond pixel of the cell whose box lies at Box.
template <typename F>
void ForDiamond(QPoint Box, F f) {
  for (int r = 0; r < TileDiamondRows; ++r)
    for (int i = 0; i < TileRowWidth(r); ++i) f(Box.x() + TileRowLeft(r) + i, Box.y() + r);
}

// ---- Grounds (a whole diamond) ----
// Three shades: mostly the first, speckled with the other two.
void PaintTextured(TileCanvas& C, QPoint Box, const std::array<std::uint8_t, 3>& Shades, int Salt);
void PaintGrass(TileCanvas& C, QPoint Box, int Season, int Salt);
void PaintSea(TileCanvas& C, QPoint Box, int Salt);
// Land lies where Pattern (the coast table's 3 x 3 cells, north row first)
// holds 1; sand and foam mark the shore.
void PaintCoast(TileCanvas& C, QPoint Box, const std::array<std::uint8_t, 9>& Pattern, int Season,
                int Salt);
void PaintField(TileCanvas& C, QPoint Box, int Season, int Salt);

// ---- Marks on a ground ----
// Road bands from the middle to the sides named: bits 1 west, 2 north, 4 east, 8 south.
constexpr int SideWest = 1, SideNorth = 2, SideEast = 4, SideSouth = 8;
void PaintRoad(TileCanvas& C, QPoint Box, int Sides);
// County-border line along the north (sides code 1), west (2) or both (3) edges.
void PaintBorder(TileCanvas& C, QPoint Box, int SidesCode);
void PaintTrees(TileCanvas& C, QPoint Box, int Season, int Salt);
void PaintTree(TileCanvas& C, QPoint Foot, int Radius, int Season);
// A small gabled house standing on Foot (bottom middle).
void PaintHouse(TileCanvas& C, QPoint Foot, int HalfWidth, int WallHeight, std::uint8_t Roof,
                std::uint8_t Wall);
// A filled upright rectangle with its bottom-left at (x, yBottom).
void PaintBlock(TileCanvas& C, int x, int yBottom, int Width, int Height, std::uint8_t Index);

// ---- Objects (whole boxes: 116 x 60 for 2x2, 174 x 90 for 3x3) ----
void PaintMountain(TileCanvas& C, int Size, int Season, int Salt);
void PaintTown(TileCanvas& C, int Season);
void PaintCastle(TileCanvas& C, int Season, std::uint8_t Flag);
