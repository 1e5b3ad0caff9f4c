#include <benchmark/benchmark.h>

#include "RenderBenchModel.h"
#include "SampleFillMaps.h"
#include "U_df.h"

// The statistics recompute that follows every edit, and the distance fill
// behind the road tool, the path-finding tool and every trade-route leg.

namespace {

constexpr int FullSampleSlot = 1;  // the sample's map with sixteen counties

// The sample installation's model with its full map unpacked (which recomputes once).
struct TSampleModel {
  TRenderBenchModel Model{1};
  TSampleModel() {
    CurrentMap = FullSampleSlot;
    UnpackMap(FullSampleSlot);
  }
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
  int Reached = 0;
  for (std::int32_t d : DistMatrix) Reached += d > 0;
  state.counters["reached"] = Reached;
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
