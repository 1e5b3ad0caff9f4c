#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SampleFillMaps.h"
#include "SampleInstallation.h"
#include "U_df.h"

// The statistics recompute that follows every edit, and the distance fill
// behind the road tool, the path-finding tool and every trade-route leg.

namespace {

constexpr int FullSampleSlot = 1;  // the sample's map with sixteen counties

// The model with the sample installation's full map unpacked (which recomputes once).
struct TSampleModel {
  TSampleModel() {
    InitMapData();
    SampleInstallation sample;
    std::string error;
    if (!BuildSampleInstallation(SampleOptions{}, sample, error)) {
      std::fprintf(stderr, "sample installation: %s\n", error.c_str());
      std::abort();
    }
    MapsStream = sample.Maps;
    ExtStreams = sample.Ext;
    CurrentMap = FullSampleSlot;
    UnpackMap(FullSampleSlot);
  }
  ~TSampleModel() { DoneMapData(); }
};

struct TPaintedModel {
  explicit TPaintedModel(void (*Paint)()) {
    InitMapData();
    Paint();
    RecomputeMapStats();
  }
  ~TPaintedModel() { DoneMapData(); }
};

void RunFill(benchmark::State& state, TPoint Start) {
  for (auto _ : state) {
    BuildDistances(MoveMatrix, Start.x, Start.y, false);
    benchmark::DoNotOptimize(DistMatrix.data());
    benchmark::ClobberMemory();
  }
}

void BM_RecomputeMapStats(benchmark::State& state) {
  TSampleModel model;
  for (auto _ : state) {
    RecomputeMapStats();
    benchmark::ClobberMemory();
  }
}

void BM_BuildDistancesOpenLand(benchmark::State& state) {
  TPaintedModel model(PaintOpenLandMap);
  RunFill(state, {32, 32});
}

// From the first county's town road over the sample's full map.
void BM_BuildDistancesMixedMap(benchmark::State& state) {
  TSampleModel model;
  RunFill(state, Counties[1].TownRoadPos);
}

void BM_BuildDistancesFloodMap(benchmark::State& state) {
  TPaintedModel model(PaintFillFloodMap);
  RunFill(state, {0, 0});
}

}  // namespace

BENCHMARK(BM_RecomputeMapStats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDistancesOpenLand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDistancesMixedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDistancesFloodMap)->Unit(benchmark::kMicrosecond);
