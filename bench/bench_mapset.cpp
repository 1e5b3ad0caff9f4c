#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Paths.h"
#include "SampleInstallation.h"
#include "U_df.h"

// Load Mapset and Save Mapset of the sample installation, beside a plain memory copy of as many
// bytes as the mapset holds.

namespace {

void OrDie(bool Ok, const std::string& Error) {
  if (!Ok) {
    std::fprintf(stderr, "%s\n", Error.c_str());
    std::abort();
  }
}

struct TMapsetBench {
  QTemporaryDir Temp;
  std::string Game, Out;

  TMapsetBench() {
    OrDie(Temp.isValid(), "no temporary folder");
    Game = JoinPath(Temp.path().toStdString(), "game");
    Out = JoinPath(Temp.path().toStdString(), "out");
    std::string Error;
    OrDie(WriteSampleInstallation(Game, SampleOptions{}, Error), Error);
    OrDie(CreateDirectoryPath(Out), "cannot create " + Out);
    InitMapData();
    GameDir = Pl8Dir = Game;
    LangFileName = "Zm.ENG";
  }
  ~TMapsetBench() { DoneMapData(); }

  void Load(const std::string& Dir) {
    TMapsetImages Set;
    std::string Error;
    OrDie(ReadMapset(Dir, Set, Error), Error);
    SetMapset(std::move(Set));
  }
};

std::size_t MapsetBytes() {
  std::size_t Bytes = MapsStream.size() + LangStream.size();
  for (int N = 1; N <= ExtFileCount; ++N) Bytes += ExtStreams[N].size();
  return Bytes;
}

}  // namespace

// The maps data file, fifteen ext files and the language file of a directory other than the
// game directory, read, checked and put in place.
static void BM_LoadMapset(benchmark::State& state) {
  TMapsetBench Bench;
  Bench.Load(Bench.Game);
  std::string Error;
  ExtDirty.fill(true);
  LangDirty = true;
  OrDie(SaveMapset(Bench.Out, Error), Error);
  for (auto _ : state) {
    Bench.Load(Bench.Out);
    benchmark::DoNotOptimize(ExtStreams[15].data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(MapsetBytes()));
}
BENCHMARK(BM_LoadMapset)->Unit(benchmark::kMillisecond);

// Every file of the mapset marked, so each save writes all seventeen, each whole and durable.
static void BM_SaveMapset(benchmark::State& state) {
  TMapsetBench Bench;
  Bench.Load(Bench.Game);
  ExtDirty.fill(true);
  LangDirty = true;
  std::string Error;
  for (auto _ : state) OrDie(SaveMapset(Bench.Out, Error), Error);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(MapsetBytes()));
}
BENCHMARK(BM_SaveMapset)->Unit(benchmark::kMillisecond);

// The floor of both: one memory copy of as many bytes as the mapset holds.
static void BM_MapsetBytesCopy(benchmark::State& state) {
  TMapsetBench Bench;
  Bench.Load(Bench.Game);
  const std::size_t Bytes = MapsetBytes();
  std::vector<std::uint8_t> From(Bytes, 0x5A), To(Bytes);
  for (auto _ : state) {
    std::memcpy(To.data(), From.data(), Bytes);
    benchmark::DoNotOptimize(To.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Bytes));
}
BENCHMARK(BM_MapsetBytesCopy)->Unit(benchmark::kMicrosecond);
