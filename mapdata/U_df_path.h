#pragma once
// Path finding over the current map: the two movement-cost matrices, the
// distance field from one start cell, the two tracers that walk back through
// it, the road search next to a town and the text form of a cell.
// Every matrix here is indexed by cell as y*64 + x (row-major), unlike the
// MapCells planes. DistMatrix, PathPoints and PathLen are one shared last
// result: every fill or trace replaces them, whoever runs it.

#include <array>
#include <cstdint>
#include <string>

#include "U_maptypes.h"

constexpr int MapCellCount = MapSize * MapSize;  // 4096
constexpr int PathPointCapacity = 900;
constexpr int PathStepLimit = 800;  // a trace stops with -1 after this many steps

// Entry cost of every cell; 0 = the cell cannot be entered.
using TMoveMatrix = std::array<std::uint8_t, MapCellCount>;
// 1 at the start, 0 where the fill did not get, else 1 + the cheapest entry costs.
using TDistMatrix = std::array<std::int32_t, MapCellCount>;
using TPathPoints = std::array<TPoint, PathPointCapacity>;

extern TMoveMatrix MoveMatrix;      // units over land; blacksmith cells 100 after a recompute
extern TMoveMatrix RoadMoveMatrix;  // road tool: 3 where a road may go, else 0
extern TDistMatrix DistMatrix;
extern TPathPoints PathPoints;  // from the traced cell towards the field's start
extern int PathLen;

// Start values of this topic's state (called by InitMapData).
void ResetPathState();

inline int CellIndex(int x, int y) {
  return y * MapSize + x;
}

// ---- Cost matrices (read MapCells; cells off the map are ignored) ----
void SetMoveCost(int x, int y);
void SetRoadMoveCost(int x, int y);
// MoveMatrix from the planes alone, without the blacksmith costs of the statistics.
void BuildMoveMatrix();

// ---- Distance field and tracers ----
// Fills DistMatrix from (x, y) over Costs (only read). From a road cell (in
// MoveMatrix, whatever Costs is) the fill steps orthogonally only. With
// RoadsOnly every cost above 1 counts as 100. A start off the map leaves
// every entry 0.
void BuildDistances(const TMoveMatrix& Costs, int x, int y, bool RoadsOnly);
// The same fill with orthogonal steps only, from every cell.
void BuildOrthogonalDistances(const TMoveMatrix& Costs, int x, int y);
// Walks from (x, y) down DistMatrix with diagonal steps: the number of points
// (the start itself excluded), 0 from the start or an unreachable cell, -1 on
// a dead end or after PathStepLimit steps. OffRoad counts the points that are
// not roads in MoveMatrix.
int TraceShortest(int x, int y, int& OffRoad);
// Walks from (x, y) down DistMatrix with orthogonal steps, the start included
// as the last point: the number of steps, 0 (one point) from the start or an
// unreachable cell, -1 on a dead end or after PathStepLimit steps. Either end
// may be a cell no road takes (a town or castle the field started from). The
// second form writes into the caller's buffer instead of PathPoints and
// PathLen, so a road tool can keep its trace.
int TraceRoad(int x, int y, bool PreferStraight);
int TraceRoad(int x, int y, bool PreferStraight, TPathPoints& Points, int& Len);
// The road tool's trace: TraceRoad over DistMatrix into Points and Len; where
// that finds no way (-1), the way strictly down OrthogonalField, the fill of
// BuildOrthogonalDistances over RoadMoveMatrix from the same start. That way
// reaches the start whenever an orthogonal way of fewer than PathStepLimit
// steps over cells of road cost above 0 joins them. Results as TraceRoad's.
int TraceRoadWay(int x, int y, bool PreferStraight, const TDistMatrix& OrthogonalField,
                 TPathPoints& Points, int& Len);
// BuildDistances over MoveMatrix from From, then TraceShortest from To.
int PathBetween(TPoint From, TPoint To, int& OffRoad, bool RoadsOnly);

// ---- Roads near a town ----
// Radius 1..3 of the first square around (x + 1, y + 1) that holds a road and
// that road cell; 0 (outputs untouched) when none or (x, y) is off the map.
int FindRoadNear(int x, int y, int& RoadX, int& RoadY);
// First road cell of the square of radius r around (cx, cy), clipped to the
// map, rows top to bottom, cells left to right.
bool FindRoadInSquare(int cx, int cy, int r, int& RoadX, int& RoadY);

// ---- Small shared helpers ----
int ChebyshevDistance(int x1, int y1, int x2, int y2);
// "x,y" in decimal without blanks.
std::string FormatPoint(TPoint Pt);
// "x,y" back into a cell; a part that is not a number gives -1, a text
// without a comma gives (-1, the whole text as a number).
TPoint ParsePoint(const std::string& Text);
