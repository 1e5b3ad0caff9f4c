#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "Random.h"
#include "RenderBenchModel.h"
#include "SampleMapModel.h"
#include "ScriptedDialogs.h"
#include "U_df.h"

// One placement click of the Maptiles edit type on the sample installation's
// first full map at map scale 2: the placement with its cell redraws and
// every statistics recompute it runs (the town and castle clicks replace the
// county's own object after a Yes, which recomputes once per removal).

namespace {

// The loaded map, saved for the restore before each click.
struct TPlaceMap {
  TRenderBenchModel Model{2};
  TMapSnapshot Saved;
  TPoint Grass{}, Town{}, Castle{};  // cells of one county that has a town and a castle
  TScriptedDialogs Answers;

  TPlaceMap() {
    RandSeed(1);
    FindCells();
    Saved.Take();
    SetDialogs(&Answers);
  }
  ~TPlaceMap() { SetDialogs(nullptr); }

  void FindCells() {
    const bool Found = FindTownCountyGrass([this](int d, TPoint Cell) {
      const Acounty& c = Counties[std::size_t(d)];
      Grass = Cell;
      Town = c.TownPos;
      Castle = c.CastlePos;
      return true;
    });
    if (Found) return;
    std::fprintf(stderr, "sample map 0 has no county with a town, a castle and grass\n");
    std::abort();
  }

  // The map as loaded, its statistics and, for a replacing click, the Yes.
  void Restore(bool Asks) {
    Saved.Restore();
    if (Asks) Answers.ExpectQuestion(true);
  }
};

template <typename Click>
void RunClicks(benchmark::State& state, bool Asks, Click click) {
  TPlaceMap map;
  for (auto _ : state) {
    state.PauseTiming();
    map.Restore(Asks);
    state.ResumeTiming();
    click(map);
    benchmark::ClobberMemory();
  }
}

void BM_PlaceGrassTile(benchmark::State& state) {
  RunClicks(state, false, [](const TPlaceMap& m) { PlaceMapTile(m.Grass.x, m.Grass.y, 9, 1, PlaceKindBase); });
}
void BM_Place3x3Mountain(benchmark::State& state) {
  RunClicks(state, false, [](const TPlaceMap& m) {
    PlaceMapTile(m.Grass.x, m.Grass.y, PlaceMountain3x3, 3, PlaceKindMountains);
  });
}
void BM_ReplaceTown(benchmark::State& state) {
  RunClicks(state, true, [](const TPlaceMap& m) { PlaceMapTile(m.Town.x, m.Town.y, PlaceTown, 2, PlaceKindBuildings); });
}
void BM_ReplaceCastle(benchmark::State& state) {
  RunClicks(state, true, [](const TPlaceMap& m) {
    PlaceMapTile(m.Castle.x, m.Castle.y, PlaceCastle, 2, PlaceKindBuildings);
  });
}

}  // namespace

BENCHMARK(BM_PlaceGrassTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Place3x3Mountain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceTown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceCastle)->Unit(benchmark::kMillisecond);
