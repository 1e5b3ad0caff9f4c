#pragma once
// The header of a 32-bit BMP built by hand: the proof of the writer's layout, and a file that
// claims a picture it does not hold.

#include <cstdint>
#include <vector>

// The 54 bytes that start an uncompressed 32-bit BMP of Width x Height pixels, bottom row first,
// its size fields counting Width * Height * 4 bytes of pixels.
std::vector<std::uint8_t> Bmp32Header(std::uint32_t Width, std::uint32_t Height);
