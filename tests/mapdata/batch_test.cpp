// One recompute per command: the batch's own rules on a hand-laid map, and
// every batched model command on the sample's full map against the same
// command with one recompute per request.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogsHook.h"
#include "EditStateFixture.h"
#include "MapModelFixture.h"
#include "SampleMapModel.h"
#include "U_df.h"

namespace {

class BatchTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(1);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) SetCell(CurrentMap, x, y, 0, TileSetBase, 9, 0, 0, 1, 2);
    RecomputeMapStats();
  }
};

// A batch that recomputed at its inner end, or at every request, would not wait for its outermost end.
TEST_F(BatchTest, StatisticsWaitForTheOutermostEnd) {
  {
    TCellBatch Outer;
    {
      TCellBatch Inner;
      SetCellDomain(3, 4, 2, CurrentMap, false);
    }
    EXPECT_FALSE(Counties[2].Used) << "recomputed at the inner end";
    EXPECT_TRUE(CellBatchOpen());
  }
  EXPECT_FALSE(CellBatchOpen());
  EXPECT_TRUE(Counties[2].Used);
  EXPECT_EQ(Counties[2].Greens, 1);
}

// A step that reads the statistics between writes would read them stale without the flush.
TEST_F(BatchTest, FlushBringsTheStatisticsUpToDate) {
  TCellBatch Batch;
  SetCellDomain(3, 4, 2, CurrentMap, false);
  FlushMapStats();
  EXPECT_TRUE(Counties[2].Used);
  SetCellDomain(5, 4, 3, CurrentMap, false);
  Batch.Close();
  EXPECT_TRUE(Counties[3].Used);
  Batch.Close();  // a second close changes nothing
  EXPECT_FALSE(CellBatchOpen());
}

// Writes after the last request must count as little as they would have with one recompute per request.
TEST_F(BatchTest, WritesAfterTheLastRequestAreNotCounted) {
  {
    TCellBatch Batch;
    SetCellDomain(3, 4, 2, CurrentMap, false);
    SetCell(CurrentMap, 6, 6, 0, TileSetBase, 9, 0, 0, 3, 2);
  }
  EXPECT_TRUE(Counties[2].Used);
  EXPECT_FALSE(Counties[3].Used);
  EXPECT_EQ(MapCells.Domain[6][6], 3);  // the write itself stands
}

// A batch with nothing asked of it must not recompute: the command never asked for it.
TEST_F(BatchTest, NoRequestNoRecompute) {
  {
    TCellBatch Batch;
    SetCell(CurrentMap, 6, 6, 0, TileSetBase, 9, 0, 0, 3, 2);
  }
  EXPECT_FALSE(Counties[3].Used);
}

// ---- Commands on the sample map ----

// Cells of the sample map the commands aim at.
struct TSampleCells {
  int County = 0;  // a county with one town and one castle
  TPoint Grass, Town, Castle;
  TPoint OtherGrass;  // a 2x2 block of its grass apart from Grass, town and castle
};

class BatchedCommandTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    LoadSampleMap();
    FindCells();
  }

  // A county with one town and one castle, and a plain grass cell of it away from both.
  void FindCells() {
    const bool Found = FindTownCountyGrass([this](int d, TPoint Cell) {
      const Acounty& c = Counties[std::size_t(d)];
      if (ChebyshevDistance(Cell.x, Cell.y, c.TownPos.x, c.TownPos.y) <= 3 ||
          ChebyshevDistance(Cell.x, Cell.y, c.CastlePos.x, c.CastlePos.y) <= 3)
        return false;
      At = {d, Cell, c.TownPos, c.CastlePos, {}};
      return FindOtherGrass();
    });
    if (!Found) FAIL() << "the sample map has no county with a town, a castle and grass";
  }

  bool FindOtherGrass() {
    for (int y = 0; y < MapSize - 1; ++y)
      for (int x = 0; x < MapSize - 1; ++x) {
        bool Plain = true;
        for (int c = 0; c < 4; ++c)
          Plain = Plain && MapCells.Domain[x + c % 2][y + c / 2] == At.County &&
                  MapCells.Flags[x + c % 2][y + c / 2] == 0;
        if (Plain && ChebyshevDistance(x, y, At.Grass.x, At.Grass.y) > 2 &&
            ChebyshevDistance(x, y, At.Town.x, At.Town.y) > 2 &&
            ChebyshevDistance(x, y, At.Castle.x, At.Castle.y) > 2) {
          At.OtherGrass = {x, y};
          return true;
        }
      }
    return false;
  }

  TSampleCells At;
};

struct TCommandCase {
  const char* Name;
  std::function<void(const TSampleCells&)> Run;
};

// A corner of the map around Town and Castle, so that the rectangles cut objects.
TPoint Around(TPoint p, int d) {
  return {std::clamp(p.x + d, 0, MapSize - 1), std::clamp(p.y + d, 0, MapSize - 1)};
}

const std::vector<TCommandCase>& RectangleCases() {
  static const std::vector<TCommandCase> Cases{
      {"whole-map county rectangle",
       [](const TSampleCells& t) {
         SetDomainRect(t.County, {0, 0}, {63, 63}, true);
       }},
      {"county rectangle, no overwrite",
       [](const TSampleCells&) {
         SetDomainRect(5, {0, 0}, {63, 63}, false);
       }},
      {"no man's land rectangle",
       [](const TSampleCells& t) { SetDomainRect(32, Around(t.Town, -6), Around(t.Town, 6), true); }},
      {"no county rectangle",
       [](const TSampleCells& t) { SetDomainRect(0, Around(t.Castle, -5), Around(t.Castle, 5), true); }},
      {"random sea",
       [](const TSampleCells& t) { FillArea(FillSea, Around(t.Town, -1), Around(t.Castle, 1)); }},
      {"random grassland",
       [](const TSampleCells&) {
         FillArea(FillGrass, {0, 0}, {63, 63});
       }},
      {"random forest",
       [](const TSampleCells& t) { FillArea(FillForest, Around(t.Castle, -1), Around(t.Castle, 8)); }},
      {"remove roads",
       [](const TSampleCells&) {
         RemoveRoadsRect({0, 0}, {63, 63});
       }},
      {"road line",
       [](const TSampleCells& t) {
         SetRoadLine({0, t.Town.y}, {63, t.Town.y});
       }},
      {"road column",
       [](const TSampleCells& t) {
         SetRoadLine({t.Castle.x, 0}, {t.Castle.x, 63});
       }},
  };
  return Cases;
}

const std::vector<TCommandCase>& WholeMapCases() {
  static const std::vector<TCommandCase> Cases{
      {"all sea", [](const TSampleCells&) { FillAllSea(CurrentMap); }},
      {"all grass", [](const TSampleCells&) { FillAllGrass(CurrentMap); }},
      {"shift x plus", [](const TSampleCells&) { ShiftMap(5, ShiftXPlus); }},
      {"shift x minus", [](const TSampleCells&) { ShiftMap(7, ShiftXMinus); }},
      {"shift y plus", [](const TSampleCells&) { ShiftMap(9, ShiftYPlus); }},
      {"shift y minus", [](const TSampleCells&) { ShiftMap(3, ShiftYMinus); }},
      {"paste over the town",
       [](const TSampleCells& t) {
         CopyToClip(ClipRectToMap(TRect{t.Castle.x - 3, t.Castle.y - 3, t.Castle.x + 4, t.Castle.y + 4}));
         PasteClip(t.Town.x - 2, t.Town.y - 2, AreaClip);
       }},
      {"paste the whole map shifted",
       [](const TSampleCells&) {
         CopyToClip(TRect{0, 0, 63, 63});
         PasteClip(4, 3, AreaClip);
       }},
  };
  return Cases;
}

// A command whose recompute per cell was not left to its end, or was left wrongly, differs somewhere.
TEST_F(BatchedCommandTest, RectangleToolsAsWithOneRecomputePerCell) {
  for (const TCommandCase& c : RectangleCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(BatchedEqualsPerCell([&] { c.Run(At); }));
  }
}

// The same for the whole-map fills, the shift and the paste.
TEST_F(BatchedCommandTest, WholeMapToolsAsWithOneRecomputePerCell) {
  for (const TCommandCase& c : WholeMapCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(BatchedEqualsPerCell([&] { c.Run(At); }));
  }
}

// The empty-cell fills, on a map with a black band.
TEST_F(BatchedCommandTest, EmptyCellFillsAsWithOneRecomputePerCell) {
  for (auto Fill : {FillEmptyGrass, FillEmptySea}) {
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < MapSize; ++x) SetCell(CurrentMap, x, y, 0, TileSetBase, 0, 0, 0, -1, 0);
    RecomputeMapStats();
    EXPECT_TRUE(BatchedEqualsPerCell(Fill));
  }
}

// Placement reads the county's town and castle between its removals: batched it must read them as before.
TEST_F(BatchedCommandTest, PlacementsAsWithOneRecomputePerCell) {
  struct TPlaceCase {
    const char* Name;
    bool Asks;
    std::function<void(const TSampleCells&)> Run;
  };
  const std::vector<TPlaceCase> Cases{
      {"town replaced", true,
       [](const TSampleCells& t) { PlaceMapTile(t.Grass.x, t.Grass.y, PlaceTown, 2, PlaceKindBuildings); }},
      {"castle replaced", true,
       [](const TSampleCells& t) { PlaceMapTile(t.Grass.x, t.Grass.y, PlaceCastle, 2, PlaceKindBuildings); }},
      {"3x3 mountain over the town", false,
       [](const TSampleCells& t) {
         PlaceMapTile(t.Town.x, t.Town.y, PlaceMountain3x3, 3, PlaceKindMountains);
       }},
      {"grass on the castle", false,
       [](const TSampleCells& t) { PlaceMapTile(t.Castle.x + 1, t.Castle.y + 1, 9, 1, PlaceKindBase); }},
      {"quarry on grass", false,
       [](const TSampleCells& t) { PlaceMapTile(t.Grass.x, t.Grass.y, PlaceQuarry, 1, PlaceKindBuildings); }},
  };
  for (const TPlaceCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    ScopedScriptedDialogs Dialogs;
    if (c.Asks) {
      Dialogs.ExpectQuestion(true);
      Dialogs.ExpectQuestion(true);
    }
    EXPECT_TRUE(BatchedEqualsPerCell([&] { c.Run(At); }));
  }
}

// A town placed on a mountain: the rule must see the county as the mountain's removal left it.
TEST_F(BatchedCommandTest, TownOnAMountainAsWithOneRecomputePerCell) {
  PlaceMapTile(At.Grass.x, At.Grass.y, 0, 2, PlaceKindMountains);
  ScopedScriptedDialogs Dialogs;
  Dialogs.ExpectQuestion(true);
  Dialogs.ExpectQuestion(true);
  EXPECT_TRUE(
      BatchedEqualsPerCell([&] { PlaceMapTile(At.Grass.x, At.Grass.y, PlaceTown, 2, PlaceKindBuildings); }));
}

// A placement inside another command's batch must still see the town the one before it placed.
TEST_F(BatchedCommandTest, PlacementsInsideOneBatchSeeEachOther) {
  const TPoint Second = At.OtherGrass;
  ScopedScriptedDialogs Dialogs;
  for (int Run = 0; Run < 2; ++Run) {
    Dialogs.ExpectQuestion(true).Caption("Town");
    Dialogs.ExpectQuestion(true).Caption("Town");
  }
  EXPECT_TRUE(BatchedEqualsPerCell([&] {
    TCellBatch Batch;
    PlaceMapTile(At.Grass.x, At.Grass.y, PlaceTown, 2, PlaceKindBuildings);
    PlaceMapTile(Second.x, Second.y, PlaceTown, 2, PlaceKindBuildings);
  }));
  EXPECT_EQ(Counties[std::size_t(At.County)].Towns, 1);
  EXPECT_EQ(Counties[std::size_t(At.County)].TownPos, Second);
}

}  // namespace
