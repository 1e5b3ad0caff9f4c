/*
 * Builds a BMP header byte by byte: a 14-byte file header, then a 40-byte info header, every
 * number written little-endian.
 */
#include "BmpHeader.h"

std::vector<std::uint8_t> Bmp32Header(std::uint32_t Width, std::uint32_t Height)
{
    // For 2 x 3 pixels img is 24 and file is 78, since 54 header bytes precede the pixels.
    const std::uint32_t img = Width * Height * 4, file = 54 + img;
    auto le32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                         std::uint8_t(v >> 24)};
    };
    std::vector<std::uint8_t> out{'B', 'M'};
    for (const auto& part : {le32(file), le32(0), le32(54), le32(40), le32(Width), le32(Height)})
        out.insert(out.end(), part.begin(), part.end());
    out.insert(out.end(), {1, 0, 32, 0}); // planes, bits per pixel
    for (const auto& part : {le32(0), le32(img), le32(0), le32(0), le32(0), le32(0)})
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
