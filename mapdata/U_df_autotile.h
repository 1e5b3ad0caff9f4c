#pragma once
// Auto-tiling: road cells show the piece that joins their road neighbours,
// sea cells the coast piece that matches the land around them, land cells at
// a county edge the border variant of their picture. Every write goes through
// the cell writers; nothing here recomputes the statistics, and only
// ApplyRoadPath takes an undo snapshot. Cells off the map are never read
// (they pass the tests or stand for the centre) and never written.

#include <array>
#include <cstdint>
#include <span>

#include "U_maptypes.h"

// Neighbour conditions: 0 must not be a road, 1 must be a road, other: none.
struct TRoadTileEntry {
  std::int32_t Tile;
  std::uint8_t West, North, East, South;
};
static_assert(sizeof(TRoadTileEntry) == 8);

// Pattern byte (dy+1)*3 + (dx+1) is the condition on (x+dx, y+dy):
// 0 must be sea, 1 must not be sea, 2 none.
struct TCoastTileEntry {
  std::int32_t Tile;
  std::array<std::uint8_t, 9> Pattern;
  std::array<std::uint8_t, 3> Spare;
};
static_assert(sizeof(TCoastTileEntry) == 16);

constexpr int RoadTileEntries = 15;
constexpr int CoastTileEntries = 87;
extern const std::array<TRoadTileEntry, RoadTileEntries> RoadTileTable;
extern const std::array<TCoastTileEntry, CoastTileEntries> CoastTileTable;

// ---- Writers ----
// Sea cell of Map with a random variant of coast (or open sea) piece BaseTile; county 0.
void SetCoast(int x, int y, int BaseTile, int Map);
// Plain road of the current map with a random variant of road piece BaseTile; county kept.
void SetRoadTile(int x, int y, int BaseTile);

// ---- Queries (-1, false or 0 for a cell off the map) ----
int MatchRoadEntry(int x, int y, const TRoadTileEntry& Entry);
int RoadTileFor(int x, int y);  // -1: not a road, or no entry fits
int MatchCoastEntry(int x, int y, const TCoastTileEntry& Entry);
int CoastTileFor(int x, int y);  // -1: not sea, or no entry fits
bool HasBorderFlag(int x, int y);
bool CanHaveBorder(int x, int y);
// Sides code 0..3: 1 the north, 2 the west neighbour, 3 both belong to another county.
int BorderSidesNeeded(int x, int y);
// First border tile (roads set) of plain tile Tile of Set (0 base, 1 roads), -1 for none.
int BorderTileBase(int Set, int Tile);
int UnborderedRoadTile(int Tile);  // plain roads-set tile of a border tile, -1 for none
int BorderSidesOfTile(int Tile);   // sides code a roads-set tile shows, 0 for none

// ---- Cell updates ----
void UpdateCoastAt(int x, int y, int Map);
void CreateCliffs(int Map);
void ApplyBorderTile(int x, int y, int Sides);
void RemoveBorderTile(int x, int y);
void UpdateBorderAt(int x, int y);
void UpdateBorderSidesAt(int x, int y);
void UpdateAllBorders();
void UpdateRoadAt(int x, int y);
void RecalcAllRoads();
// Lays the first Len cells of a road trace (the road tool's own copy, not the
// shared last path result) as road on the current map. Only cells of plain
// land or road, with or without border, take the road; others stay as they
// are. A trace with no such cell changes nothing and takes no undo snapshot.
void ApplyRoadPath(std::span<const TPoint> Points, int Len);
