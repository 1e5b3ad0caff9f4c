#include <benchmark/benchmark.h>

#include "RenderBenchModel.h"
#include "U_df.h"

// The tile blitter alone: 4096 tiles of the base and roads sets at the cell
// boxes of the map, as many as a full render draws.
static void BM_DrawTile4096(benchmark::State& state) {
  const int Scale = int(state.range(0));
  TRenderBenchModel Model(Scale);
  const TStream& Base = TileSets[TileSetIndexBase].Data;
  const TStream& Roads = TileSets[TileSetIndexRoads].Data;
  for (auto _ : state) {
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const int n = x * 7 + y;
        DrawTile(CellBoxOrigin(x, y, Scale), n % 84, Scale, MapBitmap, n % 2 ? Roads : Base);
      }
    benchmark::DoNotOptimize(MapBitmap.constBits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_DrawTile4096)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
