#pragma once
// Bulk edits of the current map: whole-map and empty-cell fills, the map
// shift, and the tools on a rectangle of the map window's selection. Each
// takes the undo snapshot first and ends with RecomputeMapStats, run once for
// the whole command (TCellBatch, also over SetCellDomain); every cell is
// written through the cell writers, so the planes and both file images stay in
// step. Rectangles come as two corners in any order and are clipped to the
// map; the callers redraw the map window afterwards. No state of its own.

#include "U_maptypes.h"

// Shift directions, numbered as the "Shift Map" items.
constexpr int ShiftXPlus = 0, ShiftXMinus = 1, ShiftYPlus = 2, ShiftYMinus = 3;

// Kinds of FillArea.
constexpr int FillSea = 0, FillGrass = 1, FillForest = 2;

// The part of Rect (normalised) that lies on the map; Left > Right or
// Top > Bottom when none does.
TRect ClipRectToMap(const TRect& Rect);

// Every cell of slot Map becomes random sea (county 0) / random grass (county kept).
void FillAllSea(int Map);
void FillAllGrass(int Map);
// Every black cell of tile 0 (Flags 0, Tile 0) of the current map becomes grass / sea.
void FillEmptyGrass();
void FillEmptySea();

// Moves the current map's cells by Distance cells in Direction. Cells whose
// source lies off the map become black cells without county (every plane and
// the cell value 0); cells moved past the far edge are lost. Towns, castles
// and mountains cut at the edge the map moves towards turn to grass (county
// kept), each object by its own size. A Distance of 0 or less, or another
// Direction, moves nothing.
void ShiftMap(int Distance, int Direction);

// Gives the rectangle's cells the county Domain through SetCellDomain (sea
// is skipped); without Overwrite only cells of county 0.
void SetDomainRect(int Domain, TPoint Corner1, TPoint Corner2, bool Overwrite);
// Removes every town and castle reaching into the rectangle, then fills it
// with sea, grass or forest (Kind); another Kind writes no cell.
void FillArea(int Kind, TPoint Corner1, TPoint Corner2);
// The rectangle's road cells become grass (county kept).
void RemoveRoadsRect(TPoint Corner1, TPoint Corner2);
// The rectangle becomes plain road (towns and castles reaching into it go
// first), a line along x when it is wider than high, else along y. Its cells
// and their road neighbours take the pieces that join them, without county
// border variants. A cell no piece fits is laid as a north-south piece.
void SetRoadLine(TPoint Corner1, TPoint Corner2);
