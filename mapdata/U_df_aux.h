#pragma once
// Auxiliary images of the current map: the builders that derive the outline,
// the outside map, the minimap domain mask and the minimap image from the
// current cells (MapCells), the converters between an image and a bitmap in
// palette colours, the stores into the in-memory game files, and the land and
// county bitmap utilities. Nothing here asks the user or redraws a window.
//
// Images are indexed [X][Y]; pixel (X, Y) of a bitmap stands for byte [X][Y].
// Colours are window-system colours (blue-green-red, red in the low byte) as
// held in PalColors; bitmap pixels are compared in red, green and blue only.

#include <QImage>

#include <cstdint>

#include "U_maptypes.h"

// Lowest index i with PalColors[i] = Color (bits above 24 ignored); 0 when none.
int PalIndexOfColor(std::uint32_t Color);
// True when the pixel's red, green and blue equal some PalColors entry.
bool PixelInPalette(QRgb Pixel);
// Pixels of the Width x Height rectangle at the bitmap's top left (those that lie
// inside it) whose colour is no palette entry: what an import would turn into 0.
int CountUnmatchedPixels(const QImage& Bitmap, int Width, int Height);

// Image[X][Y] := PalIndexOfColor(pixel (X, Y)); a pixel outside the bitmap reads 0.
// The callers make sure the bitmap is 65 x 129 (128 x 128 for the mask).
void ImportOutsideFromBitmap(const QImage& Bitmap, TOutlineImage& Image);
void ImportMaskFromBitmap(const QImage& Bitmap, TMinimapImage& Image);
// Pixel (X, Y) := PalColors[Image[X][Y]] where it lies inside the bitmap; the
// caller sizes the bitmap (CreateBitmap32).
void ExportOutsideToBitmap(QImage& Bitmap, const TOutlineImage& Image);
void ExportMaskToBitmap(QImage& Bitmap, const TMinimapImage& Image);

// The outside map of the current cells: 3 land, 4 sea, 9 off the diamond.
void CreateOutsideFromMap(TOutlineImage& Image);
// 22 where Outside > 3, else 6.
void CreateOutlineFromOutside(TOutlineImage& Outline, const TOutlineImage& Outside);
// County number of each cell other than 0 and 32 at its two full-scale pixels.
void CreateMinimapMask(TMinimapImage& Mask);
// 63 boundary, 10 beside one, 11 or 12 (Random) inside a county, 0 elsewhere.
void CreateEdgeMap(const TMinimapImage& Mask, TMinimapImage& Edge);

// OutsideMap into the slot's ext block (marks its ext file changed).
void StoreOutside(int MapSlot);
// OutlineMap into the slot's record in MapsStream (no changed mark).
void StoreOutline(int MapSlot);
// Which 0: MinimapMask, 1: EdgeMap into the slot's ext block; the caller sets
// ExtDirty. Slots outside the fifteen ext files and other Which change nothing.
void StoreMaskPlane(int MapSlot, int Which);

// "Create and Set all Submaps": marks the slot's ext file changed, then builds
// and stores outside map, outline, mask and minimap image from the current cells.
void CreateAndStoreAllSubmaps(int MapSlot);

// The land bitmap of the current cells: PalColors[4] everywhere, PalColors[3] at
// (x - y + 32, x + y) and (x - y + 32, x + y + 1) for every cell with a county;
// the caller makes the bitmap 128 x 128 (CreateBitmap32).
void DrawTestMap(QImage& Bitmap);
// Grass (SetGrass) where pixel (x - y + 32, x + y) is PalColors[3], else sea
// (SetSea), on slot MapSlot; then RecomputeMapStats. Any size of bitmap: a
// position beyond it gives sea.
void GenerateFromBitmap128(int MapSlot, const QImage& Bitmap);
// Sea where pixel (x, y) is black, else grass with the county of its colour in
// table 0 of DomainColors (none for colours 17..20 or unknown), on CurrentMap.
// Any size of bitmap: a cell beyond it becomes grass of no county.
void GenerateFromDomainBitmap(const QImage& Bitmap);
