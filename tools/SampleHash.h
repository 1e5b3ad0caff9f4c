#pragma once
// A deterministic hash of a few integers: the sample's textures, variant
// choices and scattering, the same on every run and platform.

#include <cstdint>

std::uint32_t SampleHash(int a, int b, int c);
