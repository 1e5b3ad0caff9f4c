#pragma once
// The map window's one screen/cell geometry, built on the bitmap geometry of CellBoxOrigin: the
// view offsets into MapBitmap, the hit rule from a bitmap point to a cell, and the projection of a
// cell's box onto the screen. Units: pixels for points, cells for cells; Scale is 1 or 2.

#include <QPoint>

// Offset of the view into MapBitmap: the anchor cell's box has its left edge at HalfWidth and its
// top at 0 on the screen.
QPoint ViewScrollOffset(int ViewX, int ViewY, int HalfWidth, int Scale);

// The cell that a bitmap pixel (BX, BY) hits; any point, also off the map, gives a cell.
// u = Round(BX/58s - 1827s/58s + BY/30s), x = u - 1, y = Round(BY/15s) - u, with halves to the
// even neighbour, computed exactly in integers.
QPoint BitmapPointToCell(int BX, int BY, int Scale);

// Screen top-left of cell (x, y)'s box in a view whose anchor cell's box has its left edge at Half
// and its top at 0.
QPoint CellBoxOnScreen(int x, int y, int AnchorX, int AnchorY, int Half, int Scale);

// Num / Den (Den > 0) rounded to the nearest integer, halves to the even one.
long long RoundDivHalfEven(long long Num, long long Den);
