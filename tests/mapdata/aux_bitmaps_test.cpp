// Auxiliary images against bitmaps and the game files: palette colours, 32-bit BMP round trips,
// the stores into the file images and the land and county bitmaps.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BitmapFile.h"
#include "Bmp32.h"
#include "Colour.h"
#include "FileIO.h"
#include "MapModelFixture.h"
#include "U_df.h"

namespace {

// Distinct colours: red is the index.
void DistinctPalette() {
  for (int i = 0; i < 256; ++i)
    PalColors[i] = std::uint32_t(i) | std::uint32_t(255 - i) << 8 | std::uint32_t((i * 7) & 255) << 16;
}

TOutlineImage PatternOutside() {
  TOutlineImage I{};
  for (int X = 0; X < OutlineWidth; ++X)
    for (int Y = 0; Y < OutlineHeight; ++Y) I[X][Y] = std::uint8_t((X * 3 + Y * 5) & 255);
  return I;
}

TMinimapImage PatternMask() {
  TMinimapImage I{};
  for (int X = 0; X < MinimapSide; ++X)
    for (int Y = 0; Y < MinimapSide; ++Y) I[X][Y] = std::uint8_t((X * 11 + Y) & 255);
  return I;
}

class AuxBitmapsTest : public MapModelTest {
protected:
  void SetUp() override {
    MapModelTest::SetUp();
    DistinctPalette();
  }
  QTemporaryDir Dir;
  std::string Path(const char* Name) const { return Dir.filePath(Name).toStdString(); }
};

}  // namespace

// Guards against colour lookups that compare alpha or find a higher duplicate.
TEST_F(AuxBitmapsTest, PaletteLookupTakesTheLowestIndexAndIgnoresAlpha) {
  PalColors[200] = PalColors[5];
  EXPECT_EQ(PalIndexOfColor(PalColors[5]), 5);
  EXPECT_EQ(PalIndexOfColor(PalColors[7] | 0xFF000000u), 7);
  EXPECT_EQ(PalIndexOfColor(0x000056), 0);  // red 0x56 with another green: no entry
  EXPECT_TRUE(PixelInPalette(ColorFromBgr(PalColors[9]) & 0x00FFFFFF));
  EXPECT_FALSE(PixelInPalette(qRgb(0x56, 0x00, 0x00)));

  TOutlineImage Image{};
  Image[1][2] = 200;
  QImage Bitmap;
  CreateBitmap32(Bitmap, OutlineWidth, OutlineHeight);
  ExportOutsideToBitmap(Bitmap, Image);
  ImportOutsideFromBitmap(Bitmap, Image);
  EXPECT_EQ(Image[1][2], 5);
}

// Guards against exports that are not 32-bit BMP or imports that do not give the image back.
TEST_F(AuxBitmapsTest, ExportAndImportRoundTripThrough32BitBmp) {
  const TOutlineImage Outside = PatternOutside();
  const TMinimapImage Mask = PatternMask();
  QImage Bitmap;
  std::string Error;
  CreateBitmap32(Bitmap, OutlineWidth, OutlineHeight);
  ExportOutsideToBitmap(Bitmap, Outside);
  ASSERT_TRUE(WriteBmp32(Path("outside.bmp"), Bitmap, &Error)) << Error;
  CreateBitmap32(Bitmap, MinimapSide, MinimapSide);
  ExportMaskToBitmap(Bitmap, Mask);
  ASSERT_TRUE(WriteBmp32(Path("mask.bmp"), Bitmap, &Error)) << Error;

  TStream File;
  ASSERT_TRUE(ReadWholeFile(Path("outside.bmp"), File, &Error)) << Error;
  ASSERT_EQ(File.size(), 54u + 65u * 129u * 4u);
  EXPECT_EQ(File[28], 32);  // bits a pixel
  // Rows bottom-up: pixel (0, 0) starts the last row, blue first.
  const std::size_t Top = 54 + 128u * 65u * 4u;
  const std::uint32_t c = PalColors[Outside[0][0]];
  EXPECT_EQ(File[Top], (c >> 16) & 255);
  EXPECT_EQ(File[Top + 1], (c >> 8) & 255);
  EXPECT_EQ(File[Top + 2], c & 255);

  TOutlineImage OutsideBack{};
  TMinimapImage MaskBack{};
  ASSERT_TRUE(ReadBitmapFile(Path("outside.bmp"), 0, 0, Bitmap, Error)) << Error;
  EXPECT_EQ(CountUnmatchedPixels(Bitmap, OutlineWidth, OutlineHeight), 0);
  ImportOutsideFromBitmap(Bitmap, OutsideBack);
  ASSERT_TRUE(ReadBitmapFile(Path("mask.bmp"), 0, 0, Bitmap, Error)) << Error;
  ImportMaskFromBitmap(Bitmap, MaskBack);
  EXPECT_TRUE(OutsideBack == Outside);
  EXPECT_TRUE(MaskBack == Mask);
}

// Guards against colours of another brightness silently becoming something else than 0, uncounted.
TEST_F(AuxBitmapsTest, UnmatchedPixelsAreCountedAndImportAsZero) {
  QImage Bitmap(MinimapSide, MinimapSide, QImage::Format_ARGB32);
  Bitmap.fill(ColorFromBgr(PalColors[3]));
  Bitmap.setPixel(0, 0, qRgba(0x03, 0xFC, 0x15, 0x40));  // palette 3 with another alpha: a match
  Bitmap.setPixel(1, 0, qRgb(0x03, 0xFC, 0x16));         // one step off: no match
  Bitmap.setPixel(127, 127, qRgb(0x03, 0x00, 0x00));
  EXPECT_EQ(CountUnmatchedPixels(Bitmap, MinimapSide, MinimapSide), 2);
  EXPECT_EQ(CountUnmatchedPixels(Bitmap, 64, 64), 1);
  TMinimapImage Image{};
  ImportMaskFromBitmap(Bitmap, Image);
  EXPECT_EQ(Image[0][0], 3);
  EXPECT_EQ(Image[1][0], 0);
  EXPECT_EQ(Image[127][127], 0);
  EXPECT_EQ(Image[5][5], 3);
}

// Guards against stores that write the wrong bytes, set the wrong changed marks, or write a slot
// beyond the fifteen ext files.
TEST_F(AuxBitmapsTest, StoresWriteTheirFieldsAndMarksAsTheyShould) {
  MakeEmptyMapset(61);
  OutsideMap = PatternOutside();
  MinimapMask = PatternMask();
  EdgeMap = PatternMask();
  EdgeMap[0][0] = 77;
  OutlineMap = PatternOutside();
  OutlineMap[64][128] = 99;
  const TStream Maps = MapsStream;
  const std::array<TStream, 16> Ext = ExtStreams;

  for (int Slot : {-1, 60}) {
    StoreOutside(Slot);
    StoreOutline(Slot);
    StoreMaskPlane(Slot, 0);
    StoreMaskPlane(Slot, 1);
  }
  StoreMaskPlane(5, 2);
  EXPECT_TRUE(MapsStream == Maps);
  EXPECT_TRUE(ExtStreams == Ext);
  EXPECT_EQ(ExtDirty, (std::array<bool, 16>{}));

  const std::size_t Block = ExtHeaderSize + ExtBlockSize;  // slot 5: second block of file 2
  StoreMaskPlane(5, 0);
  StoreMaskPlane(5, 1);
  StoreOutline(5);
  EXPECT_FALSE(ExtDirty[2]);
  StoreOutside(5);
  EXPECT_TRUE(ExtDirty[2]);
  for (int N = 1; N <= ExtFileCount; ++N) {
    if (N != 2) {
      EXPECT_FALSE(ExtDirty[N]) << N;
    }
  }
  const TStream& E = ExtStreams[2];
  EXPECT_EQ(E[Block + 1 * 128 + 2], MinimapMask[2][1]);
  EXPECT_EQ(E[Block + 16384], 77);
  EXPECT_EQ(E[Block + 16384 + 127 * 128 + 127], EdgeMap[127][127]);
  EXPECT_EQ(E[Block + 40960 + 3 * 65 + 4], OutsideMap[4][3]);
  EXPECT_EQ(E[Block + 40960 + 8384], OutsideMap[64][128]);
  EXPECT_EQ(E[Block + ExtBlockSize], 0);  // the next block stays
  EXPECT_EQ(MapsStream[5 * MapRecordSize + 24576 + 3 * 65 + 4], OutlineMap[4][3]);
  EXPECT_EQ(MapsStream[5 * MapRecordSize + 24576 + 8384], 99);
  EXPECT_EQ(MapsStream[6 * MapRecordSize], 0);
}

// Guards against the land bitmap and its reader disagreeing on the layout or the 32 offset.
TEST_F(AuxBitmapsTest, TestMapReadsBackAsLandOfTheCountyCells) {
  MakeEmptyMapset(1);
  CurrentMap = 0;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      MapCells.Flags[x][y] = (x + y) % 5 == 0 ? FlagSea : 0;
      MapCells.Domain[x][y] = std::uint8_t((x * 3 + y) % 4 == 0 ? 0 : (x + y) % 7 == 0 ? 32 : 1 + x % 16);
    }
  const TCellPlane Domains = MapCells.Domain;
  QImage Bitmap;
  CreateBitmap32(Bitmap, MinimapSide, MinimapSide);
  DrawTestMap(Bitmap);
  EXPECT_EQ(Bitmap.pixel(32, 0) & 0xFFFFFF, ColorFromBgr(PalColors[Domains[0][0] ? 3 : 4]) & 0xFFFFFF);
  for (int X = 96; X < 128; ++X)
    for (int Y = 0; Y < 128; ++Y)
      ASSERT_EQ(Bitmap.pixel(X, Y) & 0xFFFFFF, ColorFromBgr(PalColors[4]) & 0xFFFFFF) << X << "," << Y;

  GenerateFromBitmap128(0, Bitmap);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const bool Land = Domains[x][y] != 0 && y - x <= 32;
      ASSERT_EQ(MapCells.Flags[x][y], Land ? 0 : FlagSea) << x << "," << y;
      ASSERT_EQ(MapsStream[PlaneFlags * PlaneBytes + y * 64 + x], Land ? 0 : FlagSea);
    }

  // A bitmap too small to hold a position reads as sea there.
  QImage Small(33, 2, QImage::Format_RGB32);
  Small.fill(ColorFromBgr(PalColors[3]));
  GenerateFromBitmap128(0, Small);
  EXPECT_EQ(MapCells.Flags[0][0], 0);        // pixel (32, 0)
  EXPECT_EQ(MapCells.Flags[0][1], 0);        // pixel (31, 1)
  EXPECT_EQ(MapCells.Flags[1][0], FlagSea);  // pixel (33, 1) lies off the bitmap
  EXPECT_EQ(MapCells.Flags[1][1], FlagSea);  // pixel (32, 2) likewise
}

// Guards against county colours giving the wrong county, or colours 17..20 a county the model lacks.
TEST_F(AuxBitmapsTest, CountyBitmapGivesLandSeaAndCounties) {
  MakeEmptyMapset(1);
  CurrentMap = 0;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) SetSea(x, y, 0);
  QImage Bitmap(40, MapSize, QImage::Format_RGB32);
  Bitmap.fill(Qt::black);
  const struct { int x; QRgb Colour; int Flags, County; } Cases[] = {
      {1, DomainPaletteColor(5), 0, 5},   {2, DomainPaletteColor(16), 0, 16},
      {3, DomainPaletteColor(17), 0, 0},  {4, DomainPaletteColor(20), 0, 0},
      {5, qRgb(1, 2, 3), 0, 0},           {6, DomainPaletteColor(1), 0, 1},
  };
  for (const auto& C : Cases) Bitmap.setPixel(C.x, 0, C.Colour);
  GenerateFromDomainBitmap(Bitmap);
  EXPECT_EQ(MapCells.Flags[0][0], FlagSea);
  for (const auto& C : Cases) {
    EXPECT_EQ(MapCells.Flags[C.x][0], C.Flags) << C.x;
    EXPECT_EQ(MapCells.Domain[C.x][0], C.County) << C.x;
    EXPECT_EQ(MapsStream[PlaneDomain * PlaneBytes + C.x], C.County) << C.x;
  }
  // Off the bitmap: grass without a county.
  EXPECT_EQ(MapCells.Flags[50][3], 0);
  EXPECT_EQ(MapCells.Domain[50][3], 0);
  EXPECT_EQ(MapCells.Flags[20][3], FlagSea);
}
