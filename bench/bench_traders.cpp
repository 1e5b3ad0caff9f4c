#include <benchmark/benchmark.h>

#include <QAction>

#include "EditorOnSample.h"

// A full render at map scale 2 in the Traders view with one trader's route, as lines and as
// numbers (the Map view's is BM_RenderMapPlain), on the sample's first full map; compare with BM_BitmapCopyFloor.

namespace {
// The first trader with at least two towns shown in the Traders view, its route built.
bool ShowTravellingTrader(int AsNumbers)
{
    Tmainform& m = *mainform;
    QAction* items[] = {m.M_T1, m.M_T2, m.M_T3, m.M_T4, m.M_T5, m.M_T6};
    (AsNumbers ? m.M_TradersAsNumbers : m.M_TradersAsLines)->trigger();
    for (int t = 1; t <= TraderCount; ++t)
        if (TraderTowns[std::size_t(t)].Count >= 2) {
            items[t - 1]->trigger();
            return !TraderRouteLists[std::size_t(t)].empty();
        }
    return false;
}
} // namespace

static void BM_RenderMapTraderRoute(benchmark::State& state)
{
    EditorOnSample editor;
    if (!ShowTravellingTrader(int(state.range(0))))
        state.SkipWithError("no trader with a route on the sample map");
    state.counters["route_points"] = double(TraderRouteLists[std::size_t(TraderFilter)].size());
    for (auto _ : state) {
        mainform->RenderMap(2);
        benchmark::DoNotOptimize(MapBitmap.constBits());
        benchmark::ClobberMemory();
    }
}
// 0: "As Lines", 1: "As Numbers".
BENCHMARK(BM_RenderMapTraderRoute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
