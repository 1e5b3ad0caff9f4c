#pragma once
// The model loaded with the sample installation's first full map, and the cells of it that the
// command tests and benchmarks aim at. Shared by the map-data tests and bench/.

#include <functional>

#include "U_maptypes.h"

struct SampleInstallation;

// Sample's maps and ext files, palette and spring tiles in the model, map 0 unpacked and the map
// bitmap sized for Scale and cleared to black; nothing drawn. False when map 0 does not unpack.
bool LoadSampleFirstMap(const SampleInstallation& Sample, int Scale);

// Calls Take(County, Cell) for the plain grass cells (no flags, a grass tile, more than three cells
// from the bottom and right ends) of every county with one town and one castle, in county order
// and then row by row, until it returns true. False when it never did.
bool FindTownCountyGrass(const std::function<bool(int County, TPoint Cell)>& Take);
