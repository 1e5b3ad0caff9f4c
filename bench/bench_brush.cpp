#include <benchmark/benchmark.h>

#include "EditorOnSample.h"
#include "U_map.h"

// One stamp of the full 5 x 5 brush on land of the first sample map: undo snapshot, cell
// writes with their redraws, the statistics and the blacksmith markers. Argument: the fill
// (1 grassland; 5 county, whose writer recomputes the statistics on every cell).
static void BM_BrushStamp5x5(benchmark::State& state)
{
    EditorOnSample editor;
    TBrushMask full{};
    full.fill(1);
    mainform->SetCurrentBrush(full);
    mapform->FBrushFill = int(state.range(0));
    for (auto _ : state) {
        mapform->ApplyBrush(20, 20);
        benchmark::DoNotOptimize(MapBitmap.constBits());
    }
}
BENCHMARK(BM_BrushStamp5x5)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
