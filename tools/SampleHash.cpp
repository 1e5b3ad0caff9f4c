/*
 * Mixes three integers into 32 bits: each is multiplied by its own odd constant and folded in with
 * shifts, then the result is shifted and multiplied once more.
 */
#include "SampleHash.h"

std::uint32_t SampleHash(int a, int b, int c) {
  std::uint32_t h = 0x9E3779B9u ^ std::uint32_t(a) * 0x85EBCA6Bu;
  h ^= std::uint32_t(b) * 0xC2B2AE35u + (h << 6) + (h >> 2);
  h ^= std::uint32_t(c) * 0x27D4EB2Fu + (h << 6) + (h >> 2);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}
