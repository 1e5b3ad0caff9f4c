#include <benchmark/benchmark.h>

#include "EditorOnSample.h"
#include "U_stat.h"

// "Check Map for errors" on the sample's first map: recompute, every rule, the cell scan and the
// report window filled and shown.
static void BM_CheckMapForErrors(benchmark::State& state)
{
    EditorOnSample editor;
    for (auto _ : state) {
        mainform->M_CheckMapforerrorsClick();
        benchmark::DoNotOptimize(statform);
    }
}
BENCHMARK(BM_CheckMapForErrors)->Unit(benchmark::kMillisecond);

// "Check Pathfinding" on the sample's first map: a fill and a trace for every pair of neighbouring
// towns, twice for a long road, and the report window filled and shown.
static void BM_CheckPathfinding(benchmark::State& state)
{
    EditorOnSample editor;
    for (auto _ : state) {
        mainform->M_CheckPathfindingClick();
        benchmark::DoNotOptimize(statform);
    }
}
BENCHMARK(BM_CheckPathfinding)->Unit(benchmark::kMillisecond);
