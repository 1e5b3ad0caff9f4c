// The auxiliary images of whole installations, built again from their cells.
#include <gtest/gtest.h>

#include "FileIO.h"
#include "Paths.h"
#include "MapModelFixture.h"
#include "SampleInstallation.h"
#include "U_df.h"

namespace {

// 11 and 12 are drawn at random; they compare as one.
std::uint8_t Inside(std::uint8_t v) { return v == 12 ? 11 : v; }

// Rebuilds the four images of the unpacked slot and compares them with the memory copies.
::testing::AssertionResult ImagesMatchTheBuilders(int Slot) {
  TOutlineImage Outside{}, Outline{};
  TMinimapImage Mask{}, Edge{};
  CreateOutsideFromMap(Outside);
  CreateOutlineFromOutside(Outline, Outside);
  CreateMinimapMask(Mask);
  CreateEdgeMap(Mask, Edge);
  for (int X = 0; X < OutlineWidth; ++X)
    for (int Y = 0; Y < OutlineHeight; ++Y) {
      if (Outside[X][Y] != OutsideMap[X][Y])
        return ::testing::AssertionFailure() << "slot " << Slot << " outside map at " << X << "," << Y
                                             << ": " << int(OutsideMap[X][Y]) << ", built " << int(Outside[X][Y]);
      if (Outline[X][Y] != OutlineMap[X][Y])
        return ::testing::AssertionFailure() << "slot " << Slot << " outline at " << X << "," << Y;
    }
  for (int X = 0; X < MinimapSide; ++X)
    for (int Y = 0; Y < MinimapSide; ++Y) {
      if (Mask[X][Y] != MinimapMask[X][Y])
        return ::testing::AssertionFailure() << "slot " << Slot << " mask at " << X << "," << Y;
      if (Inside(Edge[X][Y]) != Inside(EdgeMap[X][Y]))
        return ::testing::AssertionFailure() << "slot " << Slot << " minimap image at " << X << ","
                                             << Y << ": " << int(EdgeMap[X][Y]) << ", built " << int(Edge[X][Y]);
    }
  return ::testing::AssertionSuccess();
}

class AuxInstallationTest : public MapModelTest {};

}  // namespace

// Guards against the sample installation carrying images that "Create and Set all Submaps" would not write.
TEST_F(AuxInstallationTest, SampleImagesAreWhatTheBuildersMake) {
  SampleInstallation Sample;
  std::string Error;
  SampleOptions Options;
  Options.SlotCount = 12;
  ASSERT_TRUE(BuildSampleInstallation(Options, Sample, Error)) << Error;
  MapsStream = Sample.Maps;
  ExtStreams = Sample.Ext;
  int Built = 0;
  for (int Slot = 0; Slot < Options.SlotCount; ++Slot) {
    if (Sample.Plans[Slot].Kind == SampleSlotKind::Empty) continue;
    ASSERT_TRUE(UnpackMap(Slot));
    EXPECT_TRUE(ImagesMatchTheBuilders(Slot));
    ++Built;
  }
  EXPECT_GE(Built, 6);
}

// Guards against builders that disagree with images another implementation built from the same cells.
TEST_F(AuxInstallationTest, IndependentInstallationImagesAreWhatTheBuildersMake) {
  const std::string Dir = std::string(ZM_TESTDATA_DIR) + "/installation";
  if (!DirectoryExists(Dir)) GTEST_SKIP() << "no test installation at " << Dir;
  std::string Error;
  ASSERT_TRUE(LoadMapsFile(Dir + "/zm_maps.dat", Error)) << Error;
  ASSERT_TRUE(LoadExtFiles(Dir, Error)) << Error;
  for (int Slot = 0; Slot < 6; ++Slot) {
    ASSERT_TRUE(UnpackMap(Slot));
    // Slot 1 is all zero: an unused slot, whose images were never built.
    if (Slot == 1) {
      EXPECT_TRUE(OutsideMap == TOutlineImage{});
      continue;
    }
    EXPECT_TRUE(ImagesMatchTheBuilders(Slot));
  }
}
