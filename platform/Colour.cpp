/*
 * Swaps the low and high bytes between blue-green-red integers and Qt's packed RGB values.
 */
#include "Colour.h"

QRgb ColorFromBgr(std::uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t BgrFromColor(QRgb color)
{
    return std::uint32_t(qRed(color)) | (std::uint32_t(qGreen(color)) << 8) | (std::uint32_t(qBlue(color)) << 16);
}
