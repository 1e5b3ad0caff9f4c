#include <benchmark/benchmark.h>

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Bmp32.h"
#include "EditorOnSample.h"
#include "Paths.h"
#include "Random.h"

// The whole-map "Map Helper" commands through their menu items on the sample's first full map at
// map scale 2: every cell write (with its redraw, unless the handler renders the whole map
// afterwards), the statistics, the handler's own redraw.

namespace {

// The editor on the sample with its own scripted answers, the map as prepared kept for Restore.
class MapHelperBench {
public:
    // Prepare runs once, untimed, on the loaded map (for example to take its counties away).
    explicit MapHelperBench(void (*Prepare)() = nullptr)
    {
        Script.onUnexpected = [](const std::string& what) {
            std::fprintf(stderr, "MapHelperBench: unexpected dialog: %s\n", what.c_str());
            std::abort();
        };
        SetDialogs(&Script);
        RandSeed(1);
        if (Prepare)
            Prepare();
        std::string error;
        if (!GetMapBlock(CurrentMap, Block, error)) {
            std::fprintf(stderr, "MapHelperBench: %s\n", error.c_str());
            std::abort();
        }
    }
    void Restore() const
    {
        std::string error;
        if (!LoadMapBlock(Block, error) || !UnpackMap(CurrentMap))
            std::abort();
        RecomputeMapStats();
    }
    // A bitmap file in the bench's own folder.
    std::string Write(const std::string& Name, const QImage& Bitmap)
    {
        const std::string path = JoinPath(Files.path().toStdString(), Name);
        std::string error;
        if (!WriteBmp32(path, Bitmap, &error))
            std::abort();
        return path;
    }

    EditorOnSample Editor;
    TScriptedDialogs Script;
    QTemporaryDir Files;
    TStream Block;
};

// Land of no county everywhere, so that "Set Land without Domain to 32" gives every land cell.
void TakeCountiesAway()
{
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if (MapCells.Flags[x][y] != FlagSea)
                SetCell(CurrentMap, x, y, MapCells.Flags[x][y], MapCells.TileSet[x][y], MapCells.Tile[x][y],
                        MapCells.Part[x][y], MapCells.Value[x][y], DomainNone, ExtCellValues[x][y]);
    RecomputeMapStats();
}

// Every land cell an unpainted black cell of tile 0 (county kept), for the black fills.
void BlackenLand()
{
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if (MapCells.Flags[x][y] != FlagSea)
                SetCell(CurrentMap, x, y, 0, TileSetBase, 0, 0, 0, -1, 0);
    RecomputeMapStats();
}

// Every county edge without its border, so that the helper draws them all.
void TakeBordersAway()
{
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            RemoveBorderTile(x, y);
}

// The command of Item, timed, on the restored map each run; Answer queues its dialog answers.
template <class Answer>
void RunItem(benchmark::State& state, MapHelperBench& bench, QAction* Tmainform::*Item, Answer answer)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench.Restore();
        answer();
        state.ResumeTiming();
        (mainform->*Item)->trigger();
        benchmark::DoNotOptimize(MapBitmap.constBits());
        benchmark::ClobberMemory();
    }
}

void RunItem(benchmark::State& state, QAction* Tmainform::*Item, void (*Prepare)() = nullptr)
{
    MapHelperBench bench(Prepare);
    RunItem(state, bench, Item, [] {});
}

// Batches off: every written cell drawn, then the full render; the form the batch is measured against.
void RunItemDrawingEachCell(benchmark::State& state, QAction* Tmainform::*Item, void (*Prepare)() = nullptr)
{
    CellBatchDefers = false;
    RunItem(state, Item, Prepare);
    CellBatchDefers = true;
}

void BM_MapHelper_CreateCliffs(benchmark::State& state) { RunItem(state, &Tmainform::M_CreateCliffs); }
void BM_MapHelper_CreateCliffsDrawingEachCell(benchmark::State& state)
{
    RunItemDrawingEachCell(state, &Tmainform::M_CreateCliffs);
}
void BM_MapHelper_SetBordertiles(benchmark::State& state)
{
    RunItem(state, &Tmainform::M_SetBordertiles, TakeBordersAway);
}
void BM_MapHelper_SetBordertilesDrawingEachCell(benchmark::State& state)
{
    RunItemDrawingEachCell(state, &Tmainform::M_SetBordertiles, TakeBordersAway);
}
void BM_MapHelper_RecalcRoads(benchmark::State& state) { RunItem(state, &Tmainform::M_RecalcRoads); }
void BM_MapHelper_RecalcRoadsDrawingEachCell(benchmark::State& state)
{
    RunItemDrawingEachCell(state, &Tmainform::M_RecalcRoads);
}
void BM_MapHelper_FillBlackWithGrass(benchmark::State& state)
{
    RunItem(state, &Tmainform::M_BlackWithGreen, BlackenLand);
}
void BM_MapHelper_FillBlackWithSea(benchmark::State& state) { RunItem(state, &Tmainform::M_BlackWithSea, BlackenLand); }
void BM_MapHelper_FillAllWithGrass(benchmark::State& state) { RunItem(state, &Tmainform::M_AllWithGreen); }
void BM_MapHelper_FillAllWithSea(benchmark::State& state) { RunItem(state, &Tmainform::M_AllWithSea); }
void BM_MapHelper_SetLandWithoutDomain(benchmark::State& state)
{
    RunItem(state, &Tmainform::M_SetLandwithoutDomain, TakeCountiesAway);
}
// The same with a recompute per cell, as the command would run without its batch.
void BM_MapHelper_SetLandWithoutDomainPerCell(benchmark::State& state)
{
    CellBatchDefers = false;
    RunItem(state, &Tmainform::M_SetLandwithoutDomain, TakeCountiesAway);
    CellBatchDefers = true;
}
void BM_MapHelper_ShiftMap(benchmark::State& state)
{
    MapHelperBench bench;
    RunItem(state, bench, &Tmainform::X1, [&] { bench.Script.Expect(DialogKind::InputQuery, true, "3"); });
}
// The county bitmap of the map itself, one cell further east.
void BM_MapHelper_GenerateFromDomains(benchmark::State& state)
{
    MapHelperBench bench;
    QImage counties(MapSize, MapSize, QImage::Format_RGB32);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const int d = MapCells.Domain[(x + 1) % MapSize][y];
            counties.setPixel(x, y, d >= 1 && d <= CountyCount ? DomainPaletteColor(d) : qRgb(0, 0, 0));
        }
    const std::string path = bench.Write("counties.bmp", counties);
    RunItem(state, bench, &Tmainform::GeneratefromDomainmap641,
            [&] { bench.Script.Expect(DialogKind::OpenFile, true, path); });
}
void BM_MapHelper_GenerateFromBitmap128(benchmark::State& state)
{
    MapHelperBench bench;
    QImage land;
    CreateBitmap32(land, 128, 128);
    DrawTestMap(land);
    const std::string path = bench.Write("land.bmp", land);
    RunItem(state, bench, &Tmainform::GeneratefromBitmap1281,
            [&] { bench.Script.Expect(DialogKind::OpenFile, true, path); });
}

} // namespace

BENCHMARK(BM_MapHelper_CreateCliffs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_CreateCliffsDrawingEachCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_SetBordertiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_SetBordertilesDrawingEachCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_RecalcRoads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_RecalcRoadsDrawingEachCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_FillBlackWithGrass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_FillBlackWithSea)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_FillAllWithGrass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_FillAllWithSea)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_SetLandWithoutDomain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_SetLandWithoutDomainPerCell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapHelper_ShiftMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_GenerateFromDomains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapHelper_GenerateFromBitmap128)->Unit(benchmark::kMillisecond);
