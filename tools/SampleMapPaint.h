#pragma once
// Writes the planned map slots into images of the maps data file and the
// fifteen ext files through the map model's own cell writers and auto-tiling
// (roads, county borders, coasts), so that every plane, both file images and
// the cell values agree as the editor itself keeps them.
//
// The writers work on the model's state (the current map, the file images);
// PaintSampleMaps borrows that state and gives it back as it was when it
// returns. It reseeds the shared random generator, so that the same plans
// always give the same bytes.

#include <array>
#include <vector>

#include "SampleMapPlan.h"
#include "U_maptypes.h"

struct SampleMapImages {
  TStream Maps;                    // the maps data file: one record per plan
  std::array<TStream, 16> Ext;     // [1..15] the ext files
};

// The header of ext file N (1..15): never read by the editor, only copied; it
// names the file so that a copied header can be told apart.
TStream SampleExtHeader(int N);

SampleMapImages PaintSampleMaps(const std::vector<SamplePlan>& Plans);
