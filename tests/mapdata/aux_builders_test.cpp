// The builders of the auxiliary images: outside map, outline, mask and minimap image.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "MapModelFixture.h"
#include "Random.h"
#include "U_df.h"

namespace {

using Pixel = std::pair<int, int>;

void SeaEverywhere() {
  for (auto& Column : MapCells.Flags) Column.fill(FlagSea);
}

void Land(int x, int y, int County) {
  MapCells.Flags[x][y] = 0;
  MapCells.Domain[x][y] = std::uint8_t(County);
}

int CountValue(const TOutlineImage& Image, int v) {
  int n = 0;
  for (const auto& Column : Image)
    for (std::uint8_t b : Column) n += b == v;
  return n;
}

// The pixels of an image holding v.
template <typename Image>
std::set<Pixel> PixelsOf(const Image& I, int v) {
  std::set<Pixel> Out;
  for (int X = 0; X < int(I.size()); ++X)
    for (int Y = 0; Y < int(I[X].size()); ++Y)
      if (I[X][Y] == v) Out.insert({X, Y});
  return Out;
}

class AuxBuildersTest : public MapModelTest {};

}  // namespace

// Guards against a wrong half-scale projection: rows, the three middle rows and the diamond's width.
TEST_F(AuxBuildersTest, AllSeaMapGivesTheDiamondOfSea) {
  SeaEverywhere();
  TOutlineImage Outside{}, Outline{};
  CreateOutsideFromMap(Outside);
  CreateOutlineFromOutside(Outline, Outside);
  // Row: first and last column of the diamond, worked out by hand from the cells on it.
  const struct { int Row, First, Last; } Rows[] = {
      {0, 32, 32},  {1, 32, 32},  {2, 31, 33},  {3, 31, 33},  {63, 1, 63}, {64, 0, 64},
      {65, 1, 63},  {66, 1, 63},  {67, 2, 62},  {127, 32, 32}, {128, 32, 32}};
  for (const auto& R : Rows)
    for (int X = 0; X < OutlineWidth; ++X)
      EXPECT_EQ(Outside[X][R.Row], X >= R.First && X <= R.Last ? 4 : 9) << X << "," << R.Row;
  EXPECT_EQ(CountValue(Outside, 4), 4161);
  EXPECT_EQ(CountValue(Outside, 9), OutlineBytes - 4161);
  EXPECT_EQ(CountValue(Outline, 22), OutlineBytes);

  TMinimapImage Mask{}, Edge{};
  Mask[5][5] = 7;  // the builders start from zero
  Edge[5][5] = 7;
  CreateMinimapMask(Mask);
  CreateEdgeMap(Mask, Edge);
  EXPECT_TRUE(Mask == TMinimapImage{});
  EXPECT_TRUE(Edge == TMinimapImage{});
}

// Guards against a wrong full-scale projection or neighbour marking around one county cell.
TEST_F(AuxBuildersTest, OneLandCellInTheSea) {
  SeaEverywhere();
  Land(0, 0, 1);
  TOutlineImage Outside{}, Outline{};
  CreateOutsideFromMap(Outside);
  CreateOutlineFromOutside(Outline, Outside);
  EXPECT_EQ(PixelsOf(Outside, 3), (std::set<Pixel>{{32, 0}}));
  EXPECT_EQ(CountValue(Outside, 4), 4160);
  EXPECT_EQ(PixelsOf(Outline, 6), (std::set<Pixel>{{32, 0}}));

  TMinimapImage Mask{}, Edge{};
  CreateMinimapMask(Mask);
  EXPECT_EQ(PixelsOf(Mask, 1), (std::set<Pixel>{{64, 0}, {64, 1}}));
  EXPECT_EQ(PixelsOf(Mask, 0).size(), std::size_t(MinimapBytes - 2));
  CreateEdgeMap(Mask, Edge);
  EXPECT_EQ(PixelsOf(Edge, 63), (std::set<Pixel>{{63, 0}, {64, 0}, {63, 1}, {64, 1}}));
  EXPECT_EQ(PixelsOf(Edge, 10), (std::set<Pixel>{{62, 0}, {62, 1}, {62, 2}, {63, 2}, {64, 2},
                                                 {65, 2}, {65, 0}, {65, 1}}));
  EXPECT_EQ(PixelsOf(Edge, 0).size(), std::size_t(MinimapBytes - 12));
}

// Guards against the wrong cell winning column 32 where two cells of an odd diagonal meet there.
TEST_F(AuxBuildersTest, OnOddDiagonalsTheLaterCellWinsColumn32) {
  const struct { int LandX, LandY, Expected; } Cases[] = {
      {1, 0, 4},    // (0, 1) comes later and is sea
      {0, 1, 3},    // the later cell is the land
      {31, 30, 4},  // diagonal 61: (30, 31) later
      {30, 31, 3},
  };
  for (const auto& C : Cases) {
    SeaEverywhere();
    Land(C.LandX, C.LandY, 1);
    TOutlineImage Outside{};
    CreateOutsideFromMap(Outside);
    EXPECT_EQ(Outside[32][C.LandX + C.LandY], C.Expected) << C.LandX << "," << C.LandY;
  }
}

// Guards against the corner rule reading the wrong cells or filling more of columns 0 and 64.
TEST_F(AuxBuildersTest, CornerColumnsTakeOnlyTheMiddleRow) {
  const struct { int LandX, LandY, Left, Right; } Cases[] = {{1, 63, 3, 4}, {63, 1, 4, 3}};
  for (const auto& C : Cases) {
    SeaEverywhere();
    Land(C.LandX, C.LandY, 1);
    TOutlineImage Outside{};
    CreateOutsideFromMap(Outside);
    EXPECT_EQ(Outside[0][64], C.Left);
    EXPECT_EQ(Outside[64][64], C.Right);
    for (int Y : {63, 65, 66}) {
      EXPECT_EQ(Outside[0][Y], 9) << Y;
      EXPECT_EQ(Outside[64][Y], 9) << Y;
    }
  }
}

// Guards against painted land (2) or uncovered bytes (9) getting the wrong outline colour.
TEST_F(AuxBuildersTest, OutlineSplitsAboveThree) {
  TOutlineImage Outside{}, Outline{};
  const int Values[] = {0, 2, 3, 4, 9, 255};
  const int Expected[] = {6, 6, 6, 22, 22, 22};
  for (int i = 0; i < 6; ++i) Outside[i][i] = std::uint8_t(Values[i]);
  CreateOutlineFromOutside(Outline, Outside);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Outline[i][i], Expected[i]) << Values[i];
}

// Guards against no man's land (32) entering the mask.
TEST_F(AuxBuildersTest, MaskLeavesOutNoMansLand) {
  SeaEverywhere();
  Land(10, 20, DomainNoMansLand);
  Land(20, 10, 16);
  TMinimapImage Mask{};
  CreateMinimapMask(Mask);
  EXPECT_EQ(PixelsOf(Mask, 16), (std::set<Pixel>{{74, 30}, {74, 31}}));
  EXPECT_EQ(PixelsOf(Mask, 0).size(), std::size_t(MinimapBytes - 2));
}

// Guards against comparing column 126 with 127 (or row 126 with 127), which the game's images do not.
TEST_F(AuxBuildersTest, EdgeMapStopsComparingAt126) {
  TMinimapImage Mask{}, Edge{};
  for (int i = 0; i < MinimapSide; ++i) Mask[127][i] = Mask[i][127] = 5;
  CreateEdgeMap(Mask, Edge);
  EXPECT_TRUE(PixelsOf(Edge, 63).empty());
  EXPECT_TRUE(PixelsOf(Edge, 10).empty());
  for (int i = 0; i < MinimapSide; ++i) {
    EXPECT_TRUE(Edge[127][i] == 11 || Edge[127][i] == 12) << i;
    EXPECT_TRUE(Edge[i][127] == 11 || Edge[i][127] == 12) << i;
    if (i < 127) {
      EXPECT_EQ(Edge[126][i], 0) << i;
      EXPECT_EQ(Edge[i][126], 0) << i;
    }
  }
}

// Guards against the inside colours not coming from the one seeded generator in scan order.
TEST_F(AuxBuildersTest, InsideColoursFollowTheSeededGenerator) {
  TMinimapImage Mask{}, Edge{};
  for (int X = 20; X < 60; ++X)
    for (int Y = 30; Y < 70; ++Y) Mask[X][Y] = 3;
  RandSeed(99);
  CreateEdgeMap(Mask, Edge);
  RandSeed(99);
  std::set<int> Seen;
  for (int Y = 0; Y < MinimapSide; ++Y)
    for (int X = 0; X < MinimapSide; ++X) {
      // Boundaries lie on columns 19 and 59 and rows 29 and 69; their marks reach one further.
      const bool Inside = X >= 21 && X <= 57 && Y >= 31 && Y <= 67;
      if (!Inside) {
        EXPECT_TRUE(Edge[X][Y] == 0 || Edge[X][Y] == 10 || Edge[X][Y] == 63) << X << "," << Y;
        continue;
      }
      ASSERT_EQ(Edge[X][Y], 11 + Random(2)) << X << "," << Y;
      Seen.insert(Edge[X][Y]);
    }
  EXPECT_EQ(Seen, (std::set<int>{11, 12}));
}

// Guards against a county on the corner cells writing its marks past the image's edge.
TEST_F(AuxBuildersTest, CountyOnTheCornerCellsReachesColumns0And127) {
  SeaEverywhere();
  Land(0, 63, 2);
  Land(63, 0, 2);
  TMinimapImage Mask{}, Edge{};
  CreateMinimapMask(Mask);
  EXPECT_EQ(PixelsOf(Mask, 2), (std::set<Pixel>{{1, 63}, {1, 64}, {127, 63}, {127, 64}}));
  CreateEdgeMap(Mask, Edge);
  EXPECT_EQ(PixelsOf(Edge, 63),
            (std::set<Pixel>{{0, 63}, {0, 64}, {1, 62}, {1, 63}, {1, 64}, {127, 62}, {127, 64}}));
  EXPECT_EQ(PixelsOf(Edge, 10),
            (std::set<Pixel>{{0, 61}, {0, 62}, {0, 65}, {1, 61}, {1, 65}, {2, 61}, {2, 62}, {2, 63},
                             {2, 64}, {2, 65}, {126, 61}, {126, 62}, {126, 63}, {126, 64},
                             {126, 65}, {127, 61}, {127, 63}, {127, 65}}));
  EXPECT_EQ(PixelsOf(Edge, 0).size(), std::size_t(MinimapBytes - 25));
}
