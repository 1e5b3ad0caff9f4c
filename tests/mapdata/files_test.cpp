#include <gtest/gtest.h>

#include <cmath>

#include <QTemporaryDir>
#include <QtEndian>

#include "MapModelFixture.h"
#include "U_df.h"

namespace {

// A byte that differs at every offset of a record or block, so a shifted or transposed copy shows.
std::uint8_t Pattern(std::size_t Offset) { return std::uint8_t(Offset * 31 + Offset / 256); }

class FilesTest : public MapModelTest {
protected:
  void SetUp() override {
    MapModelTest::SetUp();
    ASSERT_TRUE(Temp.isValid());
    Root = Temp.path().toStdString();
  }
  std::string Path(const std::string& Relative) const { return Root + "/" + Relative; }

  QTemporaryDir Temp;
  std::string Root;
};

// An ext file whose header and blocks are all Byte, so its origin shows.
TStream ExtFileOf(std::uint8_t Byte) { return Filled(ExtFileSize, Byte); }

// A tile-set file listing Count tiles, padded to Size bytes (at least its directory).
TStream TileSetFile(int Count, std::size_t Size = 0) {
  TStream File(std::max<std::size_t>(Size, 8 + 16 * std::size_t(Count)), 0);
  File[2] = std::uint8_t(Count);
  return File;
}

}  // namespace

// Guards against a slot addressed in the wrong ext file or block.
TEST(Layouts, ExtFileAndBlockOfASlot) {
  struct Case {
    int Slot, File;
    std::size_t Block;
  } Cases[] = {{0, 1, 328}, {3, 1, 328 + 3 * 49345}, {4, 2, 328}, {5, 2, 328 + 49345}, {59, 15, 328 + 3 * 49345}};
  for (const Case& c : Cases) {
    EXPECT_EQ(ExtFileOfMap(c.Slot), c.File) << c.Slot;
    EXPECT_EQ(ExtBlockOffset(c.Slot), c.Block) << c.Slot;
  }
  EXPECT_EQ(MapRecordOffset(6), std::size_t(6 * 32961));
  EXPECT_EQ(ExtFileName(1), "map01.pl8");
  EXPECT_EQ(ExtFileName(15), "map15.pl8");
  EXPECT_EQ(MapBlockSize, 82306);
  EXPECT_EQ(ExtFileSize, 197708);
}

// Guards against an ext plane's width, offset or height being off by one at its last byte.
TEST_F(MapModelTest, ExtByteWriterReachesTheLastByteOfEachPlane) {
  MakeEmptyMapset(8);
  const int Slot = 6;  // ext file 2, block 2
  const int Height[5] = {128, 128, 64, 64, 129};
  for (int p = 0; p < 5; ++p) {
    const int w = ExtPlaneWidth[p], h = Height[p];
    TStream Want = ExtStreams[2];
    const std::size_t Last = 328 + 2 * 49345 + ExtPlaneOffset[p] + std::size_t(h - 1) * w + (w - 1);
    Want[Last] = std::uint8_t(100 + p);
    PutExtByte(100 + p, w - 1, h - 1, Slot, p);
    PutExtByte(1, w, h - 1, Slot, p);  // off the plane: ignored
    PutExtByte(1, w - 1, h, Slot, p);
    PutExtByte(1, -1, 0, Slot, p);
    EXPECT_TRUE(ExtStreams[2] == Want) << "plane " << p;
  }
  EXPECT_EQ(ExtStreams[2][328 + 3 * 49345 - 1], 104);  // plane 4 ends its block
  EXPECT_TRUE(ExtDirty[2]);
  const TStream Before = ExtStreams[2];
  PutExtByte(1, 0, 0, Slot, 5);  // no such plane
  PutExtByte(1, 0, 0, 60, 0);    // no such ext file
  PutExtByte(1, 0, 0, -1, 0);
  EXPECT_TRUE(ExtStreams[2] == Before);
}

// Guards against a record plane or the outline written off by one or into the next record.
TEST_F(MapModelTest, RecordWritersReachTheLastByteOfEachPlane) {
  MakeEmptyMapset(3);
  TStream Want = MapsStream;
  for (int p = 0; p < 6; ++p) {
    PutRecordByte(10 + p, 63, 63, 1, p);
    Want[std::size_t(MapRecordSize) + p * 4096 + 4095] = std::uint8_t(10 + p);
  }
  PutOutlineByte(99, 64, 128, 1);
  Want[2 * std::size_t(MapRecordSize) - 1] = 99;
  PutOutlineByte(98, 0, 0, 1);
  Want[std::size_t(MapRecordSize) + 24576] = 98;
  // Off the plane, the outline, the record planes or the image: ignored.
  PutRecordByte(1, 64, 0, 1, 0);
  PutRecordByte(1, 0, 0, 1, 6);
  PutOutlineByte(1, 65, 0, 1);
  PutOutlineByte(1, 0, 129, 1);
  PutRecordByte(1, 0, 0, 3, 0);
  PutOutlineByte(1, 0, 0, -1);
  EXPECT_TRUE(MapsStream == Want);
}

// Guards against UnpackMap transposing a plane or reading a neighbouring record or block.
TEST_F(MapModelTest, UnpackMapOfAPositionDependentPattern) {
  MakeEmptyMapset(6);
  const std::size_t Record = 5 * std::size_t(MapRecordSize), Block = 328 + 49345;
  for (std::size_t i = 0; i < MapRecordSize; ++i) MapsStream[Record + i] = Pattern(i);
  for (std::size_t i = 0; i < ExtBlockSize; ++i) ExtStreams[2][Block + i] = Pattern(i + 7);
  ASSERT_TRUE(UnpackMap(5));
  EXPECT_TRUE(MapLoaded);
  for (int p = 0; p < 6; ++p)
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(MapCells.Plane(p)[x][y], Pattern(p * 4096 + y * 64 + x)) << p << ":" << x << "," << y;
  for (int Y = 0; Y < 129; ++Y)
    for (int X = 0; X < 65; ++X) {
      ASSERT_EQ(OutlineMap[X][Y], Pattern(24576 + Y * 65 + X)) << X << "," << Y;
      ASSERT_EQ(OutsideMap[X][Y], Pattern(40960 + Y * 65 + X + 7)) << X << "," << Y;
    }
  for (int Y = 0; Y < 128; ++Y)
    for (int X = 0; X < 128; ++X) {
      ASSERT_EQ(MinimapMask[X][Y], Pattern(Y * 128 + X + 7));
      ASSERT_EQ(EdgeMap[X][Y], Pattern(16384 + Y * 128 + X + 7));
    }
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(ExtDomainMap[x][y], Pattern(32768 + y * 64 + x + 7));
      ASSERT_EQ(ExtCellValues[x][y], Pattern(36864 + y * 64 + x + 7));
    }
}

// Guards against the row-major file order being read column-major.
TEST_F(MapModelTest, UnpackMapPutsByteOneAtCellOneZero) {
  MakeEmptyMapset(1);
  MapsStream[1] = 4;
  ASSERT_TRUE(UnpackMap(0));
  EXPECT_EQ(MapCells.Flags[1][0], 4);
  EXPECT_EQ(MapCells.Flags[0][1], 0);
}

// Guards against a slot without an ext block showing the previous map's images.
TEST_F(MapModelTest, UnpackMapResetsTheExtCopies) {
  MakeEmptyMapset(6);
  std::fill(ExtStreams[1].begin() + ExtHeaderSize, ExtStreams[1].end(), 0x5A);
  ASSERT_TRUE(UnpackMap(0));
  ASSERT_EQ(MinimapMask[3][4], 0x5A);
  ExtStreams[2].clear();
  ASSERT_TRUE(UnpackMap(5));
  EXPECT_TRUE(MinimapMask == TMinimapImage{});
  EXPECT_TRUE(EdgeMap == TMinimapImage{});
  EXPECT_TRUE(ExtDomainMap == TCellPlane{});
  EXPECT_TRUE(ExtCellValues == TCellPlane{});
  EXPECT_TRUE(OutsideMap == TOutlineImage{});
}

// Guards against unpacking a slot the maps data image does not hold (reading past its end).
TEST_F(MapModelTest, UnpackMapRefusesASlotBeyondTheImage) {
  MakeEmptyMapset(2);
  MapsStream.resize(2 * MapRecordSize - 1);
  MapCells.Flags[5][5] = 7;
  EXPECT_FALSE(UnpackMap(1));
  EXPECT_FALSE(UnpackMap(-1));
  EXPECT_FALSE(MapLoaded);
  EXPECT_EQ(MapCells.Flags[5][5], 7);
  EXPECT_TRUE(UnpackMap(0));
}

// Guards against ClearMapBlock zeroing a neighbour or missing its change mark.
TEST_F(MapModelTest, ClearMapBlockZeroesExactlyTheSlot) {
  MakeEmptyMapset(8);
  std::fill(MapsStream.begin(), MapsStream.end(), 0xEE);
  std::fill(ExtStreams[2].begin() + ExtHeaderSize, ExtStreams[2].end(), 0xEE);
  TStream WantMaps = MapsStream, WantExt = ExtStreams[2];
  std::fill_n(WantMaps.begin() + 6 * MapRecordSize, MapRecordSize, 0);
  std::fill_n(WantExt.begin() + 328 + 2 * 49345, ExtBlockSize, 0);
  ClearMapBlock(6);
  EXPECT_TRUE(MapsStream == WantMaps);
  EXPECT_TRUE(ExtStreams[2] == WantExt);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_EQ(ExtDirty[N], N == 2);
}

// Guards against the outside painter leaving the outline or a file image behind.
TEST_F(MapModelTest, SetOutsideValueWritesBothPixelsEverywhere) {
  MakeEmptyMapset(3);
  struct Case {
    int Value, Outline;
  } Cases[] = {{5, 22}, {4, 22}, {3, 6}, {0, 6}};
  for (const Case& c : Cases) {
    SetOutsideValue(c.Value, 64, 2, 2);
    EXPECT_EQ(OutsideMap[64][2], c.Value);
    EXPECT_EQ(OutlineMap[64][2], c.Outline);
    EXPECT_EQ(ExtStreams[1][328 + 2 * 49345 + 40960 + 2 * 65 + 64], c.Value);
    EXPECT_EQ(MapsStream[2 * std::size_t(MapRecordSize) + 24576 + 2 * 65 + 64], c.Outline);
  }
  EXPECT_TRUE(ExtDirty[1]);
  SetOutsideValue(5, 65, 0, 2);  // off the image
  EXPECT_EQ(MapsStream[2 * std::size_t(MapRecordSize) + 24576 + 65], 0);
}

// Guards against rounding halves away from zero, losing the byte wrap of a bright palette, or
// palette pixels that are not opaque.
TEST_F(MapModelTest, ApplyPaletteRoundsHalvesToEvenAndKeepsTheLowByte) {
  struct Case {
    std::array<std::uint8_t, 3> Rgb;
    double Factor;
    std::array<std::uint32_t, 3> Want;
  } Cases[] = {
      {{21, 42, 63}, 3.0, {63, 126, 189}}, {{1, 3, 5}, 1.5, {2, 4, 8}},
      {{5, 7, 9}, 0.5, {2, 4, 4}},         {{100, 200, 255}, 3.0, {44, 88, 253}},
      {{86, 85, 0}, 3.0, {2, 255, 0}},     {{171, 1, 255}, 1.5, {0, 2, 126}},
  };
  PaletteStream.assign(768, 0);
  for (std::size_t i = 0; i < std::size(Cases); ++i)
    std::copy(Cases[i].Rgb.begin(), Cases[i].Rgb.end(), PaletteStream.begin() + 3 * i);
  for (std::size_t i = 0; i < std::size(Cases); ++i) {
    const Case& c = Cases[i];
    ApplyPalette(c.Factor);
    const auto [R, G, B] = c.Want;
    EXPECT_EQ(PalColors[i], R + G * 256 + B * 65536) << i;
    std::uint8_t Bytes[4];
    qToLittleEndian<std::uint32_t>(PalQuads[i], Bytes);  // memory order of a pixel
    EXPECT_EQ(Bytes[0], B) << i;
    EXPECT_EQ(Bytes[1], G) << i;
    EXPECT_EQ(Bytes[2], R) << i;
    EXPECT_EQ(Bytes[3], 0xFF) << i;  // opaque, as a shown RGB32 pixel must be
    EXPECT_EQ(qRed(PalQuads[i]), int(R));
  }
  // Factors that are not finite or outside 0..MaxPaletteFactor change nothing (a huge finite
  // one overflowed to NaN and was cast to an integer).
  const auto Colors = PalColors;
  const auto Quads = PalQuads;
  for (const double Factor : {std::nan(""), HUGE_VAL, 1e308, 1e300, -1e300, -1.0, MaxPaletteFactor * 2}) {
    ApplyPalette(Factor);
    EXPECT_EQ(PalColors, Colors) << Factor;
    EXPECT_EQ(PalQuads, Quads) << Factor;
  }
  // The bound itself is taken: 86 * 256 wraps to 0.
  ApplyPalette(MaxPaletteFactor);
  EXPECT_EQ(PalColors[4] & 0xFF, 0u);
}

// Guards against a short palette file being taken, or a palette found only by its exact name.
TEST_F(FilesTest, LoadPalette) {
  std::string Error;
  WriteTestFile(Path("short.256"), Filled(767, 1));
  EXPECT_FALSE(LoadPalette(Path("short.256"), Error));
  EXPECT_NE(Error.find("short.256"), std::string::npos) << Error;
  EXPECT_FALSE(PaletteLoaded);
  EXPECT_TRUE(PaletteStream.empty());
  EXPECT_FALSE(LoadPalette(Path("missing.256"), Error));
  EXPECT_NE(Error.find("missing.256"), std::string::npos) << Error;

  TStream Palette = Filled(768, 0);
  Palette[3] = 21;
  WriteTestFile(Path("BASE01.256"), Palette);
  ASSERT_TRUE(LoadPalette(Path("Base01.256"), Error)) << Error;
  EXPECT_TRUE(PaletteLoaded);
  EXPECT_EQ(PalColors[1], 63u);
}

// Guards against a maps data file without the first map's record, a list beyond the ext files,
// and a file refused only for holding fewer records than its map list (the game's empty slots).
TEST_F(FilesTest, CheckMapsFileAgainstTheSlotCount) {
  struct Case {
    std::size_t Size;
    int Slots;
    bool Ok;
  } Cases[] = {{6 * 32961, 6, true},  {6 * 32961 - 1, 6, true}, {3 * 32961, 6, true},
               {32961, 6, true},      {32960, 6, false},        {7 * 32961, 6, true},
               {0, 0, false},         {60 * 32961, 60, true},   {61 * 32961, 61, false},
               {32961, -1, false}};
  for (const Case& c : Cases) {
    std::string Error;
    EXPECT_EQ(CheckMapsFile(Filled(c.Size, 0), c.Slots, "/g/zm_maps.dat", Error), c.Ok)
        << c.Size << "/" << c.Slots;
    if (!c.Ok) {
      EXPECT_NE(Error.find("/g/zm_maps.dat"), std::string::npos) << Error;
    }
  }
}

// Guards against the maps data file found only under its exact name, or a failed read changing it.
TEST_F(FilesTest, LoadMapsFile) {
  WriteTestFile(Path("ZM_MAPS.DAT"), Filled(2 * 32961, 3));
  std::string Error;
  ASSERT_TRUE(LoadMapsFile(Path("zm_maps.dat"), Error)) << Error;
  EXPECT_EQ(MapsStream.size(), std::size_t(2 * 32961));
  EXPECT_FALSE(LoadMapsFile(Path("nothing/zm_maps.dat"), Error));
  EXPECT_EQ(MapsStream.size(), std::size_t(2 * 32961));
}

// Guards against the fallbacks and change marks of the ext-file load.
TEST_F(FilesTest, LoadExtFilesFallsBackAndMarks) {
  GameDir = Pl8Dir = Path("game");
  const std::string Mapset = Path("mapset");
  TStream Game1 = ExtFileOf(0x11);
  WriteTestFile(GameDir + "/map01.pl8", Game1);
  WriteTestFile(GameDir + "/MAP03.PL8", ExtFileOf(0x13));
  WriteTestFile(GameDir + "/map05.pl8", ExtFileOf(0x15));
  WriteTestFile(Mapset + "/map03.pl8", ExtFileOf(0x23));
  WriteTestFile(Mapset + "/Map04.pl8", ExtFileOf(0x24));
  WriteTestFile(Mapset + "/map05.pl8", TStream{});  // empty: as if missing
  WriteTestFile(Mapset + "/map06.pl8", Filled(1000, 0x26));

  std::string Error;
  ASSERT_TRUE(LoadExtFiles(Mapset, Error)) << Error;
  TStream Empty = Filled(ExtFileSize, 0);
  std::fill_n(Empty.begin(), ExtHeaderSize, 0x11);  // header of file 1
  TStream Short = Filled(ExtFileSize, 0);
  std::fill_n(Short.begin(), 1000, 0x26);
  const std::map<int, std::pair<TStream, bool>> Want = {
      {1, {Game1, false}},           {2, {Empty, false}}, {3, {ExtFileOf(0x23), true}},
      {4, {ExtFileOf(0x24), true}},  {5, {ExtFileOf(0x15), false}},
      {6, {Short, true}},            {15, {Empty, false}}};
  for (const auto& [N, File] : Want) {
    EXPECT_TRUE(ExtStreams[N] == File.first) << "file " << N;
    EXPECT_EQ(ExtDirty[N], File.second) << "file " << N;
  }

  // From the game directory itself nothing is marked.
  ASSERT_TRUE(LoadExtFiles(GameDir, Error)) << Error;
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_FALSE(ExtDirty[N]) << "file " << N;
  EXPECT_TRUE(ExtStreams[3] == ExtFileOf(0x13));
  EXPECT_TRUE(ExtStreams[4] == Empty);
}

// Guards against ext files looked for beside the game files when the graphics live apart.
TEST_F(FilesTest, LoadExtFilesUsesThePl8Subfolder) {
  for (const char* Sub : {"PL8", "pl8"}) {
    SCOPED_TRACE(Sub);
    const std::string Game = Path(std::string("game-") + Sub);
    GameDir = Game;
    Pl8Dir = Game + "/" + Sub;
    WriteTestFile(Game + "/map03.pl8", ExtFileOf(0x01));  // beside: not used
    WriteTestFile(Game + "/" + Sub + "/map03.pl8", ExtFileOf(0x33));
    WriteTestFile(Game + "/" + Sub + "/MAP07.pl8", ExtFileOf(0x37));
    std::string Error;
    ASSERT_TRUE(LoadExtFiles(Game, Error)) << Error;
    EXPECT_TRUE(ExtStreams[3] == ExtFileOf(0x33));
    EXPECT_TRUE(ExtStreams[7] == ExtFileOf(0x37));
    EXPECT_FALSE(ExtDirty[3]);
  }
}

// Guards against the first empty file's header when ext file 1 itself is missing.
TEST_F(FilesTest, MissingFirstExtFileTakesTheOldHeaderOrZeros) {
  GameDir = Pl8Dir = Path("empty");
  std::string Error;
  ASSERT_TRUE(LoadExtFiles(GameDir, Error)) << Error;
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_TRUE(ExtStreams[N] == Filled(ExtFileSize, 0)) << N;
  std::fill_n(ExtStreams[1].begin(), ExtFileSize, 0x42);
  ASSERT_TRUE(LoadExtFiles(GameDir, Error)) << Error;
  TStream Want = Filled(ExtFileSize, 0);
  std::fill_n(Want.begin(), ExtHeaderSize, 0x42);
  EXPECT_TRUE(ExtStreams[1] == Want);
  EXPECT_TRUE(ExtStreams[9] == Want);
}

// Guards against CreateEmptyExtFile taking its own header or writing outside the fifteen files.
TEST_F(MapModelTest, CreateEmptyExtFileCopiesTheHeaderOfFileOne) {
  MakeEmptyMapset(1);
  ExtStreams[4].assign(ExtFileSize, 0x99);
  CreateEmptyExtFile(4);
  ASSERT_EQ(ExtStreams[4].size(), std::size_t(ExtFileSize));
  EXPECT_TRUE(std::equal(ExtStreams[4].begin(), ExtStreams[4].begin() + 328, ExtStreams[1].begin()));
  EXPECT_TRUE(std::all_of(ExtStreams[4].begin() + 328, ExtStreams[4].end(), [](auto b) { return b == 0; }));
  EXPECT_FALSE(ExtDirty[4]);
  CreateEmptyExtFile(0);
  CreateEmptyExtFile(16);
  EXPECT_TRUE(ExtStreams[0].empty());
}

// Guards against a half-loaded season, or a tile set shorter than its own directory.
TEST_F(FilesTest, LoadTileSetsAllOrNothing) {
  Pl8Dir = Path("gfx");
  const char* Stems[5] = {"base1", "roads1", "mtns1", "town1", "castle1"};
  for (int k = 0; k < 5; ++k) WriteTestFile(Pl8Dir + "/" + Stems[k] + "a.pl8", TileSetFile(k + 2, 5000));
  WriteTestFile(Pl8Dir + "/BASE1B.PL8", TileSetFile(3));
  for (int k = 1; k < 5; ++k) WriteTestFile(Pl8Dir + "/" + Stems[k] + "b.pl8", TileSetFile(1));
  for (int k = 0; k < 4; ++k) WriteTestFile(Pl8Dir + "/" + Stems[k] + "c.pl8", TileSetFile(1));
  TStream Short = TileSetFile(10);
  Short.resize(8 + 16 * 10 - 1);
  WriteTestFile(Pl8Dir + "/castle1c.pl8", Short);

  std::string Error;
  ASSERT_TRUE(LoadTileSets("a", Error)) << Error;
  EXPECT_TRUE(TilesLoaded);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(TileSets[k].Count, k + 2);
    EXPECT_EQ(TileSets[k].Data.size(), 5000u);
  }
  ASSERT_TRUE(LoadTileSets("b", Error)) << Error;
  EXPECT_EQ(TileSets[0].Count, 3);
  EXPECT_EQ(TileSets[4].Count, 1);

  const auto Before = TileSets;
  for (const char* Season : {"c", "d", "e", "", "ab"}) {
    EXPECT_FALSE(LoadTileSets(Season, Error)) << Season;
    EXPECT_FALSE(Error.empty());
    EXPECT_EQ(TileSets[0].Data, Before[0].Data);
    EXPECT_EQ(TileSets[4].Count, 1);
  }
  LoadTileSets("c", Error);
  EXPECT_NE(Error.find("castle1c.pl8"), std::string::npos) << Error;
}

// Guards against the importer's block copy writing into images that do not hold the slot.
TEST(Layouts, PutMapBlockChecksItsImages) {
  TStream Maps(4 * MapRecordSize, 0), Ext(ExtFileSize, 0), Block(MapBlockSize, 7);
  TStream ShortExt(ExtFileSize - 1, 0);
  std::string Error;
  EXPECT_FALSE(PutMapBlock(Block, 4, Maps, Ext, Error));       // no record 4
  EXPECT_FALSE(PutMapBlock(Block, 3, Maps, ShortExt, Error));  // block 3 ends the file
  EXPECT_FALSE(PutMapBlock(TStream(MapBlockSize - 1, 7), 0, Maps, Ext, Error));
  EXPECT_TRUE(std::all_of(Maps.begin(), Maps.end(), [](auto b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(ShortExt.begin(), ShortExt.end(), [](auto b) { return b == 0; }));
  ASSERT_TRUE(PutMapBlock(Block, 2, Maps, Ext, Error)) << Error;
  EXPECT_EQ(Maps[2 * MapRecordSize - 1], 0);
  EXPECT_EQ(Maps[2 * MapRecordSize], 7);
  EXPECT_EQ(Maps[3 * MapRecordSize - 1], 7);
  EXPECT_EQ(Maps[3 * MapRecordSize], 0);
  EXPECT_EQ(Ext[328 + 2 * 49345 - 1], 0);
  EXPECT_EQ(Ext[328 + 2 * 49345], 7);
  EXPECT_EQ(Ext[328 + 3 * 49345 - 1], 7);
  EXPECT_EQ(Ext[328 + 3 * 49345], 0);
}
