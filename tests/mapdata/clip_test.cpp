// The area clipboard on hand-built maps: copying with objects cut by the
// rectangle, the part and tile tables of the transforms, rotated and mirrored
// clips, pastes into both file images and their undo.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "MapModelFixture.h"
#include "U_df.h"

namespace {

constexpr int Slot = 5;  // ext file 2, block 1: neither image offset is 0
constexpr int Grass = 9;          // ground tile the fixture lays
constexpr int BorderTile = 40;    // a county-border ground of the roads set

// Counties in 8 x 8 blocks, so that source and target areas lie in different ones.
int County(int x, int y) { return 1 + x / 8 + (y / 8 % 2) * 8; }

std::size_t RecordAt(int Map, int Plane, int x, int y) {
  return MapRecordOffset(Map) + std::size_t(Plane) * PlaneBytes + std::size_t(y) * MapSize + std::size_t(x);
}

std::size_t ExtAt(int Map, int Plane, int x, int y) {
  return ExtBlockOffset(Map) + std::size_t(ExtPlaneOffset[Plane]) + std::size_t(y) * MapSize + std::size_t(x);
}

std::string Text(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// A cell as the clip holds it: Flags, TileSet, Tile, Part, cell value.
using TCell = std::array<int, 5>;

TCell MapCell(int x, int y) {
  return {MapCells.Flags[x][y], MapCells.TileSet[x][y], MapCells.Tile[x][y], MapCells.Part[x][y],
          ExtCellValues[x][y]};
}

TCell ClipCell(const TAreaClip& Clip, int x, int y) {
  return {Clip.Planes[ClipFlags][x][y], Clip.Planes[ClipTileSet][x][y], Clip.Planes[ClipTile][x][y],
          Clip.Planes[ClipPart][x][y], Clip.Planes[ClipCellValue][x][y]};
}

void Put(int x, int y, const TCell& c, int Marker = 0) {
  SetCell(CurrentMap, x, y, c[0], c[1], c[2], c[3], Marker, -1, c[4]);
}

const TCell Forest{FlagImpassable, TileSetRoads, 30, 0, 10};

// Objects of the test maps; tiles by part written out as the game shows them.
enum TKind { Town, Castle, Hill, Mount };  // Hill: 2x2 mountain of variant 2; Mount: 3x3 mountain
constexpr int TownTile[4] = {0, 2, 1, 3};
constexpr int HillTile[4] = {8, 10, 9, 11};
constexpr int MountTile[9] = {16, 18, 21, 17, 20, 23, 19, 22, 24};

int SizeOf(TKind k) { return k == Mount ? 3 : 2; }

TCell ObjectCell(TKind k, int Part) {
  switch (k) {
    case Town: return {FlagTown, TileSetBuildings, TownTile[Part], Part, 5};
    case Castle: return {FlagCastle, TileSetBase, Grass, Part, 15};
    case Hill: return {FlagImpassable, TileSetMountains, HillTile[Part], Part, 40};
    default: return {FlagImpassable, TileSetMountains, MountTile[Part], Part, 32};
  }
}

// Marker: a trader on town parts 1..3, a start position on castle part 1.
void PutObject(TKind k, int x0, int y0, int Marker = 0) {
  const int Size = SizeOf(k);
  for (int p = 0; p < Size * Size; ++p) {
    TCell c = ObjectCell(k, p);
    const bool Carries = Marker && ((k == Town && p > 0) || (k == Castle && p == 1));
    if (Carries) c[4] = 25 + Marker;
    Put(x0 + p % Size, y0 + p / Size, c, Carries ? Marker : 0);
  }
}

// A castle on border grass.
void PutBorderCastle(int x0, int y0, int Start) {
  for (int p = 0; p < 4; ++p)
    Put(x0 + p % 2, y0 + p / 2, {FlagCastle | FlagBorder, TileSetRoads, BorderTile, p, p == 1 ? 25 + Start : 15},
        p == 1 ? Start : 0);
}

// Non-zero clip bytes outside Rect.
int BytesOutside(const TAreaClip& Clip, const TRect& Rect) {
  int n = 0;
  for (const TCellPlane& Plane : Clip.Planes)
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y)
        if (Plane[x][y] && (x < Rect.Left || x > Rect.Right || y < Rect.Top || y > Rect.Bottom)) ++n;
  return n;
}

::testing::AssertionResult IsEmptyClip(const TAreaClip& Clip) {
  if (Clip.Valid || !(Clip.SourceRect == TRect{}) || Clip.Width || Clip.Height)
    return ::testing::AssertionFailure() << "valid " << Clip.Valid << ", rect " << Text(Clip.SourceRect) << ", "
                                         << Clip.Width << " x " << Clip.Height;
  if (const int n = BytesOutside(Clip, TRect{0, 0, -1, -1})) return ::testing::AssertionFailure() << n << " bytes set";
  return ::testing::AssertionSuccess();
}

// Everything a paste may change.
using TState = TModelState;
TState Now() { return ModelState(); }

// Cell (x, y) of the current slot as a paste writes it: the planes, and the bytes at the
// cell's offsets in the maps data file and in the ext file; the county stays.
void WantCell(TState& s, int x, int y, const TCell& c, int Marker = 0) {
  const int Bytes[5] = {c[0], c[1], c[2], c[3], Marker};
  for (int p = PlaneFlags; p <= PlaneValue; ++p) {
    s.Cells.Plane(p)[x][y] = std::uint8_t(Bytes[p]);
    s.Maps[RecordAt(CurrentMap, p, x, y)] = std::uint8_t(Bytes[p]);
  }
  s.Values[x][y] = std::uint8_t(c[4]);
  s.Ext[ExtFileOfMap(CurrentMap)][ExtAt(CurrentMap, ExtPlaneCellValues, x, y)] = std::uint8_t(c[4]);
}

std::string FirstDifference(const TStream& Got, const TStream& Want) {
  if (Got.size() != Want.size()) return "size " + std::to_string(Got.size()) + ", expected " + std::to_string(Want.size());
  for (std::size_t i = 0; i < Got.size(); ++i)
    if (Got[i] != Want[i])
      return "byte " + std::to_string(i) + " is " + std::to_string(Got[i]) + ", expected " + std::to_string(Want[i]);
  return {};
}

::testing::AssertionResult Same(const TState& Got, const TState& Want) {
  for (int p = 0; p < 8; ++p) {
    const TCellPlane& g = p < 6 ? Got.Cells.Plane(p) : p == 6 ? Got.Values : Got.Domains;
    const TCellPlane& w = p < 6 ? Want.Cells.Plane(p) : p == 6 ? Want.Values : Want.Domains;
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y)
        if (g[x][y] != w[x][y])
          return ::testing::AssertionFailure() << "plane " << p << " (6 cell values, 7 ext counties) at " << x << ","
                                               << y << " is " << int(g[x][y]) << ", expected " << int(w[x][y]);
  }
  if (const std::string d = FirstDifference(Got.Maps, Want.Maps); !d.empty())
    return ::testing::AssertionFailure() << "maps data file: " << d;
  for (int N = 1; N <= ExtFileCount; ++N)
    if (const std::string d = FirstDifference(Got.Ext[N], Want.Ext[N]); !d.empty())
      return ::testing::AssertionFailure() << "ext file " << N << ": " << d;
  return ::testing::AssertionSuccess();
}

class ClipTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(8);
    CurrentMap = Slot;
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y) SetCell(Slot, x, y, 0, TileSetBase, Grass, 0, 0, County(x, y), 2);
    ASSERT_TRUE(UnpackMap(Slot));
    ExtDirty.fill(false);
  }
};

}  // namespace

// ---- Part and tile tables ----

// Guards against a wrong entry in the part renumbering of any transform.
TEST(ClipTables, TransformPartOfEveryPartSizeAndTransform) {
  struct TCase {
    int Size, Part;
    std::array<int, 5> After;  // transforms 1..5
  };
  const TCase Cases[] = {
      {2, 0, {1, 3, 2, 2, 1}}, {2, 1, {3, 2, 0, 3, 0}}, {2, 2, {0, 1, 3, 0, 3}}, {2, 3, {2, 0, 1, 1, 2}},
      {3, 0, {2, 8, 6, 6, 2}}, {3, 1, {5, 7, 3, 7, 1}}, {3, 2, {8, 6, 0, 8, 0}}, {3, 3, {1, 5, 7, 3, 5}},
      {3, 4, {4, 4, 4, 4, 4}}, {3, 5, {7, 3, 1, 5, 3}}, {3, 6, {0, 2, 8, 0, 8}}, {3, 7, {3, 1, 5, 1, 7}},
      {3, 8, {6, 0, 2, 2, 6}},
  };
  for (const TCase& c : Cases)
    for (int t = 1; t <= 5; ++t)
      EXPECT_EQ(TransformPart(c.Part, t, c.Size), c.After[std::size_t(t - 1)])
          << "size " << c.Size << " part " << c.Part << " transform " << t;
}

// Guards against arguments outside the tables giving a part (or dividing by a zero size).
TEST(ClipTables, TransformPartOfInvalidArgumentsIsZero) {
  struct TCase {
    int Part, Transform, Size;
  };
  const TCase Cases[] = {{0, 1, 4}, {0, 1, 0}, {4, 1, 2}, {9, 2, 3}, {-1, 2, 2}, {1, 0, 2}, {1, 6, 3}, {1, -1, 2}};
  for (const TCase& c : Cases)
    EXPECT_EQ(TransformPart(c.Part, c.Transform, c.Size), 0)
        << "part " << c.Part << " transform " << c.Transform << " size " << c.Size;
}

// Guards against a town part drawing another part's picture.
TEST(ClipTables, TownTileOfPart) {
  const std::array<std::pair<int, int>, 6> Cases{{{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 0}, {-1, 0}}};
  for (auto [Part, Tile] : Cases) EXPECT_EQ(TownTileOfPart(Part), Tile) << "part " << Part;
}

// Guards against a mountain part drawing another part's picture, or a part outside its
// mountain giving a tile.
TEST(ClipTables, MountainTileOfPart) {
  struct TCase {
    int Variant;
    std::array<int, 9> Tiles;  // by part; 0 past the mountain's parts
  };
  const TCase Cases[] = {
      {0, {0, 2, 1, 3, 0, 0, 0, 0, 0}},           {1, {4, 6, 5, 7, 0, 0, 0, 0, 0}},
      {2, {8, 10, 9, 11, 0, 0, 0, 0, 0}},         {3, {12, 14, 13, 15, 0, 0, 0, 0, 0}},
      {4, {16, 18, 21, 17, 20, 23, 19, 22, 24}}, {5, {16, 18, 21, 17, 20, 23, 19, 22, 24}},
      {6, {16, 18, 21, 17, 20, 23, 19, 22, 24}},
  };
  for (const TCase& c : Cases) {
    for (int p = 0; p < 9; ++p)
      EXPECT_EQ(MountainTileOfPart(p, c.Variant), c.Tiles[std::size_t(p)]) << "variant " << c.Variant << " part " << p;
    EXPECT_EQ(MountainTileOfPart(-1, c.Variant), 0) << "variant " << c.Variant;
    EXPECT_EQ(MountainTileOfPart(9, c.Variant), 0) << "variant " << c.Variant;
  }
}

// Guards against a corner pair in some orientation giving a rectangle with Left > Right or Top > Bottom.
TEST(ClipTables, NormalizeRectOfCornersInEveryOrientation) {
  struct TCase {
    TPoint a, b;
  };
  const TCase Cases[] = {{{3, 4}, {9, 12}}, {{9, 12}, {3, 4}}, {{9, 4}, {3, 12}}, {{3, 12}, {9, 4}}};
  for (const TCase& c : Cases)
    EXPECT_EQ(Text(NormalizeRect(c.a, c.b)), "3,4-9,12") << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
  EXPECT_EQ(Text(NormalizeRect({5, 5}, {5, 5})), "5,5-5,5");
}

// Guards against an edge testing the wrong parts: a part is cut only where its object goes on
// outside that edge.
TEST_F(ClipTest, IsPartCutByRectOnEachEdge) {
  struct TCase {
    TRect Rect;
    int x, y, Part;
    bool Cut;
  };
  const TRect R{10, 10, 15, 15};
  const TCase Cases[] = {
      {R, 10, 12, 1, true},  {R, 10, 12, 3, true},  {R, 10, 12, 0, false}, {R, 10, 12, 2, false},
      {R, 15, 12, 0, true},  {R, 15, 12, 2, true},  {R, 15, 12, 1, false}, {R, 15, 12, 3, false},
      {R, 12, 10, 2, true},  {R, 12, 10, 3, true},  {R, 12, 10, 0, false}, {R, 12, 10, 1, false},
      {R, 12, 15, 0, true},  {R, 12, 15, 1, true},  {R, 12, 15, 2, false}, {R, 12, 15, 3, false},
      {R, 12, 12, 1, false}, {R, 10, 10, 0, false}, {R, 15, 15, 3, false}, {R, 10, 15, 2, false},
      {R, 15, 10, 2, true},  {R, 9, 12, 1, false},  {R, 16, 12, 0, false},
      {{10, 10, 10, 10}, 10, 10, 0, true},          {{10, 10, 10, 10}, 10, 10, 3, true},
  };
  for (const TCase& c : Cases) {
    MapCells.Part[c.x][c.y] = std::uint8_t(c.Part);
    EXPECT_EQ(IsPartCutByRect(c.x, c.y, c.Rect), c.Cut)
        << "cell " << c.x << "," << c.y << " part " << c.Part << " in " << Text(c.Rect);
  }
}

// ---- Copy ----

// Guards against a copied town carrying its traders, losing its parts, or the copy touching the map.
TEST_F(ClipTest, WholeTownCopiedAndPastedCarriesNoTraders) {
  PutObject(Town, 10, 10, 3);
  const TState Before = Now();
  CopyToClip({10, 10, 11, 11});
  ASSERT_TRUE(AreaClip.Valid);
  EXPECT_EQ(Text(AreaClip.SourceRect), "10,10-11,11");
  EXPECT_EQ(AreaClip.Width, 2);
  EXPECT_EQ(AreaClip.Height, 2);
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(ClipCell(AreaClip, 10 + p % 2, 10 + p / 2), ObjectCell(Town, p)) << "part " << p;
  EXPECT_EQ(BytesOutside(AreaClip, AreaClip.SourceRect), 0);
  EXPECT_TRUE(Same(Now(), Before)) << "the copy changed the map";

  const int Home = County(20, 20);
  EXPECT_EQ(Counties[Home].Towns, 0);
  PasteClip(20, 20, AreaClip);
  for (int p = 0; p < 4; ++p) {
    const int x = 20 + p % 2, y = 20 + p / 2;
    EXPECT_EQ(MapCell(x, y), ObjectCell(Town, p)) << "part " << p;
    EXPECT_EQ(MapCells.Value[x][y], 0) << "part " << p;
  }
  EXPECT_EQ(Counties[Home].Towns, 1) << "the statistics were not recomputed";
  EXPECT_EQ(MapCells.Value[11][10], 3) << "the source town lost its trader";
}

// Guards against objects cut by the rectangle's edge being copied as broken pieces, and
// against a resource site or a mountain being cut like a town or castle.
TEST_F(ClipTest, CopyTurnsTownsAndCastlesCutByTheEdgeIntoGround) {
  PutObject(Town, 10, 10, 2);    // parts 1 and 3 on the left edge x = 11
  PutBorderCastle(15, 12, 2);    // parts 0 and 2 on the right edge x = 15
  PutObject(Hill, 13, 15);       // parts 0 and 1 on the bottom edge y = 15
  const TCell Lumber{FlagCastle, TileSetBuildings, BuildingLumberCamp, 0, 8};
  const TCell Village{FlagVillage, TileSetBase, Grass, 0, 9};
  Put(15, 14, Lumber);  // part 0 on the right edge
  Put(12, 12, Village);
  const TState Before = Now();

  CopyToClip({11, 10, 15, 15});

  for (int y : {10, 11}) {
    const TCell c = ClipCell(AreaClip, 11, y);
    EXPECT_EQ((TCell{c[0], c[1], 0, c[3], c[4]}), (TCell{0, TileSetBase, 0, 0, 2})) << "town cell 11," << y;
    EXPECT_GE(c[2], 6) << "town cell 11," << y;
    EXPECT_LE(c[2], 20) << "town cell 11," << y;
  }
  for (int y : {12, 13})
    EXPECT_EQ(ClipCell(AreaClip, 15, y), (TCell{FlagBorder, TileSetRoads, BorderTile, 0, 2})) << "castle cell 15," << y;
  EXPECT_EQ(ClipCell(AreaClip, 13, 15), ObjectCell(Hill, 0));
  EXPECT_EQ(ClipCell(AreaClip, 14, 15), ObjectCell(Hill, 1));
  EXPECT_EQ(ClipCell(AreaClip, 15, 14), Lumber);
  EXPECT_EQ(ClipCell(AreaClip, 12, 12), Village);
  EXPECT_EQ(ClipCell(AreaClip, 13, 13), (TCell{0, TileSetBase, Grass, 0, 2}));
  EXPECT_EQ(BytesOutside(AreaClip, {11, 10, 15, 15}), 0);
  EXPECT_TRUE(Same(Now(), Before)) << "the copy changed the map";
}

// Guards against a copied castle carrying its start position, and the paste taking it away
// from the original.
TEST_F(ClipTest, CastleCopiedWithItsStartPositionPastesWithoutOne) {
  PutObject(Castle, 30, 30, 3);
  CopyToClip({30, 30, 31, 31});
  for (int p = 0; p < 4; ++p) EXPECT_EQ(ClipCell(AreaClip, 30 + p % 2, 30 + p / 2), ObjectCell(Castle, p)) << p;

  PasteClip(40, 40, AreaClip);
  for (int p = 0; p < 4; ++p) {
    const int x = 40 + p % 2, y = 40 + p / 2;
    EXPECT_EQ(MapCell(x, y), ObjectCell(Castle, p)) << "part " << p;
    EXPECT_EQ(MapCells.Value[x][y], 0) << "part " << p;
  }
  EXPECT_EQ(StartDomain[3], County(31, 30));
}

// Guards against a rectangle reaching off the map being copied from outside the planes, and
// against an earlier copy surviving a new one.
TEST_F(ClipTest, CopyKeepsOnlyThePartOfTheRectangleOnTheMap) {
  struct TCase {
    TRect Rect;
    bool Valid;
    std::string Source;
    int Width, Height;
  };
  const TCase Cases[] = {
      {{60, 60, 70, 70}, true, "60,60-63,63", 4, 4}, {{-3, -2, 1, 1}, true, "0,0-1,1", 2, 2},
      {{0, 0, 63, 63}, true, "0,0-63,63", 64, 64},   {{64, 0, 70, 5}, false, "", 0, 0},
      {{-5, -5, -1, -1}, false, "", 0, 0},           {{10, 70, 12, 80}, false, "", 0, 0},
  };
  Put(1, 1, Forest);
  Put(62, 62, Forest);
  const TState Before = Now();
  for (const TCase& c : Cases) {
    SCOPED_TRACE(Text(c.Rect));
    CopyToClip({20, 20, 25, 25});  // an earlier copy the next one replaces
    CopyToClip(c.Rect);
    if (!c.Valid) {
      EXPECT_TRUE(IsEmptyClip(AreaClip));
      continue;
    }
    ASSERT_TRUE(AreaClip.Valid);
    EXPECT_EQ(Text(AreaClip.SourceRect), c.Source);
    EXPECT_EQ(AreaClip.Width, c.Width);
    EXPECT_EQ(AreaClip.Height, c.Height);
    EXPECT_EQ(BytesOutside(AreaClip, AreaClip.SourceRect), 0);
    const TRect& S = AreaClip.SourceRect;
    for (auto [x, y] : {std::pair{1, 1}, {62, 62}, {S.Left, S.Top}, {S.Right, S.Bottom}})
      if (x >= S.Left && x <= S.Right && y >= S.Top && y <= S.Bottom) {
        EXPECT_EQ(ClipCell(AreaClip, x, y), MapCell(x, y)) << "cell " << x << "," << y;
      }
  }
  EXPECT_TRUE(Same(Now(), Before)) << "a copy changed the map";
}

// ---- Transforms ----

// Guards against a transform moving the rectangle or its cells to the wrong place, or
// keeping Width and Height where a quarter turn exchanges them.
TEST_F(ClipTest, TransformMovesTheRectangleAndItsCorners) {
  struct TCase {
    int Transform;
    std::string Rect;
    int Width, Height;
    TPoint TopLeft, BottomRight;  // where the cells (10, 20) and (14, 22) go
  };
  const TCase Cases[] = {
      {ClipRotate90, "41,10-43,14", 3, 5, {43, 10}, {41, 14}},
      {ClipRotate180, "49,41-53,43", 5, 3, {53, 43}, {49, 41}},
      {ClipRotate270, "20,49-22,53", 3, 5, {20, 53}, {22, 49}},
      {ClipMirrorX, "10,41-14,43", 5, 3, {10, 43}, {14, 41}},
      {ClipMirrorY, "49,20-53,22", 5, 3, {53, 20}, {49, 22}},
  };
  const TCell Road{FlagRoad, TileSetRoads, 5, 0, 63};
  Put(10, 20, Forest);
  Put(14, 22, Road);
  CopyToClip({10, 20, 14, 22});
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Transform);
    ClearClip(AreaClipXform);
    TransformClip(c.Transform);
    ASSERT_TRUE(AreaClipXform.Valid);
    EXPECT_EQ(Text(AreaClipXform.SourceRect), c.Rect);
    EXPECT_EQ(AreaClipXform.Width, c.Width);
    EXPECT_EQ(AreaClipXform.Height, c.Height);
    EXPECT_EQ(ClipCell(AreaClipXform, c.TopLeft.x, c.TopLeft.y), Forest);
    EXPECT_EQ(ClipCell(AreaClipXform, c.BottomRight.x, c.BottomRight.y), Road);
    EXPECT_EQ(BytesOutside(AreaClipXform, AreaClipXform.SourceRect), 0);
  }
  EXPECT_EQ(Text(AreaClip.SourceRect), "10,20-14,22") << "a transform changed the copy";
}

// Guards against a mirrored clip being pasted from the rows or columns of the copy.
TEST_F(ClipTest, PasteOfTheMirroredClipReadsTheMirroredCells) {
  for (int x = 10; x <= 14; ++x)
    for (int y = 40; y <= 44; ++y) Put(x, y, {FlagImpassable, TileSetRoads, 30 + x - 10, 0, 10});
  const TCell Road{FlagRoad, TileSetRoads, 5, 0, 63};
  Put(10, 44, Road);
  CopyToClip({10, 40, 14, 44});
  ClearClip(AreaClipXform);
  TransformClip(ClipMirrorY);
  EXPECT_EQ(Text(AreaClipXform.SourceRect), "49,40-53,44");
  EXPECT_EQ(AreaClipXform.Width, 5);
  EXPECT_EQ(AreaClipXform.Height, 5);

  PasteClip(20, 10, AreaClipXform);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const TCell Want = i == 4 && j == 4 ? Road : TCell{FlagImpassable, TileSetRoads, 34 - i, 0, 10};
      EXPECT_EQ(MapCell(20 + i, 10 + j), Want) << "cell " << 20 + i << "," << 10 + j;
    }
}

// Guards against a rotated or mirrored town, castle or mountain falling apart: wrong part
// numbers, a tile that shows another part, or a castle given a town's or mountain's tile.
TEST_F(ClipTest, ObjectsStayWholeUnderEveryTransform) {
  const std::pair<TKind, TPoint> Objects[] = {{Town, {10, 10}}, {Castle, {12, 10}}, {Hill, {14, 10}}, {Mount, {16, 10}}};
  for (auto [k, at] : Objects) PutObject(k, at.x, at.y);
  CopyToClip({10, 10, 18, 12});
  struct TSpot {
    int Transform, x, y;
    TCell Cell;
  };
  const TSpot Spots[] = {
      {ClipRotate90, 53, 16, {FlagImpassable, TileSetMountains, 21, 2, 32}},  // the mountain's part 0
      {ClipRotate90, 52, 17, {FlagImpassable, TileSetMountains, 20, 4, 32}},  // its centre
      {ClipMirrorX, 10, 53, {FlagTown, TileSetBuildings, 1, 2, 5}},           // the town's part 0
  };
  for (int t = ClipRotate90; t <= ClipMirrorY; ++t) {
    SCOPED_TRACE(t);
    ClearClip(AreaClipXform);
    TransformClip(t);
    for (auto [k, at] : Objects) {
      SCOPED_TRACE(k);
      const int Size = SizeOf(k);
      int Found = 0;
      for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
          if (ClipCell(AreaClipXform, x, y) != ObjectCell(k, 0)) continue;
          ++Found;
          for (int p = 1; p < Size * Size && x + Size <= MapSize && y + Size <= MapSize; ++p)
            EXPECT_EQ(ClipCell(AreaClipXform, x + p % Size, y + p / Size), ObjectCell(k, p)) << "part " << p;
        }
      EXPECT_EQ(Found, 1) << "part-0 cells";
    }
    for (const TSpot& s : Spots)
      if (s.Transform == t) {
        EXPECT_EQ(ClipCell(AreaClipXform, s.x, s.y), s.Cell) << "cell " << s.x << "," << s.y;
      }
  }
}

// Guards against a transform renumbering cells that are no multi-cell object (a resource
// site has bit 7 like a castle) or re-tiling roads by itself.
TEST_F(ClipTest, RotationKeepsThePicturesOfOtherCells) {
  const TCell Row30[5] = {{FlagRoad, TileSetRoads, 4, 0, 63},
                          {FlagRoad, TileSetRoads, 5, 0, 63},
                          {FlagRoad, TileSetRoads, 6, 0, 63},
                          {FlagRoad | FlagBorder, TileSetRoads, 7, 0, 63},
                          {FlagRoad, TileSetRoads, 4, 0, 63}};
  const TCell Row31[5] = {{FlagCastle, TileSetBuildings, BuildingLumberCamp, 0, 8},
                          {FlagVillage, TileSetBase, Grass, 0, 9},
                          {FlagField, TileSetRoads, 60, 0, 13},
                          {FlagSea, TileSetBase, 80, 0, 4},
                          {FlagImpassable | FlagBorder, TileSetRoads, 33, 0, 10}};
  for (int i = 0; i < 5; ++i) {
    Put(10 + i, 30, Row30[i]);
    Put(10 + i, 31, Row31[i]);
  }
  CopyToClip({10, 30, 14, 31});
  ClearClip(AreaClipXform);
  TransformClip(ClipRotate90);
  ASSERT_EQ(Text(AreaClipXform.SourceRect), "32,10-33,14");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ClipCell(AreaClipXform, 33, 10 + i), Row30[i]) << "road " << i;
    EXPECT_EQ(ClipCell(AreaClipXform, 32, 10 + i), Row31[i]) << "cell " << i;
  }
  PasteClip(40, 40, AreaClipXform);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MapCell(41, 40 + i), Row30[i]) << "pasted road " << i;
}

// ---- Paste ----

// Guards against a paste of either file image landing transposed, in another slot or file,
// or carrying the source's counties.
TEST_F(ClipTest, PasteWritesBothFileImagesAndKeepsTheCounties) {
  const TCell Source[2][3] = {
      {Forest, {FlagRoad, TileSetRoads, 6, 0, 63}, {FlagVillage, TileSetBase, 12, 0, 9}},
      {ObjectCell(Hill, 0), ObjectCell(Hill, 1), {FlagField | FlagBorder, TileSetRoads, 61, 0, 13}},
  };
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) Put(10 + i, 10 + j, Source[j][i]);
  CopyToClip({10, 10, 12, 11});
  ExtDirty.fill(false);
  TState Want = Now();
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) WantCell(Want, 39 + i, 31 + j, Source[j][i]);

  PasteClip(39, 31, AreaClip);  // across four counties, none of them the source's

  EXPECT_TRUE(Same(Now(), Want));
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_EQ(ExtDirty[N], N == ExtFileOfMap(Slot)) << "file " << N;
}

// Guards against a paste over the right and bottom edge writing beyond the map.
TEST_F(ClipTest, PasteAtTheCornerWritesOnlyTheCellsOnTheMap) {
  for (int x = 10; x <= 14; ++x)
    for (int y = 10; y <= 14; ++y) Put(x, y, {FlagImpassable, TileSetRoads, 30 + (x + y) % 8, 0, 10});
  CopyToClip({10, 10, 14, 14});
  TState Want = Now();
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) WantCell(Want, 62 + i, 62 + j, MapCell(10 + i, 10 + j));

  PasteClip(62, 62, AreaClip);

  EXPECT_TRUE(Same(Now(), Want));
}

// Guards against a clip whose rectangle reaches off the map being read outside its planes.
TEST_F(ClipTest, PasteSkipsSourceCellsOffTheMap) {
  TAreaClip Clip;
  Clip.Valid = true;
  Clip.SourceRect = {60, 60, 66, 66};
  Clip.Width = Clip.Height = 7;
  for (int x = 60; x < MapSize; ++x)
    for (int y = 60; y < MapSize; ++y) {
      Clip.Planes[ClipFlags][x][y] = FlagImpassable;
      Clip.Planes[ClipTileSet][x][y] = TileSetRoads;
      Clip.Planes[ClipTile][x][y] = std::uint8_t(30 + x - 60);
      Clip.Planes[ClipCellValue][x][y] = 10;
    }
  TState Want = Now();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) WantCell(Want, 10 + i, 10 + j, {FlagImpassable, TileSetRoads, 30 + i, 0, 10});

  PasteClip(10, 10, Clip);

  EXPECT_TRUE(Same(Now(), Want));
}

// Guards against a pasted town cell getting a marker from a cell value that holds no trader,
// or a castle cell getting one at all.
TEST_F(ClipTest, PastedMarkersFollowTheTownCellValues) {
  struct TCase {
    int Flags, TileSet, Tile, Part, CellValue, Marker;
  };
  const TCase Cases[] = {
      {FlagTown, TileSetBuildings, 2, 1, 28, 3}, {FlagTown, TileSetBuildings, 1, 2, 31, 6},
      {FlagTown, TileSetBuildings, 3, 3, 5, 0},  {FlagTown, TileSetBuildings, 3, 3, 2, 0},
      {FlagTown, TileSetBuildings, 3, 3, 25, 0}, {FlagCastle, TileSetBase, Grass, 1, 28, 0},
  };
  const int n = int(std::size(Cases));
  TAreaClip Clip;
  Clip.Valid = true;
  Clip.SourceRect = {0, 5, n - 1, 5};
  Clip.Width = n;
  Clip.Height = 1;
  TState Want = Now();
  for (int i = 0; i < n; ++i) {
    const TCase& c = Cases[i];
    const TCell Cell{c.Flags, c.TileSet, c.Tile, c.Part, c.CellValue};
    for (int p = 0; p < 5; ++p) Clip.Planes[std::size_t(p)][i][5] = std::uint8_t(Cell[std::size_t(p)]);
    WantCell(Want, 20 + i, 30, Cell, c.Marker);
  }

  PasteClip(20, 30, Clip);

  EXPECT_TRUE(Same(Now(), Want));
}

// Guards against a paste of an empty clip taking an undo snapshot or writing anything.
TEST_F(ClipTest, InvalidClipPasteChangesNothing) {
  const std::pair<const char*, std::function<void()>> Cases[] = {
      {"nothing copied", [] {}},
      {"copy off the map", [] { CopyToClip({64, 64, 70, 70}); }},
      {"copy cleared", [] { CopyToClip({10, 10, 11, 11}); ClearAreaClip(); }},
  };
  PutObject(Town, 10, 10, 1);
  ExtDirty.fill(false);
  const TState Before = Now();
  for (const auto& [Name, Prepare] : Cases) {
    SCOPED_TRACE(Name);
    Prepare();
    PasteClip(10, 10, AreaClip);
    // Nor does its transformed form: there is nothing to transform.
    ClearClip(AreaClipXform);
    TransformClip(ClipRotate90);
    EXPECT_FALSE(AreaClipXform.Valid);
    PasteClip(10, 10, AreaClipXform);
    EXPECT_FALSE(UndoAvailable);
    EXPECT_TRUE(UndoStream.empty());
    EXPECT_TRUE(Same(Now(), Before));
    for (int N = 1; N <= ExtFileCount; ++N) EXPECT_FALSE(ExtDirty[N]) << "file " << N;
  }
}

// Guards against a town or castle partly under the target surviving as a broken object.
TEST_F(ClipTest, PasteRemovesTownsAndCastlesPartlyUnderTheTarget) {
  for (int x = 10; x <= 12; ++x)
    for (int y = 10; y <= 11; ++y) Put(x, y, Forest);
  CopyToClip({10, 10, 12, 11});
  PutObject(Town, 30, 29, 4);   // only its part 3 (31, 30) under the target
  PutBorderCastle(33, 29, 2);   // only its part 2 (33, 30) under the target
  TState Want = Now();
  for (int x = 31; x <= 33; ++x)
    for (int y = 30; y <= 31; ++y) WantCell(Want, x, y, Forest);
  for (auto [x, y] : {std::pair{34, 29}, {33, 29}, {34, 30}})
    WantCell(Want, x, y, {FlagBorder, TileSetRoads, BorderTile, 0, 2});

  PasteClip(31, 30, AreaClip);

  for (auto [x, y] : {std::pair{30, 29}, {31, 29}, {30, 30}}) {
    const int Tile = MapCells.Tile[x][y];
    EXPECT_GE(Tile, 6) << "town cell " << x << "," << y;
    EXPECT_LE(Tile, 20) << "town cell " << x << "," << y;
    WantCell(Want, x, y, {0, TileSetBase, Tile, 0, 2});
  }
  EXPECT_TRUE(Same(Now(), Want));
  EXPECT_EQ(StartDomain[2], -1);
}

// Guards against the object removal running after the writes, which would take away a town
// pasted over its own source.
TEST_F(ClipTest, PasteOverItsOwnSourceMovesTheTown) {
  PutObject(Town, 10, 10);
  CopyToClip({10, 10, 11, 11});
  PasteClip(11, 11, AreaClip);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(MapCell(11 + p % 2, 11 + p / 2), ObjectCell(Town, p)) << "part " << p;
  for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {10, 11}})
    EXPECT_EQ(MapCells.Flags[x][y], 0) << "old town cell " << x << "," << y;
  EXPECT_EQ(Counties[County(11, 11)].Towns, 1);
}

// Guards against the undo snapshot being taken after the paste began, or missing a file image.
TEST_F(ClipTest, UndoOfAPasteRestoresTheMapBlockByteForByte) {
  PutObject(Mount, 5, 5);
  PutObject(Town, 20, 19, 5);
  PutObject(Castle, 23, 21, 1);
  CopyToClip({4, 4, 8, 8});
  const TState Before = Now();

  PasteClip(20, 20, AreaClip);
  ASSERT_TRUE(UndoAvailable);
  ASSERT_FALSE(Same(Now(), Before));
  std::string Error;
  ASSERT_TRUE(LoadMapBlock(UndoStream, Error)) << Error;
  ASSERT_TRUE(UnpackMap(Slot));

  EXPECT_TRUE(Same(Now(), Before));
}

// Guards against the clip being lost with a map switch, or a paste writing the slot it was copied from.
TEST_F(ClipTest, ClipCarriesIntoAnotherMapSlot) {
  for (int x = 10; x <= 11; ++x) Put(x, 10, Forest);
  CopyToClip({10, 10, 11, 10});
  CurrentMap = Slot + 1;  // same ext file, next block
  ASSERT_TRUE(UnpackMap(CurrentMap));
  ASSERT_TRUE(AreaClip.Valid);
  TState Want = Now();
  WantCell(Want, 3, 4, Forest);
  WantCell(Want, 4, 4, Forest);

  PasteClip(3, 4, AreaClip);

  EXPECT_TRUE(Same(Now(), Want));
}

// Guards against a clip of one map model's life surviving into the next, and the copy's
// clearing reaching the transformed clip.
TEST_F(ClipTest, ClearingTheClips) {
  Put(10, 10, Forest);
  CopyToClip({10, 10, 12, 12});
  ClearClip(AreaClipXform);
  TransformClip(ClipRotate180);
  ClearAreaClip();
  EXPECT_TRUE(IsEmptyClip(AreaClip));
  EXPECT_TRUE(AreaClipXform.Valid);

  CopyToClip({10, 10, 12, 12});
  InitMapData();
  EXPECT_TRUE(IsEmptyClip(AreaClip));
  EXPECT_TRUE(IsEmptyClip(AreaClipXform));
}
