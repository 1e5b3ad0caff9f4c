// Checks of the generated installation against the file layouts, written out
// here from the layout tables rather than taken from the code that wrote them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleInstallation.h"

namespace {

// The layouts, as the game's files have them.
constexpr std::size_t RecordBytes = 32961, PlaneBytes = 4096, ExtBytes = 197708, ExtHead = 328,
                      BlockBytes = 49345, DomainMapAt = 32768, CellValuesAt = 36864;
constexpr std::size_t LangOffsetsAt = 12, LangEntries = 320;
constexpr int PFlags = 0, PTileSet = 1, PTile = 2, PPart = 3, PValue = 4, PDomain = 5;

const SampleInstallation& Sample() {
  static const SampleInstallation I = [] {
    SampleInstallation s;
    std::string Error;
    EXPECT_TRUE(BuildSampleInstallation(SampleOptions{}, s, Error)) << Error;
    return s;
  }();
  return I;
}

int Rec(int Slot, int Plane, int x, int y) {
  return Sample().Maps.at(Slot * RecordBytes + Plane * PlaneBytes + y * 64 + x);
}

int ExtAt(int Slot, std::size_t PlaneAt, int x, int y) {
  return Sample().Ext[Slot / 4 + 1].at(ExtHead + (Slot % 4) * BlockBytes + PlaneAt + y * 64 + x);
}

std::uint32_t U32(const TStream& s, std::size_t At) {
  return s.at(At) | s.at(At + 1) << 8 | s.at(At + 2) << 16 | std::uint32_t(s.at(At + 3)) << 24;
}

// Names of a language entry: its bytes up to the next entry, split at NUL.
std::vector<std::string> LangNames(int Entry) {
  const TStream& L = Sample().Lang;
  const std::size_t From = U32(L, LangOffsetsAt + 4 * Entry), To = U32(L, LangOffsetsAt + 4 * Entry + 4);
  std::vector<std::string> Names(1);
  for (std::size_t i = From; i + 1 < To; ++i) {
    if (L[i] == 0)
      Names.emplace_back();
    else
      Names.back().push_back(char(L[i]));
  }
  return Names;
}

// The game's value of a cell, from its planes.
int ExpectedCellValue(int Slot, int x, int y) {
  const int f = Rec(Slot, PFlags, x, y), ts = Rec(Slot, PTileSet, x, y), t = Rec(Slot, PTile, x, y);
  const int v = Rec(Slot, PValue, x, y);
  if (f == 0 && ts == 0 && t <= 5) return 0;  // never painted
  if (f == 4) return 4;
  if (f == 64) return v ? 25 + v : 5;
  if ((f & 128) && ts == 12) return t == 0 ? 21 : t == 20 ? 8 : t == 30 ? 14 : -1;
  if (f & 128) return v ? 25 + v : 15;
  if (ts == 4) return t < 16 ? 40 : 32;
  switch (f & ~2) {
    case 0: return 2;
    case 1: return 63;
    case 8: return 10;
    case 16: return 9;
    case 32: return 13;
  }
  return -1;
}

}  // namespace

// Guards against files of the wrong size or an ext file that does not start with its own header.
TEST(SampleFormat, FileSizesAndHeaders) {
  const SampleInstallation& I = Sample();
  EXPECT_EQ(I.Maps.size(), 6 * RecordBytes);
  for (int n = 1; n <= 15; ++n) {
    ASSERT_EQ(I.Ext[n].size(), ExtBytes) << "ext file " << n;
    const std::string Head(I.Ext[n].begin(), I.Ext[n].begin() + 20);
    EXPECT_EQ(Head.substr(0, 18), "Zemmar sample ext ") << n;
  }
  EXPECT_EQ(I.Palette.size(), 768u);
  for (std::uint8_t c : I.Palette) EXPECT_LT(c, 64) << "a palette component beyond six bits";
  EXPECT_GE(I.Exe.size(), 1000000u);
}

// Guards against a language file whose offsets run backwards or whose names break the game's rules.
TEST(SampleFormat, LanguageFileOffsetsAndNames) {
  const TStream& L = Sample().Lang;
  std::uint32_t Previous = LangOffsetsAt + 4 * LangEntries;
  for (std::size_t e = 0; e < LangEntries; ++e) {
    const std::uint32_t o = U32(L, LangOffsetsAt + 4 * e);
    ASSERT_GE(o, Previous) << "entry " << e;
    ASSERT_LE(o, L.size()) << "entry " << e;
    if (e > 0) {
      EXPECT_EQ(L[o - 1], 0) << "entry " << e - 1 << " does not end in NUL";
    }
    Previous = o;
  }
  const std::vector<std::string> Maps = LangNames(100), Counties = LangNames(99), Traders = LangNames(4);
  EXPECT_EQ(Maps.size(), 6u);
  EXPECT_EQ(Counties.size(), 6u * 20);
  EXPECT_EQ(Traders.size(), 6u);
  struct Group { const std::vector<std::string>* Names; std::size_t Limit; };
  for (const Group& g : {Group{&Maps, 11}, Group{&Counties, 20}, Group{&Traders, 255}})
    for (const std::string& n : *g.Names) {
      EXPECT_FALSE(n.empty());
      EXPECT_LE(n.size(), g.Limit) << n;
      for (char c : n) EXPECT_TRUE(c != ';' && c != '"' && static_cast<unsigned char>(c) >= 32) << n;
    }
  EXPECT_EQ(Maps[0], Sample().Plans[0].Name);
}

// Guards against a tile directory pointing outside its file or a set missing tiles the maps draw.
TEST(SampleFormat, TileSetDirectories) {
  const std::array<int, 5> Counts{123, 84, 25, 60, 12};
  for (int Season = 0; Season < 4; ++Season)
    for (int Set = 0; Set < 5; ++Set) {
      const TStream& f = Sample().TileSets[Season][Set];
      ASSERT_EQ(f.at(2), Counts[Set]);
      for (int t = 0; t < Counts[Set]; ++t) {
        const std::size_t e = 8 + 16 * t;
        const int Dir = f.at(e + 12), Ex = f.at(e + 13);
        const std::size_t Row = (Dir == 1 || Dir == 2) ? 58 : (Dir == 3 || Dir == 4) ? 30 : 0;
        EXPECT_LE(U32(f, e + 4) + 900 + Row * Ex, f.size()) << "set " << Set << " tile " << t;
        EXPECT_TRUE(Dir <= 4 && Ex <= 14) << "set " << Set << " tile " << t;
      }
    }
}

// Guards against the ext file's county plane or cell values drifting from the map's planes.
TEST(SampleFormat, ExtPlanesMatchTheCells) {
  for (int Slot = 0; Slot < 6; ++Slot)
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        ASSERT_EQ(ExtAt(Slot, DomainMapAt, x, y), Rec(Slot, PDomain, x, y)) << Slot << ": " << x << "," << y;
        ASSERT_EQ(ExtAt(Slot, CellValuesAt, x, y), ExpectedCellValue(Slot, x, y))
            << Slot << ": " << x << "," << y << " flags " << Rec(Slot, PFlags, x, y);
        if (Rec(Slot, PFlags, x, y) == 4) {
          ASSERT_EQ(Rec(Slot, PDomain, x, y), 0);
        }
      }
}

// Guards against a town or castle that is not one whole 2x2 object of one county with its markers in place.
TEST(SampleFormat, TownsAndCastlesAreWholeObjects) {
  for (int Slot = 0; Slot < 6; ++Slot)
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int f = Rec(Slot, PFlags, x, y), ts = Rec(Slot, PTileSet, x, y);
        const bool Town = f == 64, Castle = (f & 128) && ts != 12;
        if (!Town && !Castle) continue;
        const int p = Rec(Slot, PPart, x, y);
        ASSERT_LE(p, 3);
        const int x0 = x - p % 2, y0 = y - p / 2;
        const int County = Rec(Slot, PDomain, x0, y0);
        EXPECT_TRUE(County >= 1 && County <= 16) << Slot << ": " << x << "," << y;
        for (int q = 0; q < 4; ++q) {
          const int cx = x0 + q % 2, cy = y0 + q / 2;
          ASSERT_TRUE(cx < 64 && cy < 64);
          EXPECT_EQ(Rec(Slot, PPart, cx, cy), q) << Slot << ": " << cx << "," << cy;
          EXPECT_EQ(Rec(Slot, PDomain, cx, cy), County);
          const int v = Rec(Slot, PValue, cx, cy);
          if (Town) {
            EXPECT_EQ(Rec(Slot, PFlags, cx, cy), 64);
            EXPECT_EQ(Rec(Slot, PTileSet, cx, cy), 12);
            EXPECT_EQ(Rec(Slot, PTile, cx, cy), (std::array<int, 4>{0, 2, 1, 3}[q]));
            EXPECT_LE(v, q == 0 ? 0 : 6);
          } else {
            EXPECT_EQ(Rec(Slot, PFlags, cx, cy) & ~2, 128);
            EXPECT_LE(v, q == 1 ? 5 : 0);
          }
        }
      }
}

// Guards against a sample whose maps lack something the editor's commands work on.
TEST(SampleFormat, FullMapsHoldEveryKindOfCell) {
  std::set<int> AllFlags;
  for (int Slot : {0, 1}) {
    std::map<int, int> Towns, Castles;
    std::set<int> Starts, Traders, Sites, Mountains, Flags;
    bool NoMansLand = false, Coast = false;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int f = Rec(Slot, PFlags, x, y), ts = Rec(Slot, PTileSet, x, y), t = Rec(Slot, PTile, x, y);
        const int p = Rec(Slot, PPart, x, y), v = Rec(Slot, PValue, x, y), d = Rec(Slot, PDomain, x, y);
        Flags.insert(f);
        NoMansLand = NoMansLand || d == 32;
        Coast = Coast || (f == 4 && t >= 38);
        if (f == 64 && p == 0) ++Towns[d];
        if (f == 64 && v) Traders.insert(v);
        if ((f & 128) && ts != 12 && p == 0) ++Castles[d];
        if ((f & 128) && ts != 12 && v) Starts.insert(v);
        if ((f & 128) && ts == 12) Sites.insert(t);
        if (ts == 4 && p == 0) Mountains.insert(t < 16 ? 2 : 3);
      }
    const int Counties = Slot == 0 ? 9 : 16;
    for (int c = 1; c <= Counties; ++c) {
      EXPECT_EQ(Towns[c], 1) << "slot " << Slot << " county " << c;
      EXPECT_EQ(Castles[c], 1) << "slot " << Slot << " county " << c;
    }
    EXPECT_EQ(Starts, (std::set<int>{1, 2, 3, 4, 5})) << Slot;
    EXPECT_EQ(Traders, (std::set<int>{1, 2, 3, 4, 5, 6})) << Slot;
    EXPECT_EQ(Sites, (std::set<int>{0, 20, 30})) << Slot;
    EXPECT_EQ(Mountains, (std::set<int>{2, 3})) << Slot;
    EXPECT_TRUE(NoMansLand && Coast) << Slot;
    // Grass, road, sea, forest, village, field, town, castle, each also with a county border where it can have one.
    for (int f : {0, 1, 2, 3, 4, 8, 10, 16, 18, 32, 34, 64, 128})
      EXPECT_TRUE(Flags.count(f)) << "slot " << Slot << " has no cell with flags " << f;
    AllFlags.insert(Flags.begin(), Flags.end());
  }
  // The full maps keep their castles off county borders, as the map check wants; the islet shows one.
  EXPECT_FALSE(AllFlags.count(130)) << "a castle on a county border in a full map";
  bool BorderCastle = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) BorderCastle = BorderCastle || (Rec(5, PFlags, x, y) == 130 && Rec(5, PTileSet, x, y) != 12);
  EXPECT_TRUE(BorderCastle) << "no castle on a county border";
}
