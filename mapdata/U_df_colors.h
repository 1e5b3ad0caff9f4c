#pragma once
// DomainColors: the four fixed colour tables (schemes 0..3) for county,
// trader and route numbers. Scheme 0 is also the fixed key between county
// numbers and bitmap colours. Entries are kept as written, blue-green-red
// with red in the low byte, and converted only through ColorFromBgr.

#include <QColor>

#include <array>
#include <cstdint>
#include <span>

constexpr int DomainColorSchemes = 4;
constexpr int DomainPaletteLast = 20;  // last index of scheme 0

// The entries of scheme 0..3 (21, 21, 25, 24 of them); empty for another scheme.
std::span<const std::uint32_t> DomainColorTable(int Scheme);

// Entry Number of table Scheme; white when either is outside its table.
QRgb DomainColor(int Number, int Scheme);
// Entry Number of scheme 0; white outside 0..20.
QRgb DomainPaletteColor(int Number);
// The highest index 0..20 whose scheme-0 colour is Colour (alpha ignored); 0 when none.
int DomainFromColor(QRgb Colour);
