#include "U_df_path.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "U_df_model.h"

TMoveMatrix MoveMatrix;
TMoveMatrix RoadMoveMatrix;
TDistMatrix DistMatrix;
TPathPoints PathPoints;
int PathLen = 0;

namespace {

// Directions 0..7 clockwise from north (dy = -1); even numbers are orthogonal.
constexpr std::array<int, 8> DirDx{0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int, 8> DirDy{-1, -1, 0, 1, 1, 1, 0, -1};
constexpr std::array<int, 4> OrthogonalDirs{0, 2, 4, 6};
constexpr std::array<int, 4> DiagonalDirs{1, 3, 5, 7};
constexpr int NoDir = -1;
constexpr std::uint8_t RoadCost = 1;

// Pending cells of BuildDistances, by distance: a cell waits in the bucket of
// its distance mod 256 (entry costs are bytes, so every waiting distance lies
// within 255 of the one being expanded). A cell waits in one bucket at most
// and is expanded once, so nothing is ever lost and the fill is bounded.
constexpr int BucketCount = 256;
constexpr std::int32_t NoCell = -1;
std::array<std::int32_t, BucketCount> DistBucketHead;
std::array<std::int32_t, MapCellCount> DistNext, DistPrev;
std::array<bool, MapCellCount> DistQueued;

int DirOffset(int Dir) {
  return Dir >= 0 && Dir < 8 ? DirDy[Dir] * MapSize + DirDx[Dir] : 0;
}

// DistMatrix value of the neighbour of (x, y) in Dir; false when it is off the grid.
bool DistAt(int x, int y, int Dir, int& Value) {
  const int nx = x + DirDx[Dir], ny = y + DirDy[Dir];
  if (!InMap(nx, ny))
    return false;
  Value = DistMatrix[CellIndex(nx, ny)];
  return true;
}

struct TTraceCursor {
  int x = 0, y = 0, Index = 0, Count = 0;
};

void StepDir(TTraceCursor& Cur, int Dir) {
  Cur.x += DirDx[Dir];
  Cur.y += DirDy[Dir];
  Cur.Index += DirOffset(Dir);
  ++Cur.Count;
}

void ClearDistances() {
  DistMatrix.fill(0);
}

void ClearTrace(TPathPoints& Points, int& Len) {
  Len = 0;
  for (int i = 0; i < PathStepLimit; ++i)
    Points[i] = TPoint{0, 0};
}

std::uint8_t UnitMoveCost(std::uint8_t Flags, std::uint8_t Domain) {
  if (Flags & (FlagSea | FlagImpassable))
    return 0;
  if (Domain >= 17)  // counties 17..19 and no man's land cannot be entered
    return 0;
  if (Flags & FlagRoad)
    return RoadCost;
  if (Flags & FlagField)
    return 6;
  if (Flags & (FlagTown | FlagCastle | FlagVillage))
    return 100;
  return 3;
}

struct TFillQueue {
  int Count = 0;
  std::int32_t Current = 1;  // the distance being expanded

  TFillQueue() { DistBucketHead.fill(NoCell); }

  // Gives Cell its new distance and queues it there, moving it when it already waits.
  void Push(int Cell, std::int32_t Distance) {
    if (DistQueued[Cell])
      Unlink(Cell);
    else
      ++Count;
    DistQueued[Cell] = true;
    DistMatrix[Cell] = Distance;
    std::int32_t& Head = DistBucketHead[Distance % BucketCount];
    DistPrev[Cell] = NoCell;
    DistNext[Cell] = Head;
    if (Head != NoCell)
      DistPrev[Head] = Cell;
    Head = Cell;
  }
  // A waiting cell of the smallest distance (Count must be above 0).
  int Pop() {
    while (DistBucketHead[Current % BucketCount] == NoCell)
      ++Current;
    const int Cell = DistBucketHead[Current % BucketCount];
    Unlink(Cell);
    DistQueued[Cell] = false;
    --Count;
    return Cell;
  }

 private:
  // Takes a waiting cell out of the bucket of its present distance.
  void Unlink(int Cell) {
    if (DistPrev[Cell] != NoCell)
      DistNext[DistPrev[Cell]] = DistNext[Cell];
    else
      DistBucketHead[DistMatrix[Cell] % BucketCount] = DistNext[Cell];
    if (DistNext[Cell] != NoCell)
      DistPrev[DistNext[Cell]] = DistPrev[Cell];
  }
};

void RelaxNeighbour(const TMoveMatrix& Costs, bool RoadsOnly, int x, int y, int Dir,
                    TFillQueue& Queue) {
  const int nx = x + DirDx[Dir], ny = y + DirDy[Dir];
  if (!InMap(nx, ny))
    return;
  const int n = CellIndex(nx, ny);
  int Cost = Costs[n];
  if (RoadsOnly && Cost > 1)
    Cost = 100;
  if (Cost == 0)
    return;
  const int Candidate = DistMatrix[CellIndex(x, y)] + Cost;
  if (DistMatrix[n] == 0 || DistMatrix[n] > Candidate) {
    Queue.Push(n, Candidate);
  }
}

// Step of TraceShortest among Dirs: the smallest value not 0 and below D,
// the first in order on ties.
template <std::size_t N>
int BestStepAmong(int x, int y, int D, const std::array<int, N>& Dirs, int& BestValue) {
  int Best = NoDir;
  BestValue = D;
  for (int Dir : Dirs) {
    int Value = 0;
    if (DistAt(x, y, Dir, Value) && Value != 0 && Value < BestValue) {
      BestValue = Value;
      Best = Dir;
    }
  }
  return Best;
}

constexpr std::array<int, 8> AllDirs{0, 1, 2, 3, 4, 5, 6, 7};

int BestStep(int x, int y, int D, bool OnRoad, int& Value) {
  if (OnRoad) {
    const int Dir = BestStepAmong(x, y, D, OrthogonalDirs, Value);
    if (Dir != NoDir)
      return Dir;
  }
  return BestStepAmong(x, y, D, AllDirs, Value);
}

// Step of TraceRoad over the orthogonal neighbours (values 0 ignored).
int BestStepStraight(int x, int y, int D, int PrevDir, bool PreferStraight, int& Value) {
  constexpr int Unreached = 1000;
  int BestDir = NoDir, BestValue = D;
  int AltDir = NoDir, AltValue = Unreached;
  int StraightValue = Unreached;
  bool StraightMissing = true;
  for (int Dir : OrthogonalDirs) {
    int V = 0;
    const bool Inside = DistAt(x, y, Dir, V);
    if (Dir == PrevDir && Inside) {
      StraightValue = V;
      StraightMissing = false;
    }
    if (!Inside || V == 0)
      continue;
    if (V <= D && (BestDir == NoDir || V <= BestValue)) {
      BestDir = Dir;
      BestValue = V;
    }
    if (Dir != PrevDir && V <= Unreached && (AltDir == NoDir || V <= AltValue)) {
      AltDir = Dir;
      AltValue = V;
    }
  }
  int Chosen = BestDir;
  if (PreferStraight) {
    if (StraightValue != 0 && BestValue >= StraightValue)
      Chosen = StraightMissing ? NoDir : PrevDir;
  } else if (AltDir != NoDir && AltValue <= BestValue) {
    Chosen = AltDir;
  } else if (AltDir == NoDir && BestValue >= Unreached) {
    Chosen = NoDir;
  }
  if (Chosen != NoDir)
    DistAt(x, y, Chosen, Value);
  return Chosen;
}

int TraceShortestInto(int x, int y, int& OffRoad, TPathPoints& Points, int& Len) {
  ClearTrace(Points, Len);
  OffRoad = 0;
  if (!InMap(x, y))
    return 0;
  TTraceCursor Cur{x, y, CellIndex(x, y), 0};
  int D = DistMatrix[Cur.Index];
  if (D == 1 || D == 0)
    return 0;
  for (;;) {
    Points[Cur.Count] = TPoint{Cur.x, Cur.y};
    const bool OnRoad = MoveMatrix[Cur.Index] == RoadCost;
    if (!OnRoad)
      ++OffRoad;
    int Value = 0;
    const int Dir = BestStep(Cur.x, Cur.y, D, OnRoad, Value);
    if (Dir == NoDir)
      return -1;
    StepDir(Cur, Dir);
    D = Value;
    if (Cur.Count >= PathStepLimit)
      return -1;
    if (D == 1)
      break;
  }
  Len = Cur.Count;
  return Cur.Count;
}

}  // namespace

void ResetPathState() {
  MoveMatrix.fill(0);
  RoadMoveMatrix.fill(0);
  ClearDistances();
  PathPoints.fill(TPoint{0, 0});
  PathLen = 0;
  DistQueued.fill(false);
}

void SetMoveCost(int x, int y) {
  if (!InMap(x, y))
    return;
  MoveMatrix[CellIndex(x, y)] = UnitMoveCost(MapCells.Flags[x][y], MapCells.Domain[x][y]);
}

void SetRoadMoveCost(int x, int y) {
  if (!InMap(x, y))
    return;
  const bool PlainOrRoad = MapCells.Flags[x][y] <= (FlagRoad | FlagBorder);
  RoadMoveMatrix[CellIndex(x, y)] = PlainOrRoad ? 3 : 0;
}

void BuildMoveMatrix() {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x)
      SetMoveCost(x, y);
}

namespace {

void FillDistances(const TMoveMatrix& Costs, int x, int y, bool RoadsOnly, bool Diagonals) {
  ClearDistances();
  if (!InMap(x, y))
    return;
  TFillQueue Queue;
  Queue.Push(CellIndex(x, y), 1);
  while (Queue.Count > 0) {
    const int c = Queue.Pop();
    const int cx = c % MapSize, cy = c / MapSize;
    for (int Dir : OrthogonalDirs)
      RelaxNeighbour(Costs, RoadsOnly, cx, cy, Dir, Queue);
    // Roads are left orthogonally only, whichever matrix is filled.
    if (Diagonals && MoveMatrix[c] != RoadCost)
      for (int Dir : DiagonalDirs)
        RelaxNeighbour(Costs, RoadsOnly, cx, cy, Dir, Queue);
  }
}

// Step down Field from (x, y): the orthogonal neighbour of the smallest value
// above 0 and below D. On a tie the way goes on straight with PreferStraight
// and turns without it, as TraceRoad's choice does; else the first in order.
int OrthogonalDescent(const TDistMatrix& Field, int x, int y, int D, int PrevDir,
                      bool PreferStraight) {
  int Best = NoDir, BestValue = D;
  for (int Dir : OrthogonalDirs) {
    const int nx = x + DirDx[Dir], ny = y + DirDy[Dir];
    if (!InMap(nx, ny))
      continue;
    const int V = Field[CellIndex(nx, ny)];
    if (V == 0 || V > BestValue)
      continue;
    const bool Straight = Dir == PrevDir;
    const bool Better = V < BestValue || (Best != NoDir && (PreferStraight ? Straight : Best == PrevDir));
    if (Better) {
      Best = Dir;
      BestValue = V;
    }
  }
  return BestValue < D ? Best : NoDir;
}

// TraceRoad's points and results, walked strictly downhill over Field.
int TraceOrthogonal(const TDistMatrix& Field, int x, int y, bool PreferStraight,
                    TPathPoints& Points, int& Len) {
  ClearTrace(Points, Len);
  if (!InMap(x, y))
    return 0;
  TTraceCursor Cur{x, y, CellIndex(x, y), 0};
  int D = Field[Cur.Index];
  int PrevDir = NoDir;
  while (D > 1) {
    Points[Cur.Count] = TPoint{Cur.x, Cur.y};
    const int Dir = OrthogonalDescent(Field, Cur.x, Cur.y, D, PrevDir, PreferStraight);
    if (Dir == NoDir)
      return -1;
    StepDir(Cur, Dir);
    PrevDir = Dir;
    D = Field[Cur.Index];
    if (Cur.Count >= PathStepLimit)
      return -1;
  }
  if (D != 1)
    return -1;
  Points[Cur.Count] = TPoint{Cur.x, Cur.y};
  Len = Cur.Count + 1;
  return Cur.Count;
}

}  // namespace

void BuildDistances(const TMoveMatrix& Costs, int x, int y, bool RoadsOnly) {
  FillDistances(Costs, x, y, RoadsOnly, true);
}

void BuildOrthogonalDistances(const TMoveMatrix& Costs, int x, int y) {
  FillDistances(Costs, x, y, false, false);
}

int TraceShortest(int x, int y, int& OffRoad) {
  return TraceShortestInto(x, y, OffRoad, PathPoints, PathLen);
}

int TraceRoad(int x, int y, bool PreferStraight) {
  return TraceRoad(x, y, PreferStraight, PathPoints, PathLen);
}

int TraceRoad(int x, int y, bool PreferStraight, TPathPoints& Points, int& Len) {
  ClearTrace(Points, Len);
  if (!InMap(x, y))
    return 0;
  TTraceCursor Cur{x, y, CellIndex(x, y), 0};
  int D = DistMatrix[Cur.Index];
  if (D == 1 || D == 0) {
    Points[0] = TPoint{x, y};
    Len = 1;
    return 0;
  }
  int PrevDir = NoDir;
  for (;;) {
    Points[Cur.Count] = TPoint{Cur.x, Cur.y};
    int Value = 0;
    const int Dir = BestStepStraight(Cur.x, Cur.y, D, PrevDir, PreferStraight, Value);
    if (Dir == NoDir)
      return -1;
    StepDir(Cur, Dir);
    PrevDir = Dir;
    D = Value;
    if (Cur.Count >= PathStepLimit)
      return -1;
    if (D == 1)
      break;
  }
  // The start ends the trace whatever it holds (a town or castle to lead a road to); laying
  // the road skips the cells that take none.
  Points[Cur.Count] = TPoint{Cur.x, Cur.y};
  Len = Cur.Count + 1;
  return Cur.Count;
}

int TraceRoadWay(int x, int y, bool PreferStraight, const TDistMatrix& OrthogonalField,
                 TPathPoints& Points, int& Len) {
  const int Result = TraceRoad(x, y, PreferStraight, Points, Len);
  if (Result >= 0)
    return Result;
  return TraceOrthogonal(OrthogonalField, x, y, PreferStraight, Points, Len);
}

int PathBetween(TPoint From, TPoint To, int& OffRoad, bool RoadsOnly) {
  BuildDistances(MoveMatrix, From.x, From.y, RoadsOnly);
  return TraceShortest(To.x, To.y, OffRoad);
}

bool FindRoadInSquare(int cx, int cy, int r, int& RoadX, int& RoadY) {
  const int Top = std::max(cy - r, 0), Bottom = std::min(cy + r, MapSize - 1);
  const int Left = std::max(cx - r, 0), Right = std::min(cx + r, MapSize - 1);
  for (int y = Top; y <= Bottom; ++y)
    for (int x = Left; x <= Right; ++x)
      if (MapCells.Flags[x][y] & FlagRoad) {
        RoadX = x;
        RoadY = y;
        return true;
      }
  return false;
}

int FindRoadNear(int x, int y, int& RoadX, int& RoadY) {
  if (!InMap(x, y))
    return 0;
  for (int r = 1; r <= 3; ++r)
    if (FindRoadInSquare(x + 1, y + 1, r, RoadX, RoadY))
      return r;
  return 0;
}

int ChebyshevDistance(int x1, int y1, int x2, int y2) {
  // Wide arithmetic: parsed points may hold any Int32.
  const long long dx = std::llabs((long long)x1 - x2), dy = std::llabs((long long)y1 - y2);
  return int(std::min<long long>(std::max(dx, dy), INT_MAX));
}

std::string FormatPoint(TPoint Pt) {
  return std::to_string(Pt.x) + "," + std::to_string(Pt.y);
}

namespace {

// Blanks and control characters around a number are not part of it.
std::string_view Trimmed(std::string_view s) {
  auto Blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && Blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && Blank(s.back()))
    s.remove_suffix(1);
  return s;
}

int NumberOr(std::string_view s, int Fallback) {
  s = Trimmed(s);
  if (s.size() > 1 && s.front() == '+' && s[1] != '-')
    s.remove_prefix(1);
  int Value = 0;
  const auto [End, Err] = std::from_chars(s.data(), s.data() + s.size(), Value);
  if (s.empty() || Err != std::errc() || End != s.data() + s.size())
    return Fallback;
  return Value;
}

}  // namespace

TPoint ParsePoint(const std::string& Text) {
  const std::string_view s(Text);
  const auto Comma = s.find(',');
  if (Comma == std::string_view::npos)
    return TPoint{-1, NumberOr(s, -1)};
  return TPoint{NumberOr(s.substr(0, Comma), -1), NumberOr(s.substr(Comma + 1), -1)};
}
