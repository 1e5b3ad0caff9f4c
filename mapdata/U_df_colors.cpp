/*
 * Holds the four fixed colour tables and converts a domain number into a colour and back.
 * DomainColor looks the number up in one table and gives white for anything outside it.
 * DomainFromColor searches scheme 0 from its last entry down, so a colour listed twice yields the
 * higher index.
 */
#include "U_df_colors.h"

#include "Colour.h"

namespace {

constexpr std::array<std::uint32_t, 21> Scheme0{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x8CE6F0, 0xFF0000, 0x7280FA,
    0xFFFF00, 0x82004B, 0x3C14DC, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xFAE6E6};
constexpr std::array<std::uint32_t, 21> Scheme1{
    0x000000, 0xE6194B, 0x3CB44B, 0xFFE119, 0x4363D8, 0xF58231, 0x911EB4,
    0x46F0F0, 0xF032E6, 0xBCF60C, 0xFABEBE, 0x008080, 0xE6BEFF, 0x9A6324,
    0xFFFAC8, 0x800000, 0xAAFFC3, 0x808000, 0xFFD8B1, 0x000075, 0x808080};
constexpr std::array<std::uint32_t, 25> Scheme2{
    0x000000, 0x023FA5, 0x7D87B9, 0xBEC1D4, 0xD6BCC0, 0xBB7784, 0x8E063B,
    0x4A6FE3, 0x8595E1, 0xB5BBE3, 0xE6AFB9, 0xE07B91, 0xD33F6A, 0x11C638,
    0x8DD593, 0xC6DEC7, 0xEAD3C6, 0xF0B98D, 0xEF9708, 0x0FCFC0, 0x9CDED6,
    0xD5EAE7, 0xF3E1EB, 0xF6C4E1, 0xF79CD4};
constexpr std::array<std::uint32_t, 24> Scheme3{
    0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xF0FBFF, 0x00A5FF,
    0xF58231, 0x911EB4, 0x46F0F0, 0xF032E6, 0xBCF60C, 0xFABEBE, 0xB9DAFF,
    0xC0DCC0, 0xFFFAC8, 0xFAE6E6, 0xE6BEFF, 0xAAFFC3, 0x800000, 0xFFD8B1,
    0x808000, 0x000075, 0x808080};

constexpr std::uint32_t White = 0xFFFFFF;

}  // namespace

// The span views a static table and stays valid after return. An unknown scheme gives an empty
// span, which DomainColor treats as out of range.
std::span<const std::uint32_t> DomainColorTable(int Scheme) {
  switch (Scheme) {
    case 0: return Scheme0;
    case 1: return Scheme1;
    case 2: return Scheme2;
    case 3: return Scheme3;
    default: return {};
  }
}

QRgb DomainColor(int Number, int Scheme) {
  const auto Table = DomainColorTable(Scheme);
  // The sign is tested before the cast to size_t, so -1 cannot wrap into a huge index.
  if (Number < 0 || std::size_t(Number) >= Table.size()) return ColorFromBgr(White);
  return ColorFromBgr(Table[std::size_t(Number)]);
}

QRgb DomainPaletteColor(int Number) { return DomainColor(Number, 0); }

int DomainFromColor(QRgb Colour) {
  // Index 0 is never compared and is the answer when nothing else matches. Rebuilding the colour
  // with qRgb sets alpha to 0xFF, so an input that differs only in alpha still matches.
  for (int i = DomainPaletteLast; i > 0; --i)
    if (qRgb(qRed(Colour), qGreen(Colour), qBlue(Colour)) == DomainPaletteColor(i)) return i;
  return 0;
}
