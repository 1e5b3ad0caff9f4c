#pragma once

#include <cstdint>

// The one random generator of the programs: seeded once at start, seeded by tests.
void Randomize();                 // seed from the clock
void RandSeed(std::uint32_t seed); // deterministic sequence after this
int Random(int n);                // 0..n-1; 0 for n <= 1
