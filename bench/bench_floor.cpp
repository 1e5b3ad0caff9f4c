#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

// The floor every other figure is compared with: copying the bytes of a scale-2 map bitmap.
static void BM_BitmapCopyFloor(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(3712 * 2) * std::size_t(1920 * 2) * 4;
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_BitmapCopyFloor)->Unit(benchmark::kMillisecond);
