#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Random.h"
#include "SampleInstallation.h"
#include "U_df.h"

// Whole-map auto-tiling: the three map helpers on the sample installation's
// first full map, each cell write with its redraw into the scale-2 map bitmap.

namespace {

// The model's state that a helper changes, put back before each timed run.
struct TSavedMap {
  TMapCells Cells;
  TCellPlane Domains, Values;
  TStream Maps, Ext;
};

class TSampleMap {
 public:
  // Prepare runs once, untimed, on the freshly loaded map (for example to take its borders away).
  explicit TSampleMap(void (*Prepare)()) {
    InitMapData();
    RandSeed(1);
    SampleInstallation sample;
    std::string error;
    if (!BuildSampleInstallation(SampleOptions{}, sample, error)) {
      std::fprintf(stderr, "sample installation: %s\n", error.c_str());
      std::abort();
    }
    MapsStream = sample.Maps;
    ExtStreams = sample.Ext;
    for (int s = 0; s < 5; ++s) TileSets[s] = {TileSetCount(sample.TileSets[0][s]), sample.TileSets[0][s]};
    MapScale = 2;
    CreateBitmap32(MapBitmap, 3712 * MapScale, 1920 * MapScale);
    // Drawn once, as the editor's map always is: a bitmap never touched would
    // time the first writes to its fresh pages, not the helper.
    MapBitmap.fill(0u);
    CurrentMap = 0;
    UnpackMap(0);
    if (Prepare) Prepare();
    Saved = {MapCells, ExtDomainMap, ExtCellValues, MapsStream, ExtStreams[ExtFileOfMap(0)]};
  }
  ~TSampleMap() { DoneMapData(); }
  void Restore() const {
    MapCells = Saved.Cells;
    ExtDomainMap = Saved.Domains;
    ExtCellValues = Saved.Values;
    MapsStream = Saved.Maps;
    ExtStreams[ExtFileOfMap(0)] = Saved.Ext;
  }

 private:
  TSavedMap Saved;
};

template <void (*Helper)(), void (*Prepare)() = nullptr>
void RunOnSampleMap(benchmark::State& state) {
  TSampleMap map(Prepare);
  for (auto _ : state) {
    state.PauseTiming();
    map.Restore();
    state.ResumeTiming();
    Helper();
    benchmark::ClobberMemory();
  }
}

// Every county edge without its border, so that the helper draws them all.
void RemoveAllBorders() {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) RemoveBorderTile(x, y);
}

void CreateCliffsOnCurrentMap() { CreateCliffs(CurrentMap); }

void BM_UpdateAllBorders(benchmark::State& state) { RunOnSampleMap<UpdateAllBorders, RemoveAllBorders>(state); }
void BM_RecalcAllRoads(benchmark::State& state) { RunOnSampleMap<RecalcAllRoads>(state); }
void BM_CreateCliffs(benchmark::State& state) { RunOnSampleMap<CreateCliffsOnCurrentMap>(state); }

}  // namespace

BENCHMARK(BM_UpdateAllBorders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcAllRoads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateCliffs)->Unit(benchmark::kMillisecond);
