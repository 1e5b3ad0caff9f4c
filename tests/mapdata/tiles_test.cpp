/*
 * Tests the tile drawing code, from the diamond's row geometry through the unscaled and scaled
 * blitters, extra rows by direction, clipping, tile-set checks, damaged sets, multi-tile objects
 * and the catalogue constants. Most tests build a set with BuildTileSet, draw into a BlackBitmap
 * with DrawTile and read back palette indexes with PaletteIndexOf. Because the fixture installs
 * the distinct palette, an index read back names the byte that painted the pixel. Whole pictures
 * are compared with DifferentPixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FileIO.h"
#include "Paths.h"
#include "MapModelFixture.h"
#include "TileSetFixture.h"
#include "U_df.h"

namespace {

// Tile fixtures draw with the distinct palette into plain bitmaps.
class TilesTest : public MapModelTest {
 protected:
  // The base set-up runs first, then the palette is replaced, so every test reads indexes through
  // the distinct palette.
  void SetUp() override {
    MapModelTest::SetUp();
    SetDistinctPalette();
  }
};

// Diamond bytes numbered 1..250 in file order, so a pixel names its source byte.
std::vector<std::uint8_t> NumberedDiamond() {
  // Byte i holds i % 250 + 1, so byte 0 holds 1, byte 249 holds 250 and byte 250 wraps to 1; no
  // byte is 0 and each value fits a uint8_t.
  std::vector<std::uint8_t> d(TileDiamondSize);
  for (int i = 0; i < TileDiamondSize; ++i) d[std::size_t(i)] = std::uint8_t(i % 250 + 1);
  return d;
}

// Extra bytes numbered from 100 (never 0, so every stored pixel draws).
std::vector<std::uint8_t> NumberedExtra(int Dir, int Ex) {
  std::vector<std::uint8_t> e(std::size_t(Ex * ExtraRowLength(Dir)));
  // Values run 100..249, so no stored pixel hits the transparent index 0, and the ranges of these
  // bytes and the diamond's 1..250 can be told apart.
  for (std::size_t j = 0; j < e.size(); ++j) e[j] = std::uint8_t(100 + j % 150);
  return e;
}

int IndexAt(const QImage& Image, int x, int y) { return PaletteIndexOf(Image.pixel(x, y)); }

// Takes coordinates relative to the tile origin; for example, row 0 has left 28 and width 2, so
// only x 28 and 29 are inside it.
bool InDiamond(int x, int y) {
  return y >= 0 && y < TileDiamondRows && x >= TileRowLeft(y) &&
         x < TileRowLeft(y) + TileRowWidth(y);
}

// A wrong row width or start shifts every pixel of the tile after it.
TEST(TileGeometry, RowWidthsAndStartsMatchTheDiamond) {
  struct Case {
    int r, Width, Start, Left;
  };
  // Widths grow by 4 a row to 58 on rows 14 and 15, then shrink. Left is (58 - width) / 2, e.g.
  // row 16 gives (58 - 54) / 2 = 2. Start is the sum of earlier widths, e.g. row 3 gives 2 + 6 +
  // 10 = 18.
  const Case Cases[] = {{0, 2, 0, 28},     {1, 6, 2, 26},     {2, 10, 8, 24},   {3, 14, 18, 22},
                        {14, 58, 392, 0},  {15, 58, 450, 0},  {16, 54, 508, 2}, {28, 6, 892, 26},
                        {29, 2, 898, 28}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(TileRowWidth(c.r), c.Width);
    EXPECT_EQ(TileRowStart(c.r), c.Start);
    EXPECT_EQ(TileRowLeft(c.r), c.Left);
  }
  // Each start must equal the running sum, so rows are packed with no gap or overlap, and the
  // total must fill the diamond exactly.
  int Sum = 0;
  for (int r = 0; r < TileDiamondRows; ++r) {
    EXPECT_EQ(TileRowStart(r), Sum) << r;
    Sum += TileRowWidth(r);
  }
  EXPECT_EQ(Sum, TileDiamondSize);
}

// The blitter must take row r's bytes from TileRowStart(r) and centre them.
TEST_F(TilesTest, DiamondPixelsComeFromTheirRowBytesAtBothPaths) {
  const TStream Set = BuildTileSet({{.Diamond = NumberedDiamond()}});
  // Scale 1 and the larger scales exercise both drawing paths against the same expected picture.
  for (int Scale : {1, 2, 3}) {
    SCOPED_TRACE(Scale);
    QImage Image = BlackBitmap(100 * Scale, 60 * Scale);
    const QPoint Pt(10 * Scale, 5 * Scale);
    DrawTile(Pt, 0, Scale, Image, Set);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) {
        // Example: the pixel at (38, 5) gives bx 28, by 0, so it must show byte 0 + 28 - 28 = 0,
        // whose value is 1. Pixels outside the diamond get -1 and must stay black.
        const int bx = x - 10, by = y - 5;
        const int Expected = InDiamond(bx, by)
                                 ? (TileRowStart(by) + bx - TileRowLeft(by)) % 250 + 1
                                 : -1;
        // Every device pixel of the Scale x Scale block must carry the same index.
        for (int sy = 0; sy < Scale; ++sy)
          for (int sx = 0; sx < Scale; ++sx) {
            const QRgb p = Image.pixel(x * Scale + sx, y * Scale + sy);
            if (Expected < 0) {
              ASSERT_EQ(Rgb(p), 0u) << x << "," << y;
            } else {
              ASSERT_EQ(PaletteIndexOf(p), Expected) << x << "," << y;
            }
          }
      }
  }
}

// Diamond index 0 is a colour; only extra-row index 0 is transparent.
TEST_F(TilesTest, DiamondIndexZeroDrawsAndExtraIndexZeroIsTransparent) {
  // The diamond is all index 0, and one row above it is transparent except pixel 28, which is 7.
  std::vector<std::uint8_t> Extra(58, 0);
  Extra[28] = 7;
  const TStream Set = BuildTileSet({{.Fill = 0, .Dir = TileDirAbove, .Ex = 1, .Extra = Extra}});
  QImage Image(80, 60, QImage::Format_RGB32);
  // The bitmap is filled with a colour other than black, so a transparent extra pixel can be told
  // apart from one drawn with index 0.
  Image.fill(0x123456u);
  DrawTile(QPoint(10, 20), 0, 1, Image, Set);
  // (29, 15) lies in row 15, which spans x 0..57.
  EXPECT_EQ(IndexAt(Image, 10 + 29, 20 + 15), 0);       // diamond middle
  EXPECT_EQ(IndexAt(Image, 10 + 28, 20 - 1), 7);        // extra pixel 28 of row 0
  // Above, extra pixel i sits at x i; pixels 0 and 57 lie at y 13, next to the ends of row 14.
  EXPECT_EQ(Rgb(Image.pixel(10 + 0, 20 + 13)), 0x123456u);  // extra pixel 0: byte 0
  EXPECT_EQ(Rgb(Image.pixel(10 + 57, 20 + 13)), 0x123456u);
}

// Extra rows in the wrong place, drawn for Dir 0/1, or covering the diamond.
TEST_F(TilesTest, ExtraRowsFollowTheEdgesForEachDir) {
  struct Anchor {
    int k, i, x, y;
  };
  struct Case {
    int Dir, Ex;
    bool Drawn;
    std::vector<Anchor> Anchors;
  };
  // Anchors trace each edge. Above runs from (0, 13) up to the tips at y -1 and down to (57, 13).
  // AboveLeft covers only the left half and AboveRight only the right half. Each later row k lies
  // k pixels higher, e.g. Above row 2 pixel 28 at y -3.
  const std::vector<Case> Cases = {
      {TileDirAbove, 3, true,
       {{0, 0, 0, 13}, {0, 1, 1, 13}, {0, 2, 2, 12}, {0, 28, 28, -1}, {0, 29, 29, -1},
        {0, 30, 30, 0}, {0, 56, 56, 13}, {0, 57, 57, 13}, {2, 0, 0, 11}, {2, 28, 28, -3}}},
      {TileDirAboveLeft, 2, true,
       {{0, 0, 0, 13}, {0, 28, 28, -1}, {0, 29, 29, -1}, {1, 0, 0, 12}, {1, 29, 29, -2}}},
      {TileDirAboveRight, 2, true,
       {{0, 0, 28, -1}, {0, 1, 29, -1}, {0, 29, 57, 13}, {1, 0, 28, -2}, {1, 29, 57, 12}}},
      {TileDirBelow, 3, false, {}},
      {TileDirNone, 3, false, {}},
      {9, 3, false, {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Dir);
    // Dir 0 and unknown Dirs store no extra rows; give them bytes anyway.
    const int Rows = ExtraRowLength(c.Dir) ? c.Ex : 0;
    // The same bytes are stored for every case, and the directory is then rewritten to c.Dir. Row
    // k of the Dir is read from k * ExtraRowLength(c.Dir), as the anchor values check.
    TStream Set = BuildTileSet(
        {{.Fill = 1, .Dir = TileDirAbove, .Ex = c.Ex, .Extra = NumberedExtra(TileDirAbove, c.Ex)}});
    SetTileDirEx(Set, 0, c.Dir, c.Ex);
    QImage Image = BlackBitmap(100, 80);
    const QPoint Pt(20, 30);
    DrawTile(Pt, 0, 1, Image, Set);
    // A diamond pixel that isn't index 1 means extra rows covered it. Counting every non-black
    // pixel outside the diamond also catches pixels drawn in the wrong place.
    int Outside = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x) {
        const int i = IndexAt(Image, x, y);
        if (InDiamond(x - Pt.x(), y - Pt.y())) {
          ASSERT_EQ(i, 1) << "diamond covered at " << x << "," << y;
        } else if (Rgb(Image.pixel(x, y)) != 0) {
          ++Outside;
        }
      }
    EXPECT_EQ(Outside, c.Drawn ? Rows * ExtraRowLength(c.Dir) : 0);
    for (const Anchor& a : c.Anchors)
      EXPECT_EQ(IndexAt(Image, Pt.x() + a.x, Pt.y() + a.y),
                100 + (a.k * ExtraRowLength(c.Dir) + a.i) % 150)
          << "row " << a.k << " pixel " << a.i;
  }
}

// The scaled path must be the unscaled picture with every pixel a Scale x Scale block.
TEST_F(TilesTest, ScaledPathIsUnscaledPictureBlownUp) {
  for (int Dir : {TileDirAbove, TileDirAboveLeft, TileDirAboveRight}) {
    std::vector<std::uint8_t> Extra = NumberedExtra(Dir, 5);
    // Every seventh byte is made 0, so transparency must match between the paths too.
    for (std::size_t j = 0; j < Extra.size(); j += 7) Extra[j] = 0;  // some transparent
    const TStream Set =
        BuildTileSet({{.Diamond = NumberedDiamond(), .Dir = Dir, .Ex = 5, .Extra = Extra}});
    QImage One = BlackBitmap(90, 50);
    // DrawTile1 and DrawTileScaled at scale 1 must give identical pictures before larger scales
    // are compared.
    DrawTile1(QPoint(12, 8), 0, One, Set);
    QImage OneScaled = BlackBitmap(90, 50);
    DrawTileScaled(QPoint(12, 8), 0, 1, OneScaled, Set);
    EXPECT_EQ(DifferentPixels(One, OneScaled), 0) << "both paths at scale 1, Dir " << Dir;
    for (int Scale : {2, 3}) {
      QImage Big = BlackBitmap(90 * Scale, 50 * Scale);
      DrawTile(QPoint(12, 8) * Scale, 0, Scale, Big, Set);
      QImage Expected = One.scaled(One.size() * Scale);  // nearest neighbour
      EXPECT_EQ(DifferentPixels(Big, Expected), 0) << "Dir " << Dir << " scale " << Scale;
    }
  }
}

// Tiles hanging over any edge must draw their visible part unchanged and
// never write outside the bitmap.
TEST_F(TilesTest, TilesAreClippedAtAllFourEdges) {
  const TStream Set = BuildTileSet({{.Diamond = NumberedDiamond(),
                                     .Dir = TileDirAbove,
                                     .Ex = 6,
                                     .Extra = NumberedExtra(TileDirAbove, 6)}});
  // The large bitmap has a 200-pixel margin around a W x H window. When that window is cut out, it
  // must equal the small bitmap, where the same tile hangs over the edges.
  constexpr int W = 70, H = 40, Margin = 200;
  // Positions cross each edge and corner. (-500, 10) and (10, 900) stay fully outside even after
  // the margin is added, so both pictures must be blank.
  const QPoint Positions[] = {{-30, 5},  {W - 20, 5},  {10, -20},  {10, H - 12}, {-40, -25},
                              {W - 5, H - 3}, {-500, 10}, {10, 900}, {-57, -29}};
  for (int Scale : {1, 2}) {
    for (QPoint Pt : Positions) {
      SCOPED_TRACE(testing::Message() << "scale " << Scale << " at " << Pt.x() << "," << Pt.y());
      QImage Small = BlackBitmap(W * Scale, H * Scale);
      DrawTile(Pt * Scale, 0, Scale, Small, Set);
      QImage Large = BlackBitmap((W + 2 * Margin) * Scale, (H + 2 * Margin) * Scale);
      DrawTile((Pt + QPoint(Margin, Margin)) * Scale, 0, Scale, Large, Set);
      EXPECT_EQ(DifferentPixels(Small, Large.copy(Margin * Scale, Margin * Scale, W * Scale,
                                                  H * Scale)),
                0);
    }
  }
}

// A tile-set file shorter than its directory must be refused naming the file.
TEST(TileSetCheck, RefusesFilesShorterThanTheirDirectory) {
  struct Case {
    std::size_t Size;
    int Count;
    bool Ok;
  };
  // A file needs an 8-byte header plus 16 bytes a tile, with the count in byte 2. For example, 123
  // tiles need 8 + 16 * 123 = 1976 bytes, and 16 fewer is refused. Below 8 bytes, even a count of
  // 0 fails.
  const Case Cases[] = {{0, 0, false},   {2, 0, false},       {3, 0, false}, {7, 0, false}, {8, 0, true},
                        {8, 1, false},   {23, 1, false},      {24, 1, true}, {8 + 16 * 122, 123, false},
                        {8 + 16 * 123, 123, true}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.Size << " bytes, " << c.Count << " tiles");
    TStream Data(c.Size, 0);
    if (c.Size > 2) Data[2] = std::uint8_t(c.Count);
    std::string Error;
    // On refusal, the message must quote the file name it was given.
    EXPECT_EQ(CheckTileSet(Data, "mtns1b.pl8", Error), c.Ok);
    if (!c.Ok) {
      EXPECT_NE(Error.find("\"mtns1b.pl8\""), std::string::npos) << Error;
    }
  }
}

// Damaged sets must be skipped tile by tile, without reading past the image.
TEST_F(TilesTest, DamagedTilesAreSkippedAndTheRestDraw) {
  // Three tiles with fills 5, 6 and 7; tile 1 also has two extra rows of 9.
  const TStream Good = BuildTileSet({{.Fill = 5},
                                     {.Fill = 6, .Dir = TileDirAbove, .Ex = 2, .ExtraFill = 9},
                                     {.Fill = 7}});
  struct Case {
    const char* What;
    int Tile;
    std::function<void(TStream&)> Damage;
  };
  // Tile 2 is the last in the file, so dropping the final byte cuts its diamond. An offset of
  // 0xFFFFFFF0 lies past the file's end. A directory of 8 + 16 * 2 + 4 bytes holds only part of
  // tile 2's entry.
  const std::vector<Case> Cases = {
      {"tile at the count", 3, [](TStream&) {}},
      {"tile far above the count", 200, [](TStream&) {}},
      {"negative tile", -1, [](TStream&) {}},
      {"offset past the end", 0, [](TStream& s) { SetTileOffset(s, 0, std::uint32_t(s.size())); }},
      {"offset near 4 GB", 0, [](TStream& s) { SetTileOffset(s, 0, 0xFFFFFFF0u); }},
      {"diamond cut short", 2, [](TStream& s) { s.resize(s.size() - 1); }},
      {"extra rows run past the end", 1, [](TStream& s) { SetTileDirEx(s, 1, TileDirAbove, 255); }},
      {"directory cut short", 2, [](TStream& s) { s.resize(8 + 16 * 2 + 4); }},
      {"count beyond the directory held", 2, [](TStream& s) {
         s.resize(8 + 16 * 2);
         s[2] = 3;
       }},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.What);
    // Each case damages a fresh copy of the good set. Every drawing path must then leave the
    // bitmap black and report an empty drawn rectangle.
    TStream Set = Good;
    c.Damage(Set);
    TTileImage Image;
    EXPECT_FALSE(LookupTile(Set, c.Tile, Image));
    QImage Bitmap = BlackBitmap(120, 80);
    for (int Scale : {1, 2}) DrawTile(QPoint(10, 20), c.Tile, Scale, Bitmap, Set);
    DrawExtraFull(QPoint(10, 20), c.Tile, 255, Bitmap, Set);
    DrawExtraFullScaled(QPoint(10, 20), c.Tile, 255, 2, Bitmap, Set);
    EXPECT_EQ(DifferentPixels(Bitmap, BlackBitmap(120, 80)), 0);
    EXPECT_TRUE(TileDrawnRect(QPoint(10, 20), c.Tile, 1, Set).isEmpty());
  }
  // The undamaged tiles of a damaged set still draw.
  TStream Set = Good;
  // Only tile 0's entry is damaged; tile 2 must still draw its fill of 7 at its centre.
  SetTileOffset(Set, 0, 0xFFFFFFF0u);
  QImage Bitmap = BlackBitmap(120, 80);
  DrawTile(QPoint(10, 20), 2, 1, Bitmap, Set);
  EXPECT_EQ(IndexAt(Bitmap, 10 + 29, 20 + 15), 7);
}

// Unusable targets and scales must draw nothing rather than write wild.
TEST_F(TilesTest, BadScalesAndBitmapsDrawNothing) {
  const TStream Set = BuildTileSet({{.Fill = 5}});
  QImage Bitmap = BlackBitmap(80, 40);
  // A scale of 0 or below must leave the bitmap untouched.
  for (int Scale : {0, -1}) DrawTile(QPoint(0, 0), 0, Scale, Bitmap, Set);
  EXPECT_EQ(DifferentPixels(Bitmap, BlackBitmap(80, 40)), 0);
  QImage Null;
  DrawTile(QPoint(0, 0), 0, 1, Null, Set);
  // The grayscale bitmap stores one byte per pixel; the byte under the tile's centre must stay 0.
  QImage Bytes(80, 40, QImage::Format_Grayscale8);
  Bytes.fill(0);
  DrawTile(QPoint(0, 0), 0, 2, Bytes, Set);
  EXPECT_EQ(Bytes.constScanLine(15)[29], 0);
}

// An extra-row painter given a tile of another Dir must not read its rows as its own.
TEST_F(TilesTest, ExtraPaintersDrawOnlyTheirOwnDir) {
  // The tile is AboveLeft, so the full and right painters must draw none of its rows.
  const TStream Set = BuildTileSet({{.Fill = 1, .Dir = TileDirAboveLeft, .Ex = 4, .ExtraFill = 9}});
  QImage Bitmap = BlackBitmap(100, 60);
  DrawExtraFull(QPoint(20, 30), 0, 4, Bitmap, Set);
  DrawExtraRight(QPoint(20, 30), 0, 4, Bitmap, Set);
  DrawExtraRightScaled(QPoint(20, 30), 0, 4, 2, Bitmap, Set);
  EXPECT_EQ(DifferentPixels(Bitmap, BlackBitmap(100, 60)), 0);
  DrawExtraLeft(QPoint(20, 30), 0, 99, Bitmap, Set);  // Ex capped at the 4 rows held
  // AboveLeft row k pixel 28 lies at y -1 - k, so row 3 is at y -4 and y -5 must stay empty
  // because no row 4 is held.
  EXPECT_EQ(IndexAt(Bitmap, 20 + 28, 30 - 4), 9);
  EXPECT_EQ(Rgb(Bitmap.pixel(20 + 28, 30 - 5)), 0u);
}

// Object tiles at the wrong offsets break every town, castle and mountain.
TEST_F(TilesTest, ObjectsPlaceTheirTilesInScreenOrder) {
  std::vector<FixtureTile> Tiles(60);
  // Tile n is filled with index n + 1, so the index read back names the tile drawn.
  for (int n = 0; n < 60; ++n) Tiles[std::size_t(n)].Fill = std::uint8_t(n + 1);
  const TStream Set = BuildTileSet(Tiles);
  for (int Scale : {1, 2}) {
    SCOPED_TRACE(Scale);
    QImage Bitmap = BlackBitmap(200 * Scale, 100 * Scale);
    Draw2x2Object(QPoint(0, 30) * Scale, BuildingTownFirst, Scale, Bitmap, Set);
    // Parts sit 29 across and 15 down from each other; each test point is a part's origin plus
    // (29, 15), the diamond centre.
    const QPoint Offsets2[] = {{29, 0}, {0, 15}, {58, 15}, {29, 30}};
    for (int n = 0; n < 4; ++n) {
      const QPoint c = (QPoint(0, 30) + Offsets2[n] + QPoint(29, 15)) * Scale;
      EXPECT_EQ(IndexAt(Bitmap, c.x(), c.y()), BuildingTownFirst + n + 1) << n;
    }
    // The town's box is 116 x 60 from y 30: nothing above or below it.
    for (int x = 0; x < Bitmap.width(); ++x) {
      ASSERT_EQ(Rgb(Bitmap.pixel(x, 30 * Scale - 1)), 0u);
      ASSERT_EQ(Rgb(Bitmap.pixel(x, 90 * Scale)), 0u);
      if (x >= 116 * Scale) {
        ASSERT_EQ(Rgb(Bitmap.pixel(x, 60 * Scale)), 0u);
      }
    }
    // Part 0 sits at x 29 and its row 0 covers x 28..29, so the top tip is at 29 + 29 = 58.
    EXPECT_EQ(IndexAt(Bitmap, 58 * Scale, 30 * Scale), BuildingTownFirst + 1);  // top tip
    // Part 3's last row, y 29 of the tile at (29, 30), covers x 57..58 and lies at y 89.
    EXPECT_EQ(IndexAt(Bitmap, 57 * Scale, 90 * Scale - 1), BuildingTownFirst + 4);

    QImage Big = BlackBitmap(200 * Scale, 100 * Scale);
    Draw3x3Object(QPoint(0, 0), Mountain3x3First, Scale, Big, Set);
    // The nine parts follow the same 29 x 15 steps as the rows of a diamond: 1, 2, 3, 2, 1.
    const QPoint Offsets3[] = {{58, 0},  {29, 15}, {87, 15}, {0, 30}, {58, 30},
                               {116, 30}, {29, 45}, {87, 45}, {58, 60}};
    for (int n = 0; n < 9; ++n) {
      const QPoint c = (Offsets3[n] + QPoint(29, 15)) * Scale;
      EXPECT_EQ(IndexAt(Big, c.x(), c.y()), Mountain3x3First + n + 1) << n;
    }
  }
}

// The catalogue constants must name the numbers the tile tables give.
TEST(TileCatalogue, ConstantsMatchTheTables) {
  EXPECT_EQ(BaseGrassFirst + BaseGrassVariants - 1, BaseGrassLast);
  EXPECT_EQ(BaseSeaFirst + BaseSeaVariants - 1, BaseSeaLast);
  EXPECT_EQ(BaseCoastCornersLast, BaseCoastLast);
  EXPECT_EQ(RoadBorderCrossing + RoadBorderSides - 1, RoadBorderLast);
  EXPECT_EQ(RoadForest + RoadForestVariants - 1, RoadForestLast);
  EXPECT_EQ(BuildingTownFirst + 3, BuildingTownLast);
  EXPECT_EQ(Mountain3x3PartTile[0], Mountain3x3First);
  EXPECT_EQ(Mountain3x3PartTile[8], Mountain3x3Last);
  EXPECT_EQ(CastleMapFirst + ObjectPartTileOffset[1], 10);
  EXPECT_EQ(TileSetFileName(TileSetIndexBuildings, 'c'), "town1c.pl8");
  EXPECT_EQ(TileSetFileName(TileSetIndexCastle, 'a'), "castle1a.pl8");
  // An index outside the sets gives an empty name.
  EXPECT_EQ(TileSetFileName(5, 'a'), "");
}

// Tile sets written by another hand must pass the check and draw whole.
TEST_F(TilesTest, IndependentTileSetsLoadAndDraw) {
  const std::string Dir = JoinPath(ZM_TESTDATA_DIR, "installation");
  // The test is skipped, not failed, when no installation directory is present.
  if (!DirectoryExists(Dir)) GTEST_SKIP() << "no test installation at " << Dir;
  for (int Set = 0; Set < TileSetFileCount; ++Set)
    for (char Season : {'a', 'b', 'c', 'd'}) {
      const std::string Name = TileSetFileName(Set, Season);
      SCOPED_TRACE(Name);
      TStream Data;
      std::string Error;
      ASSERT_TRUE(ReadWholeFile(ResolvePath(Dir, Name), Data, &Error)) << Error;
      ASSERT_TRUE(CheckTileSet(Data, Name, Error)) << Error;
      QImage Bitmap = BlackBitmap(200, 120);
      // Every tile that CheckTileSet accepts must look up and draw at both scales.
      for (int t = 0; t < TileSetCount(Data); ++t) {
        TTileImage Image;
        EXPECT_TRUE(LookupTile(Data, t, Image)) << "tile " << t;
        for (int Scale : {1, 2}) DrawTile(QPoint(20, 50), t, Scale, Bitmap, Data);
      }
    }
}

}  // namespace
