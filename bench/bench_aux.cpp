#include <benchmark/benchmark.h>

#include <QAction>

#include "EditorOnSample.h"

// "Create and Set all Submaps" on a full sample map: the four images built and stored.
static void BM_CreateAndSetAllSubmaps(benchmark::State& state)
{
    EditorOnSample editor;
    for (auto _ : state) {
        mainform->M_CreateandSetallSubmaps->trigger();
        benchmark::DoNotOptimize(EdgeMap.data());
    }
}
BENCHMARK(BM_CreateAndSetAllSubmaps)->Unit(benchmark::kMicrosecond);
