#include <benchmark/benchmark.h>

#include "EditorOnSample.h"
#include "U_county_exchange.h"

namespace {
int CellsOf(int County)
{
    int cells = 0;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            cells += MapCells.Domain[x][y] == County;
    return cells;
}

// "Switch Domain Nr..." on the full 16-county sample map: its two largest counties exchanged
// over the whole map (each run swaps them back), with the statistics recomputed; Defers off is
// the form that recomputes for every cell.
void ExchangeOnFullMap(benchmark::State& state, bool Defers)
{
    EditorOnSample editor;
    if (!mainform->ActivateMap(1)) {
        state.SkipWithError("ActivateMap refused sample slot 1");
        return;
    }
    int a = 1, b = 2;
    for (int c = 1; c <= CountyCount; ++c)
        if (CellsOf(c) > CellsOf(a)) {
            b = a;
            a = c;
        } else if (c != a && CellsOf(c) > CellsOf(b)) {
            b = c;
        }
    CellBatchDefers = Defers;
    for (auto _ : state) {
        ExchangeCountyCells(a, b);
        benchmark::DoNotOptimize(MapBitmap.constBits());
    }
    CellBatchDefers = true;
    state.counters["cells"] = CellsOf(a) + CellsOf(b);
}
} // namespace

static void BM_ExchangeCountyCells(benchmark::State& state)
{
    ExchangeOnFullMap(state, true);
}
BENCHMARK(BM_ExchangeCountyCells)->Unit(benchmark::kMillisecond);

static void BM_ExchangeCountyCellsPerCell(benchmark::State& state)
{
    ExchangeOnFullMap(state, false);
}
BENCHMARK(BM_ExchangeCountyCellsPerCell)->Unit(benchmark::kMillisecond);
