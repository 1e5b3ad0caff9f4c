#include <benchmark/benchmark.h>

#include "RenderBenchModel.h"
#include "Random.h"
#include "U_df.h"

// Whole-map commands of the model on the sample's first full map, drawn at
// map scale 2: every cell write with its redraw, and the statistics. The
// argument 1 runs the command as it is, with one recompute; 0 runs it with
// one recompute per request (batches not deferring), as it used to be.

namespace {

// The loaded map, put back (untimed) before each run.
struct TCommandMap {
  TRenderBenchModel Model{2};
  TMapSnapshot Saved;

  TCommandMap() {
    RandSeed(1);
    DrawMap(2);
    DrawOverlays(2);
    Saved.Take();
    CopyToClip(TRect{0, 0, MapSize - 1, MapSize - 1});
  }
  void Restore() const { Saved.Restore(); }
};

template <void (*Command)()>
void RunCommand(benchmark::State& state) {
  TCommandMap map;
  CellBatchDefers = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    map.Restore();
    state.ResumeTiming();
    Command();
    benchmark::ClobberMemory();
  }
  CellBatchDefers = true;
}

constexpr TPoint First{0, 0}, Last{MapSize - 1, MapSize - 1};

void CountyRectangle() { SetDomainRect(3, First, Last, true); }
void FillGrassRectangle() { FillArea(FillGrass, First, Last); }
void FillSeaEverywhere() { FillAllSea(CurrentMap); }
void Shift() { ShiftMap(5, ShiftXPlus); }
void PasteWholeMap() { PasteClip(3, 2, AreaClip); }
void RoadLine() { SetRoadLine({0, 30}, {MapSize - 1, 30}); }

void BM_SetDomainRect(benchmark::State& state) { RunCommand<CountyRectangle>(state); }
void BM_FillArea(benchmark::State& state) { RunCommand<FillGrassRectangle>(state); }
void BM_FillAllSea(benchmark::State& state) { RunCommand<FillSeaEverywhere>(state); }
void BM_ShiftMap(benchmark::State& state) { RunCommand<Shift>(state); }
void BM_PasteClip(benchmark::State& state) { RunCommand<PasteWholeMap>(state); }
void BM_SetRoadLine(benchmark::State& state) { RunCommand<RoadLine>(state); }

}  // namespace

BENCHMARK(BM_SetDomainRect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAllSea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteClip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRoadLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
