#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EditorOnSample.h"
#include "RenderBenchModel.h"
#include "SampleInstallation.h"
#include "SampleMapModel.h"
#include "U_df.h"

// Rendering the map bitmap: the model's part of a full render and the
// one-cell redraw behind every cell write, on the sample's first full map.

TRenderBenchModel::TRenderBenchModel(int Scale) {
  InitMapData();
  SampleInstallation Sample;
  std::string Error;
  if (!BuildSampleInstallation(SampleOptions{}, Sample, Error)) {
    std::fprintf(stderr, "sample installation: %s\n", Error.c_str());
    std::abort();
  }
  LoadSampleFirstMap(Sample, Scale);
}

TRenderBenchModel::~TRenderBenchModel() { DoneMapData(); }

void TMapSnapshot::Take() {
  Cells = MapCells;
  Domains = ExtDomainMap;
  Values = ExtCellValues;
  Maps = MapsStream;
  Ext = ExtStreams[ExtFileOfMap(0)];
}

void TMapSnapshot::Restore() const {
  MapCells = Cells;
  ExtDomainMap = Domains;
  ExtCellValues = Values;
  MapsStream = Maps;
  ExtStreams[ExtFileOfMap(0)] = Ext;
  RecomputeMapStats();
}

// DrawMap + DrawOverlays: every tile of the map and its castles and villages,
// in the bands DrawMap chooses (second argument 0) or in one band (1).
static void BM_FullRender(benchmark::State& state) {
  const int Scale = int(state.range(0)), Bands = int(state.range(1));
  TRenderBenchModel Model(Scale);
  for (auto _ : state) {
    DrawMap(Scale, Bands);
    DrawOverlays(Scale);
    benchmark::DoNotOptimize(MapBitmap.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullRender)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

// The editor's RenderMap in the Map view (clear, tiles, overlays, markers) at
// a map scale, on the sample's first full map.
static void RenderMapInMapView(benchmark::State& state, int Scale) {
  EditorOnSample Editor;
  mainform->M_Map->trigger();
  for (auto _ : state) {
    mainform->RenderMap(Scale);
    benchmark::DoNotOptimize(MapBitmap.constBits());
    benchmark::ClobberMemory();
  }
}
static void BM_RenderMapPlain(benchmark::State& state) { RenderMapInMapView(state, 2); }
BENCHMARK(BM_RenderMapPlain)->Unit(benchmark::kMillisecond);
static void BM_RenderMapScale1(benchmark::State& state) { RenderMapInMapView(state, 1); }
BENCHMARK(BM_RenderMapScale1)->Unit(benchmark::kMillisecond);
static void BM_RenderMapScale3(benchmark::State& state) { RenderMapInMapView(state, 3); }
BENCHMARK(BM_RenderMapScale3)->Unit(benchmark::kMillisecond);

// One cell again at scale 2, cycling over the map's cells.
static void BM_RedrawCell(benchmark::State& state) {
  TRenderBenchModel Model(2);
  DrawMap(2);
  DrawOverlays(2);
  int n = 0;
  for (auto _ : state) {
    RedrawCell(n % MapSize, (n / MapSize) % MapSize, 2, MapBitmap);
    n += 37;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawCell)->Unit(benchmark::kMicrosecond);

// The markers after an edit at scale 2: every county's marker repainted, a
// moved one erased first.
static void BM_DrawBlacksmiths(benchmark::State& state) {
  TRenderBenchModel Model(2);
  DrawMap(2);
  DrawOverlays(2);
  int Used = 0;
  for (int d = 1; d <= CountyCount; ++d) Used += Counties[std::size_t(d)].Used ? 1 : 0;
  for (auto _ : state) {
    DrawBlacksmiths(2);
    benchmark::ClobberMemory();
  }
  state.counters["counties"] = Used;
}
BENCHMARK(BM_DrawBlacksmiths)->Unit(benchmark::kMicrosecond);
