/*
 * Checks the map-data loaders and the undo snapshot against a real installation in the test data
 * directory, and skips when that directory is absent. The fixture points the game and graphics
 * directories at the installation. The first test loads the palette, maps file, ext files and
 * language file in that order, then unpacks slots 1, 2, 0 and 5 to check their contents. The
 * second test compares slot 0's undo block with a single-map file.
 */
#include <gtest/gtest.h>

#include "FileIO.h"
#include "MapModelFixture.h"
#include "Paths.h"
#include "U_df.h"

namespace {

class InstallationTest : public MapModelTest {
protected:
  void SetUp() override {
    MapModelTest::SetUp();
    Dir = std::string(ZM_TESTDATA_DIR) + "/installation";
    // GTEST_SKIP inside SetUp stops the test body, so a checkout without the installation skips
    // instead of failing.
    if (!DirectoryExists(Dir)) GTEST_SKIP() << "no test installation at " << Dir;
    GameDir = Pl8Dir = Dir;
  }
  std::string Dir;
};

}  // namespace

// Guards against our loaders disagreeing with files another implementation wrote.
TEST_F(InstallationTest, LoadsTheMapsetThroughTheLoaders) {
  std::string Error;
  ASSERT_TRUE(LoadPalette(Dir + "/Base01.256", Error)) << Error;
  EXPECT_TRUE(PaletteLoaded);
  EXPECT_EQ(PaletteStream.size(), 768u);

  ASSERT_TRUE(LoadMapsFile(Dir + "/zm_maps.dat", Error)) << Error;
  ASSERT_TRUE(LoadExtFiles(Dir, Error)) << Error;
  for (int N = 1; N <= ExtFileCount; ++N) {
    EXPECT_EQ(ExtStreams[N].size(), std::size_t(ExtFileSize)) << N;
    EXPECT_FALSE(ExtDirty[N]) << N;
  }
  ASSERT_TRUE(LoadLanguageFile(Dir + "/Zm.ENG", Error)) << Error;
  // The slot count comes from the language file's map-name list, so it is only known after
  // LoadLanguageFile.
  ASSERT_EQ(MapSlotCount(), 6);
  EXPECT_EQ(MapNames[0], "Isle Arvend");
  EXPECT_EQ(MapNames[1], "Empty Map");
  EXPECT_EQ(AllCountyNames.size(), 120u);
  EXPECT_EQ(TraderNames.size(), 6u);
  // CheckMapsFile runs after the language load because it takes MapSlotCount() as the expected
  // record count.
  ASSERT_TRUE(CheckMapsFile(MapsStream, MapSlotCount(), Dir + "/zm_maps.dat", Error)) << Error;

  ASSERT_TRUE(LoadTileSets("a", Error)) << Error;
  for (const TTileSet& Set : TileSets) EXPECT_GT(Set.Count, 0);

  // Slot 1 is all zero, slot 2 all sea.
  ASSERT_TRUE(UnpackMap(1));
  for (int p = 0; p < 6; ++p) EXPECT_TRUE(MapCells.Plane(p) == TCellPlane{}) << p;
  ASSERT_TRUE(UnpackMap(2));
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) ASSERT_EQ(MapCells.Flags[x][y], FlagSea) << x << "," << y;

  // The full maps keep the ext county plane equal to the record's.
  for (int Slot : {0, 5}) {
    ASSERT_TRUE(UnpackMap(Slot));
    EXPECT_TRUE(ExtDomainMap == MapCells.Domain) << Slot;
    int Land = 0;
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; ++y) Land += MapCells.Flags[x][y] != FlagSea;
    // More than 100 non-sea cells out of 64 × 64 = 4096 tells a drawn map apart from an all-sea
    // slot like slot 2.
    EXPECT_GT(Land, 100) << Slot;
  }
}

// Guards against the snapshot block of a slot differing from the single-map file another tool wrote.
TEST_F(InstallationTest, UndoSnapshotOfSlotZeroIsTheSingleMapFilesBlock) {
  TStream MapFile;
  std::string Error;
  ASSERT_TRUE(ReadWholeFile(std::string(ZM_TESTDATA_DIR) + "/isle-arvend.zmmap", MapFile, &Error)) << Error;
  ASSERT_GE(MapFile.size(), std::size_t(MapBlockSize));
  ASSERT_TRUE(LoadMapsFile(Dir + "/zm_maps.dat", Error)) << Error;
  ASSERT_TRUE(LoadExtFiles(Dir, Error)) << Error;
  // SaveUndo snapshots the slot in CurrentMap straight from the loaded images, so no UnpackMap is
  // needed first.
  CurrentMap = 0;
  SaveUndo();
  // std::equal compares only UndoStream's length, so the file may be longer than one block, as the
  // ASSERT_GE above allows.
  EXPECT_TRUE(std::equal(UndoStream.begin(), UndoStream.end(), MapFile.begin()));
}
