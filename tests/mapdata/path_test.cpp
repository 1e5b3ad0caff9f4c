#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <queue>
#include <random>
#include <vector>

#include "MapModelFixture.h"
#include "SampleFillMaps.h"
#include "U_df_model.h"
#include "U_df_path.h"

namespace {

constexpr std::uint8_t Grass = 0, Road = FlagRoad, Sea = FlagSea, Forest = FlagImpassable, Field = FlagField,
                       Village = FlagVillage, Castle = FlagCastle;

void PutFlags(int x, int y, std::uint8_t Flags, std::uint8_t Domain = 1) {
  MapCells.Flags[x][y] = Flags;
  MapCells.Domain[x][y] = Domain;
}

void FillMap(std::uint8_t Flags, std::uint8_t Domain = 1) {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) PutFlags(x, y, Flags, Domain);
}

void BuildBothMatrices() {
  BuildMoveMatrix();
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) SetRoadMoveCost(x, y);
}

int DistOf(int x, int y) {
  return DistMatrix[CellIndex(x, y)];
}

const int Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Plain Dijkstra over the same step rule, written apart from the fill: a
// road (MoveMatrix 1) is left orthogonally only; entry costs 0 block.
TDistMatrix ReferenceDistances(const TMoveMatrix& Costs, int sx, int sy, bool RoadsOnly) {
  TDistMatrix Result{};
  if (sx < 0 || sx >= MapSize || sy < 0 || sy >= MapSize) return Result;
  std::vector<long long> Best(MapCellCount, LLONG_MAX);
  using TItem = std::pair<long long, int>;
  std::priority_queue<TItem, std::vector<TItem>, std::greater<TItem>> Open;
  Best[CellIndex(sx, sy)] = 1;
  Open.push({1, CellIndex(sx, sy)});
  while (!Open.empty()) {
    auto [d, c] = Open.top();
    Open.pop();
    if (d > Best[c]) continue;
    const int cx = c % MapSize, cy = c / MapSize;
    for (int dir = 0; dir < 8; ++dir) {
      if (dir % 2 == 1 && MoveMatrix[c] == 1) continue;
      const int nx = cx + Dx[dir], ny = cy + Dy[dir];
      if (nx < 0 || nx >= MapSize || ny < 0 || ny >= MapSize) continue;
      const int n = CellIndex(nx, ny);
      long long Cost = Costs[n];
      if (RoadsOnly && Cost > 1) Cost = 100;
      if (Cost == 0) continue;
      if (d + Cost < Best[n]) {
        Best[n] = d + Cost;
        Open.push({Best[n], n});
      }
    }
  }
  for (int i = 0; i < MapCellCount; ++i)
    Result[i] = Best[i] == LLONG_MAX ? 0 : static_cast<std::int32_t>(Best[i]);
  return Result;
}

// The fill as first designed: a first-in first-out queue that queues a cell
// again on every improvement. Returns the most cells waiting at once, which a
// 1024-entry ring could not hold beyond 1023.
std::size_t PeakPendingOfRequeueingFill(const TMoveMatrix& Costs, int sx, int sy) {
  std::vector<int> D(MapCellCount, 0);
  std::deque<int> Queue{CellIndex(sx, sy)};
  D[CellIndex(sx, sy)] = 1;
  std::size_t Peak = 1;
  const int Order[8] = {0, 2, 4, 6, 1, 3, 5, 7};
  while (!Queue.empty()) {
    const int c = Queue.front();
    Queue.pop_front();
    const int cx = c % MapSize, cy = c / MapSize;
    for (int k = 0; k < (MoveMatrix[c] == 1 ? 4 : 8); ++k) {
      const int nx = cx + Dx[Order[k]], ny = cy + Dy[Order[k]];
      if (nx < 0 || nx >= MapSize || ny < 0 || ny >= MapSize) continue;
      const int n = CellIndex(nx, ny);
      if (Costs[n] == 0) continue;
      if (D[n] == 0 || D[n] > D[c] + Costs[n]) {
        D[n] = D[c] + Costs[n];
        Queue.push_back(n);
      }
    }
    Peak = std::max(Peak, Queue.size());
  }
  return Peak;
}

// Runs of fixed-seed random maps of every kind of cell, county and cost.
void BuildRandomMap(std::mt19937& Rng) {
  static const std::uint8_t Kinds[] = {0, 0, 0, 0, 1, 1, 2, 3, 4, 8, 10, 16, 32, 34, 64, 128, 130, 33};
  static const std::uint8_t Domains[] = {1, 1, 1, 1, 0, 5, 16, 17, 19, 32, 200};
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y)
      PutFlags(x, y, Kinds[Rng() % std::size(Kinds)], Domains[Rng() % std::size(Domains)]);
  BuildBothMatrices();
  for (int k = 0; k < 16; ++k) MoveMatrix[Rng() % MapCellCount] = 100;  // blacksmith cells
}

class PathTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    PaintOpenLandMap();
    BuildBothMatrices();
  }
};

// ---- Costs ----

// Guards against a cost rule applied out of order (sea/forest and high counties block first).
TEST_F(PathTest, UnitAndRoadCostsFollowTheFirstMatchingRule) {
  struct TCase {
    std::uint8_t Flags, Domain;
    int Move, RoadTool;
  };
  const TCase Cases[] = {
      {0, 1, 3, 3},    {2, 16, 3, 3},   {0, 0, 3, 3},  {1, 0, 1, 3},    {3, 5, 1, 3},     {4, 1, 0, 0},
      {8, 1, 0, 0},    {10, 1, 0, 0},   {9, 1, 0, 0},  {0, 17, 0, 3},   {1, 32, 0, 3},    {2, 255, 0, 3},
      {33, 1, 1, 0},   {32, 1, 6, 0},   {34, 1, 6, 0}, {64, 1, 100, 0}, {128, 1, 100, 0}, {130, 1, 100, 0},
      {16, 1, 100, 0}, {18, 1, 100, 0}, {96, 1, 6, 0},
  };
  for (const TCase& c : Cases) {
    PutFlags(7, 9, c.Flags, c.Domain);
    SetMoveCost(7, 9);
    SetRoadMoveCost(7, 9);
    EXPECT_EQ(MoveMatrix[CellIndex(7, 9)], c.Move) << "flags " << int(c.Flags) << " county " << int(c.Domain);
    EXPECT_EQ(RoadMoveMatrix[CellIndex(7, 9)], c.RoadTool) << "flags " << int(c.Flags);
  }
}

// Guards against the cost writers indexing x-major or writing outside the matrix.
TEST_F(PathTest, CostWritersUseRowMajorIndexAndIgnoreOffGridCells) {
  PutFlags(5, 2, Sea);
  SetMoveCost(5, 2);
  EXPECT_EQ(MoveMatrix[2 * 64 + 5], 0);
  EXPECT_EQ(MoveMatrix[5 * 64 + 2], 3);
  const TMoveMatrix Before = MoveMatrix, RoadBefore = RoadMoveMatrix;
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 64}, {INT_MIN, INT_MAX}}) {
    SetMoveCost(x, y);
    SetRoadMoveCost(x, y);
  }
  EXPECT_EQ(MoveMatrix, Before);
  EXPECT_EQ(RoadMoveMatrix, RoadBefore);
}

// ---- Distance field ----

// Guards against steps that wrap from one row end to the next row's start.
TEST_F(PathTest, OpenLandFillIsChebyshevDistanceWithoutWrapping) {
  BuildDistances(MoveMatrix, 63, 10, false);
  EXPECT_EQ(DistOf(0, 11), 190);
  EXPECT_EQ(DistOf(62, 11), 4);
  const std::pair<int, int> Starts[] = {{63, 10}, {0, 5}, {0, 0}, {63, 63}, {31, 40}, {63, 0}};
  for (auto [sx, sy] : Starts) {
    BuildDistances(MoveMatrix, sx, sy, false);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        ASSERT_EQ(DistOf(x, y), 1 + 3 * ChebyshevDistance(x, y, sx, sy))
            << "start " << sx << "," << sy << " cell " << x << "," << y;
  }
}

// Guards against diagonal steps out of a road, or the road test reading the matrix passed in.
TEST_F(PathTest, RoadCellsAreLeftOrthogonallyOnlyWhateverMatrixIsFilled) {
  PutFlags(10, 10, Road);
  BuildBothMatrices();
  for (const TMoveMatrix* Costs : {&MoveMatrix, &RoadMoveMatrix}) {
    BuildDistances(*Costs, 10, 10, false);
    const int Step = (*Costs)[CellIndex(11, 10)];
    EXPECT_EQ(DistOf(11, 10), 1 + Step);
    EXPECT_EQ(DistOf(11, 11), 1 + 2 * Step);
    EXPECT_EQ(DistOf(9, 9), 1 + 2 * Step);
  }
  // From grass the same diagonal neighbour costs one step.
  BuildDistances(MoveMatrix, 12, 12, false);
  EXPECT_EQ(DistOf(13, 13), 4);
  EXPECT_EQ(DistOf(11, 11), 4);
}

// Guards against RoadsOnly changing road costs or leaving other costs as they are.
TEST_F(PathTest, RoadsOnlyMakesEveryCostAboveOneCostOneHundred) {
  PutFlags(5, 5, Road);
  PutFlags(5, 6, Road);
  PutFlags(6, 5, Field);
  PutFlags(4, 5, Grass);
  BuildBothMatrices();
  BuildDistances(MoveMatrix, 5, 5, false);
  EXPECT_EQ(DistOf(6, 5), 7);
  EXPECT_EQ(DistOf(5, 6), 2);
  EXPECT_EQ(DistOf(4, 5), 4);
  BuildDistances(MoveMatrix, 5, 5, true);
  EXPECT_EQ(DistOf(6, 5), 101);
  EXPECT_EQ(DistOf(5, 6), 2);
  EXPECT_EQ(DistOf(4, 5), 101);
}

// Guards against entering blocked cells, or the start taking its own cost.
TEST_F(PathTest, BlockedCellsStayUnreachedAndTheStartIsOne) {
  PutFlags(20, 20, Sea);
  PutFlags(30, 30, Forest);
  BuildBothMatrices();
  const TMoveMatrix Before = MoveMatrix;
  BuildDistances(MoveMatrix, 20, 20, false);
  EXPECT_EQ(DistOf(20, 20), 1);
  EXPECT_EQ(DistOf(21, 21), 4);
  EXPECT_EQ(DistOf(30, 30), 0);
  EXPECT_EQ(MoveMatrix, Before);
}

// Guards against off-grid starts reading or writing outside the matrices.
TEST_F(PathTest, OffGridStartLeavesEveryEntryZero) {
  const std::pair<int, int> Starts[] = {{-1, -1}, {64, 0}, {0, 64}, {-1, 5}, {INT_MIN, INT_MAX}};
  for (auto [sx, sy] : Starts) {
    BuildDistances(MoveMatrix, 10, 10, false);
    BuildDistances(MoveMatrix, sx, sy, false);
    EXPECT_EQ(DistMatrix, TDistMatrix{}) << sx << "," << sy;
  }
}

// Guards against a fill that is not the cheapest way under the step rule on any map.
TEST_F(PathTest, FillEqualsPlainDijkstraOnRandomMaps) {
  std::mt19937 Rng(20240611);
  for (int Run = 0; Run < 150; ++Run) {
    BuildRandomMap(Rng);
    TMoveMatrix Free;
    for (auto& c : Free) c = static_cast<std::uint8_t>(Rng() % 5 == 0 ? 0 : Rng() % 256);
    const TMoveMatrix* Matrices[] = {&MoveMatrix, &RoadMoveMatrix, &Free};
    const TMoveMatrix& Costs = *Matrices[Run % 3];
    const int sx = Rng() % MapSize, sy = Rng() % MapSize;
    const bool RoadsOnly = Rng() % 2 == 0;
    BuildDistances(Costs, sx, sy, RoadsOnly);
    ASSERT_EQ(DistMatrix, ReferenceDistances(Costs, sx, sy, RoadsOnly))
        << "run " << Run << " start " << sx << "," << sy << " roads only " << RoadsOnly;
  }
}

// Guards against a queue that loses cells when more wait than a 1024-entry ring holds.
TEST_F(PathTest, FillKeepsEveryCellWhenMoreThanAThousandWait) {
  PaintFillFloodMap();
  BuildBothMatrices();
  ASSERT_GT(PeakPendingOfRequeueingFill(MoveMatrix, 0, 0), 1024u);
  for (bool RoadsOnly : {false, true}) {
    BuildDistances(MoveMatrix, 0, 0, RoadsOnly);
    EXPECT_EQ(DistMatrix, ReferenceDistances(MoveMatrix, 0, 0, RoadsOnly));
  }
  EXPECT_GT(DistOf(63, 63), 0);
}

// ---- Shortest-path trace ----

// Guards against storing the start, or off-by-one point counts.
TEST_F(PathTest, TraceShortestFromStartAndFromTwoStepsAway) {
  BuildDistances(MoveMatrix, 10, 10, false);
  int OffRoad = -5;
  EXPECT_EQ(TraceShortest(10, 10, OffRoad), 0);
  EXPECT_EQ(PathLen, 0);
  EXPECT_EQ(OffRoad, 0);
  // Equal values: the first direction in order 0..7 wins (5 = down-left).
  EXPECT_EQ(TraceShortest(12, 10, OffRoad), 2);
  EXPECT_EQ(PathLen, 2);
  EXPECT_EQ(PathPoints[0], (TPoint{12, 10}));
  EXPECT_EQ(PathPoints[1], (TPoint{11, 11}));
  EXPECT_EQ(PathPoints[2], (TPoint{0, 0}));
  EXPECT_EQ(OffRoad, 2);
}

// Guards against roads not preferring orthogonal steps, and off-road counting.
TEST_F(PathTest, TraceShortestOnARoadStepsOrthogonallyFirst) {
  for (int x = 10; x <= 14; ++x) PutFlags(x, 10, Road);
  BuildBothMatrices();
  BuildDistances(MoveMatrix, 10, 10, false);
  int OffRoad = -1;
  ASSERT_EQ(TraceShortest(14, 10, OffRoad), 4);
  EXPECT_EQ(OffRoad, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PathPoints[i], (TPoint{14 - i, 10}));
  // A hand-made field: the road cell takes its orthogonal step although the diagonal is lower.
  DistMatrix.fill(0);
  DistMatrix[CellIndex(20, 20)] = 10;
  DistMatrix[CellIndex(21, 21)] = 2;
  DistMatrix[CellIndex(20, 21)] = 5;
  DistMatrix[CellIndex(20, 22)] = 1;
  MoveMatrix[CellIndex(20, 20)] = 1;
  ASSERT_EQ(TraceShortest(20, 20, OffRoad), 2);
  EXPECT_EQ(PathPoints[1], (TPoint{20, 21}));
  // With no orthogonal step a road looks at all eight.
  DistMatrix[CellIndex(20, 21)] = 0;
  DistMatrix[CellIndex(21, 21)] = 1;
  ASSERT_EQ(TraceShortest(20, 20, OffRoad), 1);
  EXPECT_EQ(PathPoints[0], (TPoint{20, 20}));
}

// Guards against a dead end or an unreachable cell reported as a path.
TEST_F(PathTest, TraceShortestDeadEndsAndUnreachedCells) {
  int OffRoad = 0;
  DistMatrix.fill(0);
  DistMatrix[CellIndex(5, 5)] = 9;
  DistMatrix[CellIndex(6, 5)] = 12;
  EXPECT_EQ(TraceShortest(5, 5, OffRoad), -1);
  EXPECT_EQ(PathLen, 0);
  DistMatrix[CellIndex(5, 6)] = 7;
  EXPECT_EQ(TraceShortest(5, 5, OffRoad), -1);
  EXPECT_EQ(PathLen, 0);
  EXPECT_EQ(TraceShortest(40, 40, OffRoad), 0);
  EXPECT_EQ(PathLen, 0);
  for (auto [x, y] : {std::pair{-1, -1}, {64, 3}, {3, 64}}) {
    EXPECT_EQ(TraceShortest(x, y, OffRoad), 0);
    EXPECT_EQ(PathLen, 0);
  }
}

// A single road winding over the whole map: rows 0, 2, .. 62 and one link cell
// at alternating ends of the odd rows, entered from (0, 0).
void BuildRoadSnake() {
  FillMap(Forest);
  for (int y = 0; y < MapSize; y += 2) {
    for (int x = 0; x < MapSize; ++x) PutFlags(x, y, Road);
    if (y + 1 < MapSize) PutFlags((y / 2) % 2 == 0 ? 63 : 0, y + 1, Road);
  }
  BuildBothMatrices();
}

// The cell of the snake Steps steps from (0, 0).
TPoint SnakeCell(int Steps) {
  const int Row = Steps / 65, Along = Steps % 65;
  if (Along == 64) return {Row % 2 == 0 ? 63 : 0, 2 * Row + 1};
  return {Row % 2 == 0 ? Along : 63 - Along, 2 * Row};
}

// Guards against traces running past the 800-step limit or stopping short of it.
TEST_F(PathTest, TracesStopAfterEightHundredSteps) {
  BuildRoadSnake();
  const TPoint At799 = SnakeCell(799), At800 = SnakeCell(800);
  BuildDistances(MoveMatrix, 0, 0, false);
  ASSERT_EQ(DistOf(At799.x, At799.y), 800);
  int OffRoad = 0;
  EXPECT_EQ(TraceShortest(At799.x, At799.y, OffRoad), 799);
  EXPECT_EQ(PathLen, 799);
  EXPECT_EQ(PathPoints[798], SnakeCell(1));
  EXPECT_EQ(TraceShortest(At800.x, At800.y, OffRoad), -1);
  EXPECT_EQ(PathLen, 0);
  for (bool Straight : {false, true}) {
    EXPECT_EQ(TraceRoad(At799.x, At799.y, Straight), 799);
    EXPECT_EQ(PathLen, 800);
    EXPECT_EQ(PathPoints[799], (TPoint{0, 0}));
    EXPECT_EQ(TraceRoad(At800.x, At800.y, Straight), -1);
    EXPECT_EQ(PathLen, 0);
  }
}

// ---- Road trace ----

// Guards against a road trace that drops the start or counts points as steps.
TEST_F(PathTest, TraceRoadFromStartAndFromTwoStepsAway) {
  BuildDistances(RoadMoveMatrix, 10, 10, false);
  for (bool Straight : {false, true}) {
    EXPECT_EQ(TraceRoad(10, 10, Straight), 0);
    EXPECT_EQ(PathLen, 1);
    EXPECT_EQ(PathPoints[0], (TPoint{10, 10}));
    EXPECT_EQ(TraceRoad(12, 10, Straight), 2);
    EXPECT_EQ(PathLen, 3);
    EXPECT_EQ(PathPoints[0], (TPoint{12, 10}));
    EXPECT_EQ(PathPoints[1], (TPoint{11, 10}));
    EXPECT_EQ(PathPoints[2], (TPoint{10, 10}));
  }
}

// Guards against the straight preference being ignored or applied without it.
TEST_F(PathTest, TraceRoadGoesStraightWhenAskedAndTurnsOnTiesOtherwise) {
  BuildDistances(RoadMoveMatrix, 10, 10, false);
  const std::vector<TPoint> Straight{{14, 12}, {13, 12}, {12, 12}, {11, 12}, {11, 11}, {11, 10}, {10, 10}};
  const std::vector<TPoint> Stairs{{14, 12}, {13, 12}, {12, 12}, {12, 11}, {11, 11}, {11, 10}, {10, 10}};
  for (bool Prefer : {true, false}) {
    ASSERT_EQ(TraceRoad(14, 12, Prefer), 6);
    const std::vector<TPoint> Got(PathPoints.begin(), PathPoints.begin() + PathLen);
    EXPECT_EQ(Got, Prefer ? Straight : Stairs) << "prefer straight " << Prefer;
  }
}

// Guards against ties among road steps going to the first direction instead of the last.
TEST_F(PathTest, TraceRoadTiesGoToTheLastDirectionInOrder) {
  BuildDistances(RoadMoveMatrix, 10, 10, false);
  const std::vector<TPoint> Straight{{12, 12}, {11, 12}, {11, 11}, {11, 10}, {10, 10}};
  const std::vector<TPoint> Turning{{12, 12}, {11, 12}, {11, 11}, {10, 11}, {10, 10}};
  for (bool Prefer : {true, false}) {
    ASSERT_EQ(TraceRoad(12, 12, Prefer), 4);
    const std::vector<TPoint> Got(PathPoints.begin(), PathPoints.begin() + PathLen);
    EXPECT_EQ(Got, Prefer ? Straight : Turning) << "prefer straight " << Prefer;
  }
}

// Guards against a diagonal-only link traced as a road, and a dead end left as a path.
TEST_F(PathTest, TraceRoadEndsWithMinusOneAtADiagonalGap) {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) PutFlags(x, y, x + y == 21 ? Forest : Grass);
  BuildBothMatrices();
  BuildDistances(RoadMoveMatrix, 10, 10, false);  // the diagonal wall is crossed diagonally
  ASSERT_GT(DistOf(12, 12), 0);
  for (bool Straight : {false, true}) {
    EXPECT_EQ(TraceRoad(12, 12, Straight), -1);
    EXPECT_EQ(PathLen, 0);
  }
}

// Guards against long road-tool ways: from 1000 on, a first step that cannot go straight fails.
TEST_F(PathTest, TraceRoadOverTheRoadToolMatrixFailsPastThreeHundredThirtyThreeSteps) {
  BuildRoadSnake();
  const TPoint At333 = SnakeCell(333), At334 = SnakeCell(334);
  BuildDistances(RoadMoveMatrix, 0, 0, false);
  ASSERT_EQ(DistOf(At334.x, At334.y), 1003);
  EXPECT_EQ(TraceRoad(At333.x, At333.y, true), 333);
  EXPECT_EQ(TraceRoad(At334.x, At334.y, true), -1);
  EXPECT_EQ(PathLen, 0);
}

// Guards against a trace that refuses to end at a start no road takes (a road led to a castle)
// or leaves out the one point of an unreached cell.
TEST_F(PathTest, TraceRoadEndsAtAStartOfRoadCostZero) {
  PutFlags(10, 10, Castle);
  PutFlags(30, 30, Sea);
  for (int x = 49; x <= 51; ++x)
    for (int y = 49; y <= 51; ++y) PutFlags(x, y, x == 50 && y == 50 ? Grass : Forest);
  BuildBothMatrices();
  BuildDistances(RoadMoveMatrix, 10, 10, false);
  ASSERT_GT(DistOf(12, 10), 0);
  EXPECT_EQ(TraceRoad(12, 10, true), 2);
  ASSERT_EQ(PathLen, 3);
  EXPECT_EQ(PathPoints[0], (TPoint{12, 10}));
  EXPECT_EQ(PathPoints[1], (TPoint{11, 10}));
  EXPECT_EQ(PathPoints[2], (TPoint{10, 10}));
  struct Case {
    TPoint From;
    const char* what;
  };
  for (const Case c : {Case{{10, 10}, "the castle the field starts from"}, Case{{30, 30}, "unreached sea"},
                       Case{{50, 50}, "unreached grass"}}) {
    EXPECT_EQ(TraceRoad(c.From.x, c.From.y, false), 0) << c.what;
    EXPECT_EQ(PathLen, 1) << c.what;
    EXPECT_EQ(PathPoints[0], c.From) << c.what;
  }
  for (auto [x, y] : {std::pair{-1, -1}, {64, 0}, {0, 64}}) {
    EXPECT_EQ(TraceRoad(x, y, true), 0);
    EXPECT_EQ(PathLen, 0);
  }
}

// Guards against a road tool's kept trace being overwritten by somebody else's trace.
TEST_F(PathTest, TraceRoadIntoACallerBufferLeavesTheSharedResultAlone) {
  BuildDistances(RoadMoveMatrix, 10, 10, false);
  int OffRoad = 0;
  ASSERT_EQ(TraceShortest(13, 10, OffRoad), 3);
  const TPathPoints SharedBefore = PathPoints;
  TPathPoints Own{};
  int OwnLen = -1;
  EXPECT_EQ(TraceRoad(12, 10, false, Own, OwnLen), 2);
  EXPECT_EQ(OwnLen, 3);
  EXPECT_EQ(Own[0], (TPoint{12, 10}));
  EXPECT_EQ(Own[2], (TPoint{10, 10}));
  EXPECT_EQ(PathLen, 3);
  EXPECT_EQ(PathPoints, SharedBefore);
}

// ---- PathBetween ----

// Guards against PathBetween tracing the wrong way or including From.
TEST_F(PathTest, PathBetweenRunsFromToTowardsFrom) {
  for (int x = 5; x <= 15; ++x) PutFlags(x, 5, Road);
  BuildBothMatrices();
  int OffRoad = -1;
  ASSERT_EQ(PathBetween({5, 5}, {15, 5}, OffRoad, true), 10);
  EXPECT_EQ(OffRoad, 0);
  EXPECT_EQ(PathPoints[0], (TPoint{15, 5}));
  EXPECT_EQ(PathPoints[9], (TPoint{6, 5}));
  EXPECT_EQ(PathBetween({5, 5}, {5, 5}, OffRoad, false), 0);
  EXPECT_EQ(PathBetween({-1, -1}, {15, 5}, OffRoad, true), 0);
  EXPECT_EQ(DistMatrix, TDistMatrix{});
  EXPECT_EQ(PathBetween({5, 5}, {-1, -1}, OffRoad, true), 0);
}

// ---- Roads near a town ----

// Guards against wrong clipping, radius order or scan order of the road search.
TEST_F(PathTest, FindRoadNearTable) {
  struct TCase {
    TPoint Town;
    std::vector<TPoint> Roads;
    int Radius;
    TPoint Found;
  };
  const TCase Cases[] = {
      {{0, 0}, {{4, 4}}, 3, {4, 4}},
      {{0, 0}, {{5, 5}}, 0, {-9, -9}},
      {{0, 0}, {{4, 5}}, 0, {-9, -9}},
      {{-1, -1}, {{0, 0}}, 0, {-9, -9}},
      {{64, 10}, {{63, 10}}, 0, {-9, -9}},
      {{10, 10}, {{11, 11}}, 1, {11, 11}},
      {{10, 10}, {{11, 14}, {13, 9}}, 2, {13, 9}},
      {{10, 10}, {{10, 12}, {12, 10}, {14, 8}}, 1, {12, 10}},
      {{10, 10}, {{8, 8}, {14, 8}}, 3, {8, 8}},
      {{62, 62}, {{60, 60}}, 3, {60, 60}},
  };
  for (const TCase& c : Cases) {
    PaintOpenLandMap();
    for (const TPoint& r : c.Roads) PutFlags(r.x, r.y, Road);
    int RoadX = -9, RoadY = -9;
    EXPECT_EQ(FindRoadNear(c.Town.x, c.Town.y, RoadX, RoadY), c.Radius) << FormatPoint(c.Town);
    EXPECT_EQ((TPoint{RoadX, RoadY}), c.Found) << FormatPoint(c.Town);
  }
}

// Guards against the square search reading outside the map at its edges.
TEST_F(PathTest, FindRoadInSquareIsClippedToTheMap) {
  PutFlags(0, 0, Road);
  PutFlags(63, 63, Road);
  int RoadX = -1, RoadY = -1;
  EXPECT_TRUE(FindRoadInSquare(1, 1, 3, RoadX, RoadY));
  EXPECT_EQ((TPoint{RoadX, RoadY}), (TPoint{0, 0}));
  EXPECT_TRUE(FindRoadInSquare(64, 64, 1, RoadX, RoadY));
  EXPECT_EQ((TPoint{RoadX, RoadY}), (TPoint{63, 63}));
  EXPECT_FALSE(FindRoadInSquare(30, 30, 3, RoadX, RoadY));
  EXPECT_FALSE(FindRoadInSquare(-10, -10, 3, RoadX, RoadY));
}

// ---- Small helpers ----

// Guards against a distance that is not the larger of the two offsets, or that overflows.
TEST(PathHelpers, ChebyshevDistance) {
  EXPECT_EQ(ChebyshevDistance(0, 0, 3, -5), 5);
  EXPECT_EQ(ChebyshevDistance(3, -5, 0, 0), 5);
  EXPECT_EQ(ChebyshevDistance(7, 7, 7, 7), 0);
  EXPECT_EQ(ChebyshevDistance(-1, -1, 63, 2), 64);
  EXPECT_EQ(ChebyshevDistance(INT_MIN, 0, INT_MAX, 0), INT_MAX);
}

// Guards against point texts that do not read back, or misread partial numbers.
TEST(PathHelpers, PointTextTable) {
  struct TCase {
    const char* Text;
    TPoint Pt;
  };
  const TCase Cases[] = {
      {"12,40", {12, 40}}, {" 7 , 9 ", {7, 9}},
      {"7", {-1, 7}},      {"a,b", {-1, -1}},
      {"-1,-1", {-1, -1}}, {"3,", {3, -1}},
      {",4", {-1, 4}},     {"\t5,\r\n6", {5, 6}},
      {"1,2,3", {1, -1}},  {"99999999999,1", {-1, 1}},
      {"", {-1, -1}},      {"x7,8", {-1, 8}},
      {"+4,-0", {4, 0}},   {"+-4,2", {-1, 2}},
  };
  for (const TCase& c : Cases) EXPECT_EQ(ParsePoint(c.Text), c.Pt) << '"' << c.Text << '"';
  EXPECT_EQ(FormatPoint({12, 40}), "12,40");
  EXPECT_EQ(FormatPoint({-1, -1}), "-1,-1");
  EXPECT_EQ(ParsePoint(FormatPoint({63, 0})), (TPoint{63, 0}));
}

}  // namespace
