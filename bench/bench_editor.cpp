#include <benchmark/benchmark.h>

#include "EditorOnSample.h"

// A map switch: unpack, statistics, county list, full render at map scale 2 and the window refresh.
static void BM_ActivateMap(benchmark::State& state)
{
    EditorOnSample editor;
    int slot = 0;
    for (auto _ : state) {
        slot = 1 - slot; // slots 0 and 1 are the two full maps
        if (!mainform->ActivateMap(slot))
            state.SkipWithError("ActivateMap refused a sample slot");
        benchmark::DoNotOptimize(MapBitmap.constBits());
    }
}
BENCHMARK(BM_ActivateMap)->Unit(benchmark::kMillisecond);
