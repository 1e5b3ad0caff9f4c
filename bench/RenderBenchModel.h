#pragma once
// The model loaded with the sample installation's first full map, spring
// tiles and palette, ready for drawing; freed when it goes.

#include "U_maptypes.h"

class TRenderBenchModel {
 public:
  explicit TRenderBenchModel(int Scale);
  ~TRenderBenchModel();
  TRenderBenchModel(const TRenderBenchModel&) = delete;
  TRenderBenchModel& operator=(const TRenderBenchModel&) = delete;
};

// The first map's planes and file images, taken once and put back (untimed) before each run of
// a command that changes them; Restore recomputes the statistics.
struct TMapSnapshot {
  TMapCells Cells;
  TCellPlane Domains, Values;
  TStream Maps, Ext;

  void Take();
  void Restore() const;
};
