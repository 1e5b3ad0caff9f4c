#pragma once
// The pieces of the Traders view's layer: route steps and leg offsets, number labels in cell
// boxes, and a trader's route list drawn as lines or as numbers. Everything draws through the
// caller's painter onto a map-sized bitmap; positions follow the one cell geometry of U_df_render.

#include <QPoint>

#include <cstddef>

#include "U_maptypes.h"

class QPainter;

// The step between neighbouring cells, clockwise from north: (0,-1) 0, (1,-1) 1, (1,0) 2,
// (1,1) 3, (0,1) 4, (-1,1) 5, (-1,0) 6, (-1,-1) 7; -1 for any other step, (0,0) included.
int DirectionCode(int dx, int dy);
// How far (in 9-pixel units, subtracted) the numbers of leg LineIndex sit from the cell's
// centre: legs 1..8 one step around it clockwise from north, legs 9..16 two steps; (0,0) else.
QPoint TraderLabelOffset(int LineIndex);

// The colour and offset index of route line i: its name as a number; a home line "S" takes the
// last line's number plus 1. A name that is no number counts as 0.
int RouteLineIndex(const TStringList& Route, std::size_t i);

// Number in DomainColor(Number, TraderColorScheme), centred in cell (x, y)'s box at Scale, in
// the painter's font.
void DrawNumberAt(QPainter& Canvas, int x, int y, int Number, int Scale);
// A straight line with the painter's pen between the centres of cells A and B, both ends moved
// sideways (pixels, unscaled) by 5 * ((LineIndex + 1) div 2): right for odd, left for even.
void DrawRouteSegment(QPainter& Canvas, TPoint A, TPoint B, int LineIndex, int Scale);

// "As Lines": the route as 2-pixel lines, one per straight stretch of one leg. Points off the
// map and the jump from the home's way to the first leg lift the pen.
void DrawRouteLines(QPainter& Canvas, const TStringList& Route, int Scale);
// "As Numbers": each on-map point's line name in its cell, spread by the leg's label offset.
void DrawRouteNumbers(QPainter& Canvas, const TStringList& Route, int Scale);
