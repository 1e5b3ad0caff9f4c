#pragma once
// The rendered current map (MapBitmap), its cell geometry, the full and
// one-cell redraws, castle and village overlays, blacksmith markers, number
// labels and the two test pictures. Tiles go straight into the pixel rows
// (U_df_tiles), labels through a canvas (U_df_labels). Every painter here
// draws nothing while GraphicsReady() is false; none changes the model.

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>

#include "U_df_colors.h"
#include "U_maptypes.h"

extern QImage MapBitmap;   // 3712*MapScale x 1920*MapScale
extern QImage TestBitmap;  // 3712 x 1920
// Cell on which each county's blacksmith marker was last drawn into
// MapBitmap, [1..16]; (-1, -1) for none.
extern std::array<TPoint, CountyCount + 1> BlacksmithMarkers;

// Start values of this topic's state (called by InitMapData).
void ResetRenderState();

// ---- Geometry (the one formula; everything else derives from it) ----
constexpr int MapPixelWidth = 3712, MapPixelHeight = 1920;  // at scale 1
// Top-left corner of cell (x, y)'s 58*Scale x 30*Scale tile box (pixels):
// x runs down-right, y down-left, (0, 0) is the map's top corner.
constexpr QPoint CellBoxOrigin(int x, int y, int Scale) {
  return QPoint((29 * (x - y) + 1827) * Scale, 15 * (x + y) * Scale);
}
constexpr QPoint CellCentre(int x, int y, int Scale) {
  return CellBoxOrigin(x, y, Scale) + QPoint(29 * Scale, 15 * Scale);
}

// MapBitmap becomes 3712*Scale x 1920*Scale unless it is that wide already
// (contents then undefined until redrawn).
void ResizeMapBitmap(int Scale);

// Every cell's own tile into MapBitmap, cells row by row (y outer); no overlays.
// The bitmap is drawn in Bands horizontal bands (0: several a core) on at most
// one thread a core; each band takes the cells that reach into it in that
// order, so every pixel ends as with one band (Bands 1: the calling thread
// alone). The painters below stay on the calling thread.
void DrawMap(int Scale, int Bands = 0);
// MapBitmap cleared to black and then DrawMap, as one pass: only the pixels no
// tile's diamond covers are cleared. Black alone while graphics are not ready.
void ClearAndDrawMap(int Scale, int Bands = 0);
// Castle (castle tiles 8..11) and village (buildings tile 59) overlays; in
// the Domain view each overlaid cell also gets its county number. A castle
// part outside 0..3 gets no overlay.
void DrawOverlays(int Scale);
// Blacksmith markers of the counties in use. Every marker drawn before that
// is no longer current is removed first, wherever it stood, by painting its
// pixels again as a full render shows them.
void DrawBlacksmiths(int Scale);
// The cell's own ground tile (towns: Tile + 47 of the buildings set) into
// Bitmap, whose top-left stands at Origin of the map (pixels); no overlay.
void DrawCellGround(int x, int y, int Scale, QImage& Bitmap, QPoint Origin);
// Cell (x, y) again into Bitmap: its tile, its overlay and, in the Domain
// view, its county number. Nothing for a cell off the map.
void RedrawCell(int x, int y, int Scale, QImage& Bitmap);

// County number label centred in the cell box whose top-left is (X, Y).
void DrawDomainNumber(int X, int Y, int Number, int Scale, bool Filled, QImage& Bitmap);
// Trader number of a town cell, when it has one and Filter is 0 or that trader.
void DrawTraderNumber(int x, int y, int Filter, QImage& Bitmap, int Scale);

// The 58 x 30 tile diamond at Pt filled with one pixel value, clipped.
void FillTileDiamond(QPoint Pt, std::uint32_t Colour, QImage& Bitmap);
// Test pictures into TestBitmap at scale 1: land and sea; county numbers as palette colours.
void DrawTerrainTest();
void DrawDomainTest();
