#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Paths.h"
#include "SampleInstallation.h"
#include "U_df.h"

// The game files: reading a whole installation into memory, as start-up and
// Load Mapset do, and unpacking one map slot into the model.

namespace {

// A sample installation written once into a temporary folder (graphics in the game folder).
const std::string& SampleGameDir() {
  static QTemporaryDir Temp;
  static const std::string Dir = [] {
    const std::string d = JoinPath(Temp.path().toStdString(), "game");
    std::string Error;
    if (!Temp.isValid() || !WriteSampleInstallation(d, SampleOptions{}, Error)) {
      std::fprintf(stderr, "sample installation: %s\n", Error.c_str());
      std::abort();
    }
    return d;
  }();
  return Dir;
}

void LoadOrDie(bool Ok, const std::string& Error) {
  if (!Ok) {
    std::fprintf(stderr, "%s\n", Error.c_str());
    std::abort();
  }
}

void LoadInstallation() {
  std::string Error;
  LoadOrDie(LoadPalette(JoinPath(Pl8Dir, "Base01.256"), Error), Error);
  LoadOrDie(LoadMapsFile(JoinPath(GameDir, "zm_maps.dat"), Error), Error);
  LoadOrDie(LoadExtFiles(GameDir, Error), Error);
  LoadOrDie(LoadLanguageFile(JoinPath(GameDir, "Zm.ENG"), Error), Error);
  LoadOrDie(LoadTileSets("a", Error), Error);
}

}  // namespace

// Palette, maps data file, fifteen ext files, language file and the spring tile sets from disk.
static void BM_LoadGameFiles(benchmark::State& state) {
  InitMapData();
  GameDir = Pl8Dir = SampleGameDir();
  for (auto _ : state) {
    LoadInstallation();
    benchmark::DoNotOptimize(ExtStreams[15].data());
  }
  DoneMapData();
}
BENCHMARK(BM_LoadGameFiles)->Unit(benchmark::kMillisecond);

// One full map slot into the planes and memory copies, with its statistics.
static void BM_UnpackMap(benchmark::State& state) {
  InitMapData();
  GameDir = Pl8Dir = SampleGameDir();
  LoadInstallation();
  for (auto _ : state) {
    UnpackMap(0);
    benchmark::DoNotOptimize(MapCells.Flags.data());
    benchmark::ClobberMemory();
  }
  DoneMapData();
}
BENCHMARK(BM_UnpackMap)->Unit(benchmark::kMicrosecond);
