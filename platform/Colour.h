#pragma once

#include <QColor>

#include <cstdint>

// Colours written as six hex digits are blue-green-red, red in the low byte (0x0000FF is red).
// These two are the only conversion between that form and Qt's.
QRgb ColorFromBgr(std::uint32_t bgr);  // opaque; bits above 24 are ignored
std::uint32_t BgrFromColor(QRgb color); // alpha is dropped
