#pragma once
// What each map slot of the sample installation holds, decided cell by cell
// before anything is written: land and sea, counties, towns and castles with
// their markers, roads between them, mountains, forests, fields, villages and
// resource sites. Pure and deterministic; SampleMapPaint writes a plan into
// the map model through its cell writers.

#include <array>
#include <string>
#include <vector>

#include "U_maptypes.h"

constexpr int SampleSea = -1;  // county of a sea cell in a plan

// A 2x2 object by its part-0 cell, with the marker (trader or start position) of each part.
struct SampleObject {
  int x = 0, y = 0;
  int County = 0;
  std::array<int, 4> Marker{};
};

struct SampleMountain {
  int x = 0, y = 0;
  int Size = 2;
  int Variant = 0;  // 2x2 mountains 0..3
};

struct SampleSite {
  int x = 0, y = 0;
  int Tile = 0;  // quarry 0, lumber camp 20, mine 30 of the buildings set
};

enum class SampleSlotKind { Land, AllSea, Empty };

struct SamplePlan {
  std::string Name;  // map name, at most MaxMapNameLength characters
  SampleSlotKind Kind = SampleSlotKind::Empty;
  std::array<std::array<int, MapSize>, MapSize> County{};  // [x][y]: SampleSea or 0, 1..16, 32
  std::vector<SampleObject> Towns, Castles;
  std::vector<TPoint> Roads, Forests, Fields, Villages;
  std::vector<SampleMountain> Mountains;
  std::vector<SampleSite> Sites;
};

// Slot 0 and 1 are full maps (9 and 16 counties), 2 all sea, 3 empty, 4 and 5
// smaller islands; later slots alternate between all sea and empty. Slots 0, 1
// and 4 keep every rule of the editor's map checks; the islet of slot 5, with
// two counties, lacks three start positions and has a castle on its county border.
SamplePlan PlanSampleSlot(int Slot);
