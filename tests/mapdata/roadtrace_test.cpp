// The road tool's trace: on cluttered maps it finds the orthogonal way that
// exists, and where the plain trace finds one it is kept as it is.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "MapModelFixture.h"
#include "Random.h"
#include "U_df.h"

namespace {

class RoadTraceTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    MakeEmptyMapset(1);
  }

  // Grass everywhere; with Seed, a third of the cells forest, village or field
  // and a tenth road, at random.
  static void LayMap(int Seed) {
    RandSeed(Seed);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const int r = Seed == 0 ? 99 : Random(30);
        const int Flags = r < 6    ? FlagImpassable
                          : r < 8  ? FlagVillage
                          : r < 10 ? FlagField
                          : r < 13 ? FlagRoad
                                   : 0;
        SetCell(CurrentMap, x, y, Flags, TileSetBase, 9, 0, 0, 1, 2);
      }
    RecomputeMapStats();
  }

  // Both fields from Start, as the road tool's first click builds them; DistMatrix the ordinary one.
  void BuildFields(TPoint Start) {
    BuildOrthogonalDistances(RoadMoveMatrix, Start.x, Start.y);
    Orthogonal = DistMatrix;
    BuildDistances(RoadMoveMatrix, Start.x, Start.y, false);
  }

  // Orthogonal steps over cells a road may take, counted from Start; -1 where none leads.
  static std::array<int, MapCellCount> OrthogonalSteps(TPoint Start) {
    std::array<int, MapCellCount> Steps;
    Steps.fill(-1);
    auto Passable = [](int x, int y) {
      return InMap(x, y) && RoadMoveMatrix[std::size_t(CellIndex(x, y))] > 0;
    };
    if (!Passable(Start.x, Start.y)) return Steps;
    std::deque<TPoint> Queue{Start};
    Steps[std::size_t(CellIndex(Start.x, Start.y))] = 0;
    while (!Queue.empty()) {
      const TPoint c = Queue.front();
      Queue.pop_front();
      for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{0, 1}, TPoint{-1, 0}}) {
        const TPoint n{c.x + d.x, c.y + d.y};
        if (!Passable(n.x, n.y) || Steps[std::size_t(CellIndex(n.x, n.y))] >= 0) continue;
        Steps[std::size_t(CellIndex(n.x, n.y))] = Steps[std::size_t(CellIndex(c.x, c.y))] + 1;
        Queue.push_back(n);
      }
    }
    return Steps;
  }

  TDistMatrix Orthogonal{};
};

// A trace from From to Start of Result steps: orthogonal, passable (Start itself
// aside), ending at Start.
::testing::AssertionResult IsRoadWay(int Result, const TPathPoints& Points, int Len, TPoint From,
                                     TPoint Start) {
  if (Result < 0) return ::testing::AssertionFailure() << "no way from " << FormatPoint(From);
  if (Len != Result + 1 || Points[0] != From || Points[std::size_t(Result)] != Start)
    return ::testing::AssertionFailure()
           << "the way from " << FormatPoint(From) << " does not run to the start";
  for (int i = 0; i < Len; ++i) {
    const TPoint p = Points[std::size_t(i)];
    if (i < Len - 1 && RoadMoveMatrix[std::size_t(CellIndex(p.x, p.y))] == 0)
      return ::testing::AssertionFailure()
             << "the way from " << FormatPoint(From) << " crosses " << FormatPoint(p);
    if (i > 0 &&
        std::abs(p.x - Points[std::size_t(i - 1)].x) + std::abs(p.y - Points[std::size_t(i - 1)].y) != 1)
      return ::testing::AssertionFailure()
             << "the way from " << FormatPoint(From) << " jumps at " << FormatPoint(p);
  }
  return ::testing::AssertionSuccess();
}

// The trace stepped only orthogonally down a field with diagonal steps, so on cluttered maps it mostly found
// no way.
TEST_F(RoadTraceTest, EveryCellJoinedOrthogonallyGetsAWay) {
  for (int Seed : {3, 17, 2024}) {
    LayMap(Seed);
    for (const TPoint Start : {TPoint{31, 30}, TPoint{5, 58}}) {
      SetCell(CurrentMap, Start.x, Start.y, 0, TileSetBase, 9, 0, 0, 1, 2);
      RecomputeMapStats();
      BuildFields(Start);
      const std::array<int, MapCellCount> Steps = OrthogonalSteps(Start);
      int Joined = 0, PlainFailed = 0;
      for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
          const int s = Steps[std::size_t(CellIndex(x, y))];
          if (s < 0 || s >= PathStepLimit) continue;
          ++Joined;
          for (bool Straight : {false, true}) {
            TPathPoints Plain{}, Way{};
            int PlainLen = 0, WayLen = 0;
            const int PlainResult = TraceRoad(x, y, Straight, Plain, PlainLen);
            const int Result = TraceRoadWay(x, y, Straight, Orthogonal, Way, WayLen);
            if (PlainResult < 0) ++PlainFailed;
            ASSERT_TRUE(IsRoadWay(Result, Way, WayLen, TPoint{x, y}, Start))
                << "seed " << Seed << " start " << FormatPoint(Start) << " straight " << Straight;
          }
        }
      EXPECT_GT(Joined, 1000) << "seed " << Seed;
      EXPECT_GT(PlainFailed, Joined / 2) << "seed " << Seed << ": the map is too open to show anything";
    }
  }
}

// A way the trace found before must be laid unchanged: on open land and wherever it succeeds on a cluttered
// map.
TEST_F(RoadTraceTest, WaysFoundBeforeStayAsTheyWere) {
  for (int Seed : {0, 3, 17}) {
    LayMap(Seed);
    const TPoint Start{20, 40};
    BuildFields(Start);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        for (bool Straight : {false, true}) {
          TPathPoints Plain{}, Way{};
          int PlainLen = 0, WayLen = 0;
          const int PlainResult = TraceRoad(x, y, Straight, Plain, PlainLen);
          if (Seed == 0) {
            ASSERT_GE(PlainResult, 0) << FormatPoint({x, y}) << " on open land";
          }
          if (PlainResult < 0) continue;
          ASSERT_EQ(TraceRoadWay(x, y, Straight, Orthogonal, Way, WayLen), PlainResult);
          ASSERT_EQ(WayLen, PlainLen);
          ASSERT_EQ(Way, Plain) << "seed " << Seed << " from " << FormatPoint({x, y});
        }
  }
}

// A road led to a town or castle showed no way: the start, whatever it holds,
// ends the way of every cell joined orthogonally to one of its neighbours.
TEST_F(RoadTraceTest, WaysEndAtAStartNoRoadMayTake) {
  struct Case {
    const char* what;
    int Flags;
  };
  for (const Case c : {Case{"town", FlagTown}, Case{"castle", FlagCastle}, Case{"forest", FlagImpassable}}) {
    SCOPED_TRACE(c.what);
    LayMap(3);
    const TPoint Start{31, 30};
    for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{0, 1}, TPoint{-1, 0}})
      SetCell(CurrentMap, Start.x + d.x, Start.y + d.y, 0, TileSetBase, 9, 0, 0, 1, 2);
    SetCell(CurrentMap, Start.x, Start.y, c.Flags, TileSetBuildings, 0, 0, 0, 1, 5);
    RecomputeMapStats();
    ASSERT_EQ(RoadMoveMatrix[std::size_t(CellIndex(Start.x, Start.y))], 0);
    BuildFields(Start);
    std::array<int, MapCellCount> Steps;
    Steps.fill(-1);
    for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{0, 1}, TPoint{-1, 0}}) {
      const std::array<int, MapCellCount> From = OrthogonalSteps({Start.x + d.x, Start.y + d.y});
      for (std::size_t i = 0; i < Steps.size(); ++i)
        if (From[i] >= 0 && (Steps[i] < 0 || From[i] + 1 < Steps[i])) Steps[i] = From[i] + 1;
    }
    int Joined = 0;
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const int s = Steps[std::size_t(CellIndex(x, y))];
        if (s < 1 || s >= PathStepLimit) continue;
        ++Joined;
        TPathPoints Way{};
        int Len = 0;
        const int Result = TraceRoadWay(x, y, false, Orthogonal, Way, Len);
        ASSERT_TRUE(IsRoadWay(Result, Way, Len, TPoint{x, y}, Start));
      }
    EXPECT_GT(Joined, 1000);
  }
}

}  // namespace
