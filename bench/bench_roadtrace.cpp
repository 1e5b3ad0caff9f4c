#include <benchmark/benchmark.h>

#include <vector>

#include "Random.h"
#include "U_df.h"

// The road tool on a cluttered map (a third of the cells forest, villages or
// fields, at random): its first click, which builds both distance fields, and
// one trace per mouse move, averaged over every cell it can reach.

namespace {

struct TClutteredMap {
  static constexpr TPoint Start{31, 30};
  TDistMatrix Orthogonal{};

  TClutteredMap() {
    InitMapData();
    RandSeed(3);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const int r = Random(30);
        MapCells.Flags[x][y] = r < 6    ? FlagImpassable
                               : r < 8  ? FlagVillage
                               : r < 10 ? FlagField
                               : r < 13 ? FlagRoad
                                        : 0;
        MapCells.Domain[x][y] = 1;
      }
    MapCells.Flags[Start.x][Start.y] = 0;
    RecomputeMapStats();
  }
  ~TClutteredMap() { DoneMapData(); }

  void FirstClick() {
    BuildOrthogonalDistances(RoadMoveMatrix, Start.x, Start.y);
    Orthogonal = DistMatrix;
    BuildDistances(RoadMoveMatrix, Start.x, Start.y, false);
  }
};

void BM_RoadtoolFirstClick(benchmark::State& state) {
  TClutteredMap map;
  for (auto _ : state) {
    map.FirstClick();
    benchmark::DoNotOptimize(DistMatrix.data());
    benchmark::ClobberMemory();
  }
}

void BM_TraceRoadWay(benchmark::State& state) {
  TClutteredMap map;
  map.FirstClick();
  std::vector<TPoint> Reached;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x)
      if (map.Orthogonal[std::size_t(CellIndex(x, y))] > 1) Reached.push_back({x, y});
  TPathPoints Points{};
  int Len = 0;
  std::size_t n = 0;
  for (auto _ : state) {
    const TPoint p = Reached[n++ % Reached.size()];
    benchmark::DoNotOptimize(TraceRoadWay(p.x, p.y, false, map.Orthogonal, Points, Len));
  }
}

}  // namespace

BENCHMARK(BM_RoadtoolFirstClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceRoadWay)->Unit(benchmark::kMicrosecond);
