// The generated installation as the programs meet it: written to disk, found
// through the settings file, loaded by the map model's own loaders, rendered.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

#include "FileIO.h"
#include "IniFile.h"
#include "Paths.h"
#include "SampleInstallation.h"
#include "SampleTiles.h"
#include "U_df.h"
#include "U_df_lang.h"

namespace {

// Each test starts from freshly initialised map data and releases it afterwards, because the tests
// fill the same global model.
class SampleLoad : public ::testing::Test {
 protected:
  void SetUp() override { InitMapData(); }
  void TearDown() override { DoneMapData(); }

  // The images straight into the model, as if loaded.
  static void UseInMemory(const SampleInstallation& I, int Season) {
    // Copies the built images into the model's globals and sets the loaded flags, skipping the
    // file loaders.
    PaletteStream = I.Palette;
    ApplyPalette(3.0);
    PaletteLoaded = true;
    MapsStream = I.Maps;
    ExtStreams = I.Ext;
    // The tile count comes from byte 2 of each tile set image.
    for (int k = 0; k < 5; ++k) TileSets[k] = TTileSet{I.TileSets[Season][k][2], I.TileSets[Season][k]};
    TilesLoaded = true;
  }
};

struct LayoutCase {
  SampleGraphics Graphics;
  SampleNameCase Case;
  const char* What;
};

}  // namespace

// Guards against an installation the editor's start-up sequence cannot find or load, in either layout.
TEST_F(SampleLoad, LoadsThroughTheSettingsAndTheLoaders) {
  // Four cases cover both graphics layouts and all three letter cases, apart from upper and lower
  // in the same layout.
  const LayoutCase Cases[] = {{SampleGraphics::InGameDir, SampleNameCase::AsGiven, "graphics in the game dir"},
                              {SampleGraphics::InPl8Subdir, SampleNameCase::AsGiven, "graphics in pl8"},
                              {SampleGraphics::InPl8Subdir, SampleNameCase::Upper, "pl8, upper-case names"},
                              {SampleGraphics::InGameDir, SampleNameCase::Lower, "game dir, lower-case names"}};
  for (const LayoutCase& c : Cases) {
    SCOPED_TRACE(c.What);
    // The loop loads several installations in one test, so each case starts and ends with its own
    // InitMapData and DoneMapData pair.
    InitMapData();
    QTemporaryDir Temp;
    // The program folder and the game folder are kept apart, so the game can only be found through
    // the settings file.
    const std::string Root = Temp.path().toStdString(), Game = JoinPath(Root, "game"), Prog = JoinPath(Root, "bin");
    ASSERT_TRUE(CreateDirectoryPath(Prog));
    SampleOptions Options;
    Options.Graphics = c.Graphics;
    Options.NameCase = c.Case;
    std::string Error;
    ASSERT_TRUE(WriteSampleInstallation(Game, Options, Error)) << Error;
    ASSERT_TRUE(WriteSampleSettings(Prog, Game, Options, Error)) << Error;

    const TIniFile Ini(JoinPath(Prog, "ZmEdit.ini"));
    GameDir = Ini.ReadString("Path", "zchrpath", "");
    Pl8Dir = Ini.ReadString("Path", "pl8", "");
    LangFileName = Ini.ReadString("LangFile", "textfile", "");
    EXPECT_EQ(GameDir, Game);
    // The editor derives the same graphics directory when "pl8" is empty.
    EXPECT_EQ(FileExists(ResolvePath(GameDir, "base01.pl8")), Pl8Dir == GameDir);

    // The loaders get the names as spelled in AsGiven, so the Upper and Lower cases pass only if
    // the lookup finds a file whatever its case.
    ASSERT_TRUE(LoadPalette(JoinPath(Pl8Dir, "Base01.256"), Error)) << Error;
    ASSERT_TRUE(LoadMapsFile(JoinPath(GameDir, "zm_maps.dat"), Error)) << Error;
    ASSERT_TRUE(LoadExtFiles(GameDir, Error)) << Error;
    ASSERT_TRUE(LoadLanguageFile(JoinPath(GameDir, LangFileName), Error)) << Error;
    // Six is the default slot count of SampleOptions.
    ASSERT_EQ(MapSlotCount(), 6);
    ASSERT_TRUE(CheckMapsFile(MapsStream, MapSlotCount(), "zm_maps.dat", Error)) << Error;
    EXPECT_EQ(MapNames[4], "Thornfell");
    // 120 names: 20 county names for each of the six slots.
    EXPECT_EQ(AllCountyNames.size(), 120u);
    EXPECT_EQ(TraderNames.size(), 6u);
    // Loading must not mark any ext file dirty or change its bytes; SampleExtPath finds the file
    // in the same layout and case it was written with.
    for (int n = 1; n <= 15; ++n) {
      EXPECT_FALSE(ExtDirty[n]);
      TStream OnDisk;
      ASSERT_TRUE(ReadWholeFile(SampleExtPath(Game, n, Options), OnDisk, &Error)) << Error;
      EXPECT_TRUE(ExtStreams[n] == OnDisk) << "ext file " << n << " was not the one written";
    }
    // Every season must load; 123 and 12 are the tile counts of the first and last sets.
    for (const char* Season : {"a", "b", "c", "d"}) {
      ASSERT_TRUE(LoadTileSets(Season, Error)) << Error;
      EXPECT_EQ(TileSets[0].Count, 123);
      EXPECT_EQ(TileSets[4].Count, 12);
    }
    ASSERT_TRUE(UnpackMap(4));
    EXPECT_TRUE(ExtDomainMap == MapCells.Domain);
    for (int k = 1; k <= 5; ++k) EXPECT_GE(StartDomain[k], 1) << "start position " << k;
    DoneMapData();
  }
}

// Guards against tiles whose signature does not read back as their own set, number and season.
TEST_F(SampleLoad, EveryTileReadsBackFromItsPixels) {
  SampleInstallation I;
  std::string Error;
  ASSERT_TRUE(BuildSampleInstallation(SampleOptions{}, I, Error)) << Error;
  UseInMemory(I, 0);
  // The colours must be distinct, or one pixel could stand for two palette indices and the
  // signature could not be read back.
  std::set<std::uint32_t> Colours(PalQuads.begin(), PalQuads.end());
  EXPECT_EQ(Colours.size(), 256u) << "two palette entries share a colour";
  QImage Bitmap(120, 60, QImage::Format_RGB32);
  for (int Season = 0; Season < 4; ++Season)
    for (int Set = 0; Set < 5; ++Set)
      for (int Tile = 0; Tile < SampleTileCount(Set); ++Tile)
        for (int Scale : {1, 2}) {
          // Cleared before each draw, so pixels left from the previous tile cannot be read as part
          // of this one.
          Bitmap.fill(0);
          DrawTile(QPoint(1, 0), Tile, Scale, Bitmap, I.TileSets[Season][Set]);
          int s = -1, k = -1, t = -1;
          ASSERT_TRUE(ReadSampleTileAt(Bitmap, QPoint(1, 0), Scale, s, k, t)) << Set << "/" << Tile;
          ASSERT_EQ(std::vector<int>({s, k, t}), std::vector<int>({Season, Set, Tile}));
        }
  int s = 0, k = 0, t = 0;
  EXPECT_FALSE(DecodeSampleTilePixels(PalQuads[13], PalQuads[200], s, k, t)) << "grass read as a signature";
}

// Guards against a rendered sample map whose cells do not show the tiles their planes name.
TEST_F(SampleLoad, RenderedMapShowsEachCellsTile) {
  SampleInstallation I;
  std::string Error;
  ASSERT_TRUE(BuildSampleInstallation(SampleOptions{}, I, Error)) << Error;
  // Season 2, so the season read back from each tile is also checked.
  UseInMemory(I, 2);
  ASSERT_TRUE(UnpackMap(1));
  CurrentMap = 1;
  ResizeMapBitmap(2);
  DrawMap(2);
  DrawOverlays(2);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int f = MapCells.Flags[x][y], ts = MapCells.TileSet[x][y], tile = MapCells.Tile[x][y];
      // Works out which set and tile the renderer should have drawn. Tile set values 4, 8 and 12
      // map to sets 2, 1 and 3; towns move 47 tiles on; flag 16 shows set 3 tile 59; a castle part
      // shows set 4 tile 8 plus {0,2,1,3}[part], so part 1 gives tile 10. Later lines override
      // earlier ones.
      int Set = ts == 4 ? 2 : ts == 8 ? 1 : ts == 12 ? 3 : 0, Tile = tile;
      if (f == 64) Tile += 47;
      if (f & 16) Set = 3, Tile = 59;
      if ((f & 128) && ts != 12) Set = 4, Tile = 8 + std::array<int, 4>{0, 2, 1, 3}[MapCells.Part[x][y]];
      int s = -1, k = -1, t = -1;
      ASSERT_TRUE(ReadSampleTileAt(MapBitmap, CellBoxOrigin(x, y, 2), 2, s, k, t)) << x << "," << y;
      ASSERT_EQ(std::vector<int>({s, k, t}), std::vector<int>({2, Set, Tile})) << x << "," << y;
    }
}

// Guards against a generator that changes the caller's map model or gives other bytes on another run.
TEST_F(SampleLoad, GeneratorLeavesTheModelAloneAndRepeatsItself) {
  // Marker values in the global model that the generator must leave as they are.
  MapCells.Flags[3][4] = 77;
  MapsStream = {1, 2, 3};
  ExtStreams[2] = {9};
  CurrentMap = 5;
  SampleInstallation A, B;
  std::string Error;
  ASSERT_TRUE(BuildSampleInstallation(SampleOptions{}, A, Error)) << Error;
  EXPECT_EQ(MapCells.Flags[3][4], 77);
  EXPECT_EQ(MapsStream, (TStream{1, 2, 3}));
  EXPECT_EQ(ExtStreams[2], (TStream{9}));
  EXPECT_EQ(CurrentMap, 5);
  SampleOptions More;
  More.SlotCount = 9;
  ASSERT_TRUE(BuildSampleInstallation(More, B, Error)) << Error;
  // With nine slots, the first six records must match the six-slot build byte for byte; std::equal
  // compares only A's length.
  EXPECT_TRUE(std::equal(A.Maps.begin(), A.Maps.end(), B.Maps.begin()));
  // Ext file 1 holds slots 0 to 3, so it is the same in both builds.
  EXPECT_TRUE(A.Ext[1] == B.Ext[1] && A.TileSets == B.TileSets);
  EXPECT_EQ(B.Maps.size(), 9u * MapRecordSize);
  More.SlotCount = MaxMapSlots + 1;
  EXPECT_FALSE(BuildSampleInstallation(More, B, Error));
}

// Guards against coasts, roads or county borders in the sample that the editor's own auto-tiling would change.
TEST_F(SampleLoad, CoastsRoadsAndBordersFitTheirNeighbours) {
  SampleInstallation I;
  std::string Error;
  ASSERT_TRUE(BuildSampleInstallation(SampleOptions{}, I, Error)) << Error;
  UseInMemory(I, 0);
  // Slots 2 and 3 are left out: one is all sea and the other is empty, so they have no coasts,
  // roads or borders.
  for (int Slot : {0, 1, 4, 5}) {
    ASSERT_TRUE(UnpackMap(Slot));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int f = MapCells.Flags[x][y], t = MapCells.Tile[x][y];
        if (f == FlagSea) {
          // The expected coast piece is at least BaseSeaFirst. The tile may be any variant of that
          // piece; the max with 1 means a piece with no variants accepts only itself.
          const int Piece = std::max(CoastTileFor(x, y), int(BaseSeaFirst));
          EXPECT_TRUE(t >= Piece && t < Piece + std::max(1, TileVariants(0, Piece))) << Slot << ": " << x << "," << y;
        }
        if (f & FlagRoad) {
          // A bordered road tile is first mapped back to its plain road tile, then compared with
          // the expected piece.
          const int Plain = (f & FlagBorder) ? UnborderedRoadTile(t) : t;
          const int Piece = RoadTileFor(x, y);
          EXPECT_TRUE(Plain >= Piece && Plain < Piece + std::max(1, TileVariants(1, Piece))) << Slot << ": " << x << "," << y;
        }
        // A border flag must appear exactly when a side needs a border, and the tile must show
        // those same sides.
        if (CanHaveBorder(x, y)) {
          const int Sides = BorderSidesNeeded(x, y);
          EXPECT_EQ(HasBorderFlag(x, y), Sides > 0) << Slot << ": " << x << "," << y;
          if (HasBorderFlag(x, y)) {
            EXPECT_EQ(BorderSidesOfTile(t), Sides) << Slot << ": " << x << "," << y;
          }
        }
      }
  }
}
