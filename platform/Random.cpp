#include "Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator()
{
    static std::mt19937 gen(5489u);
    return gen;
}
} // namespace

void Randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(std::uint32_t(now) ^ std::uint32_t(std::uint64_t(now) >> 32));
}

void RandSeed(std::uint32_t seed)
{
    Generator().seed(seed);
}

int Random(int n)
{
    if (n <= 1)
        return 0;
    // Scaling a 32-bit draw keeps the sequence the same on every standard library.
    return int((std::uint64_t(Generator()()) * std::uint64_t(n)) >> 32);
}
